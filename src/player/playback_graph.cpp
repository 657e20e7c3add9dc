// Loading a file into a new player, the volume, speed and position sliders, and the player's
// blocking delay routines.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "app/app.h"
#include "core/event_loop.h"
#include "core/paths.h"
#include "core/step.h"
#include "core/text.h"
#include "core/timing.h"
#include "platform/dialogs.h"
#include "platform/wav_file.h"
#include "player/player_window.h"
#include "speech/idents_window.h"

namespace {
constexpr const char* kAudioFilter = "*.wav, *.mp2, *.mp3, *.avi, *.mid|*.wav;*.mp2;*.mp3;*.avi;*.mid";
constexpr const char* kNotFound = " <-- Audio File not found Please Check ";
constexpr const char* kCannotPlay = "Audio File not found Please Check and Try Again";
}  // namespace

AudioPlayer& Form1::graph() {
    if (!graph_) throw PlatformError("no audio file is loaded");
    return *graph_;
}

std::string Form1::silentFile() const { return app().dataPath("Blank.wav"); }

void Form1::LoadFile(bool ReLoad, WhoAsks who) {
    const std::uint64_t load = ++loads_;
    try {
        dialogFileName_ = txtFile.text().empty() ? std::string() : app().mapPath(txtFile.text());
        if (!LoadedFile.empty() && !ReLoad) return;
        // Only the operator is asked for a file: an unattended request with no file takes the
        // missing-file path below.
        if (txtFile.text().empty() && who == WhoAsks::Sysop) dialogFileName_ = askForFile();
        // A shipped sound whose name a neighbour's file or a link holds is never aired: the
        // silent file goes in its place, as for a missing file.
        if (const std::string why = strangersSound(app().folders().data, dialogFileName_); !why.empty()) {
            StopFile(StopCause::FileFailed);
            app().LogError(why + " <-- Not played ");
            dialogFileName_ = silentFile();
        }
        // A speech file that still holds an earlier text is as good as missing.
        const bool earlierSpeech = app().exists("Form3") && app().form3().holdsEarlierSpeech(dialogFileName_);
        if (dialogFileName_.empty() || !fileExists(dialogFileName_) || earlierSpeech) {
            const std::string message =
                (txtFile.text().empty() ? std::string() : app().mapPath(txtFile.text())) + kNotFound;
            StopFile(StopCause::FileFailed);
            app().LogError(message);
            dialogFileName_ = silentFile();
        }
        txtFile.setText(dialogFileName_);
        LoadedFile = dialogFileName_;
        CleanUp();
        // The silent file itself is a shipped sound: one that is not the account's own plays as
        // a file that cannot be played.
        if (const std::string why = strangersSound(app().folders().data, LoadedFile); !why.empty())
            throw PlatformError(why);
        graph_ = app().audio().newPlayer();
        hung_ = false;
        startedSinceLoad_ = false;
        graph_->render(LoadedFile);
        const double length = graph_->duration();
        const double whole = std::nearbyint(length);
        if (!(whole >= 0)) throw std::out_of_range("a file without a length");
        // A file longer than the position slider reaches still plays; the slider stops at its end.
        H1.setMax(static_cast<int>(std::min<double>(whole, kMaxPosition)));
        Text3.setText(FormatHMS(length));
        showLength(length);
        Timer5.disable();   // a failed load's pending stop must not end this newer transmission
    } catch (const ProgramEnded&) {
        throw;
    } catch (const PlatformError& e) {
        loadFailed(e.what(), who, LoadedFile, load);
    } catch (...) {
        loadFailed("", who, LoadedFile, load);
    }
}

std::string Form1::askForFile() { return app().dialogs().openFile("Open", kAudioFilter).value_or(""); }

// A file that cannot be played: the transmission ends a second later through Timer5. Where the
// audio system said why (no thread to play it, say), the error log keeps the reason.
void Form1::loadFailed(const std::string& why, WhoAsks who, const std::string& file, std::uint64_t load) {
    step([&] {
        const std::string reason = why.empty() ? std::string() : "(" + why + ") ";
        if (who == WhoAsks::Sysop) {
            app().dialogs().messageBox("Error", kCannotPlay, MsgButtons::Ok, MsgIcon::Exclamation);
            if (!reason.empty()) app().LogError(file + " <-- " + reason);
        } else {
            app().LogError(file + " <-- " + kCannotPlay + " " + reason);
        }
    });
    // Another request took the player while the sysop's box was open: what is loaded is its own.
    if (loads_ != load) return;
    step([&] { CleanUp(); });
    step([&] { txtFile.setText(silentFile()); });
    LoadedFile = silentFile();
    Timer5.enable();
}

void Form1::CleanUp() {
    runRequested_ = false;
    if (!graph_) return;
    step([&] { graph_->stop(); });
    graph_.reset();
}

void Form1::RunPlayer() {
    Beacon8.enable();
    runGraph();
}

void Form1::StopPlayer() {
    Beacon8.disable();
    stopGraph();
}

void Form1::runGraph() {
    graph().run();
    startedSinceLoad_ = true;
    runRequested_ = true;
    notRunningSince_ = -1;
    watchProgressFromHere();
}

void Form1::watchProgressFromHere() {
    progressSince_ = clock().tickCount();
    step([&] { progressAt_ = std::clamp(graph().position(), 0.0, graph().duration()); });
}

void Form1::stopGraph() {
    runRequested_ = false;
    graph().stop();
}

// The position the progress display shows. It never passes the length, so at the end "Label2"
// reads exactly as "Label3" and the time left is exactly 0. A player asked to run that has
// stood still short of its length for a second has ended there: it counts as played out, so
// the transmitter cannot stay keyed on a stream that ended early.
double Form1::playedPosition() {
    AudioPlayer& g = graph();
    const double pos0 = g.position();   // first: a stream playing past its told length makes it grow
    const double length = g.duration();
    const double pos = std::clamp(pos0, 0.0, length);
    if (!hung_) {
        if (const std::string why = g.failure(); !why.empty()) letGoLogged(why, pos, length);
    }
    if (hung_ || (runRequested_ && pos < length && g.running() && outputStalled(pos, length))) return length;
    if (!runRequested_ || g.running() || pos >= length) {
        notRunningSince_ = -1;
        return pos;
    }
    const std::int64_t now = clock().tickCount();
    if (notRunningSince_ < 0) notRunningSince_ = now;
    return now - notRunningSince_ >= kStalledEndMs ? length : pos;
}

// A sound device that stops taking data would otherwise keep the file, and the key, for ever. It
// is judged by its progress, not by the file's length (a file whose length is not known yet, an
// output that lags a second or two): a position that has not moved for kHungPlaybackMs while
// playing. The player is let go without waiting on the output, so the key comes down at once.
bool Form1::outputStalled(double pos, double length) {
    const std::int64_t now = clock().tickCount();
    if (pos != progressAt_) {
        progressAt_ = pos;
        progressSince_ = now;
        return false;
    }
    if (now - progressSince_ <= kHungPlaybackMs) return false;
    letGoLogged("the audio output made no progress for " + numberText(kHungPlaybackMs / 1000.0) + " s", pos, length);
    step([&] { graph().abandon(); });
    return true;
}

// However the output let the file go (it stalled, failed, or did not answer a start, a pause or a
// seek), the file counts as played out where it was cut, and the error log says so by name.
void Form1::letGoLogged(const std::string& why, double pos, double length) {
    hung_ = true;
    runRequested_ = false;
    app().LogError(LoadedFile + " <-- " + why + ": the file is ended at " + numberText(std::floor(pos * 10) / 10) +
                   " of " + numberText(std::floor(length * 10) / 10) + " s and the transmitter released ");
}

void Form1::wireGraphControls() {
    V1.onChange([this] { onVolumeChange(); });
    V2.onChange([this] { onSpeedChange(); });
    H1.onChange([this] { onPositionScroll(); });
}

void Form1::onVolumeChange() {
    step([&] { VolSet.setText(std::to_string(V1.value())); });
    step([&] { graph().setVolume(V1.value()); });
    step([&] { TempVolSet.setText(std::to_string(V1.value())); });
}

void Form1::onSpeedChange() {
    step([&] {
        graph().setRate(V2.value() / 100.0);
        watchProgressFromHere();
    });
    step([&] { SpeedSet.setText(std::to_string(V2.value())); });
}

void Form1::onPositionScroll() {
    if (progressWriting_) return;   // the progress display follows playback; only a drag seeks
    step([&] {
        if (H1.value() > H1.max()) throw std::out_of_range("beyond the end of the file");
        graph().setPosition(H1.value());
        watchProgressFromHere();
    });
}

// The delay routines block the whole program, as the transmitter's key-up and tail need.
void Form1::Sleep() {
    if (AddDelay.value() == 1) app().blockingDelay(timing::kKeyUpDelayMs);
}

void Form1::Sleep2() {
    if (AddDelay.value() == 1) app().blockingDelay(timing::kTailDelay1Ms);
}

void Form1::Sleep3() {
    if (AddDelay.value() == 1) app().blockingDelay(timing::kTailDelay2Ms);
}

void Form1::Wait(long TimeToWait) {
    const std::int64_t start = clock().tickCount();
    const std::int64_t span = static_cast<std::int64_t>(TimeToWait) * 1000;
    if (span > std::numeric_limits<std::int32_t>::max() || span < std::numeric_limits<std::int32_t>::min())
        throw std::overflow_error("Wait: too long");
    for (;;) {
        if (start + span < clock().tickCount()) return;
        loop().doEvents();
        clock().sleepFor(1);   // lets the tick count move, without spinning the processor
    }
}

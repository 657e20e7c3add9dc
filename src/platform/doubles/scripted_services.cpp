/*
 * Doubles that answer from what a test sets up and record what was asked of them. Speech moves the
 * shared clock on by a time worked out from the text, and its WAV rendering writes that much
 * silence. Dialogs take their answers from queues, in the order they were pushed. The shell and
 * tray only change their own fields. Transfers are served from the `bodies` map, and `download`
 * and `pageText` both go through `get`.
 */
#include "platform/doubles/scripted_services.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/wav_file.h"

// The failure is thrown before anything is recorded. For "hello" (5 characters) the clock sleeps
// 0.3 + 0.3 = 0.6 s, which rounds to 600 ms.
void RecordingSpeech::speak(const std::string& text) {
    if (failing) throw PlatformError("speech failed");
    if (remembers) spoken.push_back(text);
    clock_.sleepFor(static_cast<std::int64_t>(std::lround(secondsFor(text) * 1000)));
}

void RecordingSpeech::speakToWav(const std::string& text, const std::string& path, const AudioFormat& format) {
    if (failing) throw PlatformError("speech failed");
    if (remembers) rendered.emplace_back(path, text);
    // Silence of the text's length, written a block at a time as a renderer writes: the double
    // holds no copy of the whole sound, however long the text.
    static const std::vector<float> silence(4096, 0.0f);
    WavStream wav(path, format);
    // The sample count is truncated from seconds times the sample rate. A 10-character text at
    // 8000 Hz gives about 7200 samples, written as a block of 4096 and then the remainder.
    for (auto left = static_cast<size_t>(secondsFor(text) * format.sampleRate); left > 0;) {
        const size_t n = std::min(left, silence.size());
        wav.write(silence.data(), n);
        left -= n;
    }
    wav.finish();
}

MsgAnswer ScriptedDialogs::messageBox(const std::string& title, const std::string& text, MsgButtons buttons,
                                      MsgIcon) {
    shown.push_back({title, text, buttons});
    if (whileOpen) whileOpen();
    // The box is recorded and `whileOpen` has run before any scripted answer is taken, so a
    // scripted box shows up in `shown` as well.
    if (!answers_.empty()) {
        const MsgAnswer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    // With no script, Ok and OkCancel boxes get Ok, and every other button set gets No.
    switch (buttons) {
        case MsgButtons::Ok:
        case MsgButtons::OkCancel: return MsgAnswer::Ok;
        default: return MsgAnswer::No;
    }
}

std::optional<std::string> ScriptedDialogs::openFile(const std::string& title, const std::string&,
                                                     const std::string&) {
    fileDialogs.push_back(title);
    if (whileOpen) whileOpen();
    // An empty queue cancels the dialog, and so does a queued nullopt.
    if (files_.empty()) return std::nullopt;
    auto f = files_.front();
    files_.pop_front();
    return f;
}

UrlOpening RecordingShell::openUrl(const std::string& url) {
    if (remembers) opened.push_back(url);
    // The URL is recorded even when the call fails.
    return failing ? UrlOpening{failCode} : UrlOpening{};
}

bool RecordingShell::restartComputer() {
    // A restart is counted whether or not it is reported as a success.
    ++restarts;
    return !failing;
}

bool RecordingShell::startProgram(const std::string& program, const std::vector<std::string>&) {
    if (remembers) started.push_back(program);
    return !failing;
}

bool FakeTray::add(const std::string& t) {
    // An unavailable tray refuses without touching `tip` or the shown state.
    if (!available_) return false;
    tip = t;
    shown_ = true;
    return true;
}

TransferResult OfflineTransfer::get(const std::string& url, std::string& body, const TransferProgress& progress, int) {
    if (remembers) requested.push_back(url);
    auto it = bodies.find(url);
    // An unknown URL fails with status 0 and no bytes, and `body` is left as it was.
    if (it == bodies.end()) return {false, 0, "network unreachable", 0};
    body = it->second;
    const auto n = static_cast<std::int64_t>(body.size());
    // Progress is called once with the whole size as both done and total. Refusing it cancels the
    // transfer, but `body` has already been filled.
    if (progress && !progress(n, n)) return {false, 0, "cancelled", n};
    return {true, 200, "", n};
}

TransferResult OfflineTransfer::download(const std::string& url, const std::string& path,
                                         const TransferProgress& progress) {
    std::string body;
    // `get` records the URL, and the timeout passed is 0.
    TransferResult r = get(url, body, progress, 0);
    if (!r.ok) return r;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << body;
    // By this point the file at `path` has already been opened and truncated, even if writing to
    // it fails.
    if (!out.flush()) return {false, 0, "cannot write " + path, 0};
    return r;
}

TransferResult OfflineTransfer::upload(const std::string&, const std::string& url, const TransferProgress&) {
    if (remembers) requested.push_back(url);
    // Every upload fails; `localPath` is never opened.
    return {false, 0, "network unreachable", 0};
}

// Size checks are not added to `requested`.
std::optional<std::int64_t> OfflineTransfer::remoteSize(const std::string& url, int) {
    auto it = bodies.find(url);
    if (it == bodies.end()) return std::nullopt;
    return static_cast<std::int64_t>(it->second.size());
}

TransferResult OfflineTransfer::pageText(const std::string& url, std::string& text, int timeoutSeconds,
                                         const TransferProgress& progress) {
    return get(url, text, progress, timeoutSeconds);
}

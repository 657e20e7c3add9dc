// The progress display: the player's time left, position and length (held here, and painted on
// its labels) and the operator's hh:mm:ss boxes, and the end-of-file hook that continues a news
// bulletin.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/app.h"
#include "core/event_loop.h"
#include "core/step.h"
#include "core/text.h"
#include "news/news_player_window.h"
#include "player/player_window.h"

void Form1::progressTick() {
    // With no file loaded every display step fails and is skipped: skipping them outright keeps
    // the idle player (ticking every 16 ms) cheap.
    if (graph_) showProgress();
    step([&] { loop().doEvents(); });
    const bool ended = firstBranchOnFailure([&] {
        return !timeLeft_ || (*timeLeft_ == 0 && app().form24().ferrin2 == 0);
    });
    if (ended) step([&] { EndOfFileHook(); });
}

void Form1::showProgress() {
    // Written every 16 ms, mostly unchanged (a stopped file stays loaded): text only on a change.
    // The player is read once a tick, position first (a stream playing past its told length makes
    // the length grow): every display shows the same moment, and a tick asks the output once.
    std::optional<double> played, length;
    step([&] { played = playedPosition(); });
    step([&] { length = graph().duration(); });
    // The length the stream tells grows as a file without one in its header plays on.
    if (length) step([&] {
        showLength(*length);
        Text3.showNumber(*length, FormatHMS);
        const int whole = static_cast<int>(std::min<double>(std::nearbyint(*length), kMaxPosition));
        if (whole > H1.max()) H1.setMax(whole);
    });
    if (!played) return;
    // A file counts time left once it has been started: one the File button only loaded (or the
    // silent file a cancelled choice loads) stands ready, and "time left" on it would key the
    // transmitter with nothing on the air. A started file stopped part-way keeps its time left.
    std::optional<double> left;
    if (!startedSinceLoad_) left = 0;
    else if (length) left = *length - *played;
    if (left) step([&] { showTimeLeft(*left); });
    // A file that has played out holds the air no longer, whoever asks before the driver's tick.
    if (left && *left <= 0) endFileHolds();
    step([&] { showPosition(*played); });
    step([&] {
        progressWriting_ = true;
        struct Reset {
            bool& b;
            ~Reset() { b = false; }
        } reset{progressWriting_};
        H1.setValue(static_cast<int>(std::nearbyint(*played)));
    });
    if (left) step([&] { Text1.showNumber(*left, FormatHMS); });
    step([&] { Text2.showNumber(*played, FormatHMS); });
}

void Form1::showTimeLeft(double seconds) {
    // A count that is no number (a player that cannot tell) stands as the caption would read.
    timeLeft_ = std::isfinite(seconds) ? std::optional<double>(seconds) : std::nullopt;
    Label1.showNumber(seconds, [](double v) { return numberText(v); });
}

// Compared as the display shows them: a position a rounding short of its length reads as the
// file's end. Worked out when either changes, not on every tick that asks; while a file plays its
// position changes every tick, so only two numbers close enough to print alike are formatted.
void Form1::compareAsShown() { underway_ = !numbersShowAlike(position_, length_); }

// The news player's end-of-bulletin chain runs here, at the end of each of its files.
void Form1::EndOfFileHook() { app().form24().EndOfBulletin(); }

std::string Form1::FormatHMS(double seconds) {
    if (std::isnan(seconds)) return "00:00:00";
    const double whole = std::floor(seconds);
    if (whole < 1) return "00:00:00";
    if (whole >= 25 * 3600.0) return "24:59:59";
    const long long total = static_cast<long long>(whole);
    const long long hours = total / 3600;
    const long long minutes = (total - hours * 3600) / 60;
    const long long secs = total - (total / 60) * 60;
    // Written every tick of a playing file: two digits each, hours below 25.
    const auto two = [](long long n) { return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)}; };
    return two(hours) + ":" + two(minutes) + ":" + two(secs);
}

#include "soak/air_overlaps.h"

#include <algorithm>

#include "core/datetime.h"
#include "core/text.h"
#include "echolink/morse_timing.h"
#include "support/transcript_fields.h"

namespace soak {

namespace {
// The player's key-up delay: a fresh file keys this long before it plays (the soak's station has
// "Add Delay" ticked; its speech delay before a file only lengthens the lead-in).
constexpr LocalMs kKeyUpMs = 300;

std::string stamped(LocalMs at, const std::string& line) { return timeText(at) + " " + line; }
}  // namespace

void AirOverlaps::shared(LocalMs at, const std::string& line, const std::string& with) {
    if (overlap_.empty()) overlap_ = stamped(at, line) + " while " + with + " held the air";
}

void AirOverlaps::line(LocalMs at, const std::string& line) {
    const std::string verb = line.substr(0, line.find(' '));
    // Speech blocks the one thread: whatever comes after it, it has ended.
    if (speechHolds_ && at > holder_.from) endHolder();
    if (verb == "KEY") {
        if (line == "KEY on") {
            keyOnAt_ = at;
            return;
        }
        keyOnAt_ = -1;
        // The key comes off under the Morse only at its end or the station's end.
        morseEnd_ = std::min(morseEnd_, at);
        endHolder();
    } else if (verb == "STOP") {
        endHolder();
        stoppedSince_ = true;
    } else if (verb == "EXIT") {
        endHolder();
        morseEnd_ = std::min(morseEnd_, at);
    } else if (verb == "WAV") {
        lastPlayed_.clear();   // speech rendered: the next file is a fresh one
    } else if (verb == "CW") {
        const std::string text = quotedField(line, 0);
        const bool letterOverAFile = letters_.count(text) > 0 && !speechHolds_;
        if (holder_.from >= 0 && !letterOverAFile && !away_.during(holder_.from, at)) shared(at, line, holder_.line);
        morseEnd_ = std::max(at, morseEnd_) + morse::sendingMs(text);
        morseLine_ = stamped(at, line);
    } else if (verb == "PLAY") {
        const std::string file = quotedField(line, 0);
        const bool playsOn = file == lastPlayed_ && stoppedSince_;
        // A fresh file's span begins with its key-up delay, the key already down by then.
        const LocalMs from = playsOn || keyOnAt_ < 0 || keyOnAt_ > at - kKeyUpMs ? at : at - kKeyUpMs;
        if (morseEnd_ > from) shared(at, line, morseLine_);
        // A file that takes the player from another replaces it; speech never plays under one.
        holder_ = {at, stamped(at, line)};
        speechHolds_ = false;
        lastPlayed_ = file;
        stoppedSince_ = false;
    } else if (verb == "SPEAK") {
        if (morseEnd_ > at) shared(at, line, morseLine_);
        else if (holder_.from >= 0 && !away_.during(holder_.from, at)) shared(at, line, holder_.line);
        holder_ = {at, stamped(at, line)};
        speechHolds_ = true;
    }
}

}  // namespace soak

#pragma once
// The air as spans: each airing the transcript shows holds the air from its start to its end,
// and two that overlap share it, which never happens. A file holds it from its key-up delay
// (a fresh file; one that plays on after its break starts at once) until its key comes off, it is
// stopped or another file takes the player; speech from its key (or its line) until the next line
// after it, the speech blocking the one thread meanwhile; a CW text for its Morse's own length,
// after the Morse before it (EchoLink sends one text after the other), or until the key comes off
// (the station's end stops the Morse). Read from the transcript alone, on the soak's own clock.
//
// One rule makes an overlap: the courtesy window sends its letters in Morse (after a local or an
// Internet over, and the no-station letter) whatever the player plays, so a courtesy letter may
// start over a file; what starts under any Morse, a letter's included, still shares the air.
#include <set>
#include <string>

#include "core/clock.h"
#include "soak/on_air_record.h"

namespace soak {

class AirOverlaps {
public:
    // `echoLinkAway`: while EchoLink does not answer no key or CW line is written, and a file's end
    // is not seen; a CW text after such a gap is not judged against the file before it.
    // `courtesyLetters`: the texts the courtesy window sends in Morse.
    AirOverlaps(const StateSpans& echoLinkAway, std::set<std::string> courtesyLetters)
        : away_(echoLinkAway), letters_(std::move(courtesyLetters)) {}

    // A transcript line (its stamp cut off) at `at`.
    void line(LocalMs at, const std::string& line);
    // The first overlap seen, naming both lines ("" while none).
    const std::string& overlap() const { return overlap_; }

private:
    struct Airing {
        LocalMs from = -1;   // -1: none holds the air
        std::string line;
    };
    void shared(LocalMs at, const std::string& line, const std::string& with);
    void endHolder() {
        holder_ = {};
        speechHolds_ = false;
    }

    const StateSpans& away_;
    const std::set<std::string> letters_;
    Airing holder_;              // the file or speech on the air
    bool speechHolds_ = false;   // the holder is speech: it ends at the next line stamped later
    LocalMs morseEnd_ = -1;      // when the Morse now being sent ends
    std::string morseLine_;
    LocalMs keyOnAt_ = -1;       // the key's last rise, -1 while it is off
    std::string lastPlayed_;     // the file last played, and whether it stopped since (a break)
    bool stoppedSince_ = false;
    std::string overlap_;
};

}  // namespace soak

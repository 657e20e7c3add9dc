#pragma once
// What the captions that stand for the transmit and receive state, and the active beacon set,
// must read once the station day has settled (the outside world quiet, EchoLink answering, ten
// minutes gone), worked out from the day's settings, the rules and the sweep's own commands alone,
// never from what a station recorded:
// - nothing keyed: the player's time left "0", its play state "STOP", every transmit caption
//   "PTT OFF" (the player's driver paints its own, the DTMF player's, the news player's and the
//   courtesy window's from the transmitter each tick; the idents window's clock paints its own
//   every 100 ms), the courtesy window's too as no carrier keeps a repeater keyed;
// - nothing received: the courtesy window's RF state "RX  Standby" (rewritten every 10 ms from
//   the carrier), the idents window's receive indicator six blanks (written by each clock tick
//   that starts with the link free, and the settling gives it many);
// - the Internet-audio state as the last Internet-audio event the courtesy window took painted
//   it: every `rx` the sweep sends is one event, the settling's own "rx off" the last, and the
//   first event after each news bulletin's start (a scheduled one, or a news Play button) is
//   swallowed without a repaint;
// - the active beacon set as the idents window's settings start it and the profile entries
//   switch it: the weekly change in its seconds 15 to 17 whatever EchoLink's profile write did,
//   an entry's apply-now button only when that write went through (a failing write ends the
//   button's handler before the set).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sweep/station_day.h"

namespace settled_captions {

struct Expected {
    std::string caption;               // FORM.CONTROL, as the console reads it
    std::vector<std::string> values;   // what it may read; two when the day leaves it open
    std::string rule;                  // why, for the failure's reason
    // It follows the transmitter or the player: while the station transmits at the report (a
    // schedule falling due at that very moment), it reads the transmission instead.
    bool followsTransmission = false;
};

// The controls read once the day has settled, in the order they are read.
const std::vector<std::string>& captions();

// One change of the active beacon set: decided from `by` on (the set it selects, unless it may
// not have gone through), either set possible from `from` to `by`. The first is the idents
// window's stored choice at the day's start.
struct SetChange {
    std::int64_t from, by;
    bool set2;
    bool mayNotHave;   // an apply-now button whose profile write may have failed
    std::string why;
};

// The changes of the active beacon set up to `until`, in order, from the settings, the profile
// schedule and the sweep's own clicks of the apply-now buttons.
std::vector<SetChange> activeSets(const std::vector<station_day::Command>& commands, std::int64_t until,
                                  const std::function<bool(std::int64_t)>& profileWriteMayFail);

// Whether set 2 (or set 1) may have been the active set at some moment of [from, to].
bool maybeActive(const std::vector<SetChange>& changes, bool set2, std::int64_t from, std::int64_t to);

// What each of `captions()` must read at `report`. `commands` are the sweep's own (any order);
// the settling starts at `settleStart`, after every one of them, with its own "rx off".
// `profileWriteMayFail(ms)` says whether EchoLink's profile write may have failed at `ms`.
std::vector<Expected> expectedAtReport(const std::vector<station_day::Command>& commands, std::int64_t settleStart,
                                       std::int64_t report, const std::function<bool(std::int64_t)>& profileWriteMayFail);

}  // namespace settled_captions

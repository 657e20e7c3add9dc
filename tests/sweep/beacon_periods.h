#pragma once
// The weather beacons' periods in the station day. A beacon counts its period on its window's
// one-second clock and goes out when the count runs down, or, due while the station transmits,
// when that transmission ends; a turn may be lost (a station talking, EchoLink not answering), never
// made up. Between two of its scheduled airings there are so a whole number of periods, less what
// the first waited, plus what the second waited and the ticks the station's blocking work held the
// clock for between them. The sweep's own presses of the weather window's buttons speak the same
// texts; what follows one closely is not the schedule's.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sweep/station_day.h"

namespace beacon_periods {

// What differs in `transcript` (midnight unwrapped), with the sweep's own `commands`. Where the
// key was refused (`keyUnseen(from, to)` over the two airings and the transmission before the
// first), the station's transmissions left no key spans: what a turn waited for is not in the
// transcript, and the pair is not judged.
std::vector<std::string> differences(const std::vector<std::string>& transcript, const std::vector<station_day::Command>& commands,
                                     const std::function<bool(std::int64_t, std::int64_t)>& keyUnseen = {});

}  // namespace beacon_periods

#pragma once
// The idents' and the beacon sets' texts on the air in the station day: each as the settings
// spell it (a text that matches one of them but for its letters' case or its blanks is a text
// spoilt on the way), and a beacon set's own text only while that set may be the active one, or
// just after the sweep pressed that set's test button. The idents window's timed beacon speaks
// set 1's information texts whatever set is active, so those are never judged by the set.
#include <cstdint>
#include <string>
#include <vector>

#include "sweep/settled_captions.h"

namespace beacon_texts {

// What differs in `transcript` (the program's lines, midnight unwrapped), with the sweep's own
// `commands` (the test buttons) and the active set's changes over the day.
std::vector<std::string> differences(const std::vector<std::string>& transcript, const std::vector<station_day::Command>& commands,
                                     const std::vector<settled_captions::SetChange>& sets);

// The text a WAV, SPEAK or CW line puts on the air ("" for any other line).
std::string spokenText(const std::string& event);

}  // namespace beacon_texts

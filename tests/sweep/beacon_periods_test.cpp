// The sweep's judge of the weather beacons' periods, on lines of the station day written by hand:
// the day's forecast beacon has a period of 23 minutes.
#include "sweep/beacon_periods.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using station_day::at;
using station_day::Command;

// Appended to a clock, this gives a WAV line whose second quoted text begins "The local weather
// forecast", the form the forecast beacon is matched by.
const std::string kForecast = " WAV \"/c/t.wav\" \"The local weather forecast for . Wednesday\"";

// Speech keyed at `clock` for `seconds`: blocking work that holds the beacon's clock.
std::vector<std::string> speech(const std::string& clock, int seconds) {
    // speech("08:30:00", 14) keys on at 08:30:00.000 and off at 08:30:14.000.
    const std::int64_t off = at(clock) + seconds * 1000;
    return {clock + ".000 KEY on", clock + ".150 SPEAK \"at08 30\"", station_day::clockText(off) + ".000 KEY off"};
}

std::vector<std::string> day(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> lines;
    for (auto& p : parts) lines.insert(lines.end(), p.begin(), p.end());
    // A plain string sort works because each line opens with a fixed-width clock; stable keeps
    // same-moment lines in their given order.
    std::stable_sort(lines.begin(), lines.end());
    return lines;
}

// With a 23-minute period from 08:21: 08:44 is off by 0 ms, inside the 200 ms slack; 08:44:01 is
// 1000 ms over; 09:07 is exactly two periods, a turn lost; 09:07:02 is 2000 ms off two periods;
// 08:31 is shorter than one period, so no count fits unless a weather button was clicked within 30
// s before.
TEST(BeaconPeriods, AiringsAWholeNumberOfPeriodsApartWithTheWaitsAndHoldsBetween) {
    const std::vector<std::string> first = {"08:21:00.000" + kForecast};
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<Command> commands;
        bool fails;
    } cases[] = {
        {"one period on", day({first, {"08:44:00.000" + kForecast}}), {}, false},
        {"half a minute late with nothing holding the clock", day({first, {"08:44:30.000" + kForecast}}), {}, true},
        {"half a minute late, speech holding the clock as long between",
         day({first, speech("08:30:00", 14), speech("08:35:00", 14), {"08:44:30.000" + kForecast}}), {}, false},
        // A period a second too long, with nothing holding the clock.
        {"a second late", day({first, {"08:44:01.000" + kForecast}}), {}, true},
        {"a second early", day({first, {"08:43:59.000" + kForecast}}), {}, true},
        {"a second a period late over two periods", day({first, {"09:07:02.000" + kForecast}}), {}, true},
        {"in the loop's next step", day({first, {"08:44:00.016" + kForecast}}), {}, false},
        {"a minute late with half a minute of holds", day({first, speech("08:30:00", 30), {"08:45:00.000" + kForecast}}), {}, true},
        {"taken up as the station's two-minute transmission ended",
         day({first, {"08:44:00.000 KEY on", "08:44:00.300 PLAY \"/d/long.wav\" vol=0", "08:46:00.000 KEY off",
                      "08:46:00.500" + kForecast}}),
         {}, false},
        {"a period after one that waited two minutes", day({{"08:21:00.000 KEY on", "08:23:00.000 KEY off", "08:23:00.500" + kForecast},
                                                            {"08:44:00.000" + kForecast}}), {}, false},
        {"a turn lost between", day({first, {"09:07:00.000" + kForecast}}), {}, false},
        {"ten minutes on", day({first, {"08:31:00.000" + kForecast}}), {}, true},
        {"ten minutes on, just after the sweep pressed a weather button", day({first, {"08:31:00.000" + kForecast}}),
         {{at("08:30:55"), "click Form114.Command4"}}, false},
    };
    // A case fails when the judge returns any problem at all.
    for (const Case& c : cases) EXPECT_EQ(!beacon_periods::differences(c.lines, c.commands).empty(), c.fails) << c.what;
}

}  // namespace

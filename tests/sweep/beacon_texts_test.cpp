// The sweep's judge of the idents' and beacons' texts, on lines of the station day written by
// hand: the day's settings give set 1 "N0CALL beacon" on its timer and "This is the N0CALL link"
// among its information texts (which the idents window's timed beacon also speaks, whatever the
// set), set 2 the designed beacon text and "Second set beacon", and the profile schedule makes set
// 2 active at 09:50:15.
#include "sweep/beacon_texts.h"

#include <gtest/gtest.h>

namespace {

using station_day::at;
using station_day::Command;

std::vector<std::string> judged(const std::string& line, const std::vector<Command>& commands = {},
                                std::int64_t writeFailsFrom = -1, std::int64_t writeFailsTo = -1) {
    const auto sets = settled_captions::activeSets(commands, at("23:00:00"), [&](std::int64_t ms) {
        return ms >= writeFailsFrom && ms < writeFailsTo;
    });
    return beacon_texts::differences({line}, commands, sets);
}

TEST(BeaconTexts, EachTextAsTheSettingsSpellItAndASetsOwnOnlyWhileThatSetMayBeActive) {
    const std::vector<Command> set2Tested = {{at("08:30:05"), "click Form110.Command15"}};
    const std::vector<Command> appliedAt0840 = {{at("08:40:00"), "click Form123.Command3"}};
    struct Case {
        const char* what;
        std::string line;
        std::vector<Command> commands;
        std::int64_t writeFailsFrom, writeFailsTo;
        bool fails;
    } cases[] = {
        {"the voice ident as spelt", "08:30:00.016 WAV \"/c/t.wav\" \"N0CALL link\"", {}, -1, -1, false},
        {"the voice ident in capitals", "08:30:00.016 WAV \"/c/t.wav\" \"N0CALL LINK\"", {}, -1, -1, true},
        {"the CW ident with a blank too many", "08:30:00.016 CW \"N0CALL  JO01\"", {}, -1, -1, true},
        {"set 1's timed beacon under set 1", "08:30:00.016 WAV \"/c/t.wav\" \"N0CALL beacon\"", {}, -1, -1, false},
        {"set 1's timed beacon under set 2", "10:30:00.016 WAV \"/c/t.wav\" \"N0CALL beacon\"", {}, -1, -1, true},
        {"set 1's timed beacon read just before the change", "09:50:20.016 WAV \"/c/t.wav\" \"N0CALL beacon\"", {}, -1, -1, false},
        {"set 2's information text under set 1", "08:30:10.016 WAV \"/c/t.wav\" \"Second set beacon\"", {}, -1, -1, true},
        {"set 2's information text after its test button", "08:30:10.016 WAV \"/c/t.wav\" \"Second set beacon\"", set2Tested, -1, -1, false},
        {"set 2's timed beacon under set 2", "10:30:00.016 WAV \"/c/t.wav\" \"Enter your beacon text here\"", {}, -1, -1, false},
        {"set 1's information text under set 2: the idents window's timed beacon", "10:30:00.016 WAV \"/c/t.wav\" \"This is the N0CALL link\"", {}, -1, -1, false},
        {"set 2's text after an apply-now button selected it", "08:45:00.016 WAV \"/c/t.wav\" \"Second set beacon\"", appliedAt0840, -1, -1, false},
        {"set 1's text after that button", "08:45:00.016 WAV \"/c/t.wav\" \"N0CALL beacon\"", appliedAt0840, -1, -1, true},
        {"set 1's text after that button, its profile write failing", "08:45:00.016 WAV \"/c/t.wav\" \"N0CALL beacon\"", appliedAt0840,
         at("08:39:00"), at("08:41:00"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!judged(c.line, c.commands, c.writeFailsFrom, c.writeFailsTo).empty(), c.fails) << c.what;
}

TEST(BeaconTexts, NamesTheLineTheTextAndWhy) {
    const auto problems = judged("10:30:00.016 WAV \"/c/t.wav\" \"N0CALL beacon\"");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "set 1's \"N0CALL beacon\" went on the air at 10:30:00 with that set inactive and its test button not pressed");
}

}  // namespace

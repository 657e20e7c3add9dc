// The sweep's account of what the state captions read once its day has settled: the
// Internet-audio state through the events a bulletin's start swallows, and the active beacon set
// through the profile entries, the weekly change and the apply-now button whose profile write
// failed.
#include "sweep/settled_captions.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using station_day::at;
using station_day::Command;

// Runs expectedAtReport with the settling at `settle` and the report `reportAfter` later, 10
// minutes by default. The profile write may fail in [profileFailsFrom, profileFailsTo), and the
// default -1, -1 range is empty, so it never fails. A missing caption yields the marker "(not
// expected)" rather than an empty list, so the comparison fails visibly.
std::vector<std::string> expectedOf(const std::vector<Command>& commands, const std::string& settle,
                                    const std::string& caption, std::int64_t reportAfter = 600'000,
                                    std::int64_t profileFailsFrom = -1, std::int64_t profileFailsTo = -1) {
    const std::int64_t start = at(settle);
    for (const auto& e : settled_captions::expectedAtReport(commands, start, start + reportAfter, [&](std::int64_t ms) {
             return ms >= profileFailsFrom && ms < profileFailsTo;
         }))
        if (e.caption == caption) return e.values;
    return {"(not expected)"};
}

// Checks that expectedAtReport answers every caption in captions() order, each with at least one
// value and a reason.
TEST(SettledCaptions, EveryCaptionReadHasAnExpectationAndOnlyTheTransmitOnesFollowTheTransmission) {
    const auto expected = settled_captions::expectedAtReport({}, at("08:30:00"), at("08:40:00"), [](std::int64_t) { return false; });
    ASSERT_EQ(expected.size(), settled_captions::captions().size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(expected[k].caption, settled_captions::captions()[k]);
        EXPECT_FALSE(expected[k].values.empty()) << expected[k].caption;
        EXPECT_FALSE(expected[k].rule.empty()) << expected[k].caption;
    }
    // The receive state and the beacon set do not change while the station transmits.
    for (const auto& e : expected)
        EXPECT_EQ(e.followsTransmission, e.caption != "Form3.PTT2" && e.caption != "Form22.PTT1" &&
                                             e.caption != "Form22.RFUser" && e.caption != "Form3.Option4")
            << e.caption;
}

// Traced: an rx on at 07:59:50 paints ON and the bulletin's start marks the next event. The rx off
// at 08:01 is swallowed, and a settling at 08:20 paints OFF. With the settling at 10:05 instead,
// the 10:00 bulletin's start marks again and the settling's rx off is swallowed, leaving ON. In
// the last case the rx on at 08:02 is swallowed, 08:03 paints OFF, 08:04 paints ON, and the Play
// click at 08:05 swallows the settling's rx off.
TEST(SettledCaptions, InternetAudioStateFollowsTheEventsABulletinStartDoesNotSwallow) {
    struct Case {
        const char* what;
        std::vector<Command> commands;
        const char* settle;
        const char* reads;
    };
    const std::vector<Case> cases = {
        {"nothing came in: the design text", {}, "07:59:00", "IP  TX  OFF"},
        {"an over that ended", {{at("07:58:30"), "rx on"}, {at("07:58:40"), "rx off"}}, "07:59:00", "IP  TX  OFF"},
        {"an over across the bulletin's start: its end swallowed, the settling's rx off paints",
         {{at("07:59:50"), "rx on"}, {at("08:01:00"), "rx off"}}, "08:20:00", "IP  TX  OFF"},
        {"an over across the bulletin's start and another start before the settling: its rx off swallowed too",
         {{at("07:59:50"), "rx on"}, {at("08:01:00"), "rx off"}}, "10:05:00", "IP  TX  ON"},
        {"the same with a news Play button for the second start",
         {{at("07:59:50"), "rx on"}, {at("08:01:00"), "rx off"}, {at("08:20:00"), "click Form24.Command7"}},
         "08:30:00", "IP  TX  ON"},
        {"a Stop button marks nothing",
         {{at("07:59:50"), "rx on"}, {at("08:01:00"), "rx off"}, {at("08:20:00"), "click Form24.Command8"}},
         "08:30:00", "IP  TX  OFF"},
        {"an event after the start takes the mark; the next paints",
         {{at("07:59:50"), "rx on"}, {at("08:01:00"), "rx off"}, {at("08:20:00"), "click Form24.Command1"},
          {at("08:21:00"), "rx on"}, {at("08:22:00"), "rx off"}},
         "08:30:00", "IP  TX  OFF"},
        {"an over that began after the start is swallowed, so it never shows",
         {{at("08:02:00"), "rx on"}}, "08:30:00", "IP  TX  OFF"},
        {"an over still running when the settling's rx off is swallowed",
         {{at("08:02:00"), "rx on"}, {at("08:03:00"), "rx off"}, {at("08:04:00"), "rx on"},
          {at("08:05:00"), "click Form24.Command21"}},
         "08:30:00", "IP  TX  ON"},
    };
    // Each case expects exactly one value: the Internet-audio state is never left open.
    for (const Case& c : cases)
        EXPECT_EQ(expectedOf(c.commands, c.settle, "Form22.PTT1"), std::vector<std::string>{c.reads}) << c.what;
}

// The weekly change falls at 09:50:15. A report at 09:10 reads the stored set 1; one at 09:55
// reads set 2. One at exactly 09:50:15 is still inside that change's second, so either set may
// show.
TEST(SettledCaptions, ActiveBeaconSetFollowsTheProfileEntriesApplied) {
    // The case names this click as entry 1's apply-now button. Its handler may run up to 30 s
    // late, so a report at 09:20 finds it decided.
    const std::vector<Command> button = {{at("09:00:00"), "click Form123.Command3"}};
    struct Case {
        const char* what;
        std::vector<Command> commands;
        const char* settle;
        std::int64_t reportAfter;
        std::int64_t failsFrom, failsTo;
        std::vector<std::string> reads;
    };
    // A failure window of [08:59:59, 09:00:05) contains the 09:00 click, so the button may not
    // have gone through. A window of [09:05, 09:06) misses it, so the button decides set 2.
    const std::vector<Case> cases = {
        {"before the profile change: the idents window's stored set 1", {}, "09:00:00", 600'000, -1, -1, {"False"}},
        {"after the weekly change: its entry's set 2", {}, "09:45:00", 600'000, -1, -1, {"True"}},
        {"the change's second 15 at the very report: either", {}, "09:40:15", 600'000, -1, -1, {"False", "True"}},
        {"entry 1's apply-now button", button, "09:10:00", 600'000, -1, -1, {"True"}},
        {"the button whose profile write failed: either", button, "09:10:00", 600'000, at("08:59:59"), at("09:00:05"),
         {"True", "False"}},
        {"a failure far from the button leaves it decided", button, "09:10:00", 600'000, at("09:05:00"), at("09:06:00"),
         {"True"}},
        {"the weekly change decides again after a failed button", button, "09:45:00", 600'000, at("08:59:59"),
         at("09:00:05"), {"True"}},
    };
    // The reason names what decided the set: a later button that may have failed to select the
    // same set decides nothing.
    const std::int64_t settle = at("10:10:00");
    // The weekly change at 09:50:15 selects set 2. The 10:00 button, always allowed to fail,
    // selects the same set and is skipped, so the reason still names the weekly change.
    for (const auto& e : settled_captions::expectedAtReport({{at("10:00:00"), "click Form123.Command3"}}, settle, settle + 600'000,
                                                            [](std::int64_t) { return true; }))
        if (e.caption == "Form3.Option4") { EXPECT_NE(e.rule.find("scheduled at 09:50:15"), std::string::npos) << e.rule; }
    for (const Case& c : cases) {
        auto reads = expectedOf(c.commands, c.settle, "Form3.Option4", c.reportAfter, c.failsFrom, c.failsTo);
        auto want = c.reads;
        // Both lists are sorted so an open set passes whichever order its two values come in.
        std::sort(reads.begin(), reads.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(reads, want) << c.what;
    }
}

}  // namespace

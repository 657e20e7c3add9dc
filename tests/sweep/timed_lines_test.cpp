// The sweep's account of where the station's blocking work lets a held handler run, on lines of
// the station day written by hand.
#include "sweep/timed_lines.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "sweep/station_day.h"

namespace {

using station_day::at;

std::int64_t ms(const std::string& clock) {
    const auto dot = clock.find('.');
    return at(clock.substr(0, dot)) + std::stoll(clock.substr(dot + 1));
}

TEST(SweepTimedLines, TheThreadIsHeldBySpeechAFilesLeadInAndItsTailAndNothingElse) {
    // Speech from the key to its release, another speech keyed in that very moment holding on.
    const std::vector<std::string> speech = {"09:15:00.000 DISCONNECT-ALL",       "09:15:00.000 KEY on",
                                             "09:15:00.150 SPEAK \"H O M E 1  , Disconnected\"",
                                             "09:15:06.810 KEY off",             "09:15:06.810 KEY on",
                                             "09:15:06.810 SPEAK \"at09 15\"",  "09:15:07.530 KEY off"};
    // Two stations' bells: the second's cue and lead-in begin as the first's lead-in ends.
    const std::vector<std::string> bells = {"08:27:35.512 KEY on", "08:27:35.812 PLAY \"/d/bell.wav\" vol=0",
                                            "08:27:35.812 STOP", "08:27:36.112 PLAY \"/d/bell.wav\" vol=0",
                                            "08:27:37.770 KEY off"};
    struct Case {
        const char* what;
        const std::vector<std::string>& lines;
        std::string due;
        bool begunThenHolds;
        std::string free;
    } cases[] = {
        {"speech keyed over the moment, then speech after it", speech, "09:15:01.000", false, "09:15:07.530"},
        {"speech keyed in the very moment, taken as after", speech, "09:15:00.000", false, "09:15:00.000"},
        {"speech keyed in the very moment, taken as before", speech, "09:15:00.000", true, "09:15:07.530"},
        {"a bell's lead-in, then the next bell's", bells, "08:27:35.570", false, "08:27:36.112"},
        {"a file playing holds nothing", bells, "08:27:37.000", false, "08:27:37.000"},
        {"a file's tail before the key comes off", bells, "08:27:37.600", false, "08:27:37.770"},
        {"after the key came off", bells, "08:27:37.800", false, "08:27:37.800"},
    };
    for (const Case& c : cases) EXPECT_EQ(timed_lines::threadFreeFrom(c.lines, ms(c.due), c.begunThenHolds), ms(c.free)) << c.what;
}

TEST(SweepTimedLines, TheTimedConnectionByDtmfComesASecondAfterItsHandlerWhereverSpeechHoldsBoth) {
    const auto dtmf = [](const std::vector<timed_lines::Expected>& lines) {
        return *std::find_if(lines.begin(), lines.end(), [](const auto& x) { return x.chain == "timed connection by DTMF"; });
    };
    const auto expected = timed_lines::expectedWithin(24.0);
    // Nothing on the air: a second after the code, within the loop's steps.
    const auto quiet = dtmf(timed_lines::heldBy(expected, {}));
    EXPECT_EQ(quiet.from, ms("09:15:01.000"));
    EXPECT_EQ(quiet.by, ms("09:15:01.100"));
    // The code's own drop keys notices in its moment: the handler may have run before them (no
    // sooner than a second on) or after them, the tick a second after that.
    const auto held = dtmf(timed_lines::heldBy(expected, {"09:15:00.000 DISCONNECT-ALL", "09:15:00.000 KEY on",
                                                           "09:15:00.150 SPEAK \"H O M E 1  , Disconnected\"",
                                                           "09:15:06.810 KEY off"}));
    EXPECT_EQ(held.from, ms("09:15:01.000"));
    EXPECT_EQ(held.by, ms("09:15:07.910"));
}

TEST(SweepTimedLines, AFileThatTakesThePlayerMovesWhatFollowsTheChainsFileToItsEnd) {
    const auto line = [](const std::vector<timed_lines::Expected>& lines, const std::string& chain, const std::string& what) {
        return *std::find_if(lines.begin(), lines.end(), [&](const auto& x) { return x.chain == chain && x.line == what; });
    };
    const auto expected = timed_lines::expectedWithin(24.0);
    const std::vector<std::string> secondFile = {"10:16:15.488 KEY on", "10:16:15.788 PLAY \"/d/news4.wav\" vol=0"};
    struct Case {
        const char* what;
        std::vector<std::string> after;   // what follows the 2nd File's start
        std::string from, by;             // where the bulletin's end is looked for
    } cases[] = {
        {"played whole", {}, "10:17:15.000", "10:17:17.000"},
        {"playing on after a break", {"10:16:40.000 KEY off", "10:16:45.000 KEY on", "10:16:45.300 PLAY \"/d/news4.wav\" vol=0"},
         "10:17:15.000", "10:17:17.000"},
        // The idle disconnect's home station, called back 39 s in: its bell replaces the 2nd File.
        {"a bell of a second and a half", {"10:16:54.528 STOP", "10:16:54.828 PLAY \"/d/bell.wav\" vol=0"}, "10:16:56.228",
         "10:16:58.328"},
        {"a file after the chain's own has ended takes nothing", {"10:17:16.000 PLAY \"/d/bell.wav\" vol=0"}, "10:17:15.000",
         "10:17:17.000"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> transcript = secondFile;
        transcript.insert(transcript.end(), c.after.begin(), c.after.end());
        const auto end = line(timed_lines::takenOver(expected, transcript), "bulletin 10:15's end", "BUSY off");
        EXPECT_EQ(end.from, ms(c.from)) << c.what;
        EXPECT_EQ(end.by, ms(c.by)) << c.what;
    }
}

TEST(SweepTimedLines, TheProfileChangeIsOwedALineOnlyWhereItChangesTheProfile) {
    const auto expected = timed_lines::expectedWithin(24.0);
    const std::vector<bool> judged(expected.size(), true);
    const auto profileLines = [&](const std::vector<std::string>& transcript) {
        std::vector<std::string> out;
        for (const auto& d : timed_lines::differences(expected, transcript, judged, [](std::int64_t, const std::string&) { return false; }))
            if (d.rfind("profile change", 0) == 0) out.push_back(d);
        return out;
    };
    // EchoLink logs a profile as it changes: the operator's apply-now button earlier in the day
    // left "Evening" in force, and the schedule's write of it again makes no line.
    EXPECT_TRUE(profileLines({"08:40:07.601 PROFILE \"Evening\""}).empty());
    EXPECT_EQ(profileLines({}).size(), 1u);
    EXPECT_EQ(profileLines({"08:40:07.601 PROFILE \"Day\""}).size(), 1u);
}

TEST(SweepTimedLines, ALineAnotherRuleExplainsIsNoMakingOfALineThatMustNotBeMade) {
    const auto expected = timed_lines::expectedWithin(24.0);
    const std::vector<bool> judged(expected.size(), true);
    // The silence-off code by DTMF says what the Fridays-only schedule's end would, in its moment.
    const std::vector<std::string> transcript = {"10:22:15.570 CHAT \"10:22:15  <Silence Mode Disabled>\""};
    const auto fridays = [&](bool byTheCode) {
        std::size_t n = 0;
        for (const auto& d : timed_lines::differences(expected, transcript, judged,
                                                      [&](std::int64_t, const std::string&) { return byTheCode; }))
            if (d.rfind("silence 2's end", 0) == 0) ++n;
        return n;
    };
    EXPECT_EQ(fridays(false), 1u);
    EXPECT_EQ(fridays(true), 0u);
}

}  // namespace

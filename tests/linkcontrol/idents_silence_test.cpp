// The announcement-silence scheduler: three weekly schedules on the idents window's one-second clock.
#include "idents_support.h"

using V = std::vector<std::string>;

namespace {
// Monday, 2026-12-07: schedule 1 silences from 22:00 to 07:00.
const char* kMonday = "MON=1\nHOUROFF1=22\nMINSOFF1=00\nHOURON1b=07\nMINSON1b=00\n";

// Keeps only the chat lines that carry a silence-mode notice, in the order they were sent.
V silenceNotices(Station& s) {
    V out;
    for (const auto& l : chatLines(s))
        if (l.find("<Silence Mode") != std::string::npos) out.push_back(l);
    return out;
}
}  // namespace

// Every day is ticked but no times are set: two minutes that cross midnight bring no silence, no
// notice and no link change, while ShowTime2 shows the clock kept ticking.
TEST(IdentsSilence, ADefaultScheduleNeverActs) {
    Station s({"2026-12-07 23:59:00"});
    Form3& f = openIdents(s, "SUN=1\nMON=1\nTUE=1\nWED=1\nTHUR=1\nFRI=1\nSAT=1\nCHECK2=1\nCHECK7=1\n");
    s.advance(120);
    EXPECT_EQ(f.Check1.value(), 0);
    EXPECT_TRUE(silenceNotices(s).empty());
    EXPECT_TRUE(s.node().linkEnabled());
    EXPECT_EQ(f.ShowTime2.caption(), "00:00:59");
}

// A local carrier holds the spoken warning back, so no speech blocks the clock in the minute.
TEST(IdentsSilence, OffTimeWarnsOnEachOfFourTicksTakesTheLinkDownAndSilencesFiveSecondsLater) {
    // Starting 10 s before the action, the notices go out at 22:00:15 to 22:00:18, one per second.
    Station s({"2026-12-07 22:00:10"});
    Form3& f = openIdents(s, std::string(kMonday) + "CHECK2=1\nCHECK7=1\n");
    s.node().setCarrier(true);
    s.advance(9);
    EXPECT_EQ(silenceNotices(s), (V{"CHAT \"22:00:15  <Silence Mode Enabled>\"", "CHAT \"22:00:16  <Silence Mode Enabled>\"",
                                    "CHAT \"22:00:17  <Silence Mode Enabled>\"", "CHAT \"22:00:18  <Silence Mode Enabled>\""}));
    EXPECT_FALSE(s.node().linkEnabled());
    EXPECT_EQ(f.Check1.value(), 0);
    // Three more seconds, twelve after the start, and Check1 is set.
    s.advance(3);
    EXPECT_EQ(f.Check1.value(), 1) << "about five seconds after the first action";

    // The warning that could not go out waits in the queue while announcements are disabled.
    s.node().setCarrier(false);
    // Even with the carrier gone, two minutes later the held warning is still queued, flag2 still
    // 1, and nothing has been spoken.
    s.advance(120);
    EXPECT_EQ(f.Check1.value(), 1);
    EXPECT_EQ(silenceNotices(s).size(), 4u);
    EXPECT_TRUE(s.speech->spoken.empty());
    EXPECT_EQ(f.flag2, 1);
    EXPECT_EQ(f.SayTheText, "Silence Mode Enabled . Link Disabled ");
}

// No carrier and no Check7: the warning is spoken within seven seconds and the silence starts by
// seventeen.
TEST(IdentsSilence, WithTheLinkFreeTheWarningIsSpokenBeforeTheSilenceBegins) {
    Station s({"2026-12-07 22:00:10"});
    Form3& f = openIdents(s, std::string(kMonday) + "CHECK2=1\n");
    s.advance(7);
    EXPECT_EQ(s.speech->spoken.front(), "Silence Mode Enabled");
    s.advance(10);
    EXPECT_EQ(f.Check1.value(), 1);
    const auto n = silenceNotices(s).size();
    EXPECT_GE(n, 1u);
    EXPECT_LE(n, 4u) << "a spoken warning may make the scheduler miss a second";
}

TEST(IdentsSilence, OnTimeEndsTheSilenceWithItsNotices) {
    Station s({"2026-12-07 07:00:10"});
    Form3& f = openIdents(s, std::string(kMonday) + "CHECK1=1\nCHECK2=1\nCHECK7=1\n");
    // The test starts silenced, with the link disabled through the node's app, so the on time has
    // something to undo.
    s.node().newApp()->LinkEnabled(false);
    s.advance(6);
    EXPECT_EQ(f.Check1.value(), 0);
    EXPECT_TRUE(s.node().linkEnabled());
    EXPECT_EQ(silenceNotices(s).front(), "CHAT \"07:00:15  <Silence Mode Disabled>\"");
    s.advance(5);
    EXPECT_EQ(s.speech->spoken.front(), "Silence Mode Disabled . Link Enabled");
}

// Without Check2 or Check7, Check1 is still 0 at seven seconds and set by twelve, with no chat
// notice, no speech and no LINK line.
TEST(IdentsSilence, WithoutWarningOrLinkSwitchOnlyTheSilenceChanges) {
    Station s({"2026-12-07 22:00:10"});
    Form3& f = openIdents(s, kMonday);
    s.advance(7);
    EXPECT_EQ(f.Check1.value(), 0) << "not cleared nor set at the off time itself";
    s.advance(5);
    EXPECT_EQ(f.Check1.value(), 1);
    EXPECT_TRUE(silenceNotices(s).empty());
    EXPECT_TRUE(s.speech->spoken.empty());
    EXPECT_FALSE(s.transcript().contains("LINK"));
}

TEST(IdentsSilence, OnlyTheTickedDayAndTheTimeAsTypedAct) {
    struct Case {
        const char* start;
        const char* settings;
    };
    // None of these act: a Tuesday with a Monday schedule, an hour typed "7" where 7:00 is the
    // time, and MON=2 instead of MON=1.
    for (const Case c : {Case{"2026-12-08 22:00:10", kMonday},   // Tuesday
                         Case{"2026-12-07 07:00:10", "MON=1\nHOUROFF1=7\nMINSOFF1=00\n"},
                         Case{"2026-12-07 22:00:10", "MON=2\nHOUROFF1=22\nMINSOFF1=00\n"}}) {
        Station s({c.start});
        Form3& f = openIdents(s, std::string(c.settings) + "CHECK2=1\n");
        s.advance(20);
        EXPECT_EQ(f.Check1.value(), 0) << c.start << " " << c.settings;
        EXPECT_TRUE(silenceNotices(s).empty()) << c.start << " " << c.settings;
    }
}

TEST(IdentsSilence, TheSecondAndThirdSchedulesActOnTheirOwnDays) {
    Station s({"2026-12-10 18:30:10"});   // Thursday
    // Schedule 2 turns silence on at 18:30 and schedule 3 turns it off at 18:31, both ticked for
    // Thursday.
    Form3& f = openIdents(s, "THUR2=1\nHOUROFF2=18\nMINSOFF2=30\nTHUR3=1\nHOURON3b=18\nMINSON3b=31\nCHECK2=1\n");
    s.node().setCarrier(true);   // the notices wait in the speech queue
    s.advance(15);
    EXPECT_EQ(f.Check1.value(), 1);
    s.advance(60);
    EXPECT_EQ(f.Check1.value(), 0);
    // Four notices for each change, one minute apart, matching the four-tick warning of schedule
    // 1.
    EXPECT_EQ(silenceNotices(s), (V{"CHAT \"18:30:15  <Silence Mode Enabled>\"", "CHAT \"18:30:16  <Silence Mode Enabled>\"",
                                    "CHAT \"18:30:17  <Silence Mode Enabled>\"", "CHAT \"18:30:18  <Silence Mode Enabled>\"",
                                    "CHAT \"18:31:15  <Silence Mode Disabled>\"", "CHAT \"18:31:16  <Silence Mode Disabled>\"",
                                    "CHAT \"18:31:17  <Silence Mode Disabled>\"", "CHAT \"18:31:18  <Silence Mode Disabled>\""}));
}

TEST(IdentsSilence, EqualOffAndOnTimesLeaveAnnouncementsDisabledAndTheLinkEnabled) {
    Station s({"2026-12-07 22:00:10"});
    // Off and on times are equal: after 15 s Check1 is set, and the link stays enabled even with
    // Check7 on.
    Form3& f = openIdents(s, "MON=1\nHOUROFF1=22\nMINSOFF1=00\nHOURON1b=22\nMINSON1b=00\nCHECK7=1\n");
    s.advance(15);
    EXPECT_EQ(f.Check1.value(), 1);
    EXPECT_TRUE(s.node().linkEnabled());
}

TEST(IdentsSilence, AFailingChatLineIsLoggedAndTheSilenceStillBegins) {
    Station s({"2026-12-07 22:00:10"});
    Form3& f = openIdents(s, std::string(kMonday) + "CHECK2=1\n");
    s.advance(4.5);
    s.node().setUnreachable(true);
    // Unreachable from 4.5 to 5.5 seconds, the second that covers the first notice at 22:00:15; it
    // is logged and the silence still begins.
    s.advance(1);
    s.node().setUnreachable(false);
    EXPECT_TRUE(s.transcript().contains("LOG \"Idents: the silence start's chat line failed"));
    s.advance(10);
    EXPECT_EQ(f.Check1.value(), 1);
}

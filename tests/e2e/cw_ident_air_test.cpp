// The CW ident and a spoken item never share the air: EchoLink keys the transmitter while it
// sends the Morse (20 words a minute, "N0CALL" takes 4.38 s), so the transmitter reads keyed
// until the Morse ends, and an item due with the CW ident follows it, as the ident follows an
// item already on the air. Through the real program in virtual time, Thursday 10 December 2026.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "e2e/run_binary.h"
#include "support/test_wav.h"

namespace {

struct CwRow {
    const char* name;
    std::vector<SettingsFile> settings;   // "@RUN@" stands for the run's folder, here and in the input
    std::string input;
    std::string from;
    std::vector<std::string> air;
};

// What was on the air, as one kind of item at a time: a CW text from its line to the key's
// release, a spoken item or a file from its rendering or its start to the key's release. An
// item that starts while another holds the air is a failure, named by both.
std::string sharedAir(const std::vector<std::string>& lines) {
    std::string holder;
    for (const std::string& line : lines) {
        const std::string event = line.substr(13);
        const bool cw = startsWith(event, "CW ");
        const bool spoken = startsWith(event, "WAV ") || startsWith(event, "PLAY ") || startsWith(event, "SPEAK ");
        if (event == "KEY off") {
            holder.clear();
        } else if (cw || spoken) {
            // The file a rendering is played from belongs to the rendering.
            if (!holder.empty() && !(startsWith(holder, "WAV ") && startsWith(event, "PLAY ")))
                return line + " while " + holder + " held the air";
            holder = event;
        }
    }
    return "";
}

class CwIdentAir : public ::testing::TestWithParam<CwRow> {};

TEST_P(CwIdentAir, TheMorseAndASpokenItemFollowEachOther) {
    const CwRow& row = GetParam();
    TempFolder folder;
    writeTestWav(folder.file("long.wav"), 300);
    const std::string input = replaceAll(row.input, "@RUN@", folder.path());
    const auto air = transcriptFrom(folder, row.settings, input, "14:00:00", row.from);
    EXPECT_EQ(air, row.air);
    EXPECT_EQ(sharedAir(air), "");
}

// The CW ident and the idents window's timed beacon every 2 minutes, no time announcements.
const SettingsFile kIdentsEveryTwoMinutes{"identabc.ini",
                                          "CWCALLSIGN=N0CALL\nSTOPCLOCK7=1\nBEACONPERIOD7=2\nSTOPCLOCK1=1\n"
                                          "BEACONPERIOD1=2\nONHOUR=0\nQUARTERHOUR=0\nHALFHOUR=0\nCONDISC=0\n"};
const SettingsFile kClubBeacon{"beaconabc.ini", "TEXT1=Club beacon\nMAXRAND=1\n"};
const SettingsFile kCwAlone{"identabc.ini",
                            "CWCALLSIGN=N0CALL\nSTOPCLOCK7=1\nBEACONPERIOD7=2\nONHOUR=0\nQUARTERHOUR=0\nHALFHOUR=0\n"
                            "CONDISC=0\n"};
const SettingsFile kSetOneEveryTwoMinutes{"beaconabc.ini", "STOPCLOCK1=1\nBEACONPERIOD1=2\nTEXT21=Set one beacon\n"};

INSTANTIATE_TEST_SUITE_P(
    E2E, CwIdentAir,
    ::testing::Values(
        // Due in the same tick: the ident goes first (the idents window's timers come first), the
        // beacon waits for the Morse's end and goes at its next tick.
        CwRow{"ident_and_idents_window_beacon_due_together",
              {kIdentsEveryTwoMinutes, kClubBeacon},
              "wait 125\n",
              "14:02:00.000",
              {"14:02:00.000 KEY on", "14:02:00.000 CW \"N0CALL\"", "14:02:04.384 KEY off",
               "14:02:05.000 WAV FILE \"Club beacon\"", "14:02:05.000 KEY on", "14:02:05.300 PLAY FILE vol=0",
               "14:02:05.300 KEY off"}},
        // Both held by a 300 s file from 14:00:30: they leave their wait together as it ends,
        // one after the other.
        CwRow{"ident_and_beacon_held_by_a_file_leave_together",
              {kIdentsEveryTwoMinutes, kClubBeacon},
              "wait 30\nset Form1.txtFile @RUN@/long.wav\nclick Form1.Command3\nwait 310\n",
              "14:05:00.000",
              {"14:05:30.304 KEY off", "14:05:31.008 KEY on", "14:05:31.008 CW \"N0CALL\"", "14:05:35.392 KEY off",
               "14:05:36.000 WAV FILE \"Club beacon\"", "14:05:36.000 KEY on", "14:05:36.300 PLAY FILE vol=0",
               "14:05:37.264 KEY off"}},
        // Set 1's own timed beacon waits for the Morse as the idents window's does.
        CwRow{"ident_and_set_one_timed_beacon_due_together",
              {kCwAlone, kSetOneEveryTwoMinutes},
              "wait 125\n",
              "14:02:00.000",
              {"14:02:00.000 KEY on", "14:02:00.000 CW \"N0CALL\"", "14:02:04.384 KEY off",
               "14:02:05.000 WAV FILE \"Set one beacon\"", "14:02:05.000 KEY on", "14:02:05.300 PLAY FILE vol=0",
               "14:02:05.300 KEY off"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The CW ident's Morse is airtime: EchoLink keys the transmitter for it (20 words a minute,
// "N0CALL" takes 4.38 s), and from its CW line to its end nothing else is played or spoken, by
// any path. Each item that falls in the Morse waits for its end or is dropped as it would be
// for a busy transmitter. Through the real program in virtual time, Thursday 10 December 2026.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "core/text.h"
#include "e2e/run_binary.h"
#include "echolink/morse_timing.h"
#include "support/test_wav.h"

namespace {

// "hh:mm:ss.mmm" as milliseconds of the day.
LocalMs stamp(const std::string& line) {
    const auto n = [&](std::size_t at, std::size_t len) { return std::stoll(line.substr(at, len)); };
    return ((n(0, 2) * 60 + n(3, 2)) * 60 + n(6, 2)) * 1000 + n(9, 3);
}

// The first line that goes on the air (a file played, a text spoken) while a CW text's Morse is
// still being sent, named with that text; empty when none does.
std::string playedUnderTheMorse(const std::vector<std::string>& lines) {
    LocalMs morseEnd = -1;
    std::string morse;
    for (const std::string& line : lines) {
        const LocalMs at = stamp(line);
        const std::string event = line.substr(13);
        if (startsWith(event, "CW ")) {
            const std::string text = event.substr(4, event.size() - 5);
            morseEnd = std::max(at, morseEnd) + morse::sendingMs(text);
            morse = line;
        } else if ((startsWith(event, "PLAY ") || startsWith(event, "SPEAK ")) && at < morseEnd) {
            return line + " under " + morse;
        }
    }
    return "";
}

struct MorseRow {
    const char* name;
    std::string input;   // "@RUN@" stands for the run's folder
    std::string from;
    std::vector<std::string> air;
};

class MorseSharesNoAir : public ::testing::TestWithParam<MorseRow> {};

TEST_P(MorseSharesNoAir, WhatFallsInTheMorseWaitsOrIsDropped) {
    const MorseRow& row = GetParam();
    TempFolder folder;
    writeTestWav(folder.file("long.wav"), 180);
    writeTestWav(folder.file("ten.wav"), 10);
    const std::string input = "set Form3.CWCallsign N0CALL\n" + replaceAll(row.input, "@RUN@", folder.path());
    const auto air = transcriptFrom(folder, {}, input, "10:00:00", row.from);
    EXPECT_EQ(air, row.air);
    EXPECT_EQ(playedUnderTheMorse(air), "");
}

// The CW ident every minute from the settings' moment.
const std::string kIdentEveryMinute = "set Form3.StopClock7 1\nset Form3.BeaconPeriod7 1\n";

INSTANTIATE_TEST_SUITE_P(
    E2E, MorseSharesNoAir,
    ::testing::Values(
        // A long file breaks every 2 minutes; the ident held by it goes in the break, and the
        // file plays on once the Morse has ended, not 0.9 s into it.
        MorseRow{"file_resumed_from_a_break",
                 kIdentEveryMinute + "set Form1.StopClock8 1\nset Form1.BeaconPeriod8 2\n"
                                     "set Form1.txtFile @RUN@/long.wav\nclick Form1.Command3\nwait until 10:02:20\n",
                 "10:02:00.000",
                 {"10:02:00.304 STOP", "10:02:00.304 KEY off", "10:02:01.008 KEY on", "10:02:01.008 CW \"N0CALL\"",
                  "10:02:05.392 KEY off", "10:02:05.392 PLAY FILE vol=0", "10:02:05.392 KEY on", "10:02:20.000 KEY off"}},
        // The courtesy tone after a local over that ends as the ident goes is dropped, as it is
        // while a file plays.
        MorseRow{"rf_courtesy_tone",
                 kIdentEveryMinute + "wait until 10:00:50.2\ncarrier on\nwait until 10:01:05.9\ncarrier off\n"
                                     "wait until 10:01:20\n",
                 "10:01:00.000",
                 {"10:01:06.000 KEY on", "10:01:06.000 CW \"N0CALL\"", "10:01:10.384 KEY off"}},
        // A bulletin due a second after the ident starts when the Morse has ended.
        MorseRow{"bulletin",
                 "set Form24.Thur3 1\nset Form24.Hour3 10\nset Form24.Mins3 01\nset Form24.WarnCheck 0\n"
                 "set Form24.Text4x @RUN@/ten.wav\nwait until 10:00:14\n" +
                     kIdentEveryMinute + "wait until 10:01:40\n",
                 "10:01:00.000",
                 {"10:01:14.000 KEY on", "10:01:14.000 CW \"N0CALL\"", "10:01:15.024 BUSY on", "10:01:15.024 DISCONNECT-ALL",
                  "10:01:18.680 PLAY FILE vol=0", "10:01:28.688 KEY off", "10:01:28.688 BUSY off"}},
        // A station connecting in the ident's own step: its notice is dropped, as it is 20 ms
        // later, rather than spoken under the Morse.
        MorseRow{"connect_notice_in_the_idents_step",
                 kIdentEveryMinute + "wait until 10:01:00.004\nconnect W1ABC John\nwait until 10:01:20\n",
                 "10:01:00.000",
                 {"10:01:00.000 KEY on", "10:01:00.000 CW \"N0CALL\"", "10:01:03.008 CHAT \"W1ABC John Connected\"",
                  "10:01:04.384 KEY off"}},
        // A DTMF code for the DTMF player's file, half a second into the Morse: the file follows it.
        MorseRow{"dtmf_file",
                 kIdentEveryMinute + "set Form23.Text43 123\nset Form23.Text21 @RUN@/ten.wav\n"
                                     "wait until 10:01:00.5\ndtmf 123\nwait until 10:01:20\n",
                 "10:01:00.000",
                 {"10:01:00.000 KEY on", "10:01:00.000 CW \"N0CALL\"", "10:01:04.680 PLAY FILE vol=0", "10:01:14.688 KEY off"}},
        // The quarter hour's time falls in the Morse of "Send ID" pressed just before it: the
        // announcement is not spoken under it.
        MorseRow{"time_announcement",
                 "wait until 10:14:59.990\nclick Form3.SendCW\nwait until 10:15:20\n",
                 "10:14:00.000",
                 {"10:14:59.990 KEY on", "10:14:59.990 CW \"N0CALL\"", "10:15:04.384 KEY off"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

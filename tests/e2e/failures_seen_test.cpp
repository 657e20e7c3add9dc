// What fails at an unlucky moment is seen once and undoes nothing it did not decide: the idents
// window's timed connect that EchoLink does not take is logged (it is made once a countdown); two
// scheduled profiles refused in one minute give one line each; a file that cannot be played leaves
// the busy listing the station's latest decision made. Through the real program in virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/text.h"
#include "e2e/run_binary.h"

namespace {

// The lines of the transcript whose event starts with one of `words`, clock included.
std::vector<std::string> linesOf(const BinaryRun& run, const std::vector<std::string>& words) {
    std::vector<std::string> got;
    for (const std::string& line : run.out) {
        if (line.size() < 14 || line[2] != ':') continue;
        const std::string event = line.substr(13);
        if (std::any_of(words.begin(), words.end(), [&](const std::string& w) { return startsWith(event, w); }))
            got.push_back(line);
    }
    return got;
}

BinaryRun runMonday(const TempFolder& folder, const std::string& input, const std::string& moreIdents = "") {
    std::filesystem::create_directories(folder.file("config"));
    folder.write("config/identabc.ini", "[SETTINGS]\nCONDISC=0\nONHOUR=0\nHALFHOUR=0\nQUARTERHOUR=0\n" + moreIdents);
    return runHeadless(folder, input, "--virtual-time \"2026-01-05 10:00:00\"");
}

// The timed connection connects its station once when its countdown runs out and then waits for a
// re-arm: an attempt that does not get through is not made again before then, and the error log
// says so once.
TEST(FailuresSeen, TheIdentsWindowsTimedConnectThatDoesNotGetThroughIsLogged) {
    struct Row {
        const char* name;
        std::string failure;   // the console's failure, from 10:00:05 until 10:01:30
        std::vector<std::string> expected;
    };
    const std::string logged = "LOG \"Form3 timed connection: connect K5TIM, tried again after the next countdown <-- ";
    const std::vector<Row> rows = {
        {"EchoLink answers", "", {"10:01:00.000 CONNECT K5TIM"}},
        {"the connect refused", "fail Connect", {"10:01:00.000 " + logged}},
        {"the station's test refused", "fail IsConnected", {"10:01:00.000 " + logged}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const std::string failOn = row.failure.empty() ? "" : row.failure + "\n";
        const std::string failOff = row.failure.empty() ? "" : row.failure + " off\n";
        const auto run = runMonday(folder, "set Form3.ConnectStationx K5TIM\nset Form3.BeaconPeriodx 1\n"
                                           "set Form3.StopClockx 1\nwait 5\n" +
                                               failOn + "wait until 10:01:30\n" + failOff + "wait until 10:03:00\n");
        ASSERT_EQ(run.exitCode, 0);
        auto got = linesOf(run, {"CONNECT", "LOG"});
        for (std::string& l : got)
            if (l.find(logged) != std::string::npos) l = l.substr(0, l.find(logged) + logged.size());
        EXPECT_EQ(got, row.expected);
    }
}

// Entries 1 and 3 due in the same minute: seconds 15 to 17 each apply both, and each second's
// write of one takes the place of the other's owed one. Each decision's failure is one line.
TEST(FailuresSeen, TwoScheduledProfilesRefusedInOneMinuteAreLoggedOnceEach) {
    TempFolder folder;
    const auto run = runMonday(folder,
                               "set Form123.Profile1 Evening\nset Form123.Mon 1\nset Form123.Hour 10\n"
                               "set Form123.Mins 02\nset Form123.Profile3 Night\nset Form123.Mon3 1\n"
                               "set Form123.Hour3 10\nset Form123.Mins3 02\nwait 60\nfail Profile\n"
                               "wait until 10:02:40\nfail Profile off\nwait 5\n");
    ASSERT_EQ(run.exitCode, 0);
    const std::string refused = " made once EchoLink answers <-- EchoLink is not answering \"";
    EXPECT_EQ(linesOf(run, {"LOG", "PROFILE"}),
              (std::vector<std::string>{"10:02:15.024 LOG \"Form123 scheduled profile Night:" + refused,
                                        "10:02:15.024 LOG \"Form123 scheduled profile Evening:" + refused,
                                        "10:02:40.512 PROFILE \"Evening\""}));
}

// The sysop lists the node busy; then a file the station plays by itself is not there. It stops as
// it always did, but the listing stays until a decision about it clears it ("List as Not Busy").
TEST(FailuresSeen, AFileThatFailsLeavesTheBusyListingTheStationDecided) {
    struct Row {
        const char* name;
        std::string idents;   // more of the idents window's settings; @FILE@ is the missing file
        std::string input;    // after "List as Busy"; @FILE@ as above
    };
    const std::vector<Row> rows = {
        {"the courtesy tone", "", "set Form22.RFTone @FILE@\ncarrier on\nwait 6\ncarrier off\n"},
        {"the connect bell", "CONNECTBELLCHECK=1\nTEXT2=@FILE@\n", "wait 2\nconnect W1ABC\nwait 4\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const std::string missing = folder.file("missing.wav");
        const auto run = runMonday(folder,
                                   "click Form4.Command21\n" + replaceAll(row.input, "@FILE@", missing) +
                                       "wait until 10:00:11\nclick Form4.Command22\nwait 1\n",
                                   replaceAll(row.idents, "@FILE@", missing));
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(linesOf(run, {"LOG \"" + missing + " <-- Audio File not found"}).size(), 1u)
            << "the file's failure is logged";
        EXPECT_EQ(linesOf(run, {"BUSY"}), (std::vector<std::string>{"10:00:00.000 BUSY on", "10:00:11.000 BUSY off"}))
            << "listed busy until \"List as Not Busy\"";
    }
}

}  // namespace

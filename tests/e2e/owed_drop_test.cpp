// An owed drop of one station acts on the connection it was decided about: made once EchoLink
// answers, it drops the station still connected since then, and spares one that left and came
// back by itself after the decision, as the owed drop of everybody does. Through the real program
// in virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/text.h"
#include "e2e/run_binary.h"

namespace {

struct Row {
    const char* name;
    std::vector<SettingsFile> settings;
    std::string input;   // ends with one `get` of the number of stations connected
    std::vector<std::string> connections;   // the station's own connects and drops, from 10:00:00
    std::string failureLogged;              // the chain's failure, logged once
    std::string shown;
};

const SettingsFile kNoNotices{"identabc.ini", "CONDISC=0\n"};

// A net on Monday at 10:01 calling W9NET, ending a minute later and dropping its station.
const std::string kNet =
    "set Form4.Mon 1\nset Form4.Hour 10\nset Form4.Mins 01\nset Form4.NetCall1 W9NET\nset Form4.DiscMins1 1\n"
    "set Form4.Check3 1\n";
const std::string kNetEnd = "Net Form4.1 (W9NET) end: tried again each second until EchoLink answers";
const std::string kDailyEnd = "Form4 daily disconnect";

TEST(OwedDrop, AStationThatLeftAndCameBackAfterTheDecisionStays) {
    const SettingsFile dailyDropOnly{"dtmfctrl.ini", "Hour0=10\nMins0=01\nCHECK8=1\nDISCONNECT1=W1DIS\n"};
    const SettingsFile timedStop{"dtmfctrl.ini", "TEXT1X=W9TC\nDELAYPERIOD=5\nTEXT2X=31\nTEXT3X=30\n"};
    const std::vector<Row> rows = {
        {"a net's end, the station back after it",
         {kNoNotices},
         kNet + "wait until 10:01:50\nunreachable on\nwait until 10:02:30\ndisconnect W9NET\nwait until 10:03:00\n"
                "connect W9NET\nwait until 10:04:00\nunreachable off\nwait 30\nget Form4.HowManyConnected\n",
         {"10:01:15.024 CONNECT W9NET"},
         kNetEnd,
         "1"},
        {"a net's end, the station connected all along: dropped once EchoLink answers",
         {kNoNotices},
         kNet + "wait until 10:01:50\nunreachable on\nwait until 10:04:00\nunreachable off\nwait 30\n"
                "get Form4.HowManyConnected\n",
         {"10:01:15.024 CONNECT W9NET", "10:04:00.512 DISCONNECT W9NET"},
         kNetEnd,
         "0"},
        {"the daily \"Disconnect Only\", the station back after it",
         {dailyDropOnly, kNoNotices},
         "wait until 10:00:05\nconnect W1DIS\nwait until 10:01:10\nunreachable on\nwait until 10:01:30\n"
         "disconnect W1DIS\nwait until 10:02:00\nconnect W1DIS\nwait until 10:03:00\nunreachable off\nwait 30\n"
         "get Form4.HowManyConnected\n",
         {},
         kDailyEnd,
         "1"},
        {"the timed connection's stop, its station back after it",
         {timedStop, kNoNotices},
         "wait until 10:00:05\ndtmf 31\nwait until 10:01:00\nunreachable on\ndtmf 30\nwait until 10:01:20\n"
         "disconnect W9TC\nwait until 10:01:30\nconnect W9TC\nwait until 10:02:00\nunreachable off\nwait 30\n"
         "get Form4.HowManyConnected\n",
         {"10:00:06.000 CONNECT W9TC"},
         "Form4 timed connection stop: tried again each second until EchoLink answers",
         "1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        std::vector<SettingsFile> settings = row.settings;
        const auto run = [&] {
            std::filesystem::create_directories(folder.file("config"));
            for (const SettingsFile& f : settings) folder.write(std::string("config/") + f.name, std::string("[SETTINGS]\n") + f.lines);
            return runHeadless(folder, row.input, "--virtual-time \"2026-01-05 10:00:00\"");
        }();
        ASSERT_EQ(run.exitCode, 0);
        std::vector<std::string> connections;
        int failures = 0;
        for (const std::string& line : run.out) {
            if (line.size() < 14 || line[2] != ':') continue;
            const std::string event = line.substr(13);
            if (startsWith(event, "CONNECT ") || startsWith(event, "DISCONNECT")) connections.push_back(line);
            if (startsWith(event, "LOG \"" + row.failureLogged + " <-- ")) ++failures;
        }
        EXPECT_EQ(connections, row.connections);
        EXPECT_EQ(failures, 1) << "the drop EchoLink did not take is logged once";
        const auto answer =
            std::find_if(run.out.rbegin(), run.out.rend(), [](const std::string& l) { return startsWith(l, "= "); });
        ASSERT_NE(answer, run.out.rend());
        EXPECT_EQ(*answer, "= " + row.shown);
    }
}

}  // namespace

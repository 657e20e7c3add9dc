// The node follows the latest decision about each station and each value, through the real
// program in virtual time: an owed write is dropped only by a later decision about the same
// station or value; an owed disconnect-all drops those connected when it was decided; what an end
// owes survives the sysop editing the schedule that ended; the silence scheduler's link and the
// scheduled profile are owed like the rest, and a refused chat line never stops the link. Each row
// ends asking what the node shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <thread>
#include <string>
#include <vector>

#include "core/text.h"
#include "e2e/run_binary.h"
#include "support/test_wav.h"

namespace {

const std::string kNotAnswering = "<-- EchoLink is not answering ";
const std::vector<std::string> kNodeWords = {"BUSY", "CONNECT", "DISCONNECT", "DISCONNECT-ALL", "LISTEN-ONLY",
                                             "LINK", "PROFILE", "LOG"};

struct Row {
    const char* name;
    std::vector<SettingsFile> settings;
    std::string input;            // the script; it ends with one `get`
    const char* start;
    const char* from;             // the transcript looked at from here
    std::vector<std::string> expected;
    std::string shown;            // what the last `get` answered
};

std::vector<std::string> nodeLines(const BinaryRun& run, const std::string& from) {
    std::vector<std::string> got;
    for (const std::string& line : run.out) {
        if (line.size() < 14 || line[2] != ':' || line.substr(0, 12) < from) continue;
        const std::string event = line.substr(13);
        if (event.rfind("LOG \"Form4 busy display", 0) == 0) continue;   // the display's own read
        const std::string word = event.substr(0, event.find(' '));
        if (std::find(kNodeWords.begin(), kNodeWords.end(), word) != kNodeWords.end()) got.push_back(line);
    }
    return got;
}

void expectRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const auto run = runHeadlessWithSettings(folder, row.settings, row.input, row.start);
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(nodeLines(run, row.from), row.expected);
        const auto answer =
            std::find_if(run.out.rbegin(), run.out.rend(), [](const std::string& l) { return l.rfind("= ", 0) == 0; });
        ASSERT_NE(answer, run.out.rend());
        EXPECT_EQ(*answer, "= " + row.shown);
    }
}

const SettingsFile kNoNotices{"identabc.ini", "CONDISC=0\n"};

// A connect decides about its own station only; an owed disconnect-all drops those connected when
// it was decided and leaves the ones connected after it.
TEST(LatestDecision, AConnectDecidesAboutItsOwnStationOnly) {
    const SettingsFile dailyDrop{"dtmfctrl.ini", "Hour0=10\nMins0=01\nCHECK8=1\nDISCONNECT1=W1DIS\nHour00=10\nMins00=02\n"
                                                 "CHECK6=1\nCONNECT1=W9DC\n"};
    const SettingsFile dailyDropOnly{"dtmfctrl.ini", "Hour0=10\nMins0=01\nCHECK8=1\nDISCONNECT1=W1DIS\n"};
    const SettingsFile stayConnected{"identabc.ini", "CONDISC=0\nSTAYCON1=1\nCONNECTSTATION1=W5STA\n"};
    const SettingsFile timedStop{"dtmfctrl.ini", "TEXT1X=W9TC\nDELAYPERIOD=5\nTEXT2X=31\nTEXT3X=30\nDTMF1=51\nCALL1=W5LL\n"};
    const SettingsFile timedThenDaily{"dtmfctrl.ini", "TEXT1X=W9TC\nDELAYPERIOD=1\nHour00=10\nMins00=02\nCHECK6=1\n"
                                                      "CONNECT1=W9DC\n"};
    const SettingsFile dailyAllOnly{"dtmfctrl.ini", "Hour0=10\nMins0=01\nCHECK5=1\n"};
    const std::string w1dis = "wait until 10:00:05\nconnect W1DIS\n";
    const std::vector<Row> rows = {
        {"the daily connect of another station does not call off the daily disconnect's owed drop",
         {dailyDrop, kNoNotices},
         w1dis + "wait until 10:01:10\nunreachable on\nwait until 10:03:00\nunreachable off\nwait 60\n"
                 "get Form4.HowManyConnected\n",
         "10:00:00", "10:00:06",
         {"10:01:15.024 LOG \"Form4 daily disconnect " + kNotAnswering + "\"",
          "10:02:15.024 LOG \"Form4 daily connect " + kNotAnswering + "\"", "10:03:00.512 DISCONNECT W1DIS",
          "10:03:00.512 CONNECT W9DC"},
         "1"},
        {"the same with only the disconnect failing",
         {dailyDrop, kNoNotices},
         w1dis + "wait until 10:01:10\nfail Disconnect\nwait until 10:03:00\nfail Disconnect off\nwait 60\n"
                 "get Form4.HowManyConnected\n",
         "10:00:00", "10:00:06",
         {"10:01:15.024 LOG \"Form4 daily disconnect " + kNotAnswering + "\"", "10:02:15.024 CONNECT W9DC",
          "10:03:00.512 DISCONNECT W1DIS"},
         "1"},
        {"nor does the idents window's minute check calling back a stay-connected station",
         {dailyDropOnly, stayConnected},
         w1dis + "wait until 10:01:10\nfail Disconnect\nwait until 10:01:30\ndisconnect W5STA\n"
                 "wait until 10:03:00\nfail Disconnect off\nwait 60\nget Form4.HowManyConnected\n",
         "10:00:00", "10:00:06",
         {"10:01:00.000 CONNECT W5STA", "10:01:15.024 LOG \"Form4 daily disconnect " + kNotAnswering + "\"",
          "10:02:00.000 CONNECT W5STA", "10:03:00.512 DISCONNECT W1DIS"},
         "1"},
        {"nor a listener's DTMF connect after the timed connection's stop",
         {timedStop, kNoNotices},
         "wait until 10:00:05\ndtmf 31\nwait until 10:01:00\nfail Disconnect\ndtmf 30\nwait until 10:01:30\ndtmf 51\n"
         "wait until 10:02:00\nfail Disconnect off\nwait 30\nget Form4.HowManyConnected\n",
         "10:00:00", "10:00:00",
         {"10:00:06.000 CONNECT W9TC",
          "10:01:00.000 LOG \"Form4 timed connection stop: tried again each second until EchoLink answers " +
              kNotAnswering + "\"",
          "10:01:30.000 CONNECT W5LL", "10:02:00.512 DISCONNECT W9TC"},
         "1"},
        // With somebody connected after it, the owed drop of everybody is made one station at a time, so
        // it goes through as soon as EchoLink takes a single disconnect.
        {"a timed connection's owed drop of everybody drops its station and leaves the daily connect's, made after it",
         {timedThenDaily, kNoNotices},
         "wait until 10:00:05\ndtmf 7093\nwait until 10:01:00\nfail DisconnectAllStations\nwait until 10:02:35\n"
         "fail DisconnectAllStations off\nwait 30\nget Form4.HowManyConnected\n",
         "10:00:00", "10:00:00",
         {"10:00:06.000 CONNECT W9TC",
          "10:01:06.016 LOG \"Form4 timed connection end: tried again each second until EchoLink answers " +
              kNotAnswering + "\"",
          "10:02:15.024 CONNECT W9DC", "10:02:15.504 DISCONNECT W9TC"},
         "1"},
        {"a stay-connected station called back after the daily disconnect's owed drop of everybody stays",
         {dailyAllOnly, stayConnected},
         "connect W1ABC John 1.2.3.4\nwait until 10:01:10\nfail DisconnectAllStations\nwait until 10:01:30\n"
         "disconnect W5STA\nwait until 10:03:00\nfail DisconnectAllStations off\nwait 30\n"
         "get Form4.HowManyConnected\n",
         "10:00:00", "10:00:50",
         {"10:01:00.000 CONNECT W5STA", "10:01:15.024 LOG \"Form4 daily disconnect " + kNotAnswering + "\"",
          "10:02:00.000 CONNECT W5STA", "10:02:00.000 DISCONNECT W1ABC"},
         "1"},
        {"with nobody connected after it, everybody is dropped",
         {dailyAllOnly, kNoNotices},
         "connect W1ABC John 1.2.3.4\nconnect W2ABC\nwait until 10:01:10\nunreachable on\nwait until 10:03:00\n"
         "unreachable off\nwait 30\nget Form4.HowManyConnected\n",
         "10:00:00", "10:00:00",
         {"10:01:15.024 LOG \"Form4 daily disconnect " + kNotAnswering + "\"", "10:03:00.512 DISCONNECT-ALL"},
         "0"},
    };
    expectRows(rows);
}

// A timed connection's end (its count run out, the stop code, the stop button) calls back the
// idents window's stay-connected stations; a call-back EchoLink does not take is logged and owed to
// that station, until EchoLink takes it or a later decision about that station replaces it. The
// idents window's own minute check (at 10:01:00 and 10:02:00) would call a station back by itself:
// each row looks before the second one.
TEST(LatestDecision, ATimedEndsCallBackIsOwedToEachStayConnectedStation) {
    const SettingsFile stayTwo{"identabc.ini",
                               "CONDISC=0\nSTAYCON1=1\nCONNECTSTATION1=W5STA\nSTAYCON2=1\nCONNECTSTATION2=W6STB\n"};
    const SettingsFile stayOne{"identabc.ini", "CONDISC=0\nSTAYCON1=1\nCONNECTSTATION1=W5STA\n"};
    const SettingsFile timed{"dtmfctrl.ini", "TEXT1X=W9TC\nDELAYPERIOD=1\nTEXT2X=31\nTEXT3X=30\n"};
    const SettingsFile timedThenDaily{"dtmfctrl.ini", "TEXT1X=W9TC\nDELAYPERIOD=1\nTEXT2X=31\nTEXT3X=30\n"
                                                      "Hour0=10\nMins0=01\nCHECK8=1\nDISCONNECT1=W5STA\n"};
    const SettingsFile timedAndToggle{"dtmfctrl.ini", "TEXT1X=W9TC\nDELAYPERIOD=1\nTEXT2X=31\nTEXT3X=30\nCALL4=W5STA\n"};
    const std::string start = "wait until 10:00:05\ndtmf 31\nwait until 10:01:03\n";
    const std::string endLog = "10:01:06.016 LOG \"Form4 timed connection end: call back ";
    const std::string owed = " once EchoLink answers " + kNotAnswering + "\"";
    const std::vector<std::string> endMade = {"10:00:06.000 CONNECT W9TC", "10:01:00.000 CONNECT W5STA",
                                              "10:01:00.000 CONNECT W6STB", "10:01:06.016 DISCONNECT-ALL"};
    auto with = [](std::vector<std::string> lines, const std::vector<std::string>& more) {
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    const std::vector<std::string> endMadeOne = {"10:00:06.000 CONNECT W9TC", "10:01:00.000 CONNECT W5STA",
                                                 "10:01:06.016 DISCONNECT-ALL"};
    const std::vector<Row> rows = {
        {"the count's end: both call-backs refused, each logged once and made once EchoLink takes them",
         {timed, stayTwo},
         start + "fail Connect\nwait until 10:01:30\nfail Connect off\nwait until 10:01:50\n"
                 "get Form4.HowManyConnected\n",
         "10:00:00", "10:00:00",
         with(endMade, {endLog + "W5STA" + owed, endLog + "W6STB" + owed, "10:01:30.512 CONNECT W5STA",
                        "10:01:30.512 CONNECT W6STB"}),
         "2"},
        {"one call-back refused, the other made at once",
         {timed, stayTwo},
         start + "fail Connect 1\nwait until 10:01:50\nget Form4.HowManyConnected\n",
         "10:00:00", "10:00:00",
         with(endMade, {endLog + "W5STA" + owed, "10:01:06.016 CONNECT W6STB", "10:01:06.512 CONNECT W5STA"}),
         "2"},
        {"an end EchoLink does not take calls back once, after it is through",
         {timed, stayOne},
         start + "fail DisconnectAllStations\nwait until 10:01:30\nfail DisconnectAllStations off\n"
                 "wait until 10:01:50\n"
                 "get Form4.HowManyConnected\n",
         "10:00:00", "10:00:00",
         {"10:00:06.000 CONNECT W9TC", "10:01:00.000 CONNECT W5STA",
          "10:01:06.016 LOG \"Form4 timed connection end: tried again each second until EchoLink answers " +
              kNotAnswering + "\"",
          "10:01:30.512 DISCONNECT-ALL", "10:01:31.024 CONNECT W5STA"},
         "1"},
        {"the daily disconnect of the station during the outage wins over its owed call-back",
         {timedThenDaily, stayOne},
         start + "fail Connect\nwait until 10:01:30\nfail Connect off\nwait until 10:01:50\n"
                 "get Form4.HowManyConnected\n",
         "10:00:00", "10:00:00",
         with(endMadeOne, {endLog + "W5STA" + owed}),
         "0"},
        {"the sysop's disconnect of the station, come by itself during the outage, wins as well",
         {timedAndToggle, stayOne},
         start + "fail Connect\nwait until 10:01:10\nconnect W5STA\nwait until 10:01:15\nclick Form4.Command10\n"
                 "wait until 10:01:30\nfail Connect off\nwait until 10:01:50\nget Form4.HowManyConnected\n",
         "10:00:00", "10:00:00",
         with(endMadeOne, {endLog + "W5STA" + owed, "10:01:15.000 DISCONNECT W5STA"}),
         "0"},
        {"the stop code's call-back is owed the same",
         {timed, stayOne},
         "wait until 10:00:05\ndtmf 31\nwait until 10:00:30\nfail Connect\ndtmf 30\nwait until 10:00:50\n"
         "fail Connect off\nwait until 10:00:55\nget Form4.HowManyConnected\n",
         "10:00:00", "10:00:00",
         {"10:00:06.000 CONNECT W9TC", "10:00:30.000 DISCONNECT W9TC",
          "10:00:30.000 LOG \"Form4 timed connection stop: call back W5STA" + owed, "10:00:50.512 CONNECT W5STA"},
         "1"},
        {"and the stop button's",
         {timed, stayOne},
         "wait until 10:00:05\ndtmf 31\nwait until 10:00:30\nfail Connect\nclick Form4.Command24\n"
         "wait until 10:00:50\nfail Connect off\nwait until 10:00:55\nget Form4.HowManyConnected\n",
         "10:00:00", "10:00:00",
         {"10:00:06.000 CONNECT W9TC", "10:00:30.000 DISCONNECT W9TC",
          "10:00:30.000 LOG \"Form4 Command24 (Command6): call back W5STA" + owed, "10:00:50.512 CONNECT W5STA"},
         "1"},
    };
    expectRows(rows);
}

// A stop code in the moment the timed connection's connect is still on its way: the stop decides
// about that station, so the connect is called off and nobody is left on the node with no count
// to drop it.
TEST(LatestDecision, AStopCodeCallsOffATimedConnectStillOnItsWay) {
    const SettingsFile timed{"dtmfctrl.ini", "TEXT1X=W9TC\nDELAYPERIOD=1\nTEXT2X=31\nTEXT3X=30\n"};
    expectRows({{"the stop code a fifth of a second after the connect",
                 {timed, kNoNotices},
                 "wait until 10:00:05\ndtmf 31\nwait until 10:00:06\nwait 0.2\ndtmf 30\nwait until 10:02:30\n"
                 "get Form4.HowManyConnected\n",
                 "10:00:00", "10:00:00",
                 {"10:00:06.000 CONNECT W9TC", "10:00:06.200 DISCONNECT W9TC"},
                 "0"}});
}

// A start code taken while a timed connection runs starts it again: its connect and its busy
// listing come one and two seconds after the code even where the running count runs out in
// between, dropping everybody and clearing the listing first; either way the node ends up
// with the station and listed busy (day soak seed 2409, 02/12/2031 10:01:24.888: the count's
// end 136 ms after the code switched the new start's listing off, and the station connected
// again stayed listed not busy).
TEST(LatestDecision, AStartCodeAroundTheCountsEndIsListedBusyAfterTheEnd) {
    const SettingsFile timed{"dtmfctrl.ini", "TEXT1X=W9TC\nDELAYPERIOD=1\nCHECK12=1\n"};
    const std::string first = "wait until 10:00:05\ndtmf 7093\nwait until 10:01:05\n";
    const std::string last = "wait until 10:01:30\nget Form4.Label45\n";
    const std::vector<std::string> run = {"10:00:06.000 CONNECT W9TC", "10:00:07.008 BUSY on",
                                          "10:01:06.016 DISCONNECT-ALL", "10:01:06.016 BUSY off"};
    auto then = [&](std::vector<std::string> more) {
        std::vector<std::string> all = run;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    expectRows({{"the code a tenth of a second before the count runs out",
                 {timed, kNoNotices},
                 first + "wait 0.9\ndtmf 7093\n" + last,
                 "10:00:00", "10:00:00",
                 then({"10:01:06.912 CONNECT W9TC", "10:01:07.904 BUSY on"}),
                 "Listed As Busy"},
                {"the code a tenth of a second after it",
                 {timed, kNoNotices},
                 first + "wait 1.1\ndtmf 7093\n" + last,
                 "10:00:00", "10:00:00",
                 then({"10:01:07.104 CONNECT W9TC", "10:01:08.112 BUSY on"}),
                 "Listed As Busy"}});
}

// A net's end owes its listen-only lifted as well, and the sysop unticking its listen-only box
// meanwhile does not call that off (the listing and the station likewise, in the outage rows).
TEST(LatestDecision, ANetsOwedEndLiftsListenOnlyWhateverTheSysopUnticks) {
    const std::string net = "THUR=1\nHOUR=12\nMINS=00\nNETCALL1=W1ONE\nDISCMINS1=1\nCHECK3=1\nSHOWBUSY1=1\nCHECK23=1\n";
    expectRows({{"a net's listen-only whose box is unticked during the outage is lifted as well",
                 {{"dtmfctrl.ini", net.c_str()}, kNoNotices},
                 "wait until 12:01:10\nunreachable on\nwait until 12:02:00\nset Form4.Check23 0\nwait until 12:03:00\n"
                 "unreachable off\nwait 30\nget Form4.Label45\n",
                 "11:59:50", "12:00:00",
                 {"12:00:15.024 BUSY on", "12:00:15.024 LISTEN-ONLY on", "12:00:15.024 CONNECT W1ONE",
                  "12:01:15.024 LOG \"Net Form4.1 (W1ONE) end: tried again each second until EchoLink answers " +
                      kNotAnswering + "\"",
                  "12:03:00.512 BUSY off", "12:03:00.512 LISTEN-ONLY off", "12:03:00.512 DISCONNECT W1ONE"},
                 "Listed Not Busy"}});
}

// What an end owes is owed by it still when a later start owes the same: the sysop unticking that
// start's box takes back the start's share only (decision sweep seed 824: the daily connect's
// listing as available, owed after a timed connection's end, was unticked, and the end's clearing
// of the listing was lost with it).
TEST(LatestDecision, AnEndsOwedWriteOutlivesTheSysopUntickingALaterStartThatOwedTheSame) {
    const std::string timed = "TEXT1X=W9TC\nDELAYPERIOD=1\nCHECK12=1\n";
    const std::string endLog = "10:01:06.016 LOG \"Form4 timed connection end: tried again each second until EchoLink answers " +
                               kNotAnswering + "\"";
    const std::string available = timed + "Hour00=10\nMins00=02\nCHECK6=1\nCONNECT1=W9DC\nCHECK9=1\n";
    const std::string dropAll = timed + "Hour0=10\nMins0=02\nCHECK5=1\n";
    // EchoLink takes no write; the timed connection's count goes on reading the node.
    const std::string start =
        "wait until 10:00:05\ndtmf 7093\nwait until 10:01:00\nfail Busy\nfail Connect\nfail DisconnectAllStations\n";
    const std::vector<Row> rows = {
        {"the timed connection's end still clears the listing",
         {{"dtmfctrl.ini", available.c_str()}, kNoNotices},
         start + "wait until 10:02:55\nset Form4.Check9 0\nwait until 10:03:30\nfail all off\nwait 30\n"
                 "get Form4.Label45\n",
         "10:00:00", "10:00:00",
         {"10:00:06.000 CONNECT W9TC", "10:00:07.008 BUSY on", endLog,
          "10:02:15.024 LOG \"Form4 daily connect " + kNotAnswering + "\"", "10:03:30.512 DISCONNECT-ALL",
          "10:03:30.512 CONNECT W9DC", "10:03:30.512 BUSY off"},
         "Listed Not Busy"},
        {"and still drops everybody it was decided about",
         {{"dtmfctrl.ini", dropAll.c_str()}, kNoNotices},
         start + "wait until 10:02:55\nset Form4.Check5 0\nwait until 10:03:30\nfail all off\nwait 30\n"
                 "get Form4.HowManyConnected\n",
         "10:00:00", "10:00:00",
         {"10:00:06.000 CONNECT W9TC", "10:00:07.008 BUSY on", endLog,
          "10:02:15.024 LOG \"Form4 daily disconnect " + kNotAnswering + "\"", "10:03:30.512 BUSY off",
          "10:03:30.512 DISCONNECT-ALL"},
         "0"},
    };
    expectRows(rows);
}

// The silence scheduler's link and the scheduled profile are decisions for the node like the
// rest: owed when EchoLink does not take them, and a refused chat line never stops the link.
TEST(LatestDecision, TheSilencesLinkAndTheScheduledProfileAreOwed) {
    const SettingsFile silence{"identabc.ini", "CONDISC=0\nTHUR=1\nHOUROFF1=09\nMINSOFF1=40\nHOURON1b=09\nMINSON1b=44\n"
                                               "CHECK7=1\nCHECK2=1\n"};
    const SettingsFile profile{"profiles.ini", "Profile2=NIGHT\nTHUR2=1\nHOUR2=09\nMINS2=50\nOPTION3=0\nOPTION4=1\n"};
    const std::string endChatRefused = "LOG \"Idents: the silence end's chat line failed: EchoLink is not answering\"";
    const std::vector<Row> rows = {
        {"the silence's end in an outage enables the link once EchoLink answers",
         {silence},
         "wait until 09:44:10\nunreachable on\nwait until 09:44:30\nunreachable off\nwait 5\nget Form3.Check1\n",
         "09:39:50", "09:40:00",
         {"09:40:15.024 LINK off", "09:44:15.024 " + endChatRefused,
          "09:44:15.024 LOG \"Form3 silence end: link enabled once EchoLink answers " + kNotAnswering + "\"",
          "09:44:16.016 " + endChatRefused, "09:44:17.024 " + endChatRefused, "09:44:18.016 " + endChatRefused,
          "09:44:32.476 LINK on"},
         "0"},
        {"a refused chat line at the silence's end leaves the link write standing",
         {silence},
         "wait until 09:44:10\nfail SendChatText\nwait until 09:44:30\nfail SendChatText off\nwait 5\n"
         "get Form3.Check1\n",
         "09:39:50", "09:40:00",
         {"09:40:15.024 LINK off", "09:44:15.024 " + endChatRefused, "09:44:15.024 LINK on",
          "09:44:18.476 " + endChatRefused, "09:44:20.936 " + endChatRefused, "09:44:23.396 " + endChatRefused},
         "0"},
        {"nor at its start",
         {silence},
         "wait until 09:40:10\nfail SendChatText 1\nwait until 09:40:30\nget Form3.Check1\n",
         "09:39:50", "09:40:00",
         {"09:40:15.024 LOG \"Idents: the silence start's chat line failed: EchoLink is not answering\"",
          "09:40:15.024 LINK off"},
         "1"},
        {"a scheduled profile EchoLink did not take is made once it answers, logged once",
         {profile},
         "wait until 09:50:10\nunreachable on\nwait until 09:50:20\nunreachable off\nwait 5\nget Form3.Option4\n",
         "09:49:50", "09:50:00",
         {"09:50:15.024 LOG \"Form123 scheduled profile NIGHT: made once EchoLink answers " + kNotAnswering + "\"",
          "09:50:20.512 PROFILE \"NIGHT\""},
         "True"},
    };
    expectRows(rows);
}

// A scheduled bulletin lists the node busy once its file is on the air, whatever its own busy box
// says; a listing EchoLink does not take then is owed until the bulletin's end clears it, never
// lost unseen.
TEST(LatestDecision, ABulletinsOnAirListingIsOwedThroughAnOutage) {
    TempFolder files;
    const std::string news = writeTestWav(files.file("news.wav"), 10);
    const std::string bulletin = "THUR3=1\nHOUR3=10\nMINS3=01\nHOUR2=13\nMINS2=00\nText4x=" + news +
                                 "\nLISTASBUSYCHECK=0\nDISCONNECTALL=0\nCHECK1=0\nWARNCHECK=0\n";
    expectRows({{"the listing refused while the file goes on the air is made once EchoLink takes it",
                 {{"newsabc.ini", bulletin.c_str()}, kNoNotices},
                 "wait until 10:01:10\nfail Busy\nwait until 10:01:20\nfail Busy off\nwait until 10:01:22\n"
                 "get Form4.Label45\n",
                 "10:00:00", "10:01:15",
                 {"10:01:15.324 LOG \"News player, bulletin on the air: busy listing once EchoLink answers " +
                      kNotAnswering + "\"",
                  "10:01:20.512 BUSY on"},
                 "Listed As Busy"}});
}

}  // namespace

#ifdef MVSMALL_GUI_BUILT
namespace {

// The windows, in real time: "Net Scheduler Set 2" opened before its net, closed while it runs,
// EchoLink away at the net's end. The window goes once the net is over; what the end owes is
// still made when EchoLink answers, and nothing fails inside the program.
TEST(LatestDecision, AClosedWindowsOwedNetEndIsMadeOnceEchoLinkAnswers) {
    // The net (six seconds long) starts at second 15 of the minute it is launched in: the run starts
    // at second 8, so the step that waits for its connect (ten seconds at most) is under way by then
    // and still waiting when it comes.
    std::time_t now = std::time(nullptr);
    std::tm local = *std::localtime(&now);
    std::this_thread::sleep_for(std::chrono::seconds((68 - local.tm_sec) % 60));
    now = std::time(nullptr);
    local = *std::localtime(&now);
    static const char* const kDays[] = {"SUN", "MON", "TUE", "WED", "THUR", "FRI", "SAT"};
    char when[32];
    std::snprintf(when, sizeof when, "HOUR=%02d\nMINS=%02d\n", local.tm_hour, local.tm_min);
    VirtualDisplay display;
    ASSERT_TRUE(display.ok()) << "Xvfb did not start";
    TempFolder folder;
    WindowManager manager{display, folder, 0};
    ASSERT_TRUE(manager.ok());
    std::filesystem::create_directories(folder.file("config"));
    folder.write("config/netscheduler2.ini", std::string("[SETTINGS]\n") + kDays[local.tm_wday] + "=1\n" + when +
                                                 "NETCALL1=W1ONE\nDISCMINS1=0.1\nCHECK3=1\nSHOWBUSY1=1\n");
    folder.write("config/identabc.ini", "[SETTINGS]\nCONDISC=0\n");
    const GuiRun run = runGui(folder, display,
                              "press Form5.Command13; press Form4.Command25; expect-window Form117; "
                              "expect-panel CONNECT W1ONE; close Form117; press-panel EchoLink not answering; "
                              "expect-panel (W1ONE) end: tried again; press-panel EchoLink not answering; "
                              "expect-panel DISCONNECT W1ONE; close Form5",
                              "", 60);
    std::string transcript;
    for (const std::string& line : run.out) transcript += line + "\n";
    EXPECT_EQ(run.exitCode, 0) << run.err << transcript;
    std::vector<std::string> events;
    for (const std::string& line : run.out)
        if (line.size() > 13 && line[2] == ':') events.push_back(line.substr(13));
    auto at = [&](const std::string& text) {
        return std::find_if(events.begin(), events.end(),
                            [&](const std::string& e) { return e.find(text) != std::string::npos; }) -
               events.begin();
    };
    const auto owed = at("Net Form117.1 (W1ONE) end: tried again each second until EchoLink answers");
    ASSERT_LT(owed, static_cast<long>(events.size()));
    EXPECT_LT(at("BUSY off"), static_cast<long>(events.size()));
    EXPECT_GT(at("BUSY off"), owed);
    EXPECT_GT(at("DISCONNECT W1ONE"), owed);
    EXPECT_EQ(at("Internal error"), static_cast<long>(events.size()));
}

}  // namespace
#endif

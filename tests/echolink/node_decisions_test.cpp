// What the node is left as after a sequence of decisions, some of them owed: each row a
// sequence of chains' writes, window (DTMF, operator) decisions, stations coming and going,
// schedule edits and EchoLink failing, and the state the latest decision about each station and
// each value asks for once EchoLink answers.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "core/event_loop.h"
#include "core/text.h"
#include "core/transcript.h"
#include "echolink/echolink_app.h"
#include "echolink/node_decisions.h"
#include "echolink/simulated_node.h"
#include "support/row_name.h"

namespace {

using Setting = NodeDecisions::Setting;

struct Row {
    const char* name;
    const char* steps;      // "word arg; word arg; ..."
    const char* stations;   // who is connected at the end, blank-separated, in order
    const char* last;       // the last line of each value written ("BUSY off LINK on"), or ""
};

class NodeDecisionsTable : public ::testing::TestWithParam<Row> {
protected:
    VirtualClock clock{*parseDateTime("2026-12-10 12:00:00")};
    EventLoop loop{clock};
    Transcript transcript{clock};
    SimulatedNode node{loop, transcript};
    NodeDecisions decisions;
    std::vector<std::string> logged;
    std::shared_ptr<EchoLinkApp> window;   // a window's object: its writes are decisions, never owed

    void SetUp() override {
        decisions.attach(node.newApp(), [this](const std::string& line) { logged.push_back(line); });
        window = NodeDecisions::deciding(node.newApp("Form4"), decisions);
    }

    // Steps: arrive/leave CALL (a station by itself); fail OP / ok OP / out / back (EchoLink);
    // connect/drop CALL, dropall, busy V, listen V, link V, profile NAME (a chain's owed write);
    // "start" before any of them makes it a start's, under the schedule "daily"; w-connect,
    // w-drop, w-dropall, w-busy, w-link, w-profile (a window's decision, made or failed, not owed);
    // edit SCHEDULE (the sysop switches it off); settle.
    void run(const std::string& steps) {
        std::stringstream in(steps);
        std::string step;
        while (std::getline(in, step, ';')) {
            std::stringstream words(trim(step));
            std::string word, arg;
            words >> word >> arg;
            NodeDecisions::Chain chain{"the end", "", ""};
            if (word == "start") {
                chain = {"the start", "daily", ""};
                word = arg;
                words >> arg;
            }
            if (word == "arrive") node.stationConnects(arg);
            else if (word == "leave") node.stationDisconnects(arg);
            else if (word == "fail") node.failOperation(arg);
            else if (word == "ok") node.stopFailing(arg);
            else if (word == "out") node.setUnreachable(true);
            else if (word == "back") node.setUnreachable(false);
            else if (word == "connect") decisions.connect(chain, arg);
            else if (word == "drop") decisions.disconnect(chain, arg);
            else if (word == "dropall") decisions.disconnectAll(chain);
            else if (word == "busy") decisions.write(chain, Setting::Busy, arg);
            else if (word == "listen") decisions.write(chain, Setting::ListenOnly, arg);
            else if (word == "link") decisions.write(chain, Setting::Link, arg);
            else if (word == "profile") decisions.write(chain, Setting::Profile, arg);
            else if (word == "edit") decisions.dropSchedule(arg);
            else if (word == "settle") decisions.settle();
            else if (word.rfind("w-", 0) == 0) windowDecides(word.substr(2), arg);
            else FAIL() << "unknown step " << step;
            loop.runFor(1000);   // a connect is made, events are heard
        }
    }

    void windowDecides(const std::string& what, const std::string& arg) {
        try {
            if (what == "connect") window->Connect(arg, true);
            if (what == "drop") window->Disconnect(arg);
            if (what == "dropall") window->DisconnectAllStations();
            if (what == "busy") window->Busy(arg == "1");
            if (what == "link") window->LinkEnabled(arg == "1");
            if (what == "profile") window->Profile(arg);
        } catch (const std::exception&) {
            // the window's own rule: its failure is no owed write
        }
    }

    std::string stations() {
        std::string out;
        for (const char* c : {"A", "B", "C", "X", "Y"})
            if (node.isConnected(c)) out += (out.empty() ? "" : " ") + std::string(c);
        return out;
    }

    // The last line the node printed for each of the values the row names.
    std::string lastOf(const std::string& expected) {
        std::stringstream in(expected);
        std::string word, value, out;
        while (in >> word >> value) {
            std::string last = word + " (none)";
            for (const std::string& l : transcript.lines())
                if (l.rfind(word + " ", 0) == 0) last = l;
            out += (out.empty() ? "" : " ") + last;
        }
        return out;
    }
};

TEST_P(NodeDecisionsTable, LeavesTheNodeAsTheLatestDecisionAboutEachStationAndValue) {
    const Row row = GetParam();
    run(row.steps);
    // EchoLink answers for good: whatever is still owed is made.
    node.setUnreachable(false);
    node.stopFailing("all");
    decisions.settle();
    loop.runFor(2000);
    EXPECT_EQ(stations(), row.stations) << row.steps;
    if (*row.last) { EXPECT_EQ(lastOf(row.last), row.last) << row.steps; }
    EXPECT_FALSE(decisions.owesAnything());
}

const Row kRows[] = {
    // a station
    {"an owed drop of one station survives a connect of another", "arrive X; fail Disconnect; drop X; connect Y", "Y", ""},
    {"the same when the other is a window's connect", "arrive X; fail Disconnect; drop X; w-connect Y", "Y", ""},
    {"an owed drop is dropped by a later connect of its own station", "arrive X; fail Disconnect; drop X; w-connect X",
     "X", ""},
    {"an owed connect survives a disconnect of another station", "arrive Y; fail Connect; connect X; w-drop Y", "X", ""},
    {"an owed connect is dropped by a later disconnect of its station", "fail Connect; connect X; w-drop X", "", ""},
    {"an owed connect is dropped by a later drop of everybody, even one that failed",
     "fail Connect; connect X; fail DisconnectAllStations; w-dropall", "", ""},
    {"a second drop of the same station keeps the first owed", "arrive X; fail Disconnect; drop X; w-drop X", "", ""},
    // everybody
    {"an owed drop of everybody drops those connected when it was decided",
     "arrive A; arrive B; fail DisconnectAllStations; dropall; arrive C; w-connect A", "A C", ""},
    {"with nobody after it, everybody", "arrive A; arrive B; out; dropall; back", "", ""},
    {"a station that left and came back by itself after it stays",
     "arrive A; fail DisconnectAllStations; dropall; leave A; arrive A", "A", ""},
    {"a later drop of everybody that failed too drops the ones who came between",
     "arrive A; fail DisconnectAllStations; dropall; arrive C; w-dropall", "", ""},
    {"one chain's connect made while another's drop of everybody is owed stays",
     "arrive A; fail DisconnectAllStations; dropall; connect X", "X", ""},
    // values
    {"an owed listing is made when EchoLink answers", "out; busy 1; back", "", "BUSY on"},
    {"a later listing of the other value takes its place, made or not",
     "w-busy 1; out; busy 0; w-busy 1; back", "", "BUSY on"},
    {"a later listing of the same value leaves it owed", "w-busy 0; out; busy 1; w-busy 1; back", "", "BUSY on"},
    {"a decision about the link decides nothing about the listing",
     "w-busy 1; out; busy 0; w-link 1; back", "", "BUSY off"},
    {"the link and the profile are owed like the listing", "out; link 0; profile NIGHT; listen 1; back", "",
     "LINK off PROFILE \"NIGHT\" LISTEN-ONLY on"},
    {"a later profile takes an owed one's place, even one that failed", "out; profile NIGHT; w-profile DAY; back", "",
     "PROFILE (none)"},
    // the sysop's switch
    {"a start's owed writes are dropped when the sysop switches it off",
     "arrive X; out; start busy 1; start drop X; start connect Y; edit daily; back", "X", "BUSY (none)"},
    {"an end's are not", "arrive X; out; busy 1; drop X; connect Y; edit daily; back", "Y", "BUSY on"},
    {"nor an end's listing that a later start owed as well",
     "w-busy 1; out; busy 0; start busy 0; edit daily; back", "", "BUSY off"},
    {"nor an end's drop of a station that a later start owed as well",
     "arrive X; out; drop X; start drop X; edit daily; back", "", ""},
    {"nor an end's drop of everybody that a later start owed as well",
     "arrive A; out; dropall; start dropall; edit daily; back", "", ""},
    {"a start's share goes, and the end that owed the same after it keeps it owed",
     "w-busy 1; out; start busy 0; busy 0; edit daily; back", "", "BUSY off"},
};

INSTANTIATE_TEST_SUITE_P(Rows, NodeDecisionsTable, ::testing::ValuesIn(kRows), RowName());

// Owed writes stand apart: one that EchoLink keeps refusing never holds back another.
TEST_F(NodeDecisionsTable, OneOwedWriteThatKeepsFailingNeverHoldsBackAnother) {
    run("arrive X; fail Busy; busy 1; fail Disconnect; drop X; ok Disconnect; settle");
    EXPECT_EQ(stations(), "");
    EXPECT_TRUE(decisions.owesAnything());
    run("ok Busy; settle");
    EXPECT_EQ(transcript.lines().back(), "BUSY on");
    EXPECT_FALSE(decisions.owesAnything());
}

// One chain's failure is logged once while it owes, whatever it owes and however often it is
// made again; a chain that owes nothing any more logs its next failure afresh.
TEST_F(NodeDecisionsTable, AChainsFailureIsLoggedOnceWhileItOwes) {
    run("arrive X; out; busy 1; drop X; settle; settle; busy 1; back; settle; out; busy 0");
    EXPECT_EQ(logged, (std::vector<std::string>{"the end <-- EchoLink is not answering ",
                                                "the end <-- EchoLink is not answering "}));
}

}  // namespace

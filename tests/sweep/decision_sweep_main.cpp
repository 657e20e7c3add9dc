// Outages across two chains' moments, through the real program: EchoLink stops taking the writes
// that set the node (the busy listing, listen-only, connects and disconnects; or every call) for
// seconds to ten minutes, over a bulletin's end and the daily disconnect, a timed connection's end
// and the daily connect, a net's end and a bulletin, an owed end and a listener's DTMF connect, and
// the sysop switches a daily action off, retimes it or lists the node by hand meanwhile. Once
// EchoLink has answered for a minute the node's listing and its stations must be what the latest
// decision about each of them says, worked out here on the sweep's own clock from the scenario's
// settings and what the decisions mean: a write made in an outage is owed when its chain must make
// it, else lost; a later decision about the same value or the same station takes its place; a
// disconnect-all decides about the stations the node has at its moment, none that come later; the
// sysop's switch takes back what a start owes, never what an end owes; whatever is still owed is
// made when EchoLink answers. A station dropped after its last connect without a decision to drop
// it made after that connect fails the row.
//
//   mvsmall_decision_sweep [--quick] [--jobs J] [--show NAME] [--seeds A-B] [--no-fixed] [--program PATH]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/text.h"
#include "e2e/program_run.h"
#include "support/station_fixture.h"
#include "support/test_wav.h"
#include "support/time_sentence.h"

namespace {

std::int64_t clockMs(const std::string& clock) {   // "hh:mm:ss[.mmm]"
    const int h = std::stoi(clock.substr(0, 2)), m = std::stoi(clock.substr(3, 2));
    const double s = std::stod(clock.substr(6));
    return (h * 3600 + m * 60) * 1000LL + static_cast<std::int64_t>(s * 1000 + 0.5);
}

std::string clockOf(std::int64_t ms) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld.%03lld", static_cast<long long>(ms / 3600000),
                  static_cast<long long>(ms / 60000 % 60), static_cast<long long>(ms / 1000 % 60),
                  static_cast<long long>(ms % 1000));
    return buf;
}

// ---- what the rules say

constexpr std::int64_t kHandlerSlack = 60;

// One decision of a chain, a command or the operator, at its moment.
struct Decision {
    std::int64_t at;
    // Arrives: a station connecting by itself, no decision of the station's; Switch: the sysop's edit.
    // Toggle: a listener's code that connects its station, or drops it while the node has it.
    // StayCheck: the idents window's minute look at a stay-connected station, which connects it when
    // the node does not have it (and does nothing when EchoLink does not say).
    enum Kind { Busy, Connect, Disconnect, DisconnectAll, Switch, Arrives, ListenOnly, Toggle, Link, Profile, StayCheck } kind;
    std::string value;     // "1"/"0" for Busy, ListenOnly and Link; the station; the profile's name
    bool owed;             // the chain's rule: made again once EchoLink answers
    std::string schedule;  // which daily action (and box) asked for it; for Switch, what is dropped
    std::string what;      // the chain, for the table
    std::int64_t slack = kHandlerSlack;   // how long its write may take from its moment
};

struct NodeState {
    bool busy = false;
    bool listenOnly = false;
    std::set<std::string> stations;
    bool link = true;
    std::string profile;   // none until the first
    bool operator==(const NodeState& o) const {
        return busy == o.busy && listenOnly == o.listenOnly && stations == o.stations && link == o.link &&
               profile == o.profile;
    }
};

std::string shown(const NodeState& s) {
    std::string out = s.busy ? "busy" : "not busy";
    if (s.listenOnly) out += ", listen-only";
    if (!s.link) out += ", link off";
    if (!s.profile.empty()) out += ", " + s.profile;
    out += ", {";
    bool first = true;
    for (const auto& c : s.stations) out += (first ? "" : " ") + c, first = false;
    return out + "}";
}

// What a start owes (the daily actions, the timed connection's listing to come) goes with the
// sysop's switch of its schedule; what an end owes stays, since switching a schedule off means "do
// not start it", not "keep what it did".
bool startsSomething(const Decision& d) {
    return d.what == "daily disconnect" || d.what == "daily connect" || d.what == "timed start";
}

// Who owes a write: whether it is a start's, and which schedule (and box) asked for it.
struct Ower {
    bool byStart = false;
    std::string schedule;
};

// The latest decision about one value or one station: what it asks, and whether a write that
// asks it still has to reach the node, and the decisions that owe it. A later decision for what is
// owed already leaves it owed by the earlier ones too, so the sysop switching off the later one's
// schedule leaves it owed while an earlier decision still owes it (a net's end still drops its
// station when the daily disconnect that dropped everybody after it is retimed).
struct Latest {
    std::string value;
    bool owed = false;
    std::vector<Ower> owers;
};

// A moment the node must change at, and how long the write may take from it: a decision's write
// is made in its own handler; a write owed through an outage is made on the half-second clock once
// EchoLink answers.
struct Change {
    std::int64_t at;
    std::int64_t slack;
    NodeState after;
};
constexpr std::int64_t kRetrySlack = 1100;
// A timed connection's call-back after its end was owed: once the end's writes are made on the
// half-second clock, on the count's next second.
constexpr std::int64_t kCallBackSlack = 2100;
// How long after its call a station the node connects is in its count (its "Connected" comes
// three and a half seconds on).
constexpr std::int64_t kConnectMade = 5000;

// Which call of EchoLink makes the decision's first write.
std::string operationOf(const Decision& d, const NodeState& node) {
    switch (d.kind) {
        case Decision::Busy: return "Busy";
        case Decision::ListenOnly: return "ListenOnly";
        case Decision::Link: return "LinkEnabled";
        case Decision::Profile: return "Profile";
        case Decision::Connect:
        case Decision::StayCheck: return "Connect";
        case Decision::Disconnect: return "Disconnect";
        case Decision::DisconnectAll: return "DisconnectAllStations";
        case Decision::Toggle: return node.stations.count(d.value) ? "Disconnect" : "Connect";
        default: return "";
    }
}

// The node after the decisions, with EchoLink not taking writes over [from, to) (or only the
// operation `onlyFailing`, when given); or, with
// `oneFailing`, not taking that one decision's write alone, which the half-second clock makes
// again before the next decision when the chain owes it. Worked out per value and per station: a
// disconnect-all is a decision "dropped" about each station the node has at its moment (and each
// one a decision wanted connected), none about a station that comes later; a station that comes
// by itself is a new connection no decision has spoken about yet. `changes`, when asked, receives
// each moment the node must change at.
NodeState expected(NodeState node, std::vector<Decision> decisions, std::int64_t from, std::int64_t to,
                   std::optional<Decision> oneFailing = std::nullopt, std::vector<Change>* changes = nullptr,
                   bool everyCall = false, const std::string& onlyFailing = "", bool answerAtEnd = true) {
    std::stable_sort(decisions.begin(), decisions.end(), [](const Decision& a, const Decision& b) { return a.at < b.at; });
    if (oneFailing) {
        from = oneFailing->at;
        to = oneFailing->at + 1;
    }
    auto sameDecision = [&](const Decision& d) {
        return d.at == oneFailing->at && d.kind == oneFailing->kind && d.value == oneFailing->value;
    };
    Latest busy, listen, link, profile;
    std::map<std::string, Latest> stations;
    auto note = [&](std::int64_t at, std::int64_t slack) {
        if (!changes) return;
        // Two changes at one moment are one, given the longer of their slacks (a call-back that
        // waited for its end, made where EchoLink answers).
        if (!changes->empty() && changes->back().at == at)
            changes->back().after = node, changes->back().slack = std::max(changes->back().slack, slack);
        else if (changes->empty() || !(changes->back().after == node)) changes->push_back({at, slack, node});
    };
    auto setStation = [&](const std::string& call, const std::string& value) {
        if (value == "1") node.stations.insert(call);
        else node.stations.erase(call);
    };
    // One decision about one value: made now, or owed when its chain owes it (by `ower`), or lost.
    auto decide = [&](Latest& l, const std::string& value, const Decision& d, bool fails, const std::function<void()>& make,
                      std::optional<Ower> ower = std::nullopt) {
        if (l.value != value) l.owed = false, l.owers.clear();
        l.value = value;
        if (!fails) {
            make();
            l.owed = false;
            l.owers.clear();
        } else if (d.owed) {
            l.owed = true;
            l.owers.push_back(ower ? *ower : Ower{startsSomething(d), d.schedule});
        }
    };
    bool answered = false;
    // A drop of everybody owed, and who owes it: a later one that fails while it is owed is owed
    // by the same decision, now about everybody the node has.
    bool everybodyOwed = false;
    Ower everybodyOwer;
    auto answer = [&] {
        everybodyOwed = false;
        if (busy.owed) node.busy = busy.value == "1";
        if (listen.owed) node.listenOnly = listen.value == "1";
        if (link.owed) node.link = link.value == "1";
        if (profile.owed) node.profile = profile.value;
        for (auto& [call, l] : stations)
            if (l.owed) setStation(call, l.value);
        busy.owed = listen.owed = link.owed = profile.owed = false;
        for (auto& [call, l] : stations) l.owed = false;
        answered = true;
        // A single failure is made again on the next half-second, which may come within the
        // failing handler's own moment.
        if (changes) changes->push_back({oneFailing ? from : to, kRetrySlack, node});
    };
    for (const Decision& d : decisions) {
        if (!answered && d.at >= to) answer();
        if (d.kind == Decision::Arrives) {
            node.stations.insert(d.value);
            stations.erase(d.value);
            note(d.at, kHandlerSlack);
            continue;
        }
        if (d.kind == Decision::Switch) {
            auto mine = [&](const Ower& o) { return o.byStart && startsWith(o.schedule, d.schedule); };
            auto drop = [&](Latest& l) {
                l.owers.erase(std::remove_if(l.owers.begin(), l.owers.end(), mine), l.owers.end());
                if (l.owers.empty()) l.owed = false;
            };
            if (everybodyOwed && mine(everybodyOwer)) everybodyOwed = false;
            drop(busy);
            drop(listen);
            drop(link);
            drop(profile);
            for (auto& [call, l] : stations) drop(l);
            continue;
        }
        // With one operation failing alone, only the decisions whose write is that call fail.
        const bool fails = oneFailing ? sameDecision(d)
                                      : d.at >= from && d.at < to && (onlyFailing.empty() || operationOf(d, node) == onlyFailing);
        if (d.kind == Decision::Toggle) {
            const bool drop = node.stations.count(d.value) > 0;
            decide(stations[d.value], drop ? "0" : "1", d, fails, [&] { setStation(d.value, drop ? "0" : "1"); });
        }
        if (d.kind == Decision::StayCheck) {
            // Connected already, or EchoLink not saying whether: no call, no decision.
            if (node.stations.count(d.value) || (fails && everyCall)) continue;
            decide(stations[d.value], "1", d, fails, [&] { setStation(d.value, "1"); });
        }
        if (d.kind == Decision::Link) decide(link, d.value, d, fails, [&] { node.link = d.value == "1"; });
        if (d.kind == Decision::Profile) decide(profile, d.value, d, fails, [&] { node.profile = d.value; });
        if (d.kind == Decision::Busy) decide(busy, d.value, d, fails, [&] { node.busy = d.value == "1"; });
        if (d.kind == Decision::ListenOnly) decide(listen, d.value, d, fails, [&] { node.listenOnly = d.value == "1"; });
        if (d.kind == Decision::Connect) decide(stations[d.value], "1", d, fails, [&] { setStation(d.value, "1"); });
        if (d.kind == Decision::Disconnect) decide(stations[d.value], "0", d, fails, [&] { setStation(d.value, "0"); });
        if (d.kind == Decision::DisconnectAll) {
            // Everybody dropped again while a drop of everybody is owed: what is owed already,
            // now about everybody the node has at this moment.
            Decision all = d;
            if (fails && d.owed) everybodyOwer = {startsSomething(d), d.schedule};
            if (fails && everybodyOwed) all.owed = true;
            if (fails && all.owed) everybodyOwed = true;
            std::set<std::string> about = node.stations;
            for (const auto& [call, l] : stations)
                if (l.value == "1") about.insert(call);
            for (const std::string& call : about)
                decide(stations[call], "0", all, fails, [&] { setStation(call, "0"); }, everybodyOwer);
        }
        note(d.at, d.slack);
    }
    if (!answered && answerAtEnd) answer();
    return node;
}

// ---- the scenarios

struct Scenario {
    std::string name, pair;
    std::string start;                       // the clock at the run's start
    std::vector<std::pair<std::string, std::string>> settings;   // file, lines
    std::vector<std::pair<std::string, std::string>> commands;   // clock, console line (not failures)
    std::vector<Decision> decisions;         // what the rules say each chain decides
    NodeState before;                        // the node as the run finds it before its first decision
    std::int64_t from = 0, to = 0;           // the outage
    bool everyCall = false;                  // every call fails, not only the writes
    std::string onlyFailing;                 // one write's operation fails alone, not every write
    std::int64_t check = 0;                  // when the node is read
    // A one-call failure aimed at a chain's own call instead of an outage: the operation, the
    // handler that makes it, when it is armed, and the decision whose write it is.
    std::string operation, handler, step;
    std::int64_t armed = -1;
    std::optional<Decision> aimedAt;
};

const char* const kNoNotices = "CONDISC=0\n";

Decision busy(const std::string& clock, bool on, bool owed, const std::string& what, const std::string& schedule = "") {
    return {clockMs(clock), Decision::Busy, on ? "1" : "0", owed, schedule, what};
}
Decision call(const std::string& clock, Decision::Kind kind, const std::string& station, bool owed,
              const std::string& what, const std::string& schedule = "") {
    return {clockMs(clock), kind, station, owed, schedule, what};
}
Decision arrives(const std::string& clock, const std::string& station) {
    return {clockMs(clock), Decision::Arrives, station, false, "", "arrives"};
}
Decision sysopSwitch(const std::string& clock, const std::string& schedule, const std::string& what) {
    return {clockMs(clock), Decision::Switch, "", false, schedule, what};
}

// A bulletin's file of ten seconds at 12:00:15 (listed busy, everybody dropped; its end clears the
// listing at 12:00:25.328), the daily disconnect at 12:01:15 listing busy and dropping everybody.
Scenario bulletinAndDailyDisconnect(const std::string& news) {
    Scenario s;
    s.pair = "bulletin end + daily disconnect";
    s.start = "11:59:50";
    s.settings = {{"newsabc.ini", "THUR3=1\nHOUR3=12\nMINS3=00\nText4x=" + news + "\nLISTASBUSYCHECK=1\nDISCONNECTALL=1\n"
                                  "CHECK1=0\nWARNCHECK=0\n"},
                  {"dtmfctrl.ini", "Hour0=12\nMins0=01\nCHECK7=1\nCHECK5=1\n"},
                  {"identabc.ini", kNoNotices}};
    s.commands = {{"12:00:40", "connect W1ABC"}};
    s.decisions = {busy("12:00:15.024", true, true, "bulletin start"),
                   call("12:00:15.024", Decision::DisconnectAll, "", false, "bulletin start"),
                   busy("12:00:25.328", false, true, "bulletin end"),
                   busy("12:01:15.024", true, true, "daily disconnect", "daily disconnect/Check7"),
                   call("12:01:15.024", Decision::DisconnectAll, "", true, "daily disconnect", "daily disconnect/Check5"),
                   arrives("12:00:40.000", "W1ABC")};
    return s;
}

// A timed connection by DTMF at 10:00:05 (W9TC connected at 10:00:06, listed busy at 10:00:07,
// its end at 10:01:06 dropping everybody and clearing the listing), the daily connect of W9DC at
// 10:02:15 with "List as Available".
Scenario timedAndDailyConnect() {
    Scenario s;
    s.pair = "timed end + daily connect";
    s.start = "10:00:00";
    s.settings = {{"dtmfctrl.ini", "TEXT1X=W9TC\nDELAYPERIOD=1\nCHECK12=1\nHour00=10\nMins00=02\nCHECK6=1\nCONNECT1=W9DC\n"
                                   "CHECK9=1\n"},
                  {"identabc.ini", kNoNotices}};
    s.commands = {{"10:00:05", "dtmf 7093"}};
    s.decisions = {call("10:00:06.000", Decision::Connect, "W9TC", false, "timed start"),
                   busy("10:00:07.008", true, true, "timed start", "timed connection start"),
                   call("10:01:06.016", Decision::DisconnectAll, "", true, "timed end"),
                   busy("10:01:06.016", false, true, "timed end"),
                   call("10:02:15.024", Decision::Connect, "W9DC", true, "daily connect", "daily connect/Check6"),
                   busy("10:02:15.024", false, true, "daily connect", "daily connect/Check9")};
    return s;
}

// A net at 12:00:15 for a minute listed busy, connecting W1ONE (its end at 12:01:15 lifts the
// listing and drops W1ONE), a bulletin at 12:02:15 listing busy and dropping everybody; its end
// at 12:02:25.328 clears the listing.
Scenario netAndBulletin(const std::string& news) {
    Scenario s;
    s.pair = "net end + bulletin";
    s.start = "11:59:50";
    s.settings = {{"dtmfctrl.ini", "THUR=1\nHOUR=12\nMINS=00\nNETCALL1=W1ONE\nDISCMINS1=1\nCHECK3=1\nSHOWBUSY1=1\n"},
                  {"newsabc.ini", "THUR3=1\nHOUR3=12\nMINS3=02\nText4x=" + news + "\nLISTASBUSYCHECK=1\nDISCONNECTALL=1\n"
                                  "CHECK1=0\nWARNCHECK=0\n"},
                  {"identabc.ini", kNoNotices}};
    s.decisions = {busy("12:00:15.024", true, false, "net start"),
                   call("12:00:15.024", Decision::Connect, "W1ONE", false, "net start"),
                   busy("12:01:15.024", false, true, "net end"),
                   call("12:01:15.024", Decision::Disconnect, "W1ONE", true, "net end"),
                   busy("12:02:15.024", true, true, "bulletin start"),
                   call("12:02:15.024", Decision::DisconnectAll, "", false, "bulletin start"),
                   busy("12:02:25.328", false, true, "bulletin end")};
    return s;
}

// A timed connection's end at 10:01:06 (its listing and drop owed), a listener's DTMF connect of
// W5LL at 10:01:30, the daily disconnect at 10:03:15 dropping everybody.
Scenario endAndListenerConnect() {
    Scenario s;
    s.pair = "owed end + DTMF connect";
    s.start = "10:00:00";
    s.settings = {{"dtmfctrl.ini", "TEXT1X=W9TC\nDELAYPERIOD=1\nCHECK12=1\nDTMF1=51\nCALL1=W5LL\n"},
                  {"identabc.ini", kNoNotices}};
    s.commands = {{"10:00:05", "dtmf 7093"}, {"10:01:30", "dtmf 51"}};
    s.decisions = {call("10:00:06.000", Decision::Connect, "W9TC", false, "timed start"),
                   busy("10:00:07.008", true, true, "timed start", "timed connection start"),
                   call("10:01:06.016", Decision::DisconnectAll, "", true, "timed end"),
                   busy("10:01:06.016", false, true, "timed end"),
                   call("10:01:30.000", Decision::Connect, "W5LL", false, "DTMF connect")};
    return s;
}

// The daily disconnect at 10:01:15 dropping W1DIS (connected at 10:00:05), the daily connect of
// another station, W9DC, at 10:02:15: a connect decides nothing about the station owed a drop.
Scenario dailyDropAndConnect() {
    Scenario s;
    s.pair = "daily drop of one station + daily connect of another";
    s.start = "10:00:00";
    s.settings = {{"dtmfctrl.ini", "Hour0=10\nMins0=01\nCHECK8=1\nDISCONNECT1=W1DIS\nHour00=10\nMins00=02\nCHECK6=1\n"
                                   "CONNECT1=W9DC\n"},
                  {"identabc.ini", kNoNotices}};
    s.commands = {{"10:00:05", "connect W1DIS"}};
    s.decisions = {arrives("10:00:05.000", "W1DIS"),
                   call("10:01:15.024", Decision::Disconnect, "W1DIS", true, "daily disconnect", "daily disconnect/Check8"),
                   call("10:02:15.024", Decision::Connect, "W9DC", true, "daily connect", "daily connect/Check6")};
    return s;
}

// The daily disconnect at 10:01:15 (busy, everybody dropped, W1ABC connected before) and the
// daily connect of W9DC at 10:02:15, with the sysop's edit at 10:03 during the outage.
Scenario dailyWithEdit(const std::string& edit, const std::string& editLine, const std::vector<Decision>& switched) {
    Scenario s;
    s.pair = "daily actions, sysop " + edit;
    s.start = "10:00:00";
    s.settings = {{"dtmfctrl.ini", "Hour0=10\nMins0=01\nCHECK7=1\nCHECK5=1\nHour00=10\nMins00=02\nCHECK6=1\nCONNECT1=W9DC\n"},
                  {"identabc.ini", kNoNotices}};
    s.commands = {{"10:00:30", "connect W1ABC"}, {"10:03:00", editLine}};
    s.decisions = {arrives("10:00:30.000", "W1ABC"),
                   busy("10:01:15.024", true, true, "daily disconnect", "daily disconnect/Check7"),
                   call("10:01:15.024", Decision::DisconnectAll, "", true, "daily disconnect", "daily disconnect/Check5"),
                   call("10:02:15.024", Decision::Connect, "W9DC", true, "daily connect", "daily connect/Check6")};
    s.decisions.insert(s.decisions.end(), switched.begin(), switched.end());
    return s;
}

// A net at 12:00:15 for a minute listed busy with W1ONE (its end at 12:01:15 lifts the listing and
// drops W1ONE) in either window's set, with the sysop's edit of its slot at 12:02 during the outage.
Scenario netWithEdit(bool secondSet, const std::string& edit, const std::string& editLine, const std::string& part) {
    const std::string id = secondSet ? "Form117.1" : "Form4.1";
    Scenario s;
    s.pair = "net end (" + id + "), sysop " + edit;
    s.start = "11:59:50";
    s.settings = {{secondSet ? "netscheduler2.ini" : "dtmfctrl.ini",
                   "THUR=1\nHOUR=12\nMINS=00\nNETCALL1=W1ONE\nDISCMINS1=1\nCHECK3=1\nSHOWBUSY1=1\n"},
                  {"identabc.ini", kNoNotices}};
    if (secondSet) s.commands.push_back({"11:59:55", "click Form4.Command25"});
    s.commands.push_back({"12:02:00", editLine});
    const std::string schedule = "net " + id;
    s.decisions = {busy("12:00:15.024", true, false, "net start"),
                   call("12:00:15.024", Decision::Connect, "W1ONE", false, "net start"),
                   busy("12:01:15.024", false, true, "net end", schedule + "/ShowBusy"),
                   call("12:01:15.024", Decision::Disconnect, "W1ONE", true, "net end", schedule + "/call"),
                   sysopSwitch("12:02:00.000", part.empty() ? schedule : schedule + "/" + part, edit)};
    return s;
}

// A bulletin's file of ten seconds at 12:00:15 (listed busy, everybody dropped; its end clears the
// listing at 12:00:25.328), with the sysop's edit of the news schedule at 12:01 during the outage.
Scenario bulletinWithEdit(const std::string& news, const std::string& edit, const std::string& editLine,
                          const std::string& dropped) {
    Scenario s;
    s.pair = "bulletin end, sysop " + edit;
    s.start = "11:59:50";
    s.settings = {{"newsabc.ini", "THUR3=1\nHOUR3=12\nMINS3=00\nHOUR2=13\nMINS2=00\nText4x=" + news +
                                  "\nLISTASBUSYCHECK=1\nDISCONNECTALL=1\nCHECK1=0\nWARNCHECK=0\n"},
                  {"identabc.ini", kNoNotices}};
    s.commands = {{"12:01:00", editLine}};
    s.decisions = {busy("12:00:15.024", true, true, "bulletin start"),
                   call("12:00:15.024", Decision::DisconnectAll, "", false, "bulletin start"),
                   busy("12:00:25.328", false, true, "bulletin end", "bulletins/Audio File 1"),
                   sysopSwitch("12:01:00.000", dropped, edit)};
    return s;
}

// The idents window's minute look at a stay-connected station W5STA, each minute to `last`.
std::vector<Decision> stayLooks(int last) {
    std::vector<Decision> out;
    for (int m = 1; m <= last; ++m) {
        char clock[16];
        std::snprintf(clock, sizeof clock, "10:%02d:00.000", m);
        out.push_back({clockMs(clock), Decision::StayCheck, "W5STA", false, "", "stay-connected look"});
    }
    return out;
}

// A timed connection by DTMF at 10:00:05 (W9TC connected at 10:00:06) ended by its count at
// 10:01:06 or by the stop code at 10:00:40, calling back the stay-connected station W5STA.
Scenario timedCallBack(bool stop) {
    Scenario s;
    s.pair = stop ? "timed stop + call-back" : "timed end + call-back";
    s.start = "10:00:00";
    s.settings = {{"dtmfctrl.ini", "TEXT1X=W9TC\nDELAYPERIOD=1\nTEXT3X=30\n"},
                  {"identabc.ini", std::string(kNoNotices) + "STAYCON3=1\nCONNECTSTATION3=W5STA\n"}};
    s.commands = {{"10:00:05", "dtmf 7093"}};
    if (stop) s.commands.push_back({"10:00:40", "dtmf 30"});
    const std::string end = stop ? "10:00:40.000" : "10:01:06.016";
    s.decisions = {call("10:00:06.000", Decision::Connect, "W9TC", false, "timed start"),
                   stop ? call(end, Decision::Disconnect, "W9TC", true, "timed end")
                        : call(end, Decision::DisconnectAll, "", true, "timed end"),
                   busy(end, false, true, "timed end"), call(end, Decision::Connect, "W5STA", true, "timed call-back")};
    const auto looks = stayLooks(2);
    s.decisions.insert(s.decisions.end(), looks.begin(), looks.end());
    return s;
}

// The announcement silence with the link from 10:01 to 10:03 and the profile NIGHT at 10:02, each
// written on seconds 15 to 18 (the profile to 17).
Scenario silenceAndProfile() {
    Scenario s;
    s.pair = "silence + profile";
    s.start = "10:00:00";
    s.settings = {{"identabc.ini", std::string(kNoNotices) + "THUR=1\nHOUROFF1=10\nMINSOFF1=01\nHOURON1b=10\nMINSON1b=03\n"
                                                           "CHECK7=1\nCHECK2=0\n"},
                  {"profiles.ini", "Profile2=NIGHT\nTHUR2=1\nHOUR2=10\nMINS2=02\nOPTION3=0\nOPTION4=1\n"}};
    for (const char* ms : {"15.024", "16.016", "17.024", "18.016"}) {
        s.decisions.push_back({clockMs(std::string("10:01:") + ms), Decision::Link, "0", true, "", "silence start"});
        s.decisions.push_back({clockMs(std::string("10:03:") + ms), Decision::Link, "1", true, "", "silence end"});
        if (std::string(ms) != "18.016")
            s.decisions.push_back({clockMs(std::string("10:02:") + ms), Decision::Profile, "NIGHT", true, "", "profile"});
    }
    return s;
}

// Each pair with outages of several lengths starting before the first chain's moment of interest.
std::vector<Scenario> scenarios(const std::string& news, bool quick) {
    struct Base {
        Scenario s;
        std::vector<std::string> starts;   // where outages begin
    };
    std::vector<Base> bases = {
        {bulletinAndDailyDisconnect(news), {"12:00:24", "12:01:10"}},
        {timedAndDailyConnect(), {"10:00:06.5", "10:01:00", "10:02:10"}},
        {netAndBulletin(news), {"12:01:10", "12:02:20"}},
        {endAndListenerConnect(), {"10:01:00"}},
        {dailyDropAndConnect(), {"10:01:10"}},
        {dailyWithEdit("unticks Disconnect All", "set Form4.Check5 0",
                       {sysopSwitch("10:03:00", "daily disconnect/Check5", "Check5 off")}),
         {"10:01:10"}},
        {dailyWithEdit("unticks List as Busy and Connect Station", "set Form4.Check7 0\nset Form4.Check6 0",
                       {sysopSwitch("10:03:00", "daily disconnect/Check7", "Check7 off"),
                        sysopSwitch("10:03:00", "daily connect", "Check6 off")}),
         {"10:01:10"}},
        {dailyWithEdit("retimes the daily disconnect", "set Form4.Hour0 99",
                       {sysopSwitch("10:03:00", "daily disconnect", "Hour0 99")}),
         {"10:01:10"}},
        {dailyWithEdit("clicks List as Not Busy", "click Form4.Command22",
                       {busy("10:03:00.000", false, false, "List as Not Busy")}),
         {"10:01:10"}},
        // The player's stop code is a stop asked for: it lists the node not busy at once, as the
        // Stop buttons do, whatever chain listed it busy. A listener has no window to see a
        // failure in, so a clearing EchoLink does not take is owed.
        {[] {
             Scenario s = dailyWithEdit("sends the player's stop code", "dtmf #00",
                                        {busy("10:03:00.000", false, true, "stop code")});
             s.settings.front().second += "STOPPLAYER=#00\n";
             return s;
         }(),
         {"10:01:10", "10:02:55"}},
        {netWithEdit(false, "unticks the net's day", "set Form4.Thur 0", ""), {"12:01:10"}},
        {netWithEdit(false, "unticks the net's Show Busy", "set Form4.ShowBusy1 0", "ShowBusy"), {"12:01:10"}},
        {netWithEdit(false, "changes the net's station", "set Form4.NetCall1 W1TWO", ""), {"12:01:10"}},
        {netWithEdit(true, "retimes the net", "set Form117.Mins 30", ""), {"12:01:10"}},
        {netWithEdit(true, "unticks the net's use box", "set Form117.Check3 0", ""), {"12:01:10"}},
        {bulletinWithEdit(news, "unticks the bulletin's day", "set Form24.Thur3 0", "bulletins/Audio File 1"),
         {"12:00:24"}},
        {bulletinWithEdit(news, "retimes the bulletin", "set Form24.Hour3 14", "bulletins/Audio File 1"), {"12:00:24"}},
        {bulletinWithEdit(news, "unticks Set The Node Busy", "set Form24.ListAsBusyCheck 0", "bulletins"),
         {"12:00:24"}},
        {bulletinWithEdit(news, "retimes another set", "set Form24.Mins2 30", "bulletins/Audio File 2"), {"12:00:24"}},
    };
    const std::vector<int> lengths = quick ? std::vector<int>{7, 95, 600} : std::vector<int>{3, 7, 20, 45, 95, 200, 600};
    std::vector<Scenario> out;
    // The sysop's edits of a net or a bulletin come a minute into the outage: a short one is over
    // before, a long one spans them.
    const std::vector<int> editLengths = quick ? std::vector<int>{7, 95} : lengths;
    for (const Base& b : bases)
        for (const auto& startClock : b.starts)
            for (int seconds : startsWith(b.s.pair, "net end (") || startsWith(b.s.pair, "bulletin end,") ? editLengths
                                                                                                         : lengths)
                for (bool everyCall : {false, true}) {
                    // Every call failing holds a timed connection's countdown and a net's end by its
                    // reads; those pairs fail only the writes.
                    if (everyCall && b.s.pair != "bulletin end + daily disconnect" && !startsWith(b.s.pair, "daily") &&
                        !startsWith(b.s.pair, "bulletin end,"))
                        continue;
                    Scenario s = b.s;
                    s.from = clockMs(startClock);
                    s.to = s.from + seconds * 1000LL;
                    // An outage ending within a second before a decision races the retry: moved on.
                    for (const Decision& d : s.decisions)
                        if (s.to <= d.at && s.to > d.at - 1500) s.to = d.at + 500;
                    s.everyCall = everyCall;
                    std::int64_t last = s.to;
                    for (const Decision& d : s.decisions) last = std::max(last, d.at);
                    s.check = last + 60'000;
                    s.name = s.pair + ", " + (everyCall ? "every call" : "writes") + " failing " + startClock + " for " +
                             std::to_string(seconds) + " s";
                    out.push_back(s);
                }
    return out;
}

// Each chain's own calls failed once, aimed by operation and handler, armed a few seconds before.
std::vector<Scenario> aimedScenarios(const std::string& news) {
    struct Aim {
        Scenario base;
        std::string step, operation, handler, armed;
        Decision decision;
    };
    const Scenario bd = bulletinAndDailyDisconnect(news), tc = timedAndDailyConnect(), nb = netAndBulletin(news),
                   el = endAndListenerConnect(), te = timedCallBack(false), ts = timedCallBack(true),
                   sp = silenceAndProfile();
    auto decisionOf = [](const Scenario& s, const std::string& what, Decision::Kind kind) {
        for (const Decision& d : s.decisions)
            if (d.what == what && d.kind == kind) return d;
        std::fprintf(stderr, "no decision %s\n", what.c_str());
        std::abort();
    };
    const std::vector<Aim> aims = {
        {bd, "bulletin start: listed busy", "Busy", "Form24.Timer2", "12:00:14", decisionOf(bd, "bulletin start", Decision::Busy)},
        {bd, "bulletin start: everybody dropped", "DisconnectAllStations", "Form24.Timer2", "12:00:14",
         decisionOf(bd, "bulletin start", Decision::DisconnectAll)},
        {bd, "bulletin end: listing cleared", "Busy", "Form1.Timer1", "12:00:20", decisionOf(bd, "bulletin end", Decision::Busy)},
        {bd, "daily disconnect: listed busy", "Busy", "Form4.Timer2", "12:01:14",
         decisionOf(bd, "daily disconnect", Decision::Busy)},
        {bd, "daily disconnect: everybody dropped", "DisconnectAllStations", "Form4.Timer2", "12:01:14",
         decisionOf(bd, "daily disconnect", Decision::DisconnectAll)},
        {tc, "timed start: connect", "Connect", "Form4.Timer12", "10:00:05.5", decisionOf(tc, "timed start", Decision::Connect)},
        {tc, "timed start: listed busy", "Busy", "Form4.Timer11", "10:00:06.5", decisionOf(tc, "timed start", Decision::Busy)},
        {tc, "timed end: everybody dropped", "DisconnectAllStations", "Form4.Timer10", "10:01:00",
         decisionOf(tc, "timed end", Decision::DisconnectAll)},
        {tc, "timed end: listing cleared", "Busy", "Form4.Timer10", "10:01:00", decisionOf(tc, "timed end", Decision::Busy)},
        {tc, "daily connect: connect", "Connect", "Form4.Timer2", "10:02:10", decisionOf(tc, "daily connect", Decision::Connect)},
        {tc, "daily connect: listed available", "Busy", "Form4.Timer2", "10:02:10",
         decisionOf(tc, "daily connect", Decision::Busy)},
        {nb, "net start: listed busy", "Busy", "Form4.Timer2", "12:00:10", decisionOf(nb, "net start", Decision::Busy)},
        {nb, "net start: connect", "Connect", "Form4.Timer2", "12:00:10", decisionOf(nb, "net start", Decision::Connect)},
        {nb, "net end: listing lifted", "Busy", "Form4.Timer3", "12:01:10", decisionOf(nb, "net end", Decision::Busy)},
        {nb, "net end: station dropped", "Disconnect", "Form4.Timer3", "12:01:10",
         decisionOf(nb, "net end", Decision::Disconnect)},
        {nb, "bulletin end: listing cleared", "Busy", "Form1.Timer1", "12:02:20", decisionOf(nb, "bulletin end", Decision::Busy)},
        {el, "listener's DTMF connect", "Connect", "Form4.DTMFString", "10:01:25",
         decisionOf(el, "DTMF connect", Decision::Connect)},
        {te, "timed end: stay-connected station called back", "Connect", "Form4.Timer10", "10:01:03",
         decisionOf(te, "timed call-back", Decision::Connect)},
        {ts, "timed stop: stay-connected station called back", "Connect", "Form4.DTMFString", "10:00:38",
         decisionOf(ts, "timed call-back", Decision::Connect)},
        {sp, "silence start: link disabled", "LinkEnabled", "Form3.Timer5", "10:01:10",
         decisionOf(sp, "silence start", Decision::Link)},
        {sp, "silence end: link enabled", "LinkEnabled", "Form3.Timer5", "10:03:10",
         decisionOf(sp, "silence end", Decision::Link)},
        {sp, "scheduled profile", "Profile", "Form123.Timer2", "10:02:10", decisionOf(sp, "profile", Decision::Profile)},
    };
    std::vector<Scenario> out;
    for (const Aim& a : aims) {
        Scenario s = a.base;
        s.operation = a.operation;
        s.handler = a.handler;
        s.step = a.step;
        s.armed = clockMs(a.armed);
        s.aimedAt = a.decision;
        s.from = s.to = -1;
        std::int64_t last = 0;
        for (const Decision& d : s.decisions) last = std::max(last, d.at);
        s.check = last + 60'000;
        s.name = s.pair + ": " + a.step + " (" + a.operation + " by " + a.handler + ", armed " + a.armed + ")";
        out.push_back(s);
    }
    return out;
}

// ---- seeded random sequences

// A draw of chains, each at its own moment, with listener DTMF, stations that come by themselves,
// the sysop's presses and edits at any instant and an outage of a drawn length (or none). Each
// chain's decisions are written here from its settings and what it means, at the moments the
// chains are timed to: the daily actions and a net's start and end at second 15 of their minute, a
// bulletin's ten-second file at second 15 with its end at 25.328, a timed connection one second
// after its command with its listing a second later and its end a minute on.
class Draw {
public:
    Draw(unsigned seed, const std::string& news) : rng_(seed), news_(news) {}

    Scenario make(unsigned seed) {
        s_.start = "10:00:00";
        s_.pair = "seed " + std::to_string(seed);
        line("identabc.ini", "CONDISC=0\nONHOUR=0\nQUARTERHOUR=0\nHALFHOUR=0");
        // A stay-connected station (the third: the nets leave it alone) half the time: the idents
        // window's minute look connects it when the node does not have it, and a timed
        // connection's end calls it back.
        stay_ = coin();
        if (stay_) line("identabc.ini", std::string("STAYCON3=1\nCONNECTSTATION3=") + kStay);
        // The other stay-connected stations, each half the time, drawn apart so that a seed draws
        // its chains as before: the minute look goes through all four in turn, and the nets clear
        // the first two while they run.
        std::mt19937 stayDraw(seed * 2654435761u + 74);
        for (int n : {1, 2, 4})
            if (std::uniform_int_distribution<int>(0, 1)(stayDraw) == 1) {
                const std::string call = kOtherStays[n];
                line("identabc.ini", "STAYCON" + std::to_string(n) + "=1\nCONNECTSTATION" + std::to_string(n) + "=" + call);
                stays_.push_back({n, call});
            }
        if (stay_) stays_.push_back({3, kStay});
        std::sort(stays_.begin(), stays_.end());
        // A box not ticked still names its station half the time (from a generator of its own
        // again): the minute look never connects it, nor does a timed connection's end call it
        // back, so a CONNECT of it is asked by nobody.
        std::mt19937 namedDraw(seed * 2654435761u + 75);
        for (int n : {1, 2, 4}) {
            const bool ticked = std::any_of(stays_.begin(), stays_.end(), [n](const auto& s) { return s.first == n; });
            if (std::uniform_int_distribution<int>(0, 1)(namedDraw) == 1 && !ticked)
                line("identabc.ini", "STAYCON" + std::to_string(n) + "=0\nCONNECTSTATION" + std::to_string(n) + "=" + kOtherStays[n]);
        }
        // Which chains, in a drawn order, each at a minute no other chain's second-15 moment takes.
        std::vector<std::function<void()>> chains;
        if (coin()) chains.push_back([this] { silence(); });
        if (coin()) chains.push_back([this] { profiles(); });
        if (coin()) chains.push_back([this] { dailyDisconnect(); });
        if (coin()) chains.push_back([this] { dailyConnect(); });
        if (coin()) chains.push_back([this] { net(false); });
        if (coin()) chains.push_back([this] { net(true); });
        if (coin()) chains.push_back([this] { bulletin(); });
        if (coin()) chains.push_back([this] { timed(); });
        if (chains.empty()) chains.push_back([this] { dailyDisconnect(); });
        std::shuffle(chains.begin(), chains.end(), rng_);
        for (auto& c : chains) c();
        // A timed connection's end calls back the stations whose boxes are ticked then (the first
        // two not while a net holds them clear, below, once the moment of the call-back is known).
        for (std::int64_t end : timedEnds_)
            for (const auto& [n, who] : stays_)
                if (n != 3) s_.decisions.push_back(call(clockOf(end), Decision::Connect, who, true, "timed call-back"));
        {
            std::string ticked;
            for (const auto& [n, who] : stays_) ticked += (ticked.empty() ? "" : " ") + std::to_string(n);
            if (!ticked.empty()) note("stay-connected " + ticked);
        }
        const int lastMinute = std::max(minute_, 3);
        // Listener DTMF connects, stations coming by themselves, the sysop's presses.
        std::set<int> dtmfMinutes;
        for (int k = pick(3); k > 0; --k) {
            const int m = 1 + pick(lastMinute);
            if (quietFromDtmf(m) && dtmfMinutes.insert(m).second) {
                // Half the time with a stay-connected station, the listener toggles that one: a
                // later decision about the station a call-back may be owed to.
                if (stay_ && coin()) {
                    line("dtmfctrl.ini", std::string("DTMF2=52\nCALL2=") + kStay);
                    command(m, "30", "dtmf 52");
                    s_.decisions.push_back(call(at(m, "30.000"), Decision::Toggle, kStay, false, "DTMF toggle"));
                } else {
                    line("dtmfctrl.ini", "DTMF1=51\nCALL1=W5LL");
                    command(m, "30", "dtmf 51");
                    s_.decisions.push_back(call(at(m, "30.000"), Decision::Toggle, "W5LL", false, "DTMF connect"));
                }
                readsThroughOutage_ = true;
            }
        }
        // Each comes once: a station the node still has does not come again.
        std::vector<std::string> comers = {"W1ABC", "W2ABC", "W3ABC"};
        std::shuffle(comers.begin(), comers.end(), rng_);
        for (int k = pick(4); k > 0; --k) {
            const int m = pick(lastMinute + 1);
            const std::string who = comers[static_cast<std::size_t>(k - 1)];
            command(m, "40", "connect " + who);
            s_.decisions.push_back(arrives(at(m, "40.000"), who));
        }
        for (int k = pick(3); k > 0; --k) {
            const int m = 1 + pick(lastMinute);
            const bool on = coin();
            command(m, "50", on ? "click Form4.Command21" : "click Form4.Command22");
            s_.decisions.push_back(busy(at(m, "50.000"), on, false, on ? "List as Busy" : "List as Not Busy"));
        }
        for (int k = pick(3); k > 0 && !edits_.empty(); --k) edit(lastMinute);
        // The outage: writes refused, or every call while no chain reads the node through it.
        std::int64_t last = 0;
        for (const Decision& d : s_.decisions) last = std::max(last, d.at);
        const int lengths[] = {3, 7, 20, 45, 95, 200, 600};
        std::vector<std::int64_t> owedAt;   // the writes a chain owes: an outage over one meets what follows
        for (const Decision& d : s_.decisions)
            if (d.owed) owedAt.push_back(d.at);
        if (!owedAt.empty() && pick(4) != 0) {
            // Just before an owed write, long enough half the time to meet the next chains.
            s_.from = owedAt[pick(static_cast<int>(owedAt.size()))] - 250 - pick(40) * 500LL;
            s_.to = s_.from + lengths[2 + pick(5)] * 1000LL;
        } else if (pick(8) != 0) {
            // A quarter-second off the half-seconds, so no decision shares the outage's edge.
            s_.from = clockMs("10:00:30.250") + static_cast<std::int64_t>(pick(static_cast<int>((last - clockMs("10:00:30")) / 500) + 1)) * 500;
            s_.to = s_.from + lengths[pick(7)] * 1000LL;
        }
        if (s_.from < s_.to) {
            // An edge inside a handler's blocking delay (a file's key-up) comes after the handler:
            // moved before its decision.
            // The stay-connected look each minute counts as a decision here, whichever minutes the
            // run reaches.
            stayLooks();
            for (const Decision& d : s_.decisions)
                if (s_.from >= d.at && s_.from < d.at + 600) s_.from = d.at - 250;
            // Moved on until no decision is within the retry's reach, as one move may reach the next.
            for (bool moved = true; moved;) {
                moved = false;
                for (const Decision& d : s_.decisions)
                    if (s_.to <= d.at && s_.to > d.at - 1500) s_.to = d.at + 500, moved = true;
            }
            s_.everyCall = !readsThroughOutage_ && coin();
            // A third of the write outages refuse the connects alone: the other writes of the
            // chains around them go through.
            if (!s_.everyCall && pick(3) == 0) s_.onlyFailing = "Connect";
        } else {
            stayLooks();
        }
        s_.check = std::max(last, s_.to) + 60'000;
        // The node's count takes a station in once its connection is made, seconds after the call:
        // the node is read clear of the minute look's calls (seed 1156: read at 10:14:00.250, the
        // count still had one station of the four the look had just called).
        if (s_.check % 60'000 < kConnectMade) s_.check += kConnectMade - s_.check % 60'000;
        s_.decisions.erase(std::remove_if(s_.decisions.begin(), s_.decisions.end(),
                                          [&](const Decision& d) { return d.kind == Decision::StayCheck && d.at >= s_.check; }),
                           s_.decisions.end());
        latecomer(seed);
        // A timed connection's end that EchoLink did not take is waited for: its call-back comes
        // once what the end owes is through or a later decision has taken its place.
        if (s_.onlyFailing.empty())
            for (std::int64_t end : timedEnds_) {
                if (end < s_.from || end >= s_.to) continue;
                const std::int64_t settled = timedEndSettles(end);
                for (Decision& d : s_.decisions)
                    if (d.what == "timed call-back" && d.at == end)
                        d.at = settled >= s_.to ? s_.to : settled + 1, d.slack = kCallBackSlack;
            }
        // The call-back reads the boxes when it is made: a net that started meanwhile holds the
        // first two clear.
        s_.decisions.erase(std::remove_if(s_.decisions.begin(), s_.decisions.end(),
                                          [&](const Decision& d) {
                                              return d.what == "timed call-back" && netHoldsBoxes(d.at) &&
                                                     (d.value == kOtherStays[1] || d.value == kOtherStays[2]);
                                          }),
                           s_.decisions.end());
        s_.name = s_.pair + ": " + summary_ +
                  (s_.from < s_.to ? std::string(s_.everyCall ? "; every call" : s_.onlyFailing.empty() ? "; writes" : "; " + s_.onlyFailing) + " failing " +
                                         clockOf(s_.from) + " for " + std::to_string((s_.to - s_.from) / 1000) + " s"
                                   : "; no outage");
        return s_;
    }

private:
    std::mt19937 rng_;
    std::string news_;
    Scenario s_;
    int minute_ = 0;                       // the last minute a chain's moment takes
    std::set<int> taken_;                  // minutes with a second-15 moment
    std::vector<std::pair<int, int>> timed_;   // minutes a timed connection counts through
    std::vector<std::pair<int, int>> bulletins_;
    bool readsThroughOutage_ = false;
    bool stay_ = false;
    static constexpr const char* kStay = "W5STA";
    static constexpr const char* kTimed = "W9TC";
    static constexpr const char* kOtherStays[] = {"", "W1STY", "W2STY", "", "W4STY"};
    std::vector<std::pair<int, std::string>> stays_;   // the ticked stay-connected stations, by number
    std::vector<std::int64_t> timedEnds_;
    // A station that comes by itself while a drop of everybody is still owed, when the outage
    // spans one and leaves room after it: the drop was decided about the stations the node had
    // then, so the newcomer stays when EchoLink answers. Drawn from a generator of its own, so each
    // seed draws its chains, comers and outage as before; only the newcomer is added.
    static constexpr const char* kLatecomer = "K7NEW";
    void latecomer(unsigned seed) {
        if (!(s_.from < s_.to) || !s_.onlyFailing.empty()) return;
        std::int64_t firstDrop = -1;
        for (const Decision& d : s_.decisions)
            if (d.kind == Decision::DisconnectAll && d.owed && d.at >= s_.from && d.at < s_.to &&
                (firstDrop < 0 || d.at < firstDrop))
                firstDrop = d.at;
        if (firstDrop < 0) return;
        // After the outage's last drop of everybody (a later one failing while the first is owed
        // would decide about the newcomer too), out of the reach of the retry when EchoLink
        // answers; on a whole second and 400 ms, a second clear of every decision and command.
        std::int64_t lastDrop = firstDrop;
        for (const Decision& d : s_.decisions)
            if (d.kind == Decision::DisconnectAll && d.at < s_.to) lastDrop = std::max(lastDrop, d.at);
        // The sysop switching off the schedule that owes the drop takes it back.
        const auto stillOwed = [&](std::int64_t t) {
            return std::any_of(s_.decisions.begin(), s_.decisions.end(), [&](const Decision& drop) {
                return drop.kind == Decision::DisconnectAll && drop.owed && drop.at >= s_.from && drop.at < t &&
                       std::none_of(s_.decisions.begin(), s_.decisions.end(), [&](const Decision& sw) {
                           return sw.kind == Decision::Switch && sw.at > drop.at && sw.at < t && !drop.schedule.empty() &&
                                  startsWith(drop.schedule, sw.schedule);
                       });
            });
        };
        std::vector<std::int64_t> moments;
        for (std::int64_t t = lastDrop / 1000 * 1000 + 1400; t < s_.to - 2000 && stillOwed(t); t += 1000) {
            const bool clear =
                std::none_of(s_.decisions.begin(), s_.decisions.end(), [t](const Decision& d) { return std::llabs(d.at - t) < 1000; }) &&
                std::none_of(s_.commands.begin(), s_.commands.end(), [t](const auto& c) { return std::llabs(clockMs(c.first) - t) < 1000; });
            if (clear) moments.push_back(t);
        }
        if (moments.empty()) return;
        std::mt19937 lateDraw(seed * 2654435761u + 76);
        const std::int64_t t = moments[std::uniform_int_distribution<std::size_t>(0, moments.size() - 1)(lateDraw)];
        s_.commands.push_back({clockOf(t), std::string("connect ") + kLatecomer});
        s_.decisions.push_back({t, Decision::Arrives, kLatecomer, false, "", "arrives"});
        note(std::string(kLatecomer) + " comes " + clockOf(t).substr(3, 5) + " while a drop of everybody is owed");
    }
    // The node as the decisions leave it just before `t`, within the outage: nothing owed made yet.
    NodeState nodeBefore(std::int64_t t) const {
        std::vector<Decision> earlier;
        for (const Decision& d : s_.decisions)
            if (d.at < t) earlier.push_back(d);
        return expected(s_.before, earlier, s_.from, s_.to, std::nullopt, nullptr, s_.everyCall, s_.onlyFailing, false);
    }
    // When a timed connection's end at `end`, inside the outage, owes nothing any more: each of its
    // writes made, or taken over by a later decision about the same value or station. Its listing
    // cleared gives way to a later listing as busy (a later one for not busy leaves it owed); the
    // stop's drop of its station is nothing to make where the node does not have it and EchoLink
    // says so, and gives way to a connect of that station; the count's drop of everybody is nothing
    // to make once somebody came after it while none of those it was decided about (or a later
    // drop of everybody about, as that one decides again) is left. Else all is made when EchoLink
    // answers.
    std::int64_t timedEndSettles(std::int64_t end) const {
        std::vector<Decision> later;
        for (const Decision& d : s_.decisions)
            if (d.at > end && d.at < s_.to) later.push_back(d);
        std::stable_sort(later.begin(), later.end(), [](const Decision& a, const Decision& b) { return a.at < b.at; });
        const bool stopped = std::any_of(s_.decisions.begin(), s_.decisions.end(), [&](const Decision& d) {
            return d.at == end && d.what == "timed end" && d.kind == Decision::Disconnect;
        });
        const NodeState atEnd = nodeBefore(end);
        std::int64_t listing = s_.to, drop = end;
        for (const Decision& d : later)
            if (d.kind == Decision::Busy && d.value == "1") {
                listing = d.at;
                break;
            }
        if (stopped) {
            if (s_.everyCall || atEnd.stations.count(kTimed)) {
                drop = s_.to;
                for (const Decision& d : later)
                    if ((d.kind == Decision::Connect || d.kind == Decision::Toggle) && d.value == kTimed) {
                        drop = d.at;
                        break;
                    }
            }
        } else {
            drop = s_.to;
            std::set<std::string> have = atEnd.stations, about = have;
            for (const Decision& d : later) {
                if (d.kind == Decision::DisconnectAll) about = have;
                if (d.kind != Decision::Arrives) continue;
                have.insert(d.value);
                if (about.empty()) {
                    drop = d.at;
                    break;
                }
            }
        }
        return std::max(listing, drop);
    }
    // The idents window's minute look at each ticked stay-connected station, in their order, each
    // minute the run reaches; the first two are left alone while a net holds their boxes clear.
    void stayLooks() {
        for (int m = 1; m <= minute_ + 13; ++m) {
            const std::int64_t t = clockMs(at(m, "00.000"));
            for (const auto& [n, who] : stays_)
                if (!(n <= 2 && netHoldsBoxes(t)))
                    s_.decisions.push_back({t, Decision::StayCheck, who, false, "", "stay-connected look"});
        }
    }
    // A net clears the first two stay-connected boxes from its start and gives them back at the end
    // of the last net running.
    bool netHoldsBoxes(std::int64_t t) const {
        return std::any_of(nets_.begin(), nets_.end(), [&](const Net& n) {
            return t > clockMs(at(n.start, "15.024")) && t <= clockMs(at(n.end, "15.024"));
        });
    }
    std::string summary_;
    // The sysop's edits the drawn chains allow: the console line, the schedule it switches off and
    // the minutes from which it may come (a net's or a bulletin's after its end; a daily action's
    // at any instant, taking back the decisions still to come).
    struct Edit {
        std::string lineText, schedule;
        int after;
        int moment;   // the chain's minute: an edit before it means the chain never starts
        // The schedule's day unticked: none of its later moments comes, its end's included.
        bool stopsAllLater = false;
    };
    std::vector<Edit> edits_;

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool coin() { return pick(2) == 1; }
    static std::string mm(int m) {
        char b[8];
        std::snprintf(b, sizeof b, "%02d", m);
        return b;
    }
    static std::string at(int m, const std::string& sec) { return "10:" + mm(m) + ":" + sec; }
    void line(const std::string& file, const std::string& text) {
        for (auto& [f, t] : s_.settings)
            if (f == file) {
                if (t.find(text + "\n") == std::string::npos) t += text + "\n";
                return;
            }
        s_.settings.emplace_back(file, text + "\n");
    }
    void command(int m, const std::string& sec, const std::string& text) { s_.commands.push_back({at(m, sec), text}); }
    void note(const std::string& what) { summary_ += (summary_.empty() ? "" : ", ") + what; }
    // A free minute for a chain's second-15 moment, a drawn gap after the last one.
    int freeMinute(int span = 1) {
        int m = minute_ + 1 + pick(2);
        for (;;) {
            bool ok = true;
            for (int k = 0; k < span; ++k) ok = ok && !taken_.count(m + k) && !counting(m + k) && !playing(m + k);
            if (ok) break;
            ++m;
        }
        return m;
    }
    bool counting(int m) const {
        return std::any_of(timed_.begin(), timed_.end(), [m](auto r) { return m >= r.first && m <= r.second; });
    }
    bool playing(int m) const {
        return std::any_of(bulletins_.begin(), bulletins_.end(), [m](auto r) { return m >= r.first && m <= r.second; });
    }
    // A listener's DTMF restarts a timed connection's count: none while one counts.
    bool quietFromDtmf(int m) const { return !counting(m); }

    void dailyDisconnect() {
        const int m = freeMinute();
        taken_.insert(m);
        minute_ = std::max(minute_, m);
        bool listBusy = coin(), all = coin(), one = coin();
        if (!listBusy && !all && !one) all = true;
        line("dtmfctrl.ini", "Hour0=10\nMins0=" + mm(m) + "\nCHECK7=" + (listBusy ? "1" : "0") + "\nCHECK5=" +
                                 (all ? "1" : "0") + "\nCHECK8=" + (one ? "1" : "0") + "\nDISCONNECT1=W1DIS");
        if (one) {
            command(0, "05", "connect W1DIS");
            s_.decisions.push_back(arrives(at(0, "05.000"), "W1DIS"));
        }
        const std::string t = at(m, "15.024");
        if (listBusy) s_.decisions.push_back(busy(t, true, true, "daily disconnect", "daily disconnect/Check7"));
        if (all) s_.decisions.push_back(call(t, Decision::DisconnectAll, "", true, "daily disconnect", "daily disconnect/Check5"));
        if (one)
            s_.decisions.push_back(call(t, Decision::Disconnect, "W1DIS", true, "daily disconnect", "daily disconnect/Check8"));
        note(std::string("daily disconnect ") + mm(m) + (listBusy ? " busy" : "") + (all ? " all" : "") + (one ? " W1DIS" : ""));
        if (listBusy) edits_.push_back({"set Form4.Check7 0", "daily disconnect/Check7", 0, m});
        if (all) edits_.push_back({"set Form4.Check5 0", "daily disconnect/Check5", 0, m});
        if (one) edits_.push_back({"set Form4.Check8 0", "daily disconnect/Check8", 0, m});
        edits_.push_back({"set Form4.Hour0 11", "daily disconnect", 0, m});
    }

    void dailyConnect() {
        const int m = freeMinute();
        taken_.insert(m);
        minute_ = std::max(minute_, m);
        const bool available = coin();
        line("dtmfctrl.ini", "Hour00=10\nMins00=" + mm(m) + "\nCHECK6=1\nCONNECT1=W9DC\nCHECK9=" + (available ? "1" : "0"));
        const std::string t = at(m, "15.024");
        s_.decisions.push_back(call(t, Decision::Connect, "W9DC", true, "daily connect", "daily connect/Check6"));
        if (available) s_.decisions.push_back(busy(t, false, true, "daily connect", "daily connect/Check9"));
        note("daily connect " + mm(m) + (available ? " available" : ""));
        edits_.push_back({"set Form4.Check6 0", "daily connect", 0, m});
        if (available) edits_.push_back({"set Form4.Check9 0", "daily connect/Check9", 0, m});
        edits_.push_back({"set Form4.Mins00 59", "daily connect", 0, m});
    }

    // A net of one or two minutes; set 2 lives in its own window, opened before its start. Its
    // end lifts busy only when no other running net still shows busy, and listen-only likewise.
    struct Net {
        int start, end;
        bool busy, listen;
    };
    std::vector<Net> nets_;
    void net(bool second) {
        const int length = 1 + pick(2);
        // An overlap with the other set's net, where one is drawn, half the time.
        int m;
        if (!nets_.empty() && coin()) {
            m = nets_.back().start + 1;
            while (taken_.count(m) || taken_.count(m + length) || counting(m) || counting(m + length) || playing(m) ||
                   playing(m + length))
                ++m;
        } else {
            m = freeMinute();
            while (taken_.count(m + length) || counting(m + length) || playing(m + length)) ++m;
        }
        taken_.insert(m);
        taken_.insert(m + length);
        minute_ = std::max(minute_, m + length);
        readsThroughOutage_ = true;
        const bool showBusy = coin(), listen = coin();
        const std::string file = second ? "netscheduler2.ini" : "dtmfctrl.ini";
        const std::string station = second ? "W2TWO" : "W1ONE";
        line(file, "THUR=1\nHOUR=10\nMINS=" + mm(m) + "\nNETCALL1=" + station + "\nDISCMINS1=" + std::to_string(length) +
                       "\nCHECK3=1\nSHOWBUSY1=" + (showBusy ? "1" : "0") + (second ? "" : std::string("\nCHECK23=") + (listen ? "1" : "0")));
        const bool listens = listen && !second;
        if (second) command(0, "02", "click Form4.Command25");
        const std::string start = at(m, "15.024"), end = at(m + length, "15.024");
        if (showBusy) s_.decisions.push_back(busy(start, true, false, "net start"));
        if (listens) s_.decisions.push_back({clockMs(start), Decision::ListenOnly, "1", false, "", "net start"});
        s_.decisions.push_back(call(start, Decision::Connect, station, false, "net start"));
        // Another net running at this one's end, and still wanting the listing, keeps it.
        bool busyHeld = false, listenHeld = false;
        for (const Net& o : nets_)
            if (o.start < m + length && o.end > m + length) busyHeld |= o.busy, listenHeld |= o.listen;
        if (showBusy && !busyHeld) s_.decisions.push_back(busy(end, false, true, "net end"));
        if (listens && !listenHeld) s_.decisions.push_back({clockMs(end), Decision::ListenOnly, "0", true, "", "net end"});
        s_.decisions.push_back(call(end, Decision::Disconnect, station, true, "net end"));
        // This net running over the other's end keeps what it wants listed: the other's end decided
        // nothing about it then.
        for (const Net& o : nets_) {
            if (!(m < o.end && m + length > o.end)) continue;
            for (auto it = s_.decisions.begin(); it != s_.decisions.end();) {
                if (it->what == "net end" && it->at == clockMs(at(o.end, "15.024")) &&
                    ((it->kind == Decision::Busy && showBusy) || (it->kind == Decision::ListenOnly && listens)))
                    it = s_.decisions.erase(it);
                else
                    ++it;
            }
        }
        nets_.push_back({m, m + length, showBusy, listens});
        note(std::string(second ? "net set 2 " : "net set 1 ") + mm(m) + "+" + std::to_string(length) +
             (showBusy ? " busy" : "") + (listens ? " listen-only" : ""));
        const std::string form = second ? "Form117" : "Form4";
        edits_.push_back({"set " + form + ".Thur 0", "net", m + length, m + length});
        edits_.push_back({"set " + form + ".ShowBusy1 0", "net", m + length, m + length});
        edits_.push_back({"set " + form + ".Check3 0", "net", m + length, m + length});
        edits_.push_back({"set " + form + ".Mins 30", "net", m + length, m + length});
    }

    void bulletin() {
        const int m = freeMinute();
        taken_.insert(m);
        minute_ = std::max(minute_, m);
        bulletins_.push_back({m, m});
        const bool listBusy = coin();
        line("newsabc.ini", "THUR3=1\nHOUR3=10\nMINS3=" + mm(m) + "\nHOUR2=13\nMINS2=00\nText4x=" + news_ +
                                "\nLISTASBUSYCHECK=" + (listBusy ? "1" : "0") + "\nDISCONNECTALL=1\nCHECK1=0\nWARNCHECK=0");
        // The box lists the node busy at the start; the file going on the air lists it busy in any
        // case once the key-up delay is over, and the bulletin's end clears the listing.
        if (listBusy) s_.decisions.push_back(busy(at(m, "15.024"), true, false, "bulletin start"));
        s_.decisions.push_back(call(at(m, "15.024"), Decision::DisconnectAll, "", false, "bulletin start"));
        s_.decisions.push_back(busy(at(m, "15.324"), true, true, "bulletin on the air"));
        s_.decisions.push_back(busy(at(m, "25.328"), false, true, "bulletin end"));
        note("bulletin " + mm(m) + (listBusy ? " busy" : ""));
        for (const char* e : {"set Form24.Thur3 0", "set Form24.Hour3 14", "set Form24.ListAsBusyCheck 0", "set Form24.Mins2 30"})
            edits_.push_back({e, "bulletins", m + 1, m + 1});
    }

    // Writes made on each second from 15 to `last` of a minute, as the idents window's and the
    // profile scheduler's one-second clocks make them.
    void everySecond(int m, int last, Decision d) {
        static const char* const kMs[] = {"15.024", "16.016", "17.024", "18.016"};
        for (int k = 0; k <= last - 15; ++k) {
            d.at = clockMs(at(m, kMs[k]));
            s_.decisions.push_back(d);
        }
    }

    // The announcement silence with the link: off at its start, on at its end a minute or two
    // later, each written on seconds 15 to 18. Both are owed; the sysop unticking its day means
    // neither moment still to come is made, and takes back nothing owed.
    void silence() {
        const int off = freeMinute();
        taken_.insert(off);
        minute_ = std::max(minute_, off);
        const int on = freeMinute();
        taken_.insert(on);
        minute_ = std::max(minute_, on);
        line("identabc.ini", "THUR=1\nHOUROFF1=10\nMINSOFF1=" + mm(off) + "\nHOURON1b=10\nMINSON1b=" + mm(on) +
                                 "\nCHECK7=1\nCHECK2=0");
        everySecond(off, 18, {0, Decision::Link, "0", true, "silence", "silence start"});
        everySecond(on, 18, {0, Decision::Link, "1", true, "silence", "silence end"});
        note("silence " + mm(off) + "-" + mm(on));
        edits_.push_back({"set Form3.Thur 0", "silence", 0, off, true});
    }

    // One or two scheduled profiles, each written on seconds 15 to 17 of its minute and owed.
    void profiles() {
        const bool both = coin();
        const std::vector<std::pair<std::string, std::string>> entries =
            both ? std::vector<std::pair<std::string, std::string>>{{"", "DAY"}, {"2", "NIGHT"}}
                 : std::vector<std::pair<std::string, std::string>>{{coin() ? "" : "2", "NIGHT"}};
        for (const auto& [suffix, name] : entries) {
            const int m = freeMinute();
            taken_.insert(m);
            minute_ = std::max(minute_, m);
            const std::string k = suffix.empty() ? "1" : suffix;
            line("profiles.ini", "Profile" + k + "=" + name + "\nTHUR" + suffix + "=1\nHOUR" + suffix + "=10\nMINS" + suffix +
                                     "=" + mm(m));
            everySecond(m, 17, {0, Decision::Profile, name, true, "profile " + name, "profile " + name});
            note("profile " + name + " " + mm(m));
            edits_.push_back({"set Form123.Thur" + suffix + " 0", "profile " + name, 0, m, true});
        }
    }

    // By the fixed code, a minute's count; with the stop code at second 40 half the time.
    void timed() {
        int m = minute_ + 1 + pick(2);
        while (taken_.count(m + 1) || playing(m) || playing(m + 1) || counting(m) || counting(m + 1)) ++m;
        minute_ = std::max(minute_, m + 1);
        timed_.push_back({m, m + 1});
        readsThroughOutage_ = true;
        const bool listBusy = coin(), stop = coin();
        line("dtmfctrl.ini", std::string("TEXT1X=W9TC\nDELAYPERIOD=1\nTEXT3X=30\nCHECK12=") + (listBusy ? "1" : "0"));
        command(m, "05", "dtmf 7093");
        s_.decisions.push_back(call(at(m, "06.000"), Decision::Connect, kTimed, false, "timed start"));
        if (listBusy) s_.decisions.push_back(busy(at(m, "07.008"), true, true, "timed start", "timed connection start"));
        const std::string end = stop ? at(m, "40.000") : at(m + 1, "06.016");
        if (stop) {
            command(m, "40", "dtmf 30");
            s_.decisions.push_back(call(end, Decision::Disconnect, kTimed, true, "timed end"));
        } else {
            s_.decisions.push_back(call(end, Decision::DisconnectAll, "", true, "timed end"));
        }
        s_.decisions.push_back(busy(end, false, true, "timed end"));
        // Once the end is made, the stay-connected station is called back; a call-back EchoLink
        // does not take is owed to it.
        if (stay_) s_.decisions.push_back(call(end, Decision::Connect, kStay, true, "timed call-back"));
        timedEnds_.push_back(clockMs(end));
        note("timed " + mm(m) + (listBusy ? " busy" : "") + (stop ? " stopped" : ""));
    }

    // One of the drawn edits at second 55 of a drawn minute: before the chain's moment it means
    // the chain never starts (what it would decide is gone); after, it takes back what a start
    // still owes and never what an end owes.
    void edit(int lastMinute) {
        const Edit e = edits_[pick(static_cast<int>(edits_.size()))];
        const int m = e.after + pick(std::max(1, lastMinute + 1 - e.after));
        command(m, "55", e.lineText);
        note("sysop " + e.lineText + " at " + mm(m) + ":55");
        const std::int64_t t = clockMs(at(m, "55.000"));
        for (auto it = s_.decisions.begin(); it != s_.decisions.end();)
            if (it->at > t && !it->schedule.empty() && startsWith(it->schedule, e.schedule) &&
                (startsSomething(*it) || e.stopsAllLater))
                it = s_.decisions.erase(it);
            else
                ++it;
        s_.decisions.push_back(sysopSwitch(at(m, "55.000"), e.schedule, e.lineText));
    }
};

std::vector<Scenario> randomScenarios(const std::string& news, unsigned first, unsigned last) {
    std::vector<Scenario> out;
    for (unsigned seed = first; seed <= last; ++seed) out.push_back(Draw(seed, news).make(seed));
    return out;
}

// ---- running one

struct Result {
    std::string name, pair, decisionsSpanned;
    NodeState want, got;
    std::string problem;
    std::vector<std::string> transcript;
};

// What the row puts on the air is whole and asked for: the time announcement of its quarter hour
// in the wording the idents window's settings (or their designed values) give, the reply to the
// player's stop code where the row sends that code, and the bulletin's own file.
std::string spokenTextProblem(const Scenario& s, const std::vector<std::pair<std::int64_t, std::string>>& events) {
    const auto stored = [&](const char* key, bool designed) {
        for (const auto& [file, text] : s.settings) {
            if (file != "identabc.ini") continue;
            const auto at = text.find(std::string(key) + "=");
            if (at != std::string::npos && (at == 0 || text[at - 1] == '\n'))
                return text.compare(at + std::strlen(key) + 1, 1, "0") != 0;
        }
        return designed;
    };
    const bool preamble = stored("CHECK3", true), twelveHour = stored("OPTION1", true);
    const bool stopCode = std::any_of(s.commands.begin(), s.commands.end(), [](const auto& c) { return c.second == "dtmf #00"; });
    for (const auto& [t, e] : events) {
        if (startsWith(e, "PLAY ")) {
            if (e.find("/news.wav\"") == std::string::npos) return "a file no bulletin of the row plays went on the air at " + clockOf(t) + ": " + e;
            continue;
        }
        if (!startsWith(e, "SPEAK ") && !startsWith(e, "WAV ")) continue;
        const std::int64_t quarter = t / 900'000 * 900'000;
        const std::string time = timeSentence(static_cast<int>(quarter / 3'600'000), static_cast<int>(quarter / 60'000 % 60), preamble, twelveHour);
        if (e == "SPEAK " + ::quoted(time)) continue;
        if (stopCode && e == "SPEAK \"Player stopped. System Ready\"") continue;
        return "a text no rule of the row speaks went on the air at " + clockOf(t) + ": " + e;
    }
    return "";
}

// The node as the transcript shows it against the moments the decisions say it changes at: at
// every moment either changes, the two agree, unless a write is due and still within its slack.
// A write before its decision is early; one after its slack is late; one no decision asked for
// shows as a node the decisions never make.
std::string judgeTiming(const NodeState& before, const std::vector<Change>& due,
                        const std::vector<std::pair<std::int64_t, NodeState>>& seen) {
    std::set<std::int64_t> moments;
    for (const Change& c : due) moments.insert(c.at), moments.insert(c.at + c.slack);
    for (const auto& [t, n] : seen) moments.insert(t);
    auto wanted = [&](std::int64_t t) {
        NodeState n = before;
        for (const Change& c : due)
            if (c.at <= t) n = c.after;
        return n;
    };
    auto shownAt = [&](std::int64_t t) {
        NodeState n = before;
        for (const auto& [at, after] : seen)
            if (at <= t) n = after;
        return n;
    };
    auto pending = [&](std::int64_t t) {
        return std::any_of(due.begin(), due.end(), [t](const Change& c) { return c.at <= t && t < c.at + c.slack; });
    };
    for (std::int64_t t : moments) {
        if (pending(t)) continue;
        const NodeState w = wanted(t), g = shownAt(t);
        if (!(w == g)) return "at " + clockOf(t) + " the node was " + shown(g) + ", the decisions say " + shown(w);
    }
    return "";
}

// The program the rows run: the one built beside the sweep unless `--program` names another (a
// build with a deliberate break, to see that a row catches it).
std::string programUnderTest;

const std::vector<std::string> kWrites = {"Busy",       "ListenOnly",   "Connect", "Disconnect", "DisconnectAllStations",
                                          "LinkEnabled", "Profile"};

Result runOne(const Scenario& s) {
    const bool aimed = s.aimedAt.has_value();
    std::vector<Change> due;
    Result r{s.name, s.pair, "",
             aimed ? expected(s.before, s.decisions, 0, 0, s.aimedAt, &due)
                   : expected(s.before, s.decisions, s.from, s.to, std::nullopt, &due, s.everyCall, s.onlyFailing),
             {}, "", {}};
    for (const Decision& d : s.decisions)
        if (d.at >= s.from && d.at < s.to && d.kind != Decision::Switch && d.kind != Decision::Arrives &&
            d.kind != Decision::StayCheck)
            r.decisionsSpanned += (r.decisionsSpanned.empty() ? "" : ", ") + d.what;
    std::vector<std::pair<std::int64_t, std::string>> lines;
    for (const auto& [clock, line] : s.commands) lines.emplace_back(clockMs(clock), line);
    if (aimed) {
        lines.emplace_back(clockMs(s.start), "calls on");
        lines.emplace_back(s.armed, "fail " + s.operation + " 1 " + s.handler);
        lines.emplace_back(s.check, "calls");
    } else {
        const std::string off = s.everyCall ? "unreachable off" : "fail all off";
        std::string on;
        if (s.everyCall) on = "unreachable on";
        else if (!s.onlyFailing.empty()) on = "fail " + s.onlyFailing;
        else
            for (const auto& w : kWrites) on += (on.empty() ? "" : "\n") + std::string("fail ") + w;
        lines.emplace_back(s.from, on);
        lines.emplace_back(s.to, off);
    }
    lines.emplace_back(s.check, "get Form4.Label45\nget Form4.HowManyConnected");
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string input;
    for (const auto& [ms, line] : lines) input += "wait until " + clockOf(ms) + "\n" + line + "\n";

    TempFolder folder;
    std::string config = folder.file("config");
    std::filesystem::create_directories(config);
    for (const auto& [file, text] : s.settings) folder.write("config/" + file, "[SETTINGS]\n" + text);
    ProgramRun run;
    run.args = {"--headless", "--config", config, "--data", folder.file("data"), "--virtual-time", "2026-12-10 " + s.start};
    run.program = programUnderTest;
    run.input = input;
    run.timeoutSeconds = 300;
    const ProgramResult res = runProgram(run);
    if (res.timedOut || res.exitCode != 0) {
        r.problem = "the run did not end cleanly";
        return r;
    }
    // The node as its own transcript shows it, replayed with the stations that came by themselves;
    // the console's answers beside it.
    std::vector<std::pair<std::int64_t, std::string>> events;
    for (const Decision& d : s.decisions)
        if (d.kind == Decision::Arrives) events.emplace_back(d.at, "ARRIVES " + d.value);
    std::vector<std::string> answers;
    for (const std::string& line : res.out) {
        if (startsWith(line, "= ")) {
            answers.push_back(line.substr(2));
            continue;
        }
        if (line.size() < 14 || line[2] != ':') continue;
        r.transcript.push_back(line);
        events.emplace_back(clockMs(line.substr(0, 12)), line.substr(13));
    }
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::int64_t answersFrom = aimed ? s.armed : s.to;
    NodeState node = s.before;
    std::map<std::string, std::int64_t> lastConnect;   // each station's latest connect or arrival
    // A station dropped once EchoLink answers must have been decided dropped after its last connect.
    auto droppedAsDecided = [&](const std::string& call, std::int64_t t) {
        const auto since = lastConnect.find(call);
        if (since == lastConnect.end()) return true;
        return std::any_of(s.decisions.begin(), s.decisions.end(), [&](const Decision& d) {
            return (d.kind == Decision::DisconnectAll || ((d.kind == Decision::Disconnect || d.kind == Decision::Toggle) && d.value == call)) &&
                   d.at > since->second && d.at <= t;
        });
    };
    std::vector<std::pair<std::int64_t, NodeState>> seen;   // the node after each moment it changed
    for (const auto& [t, e] : events) {
        if (e == "BUSY on") node.busy = true;
        if (e == "BUSY off") node.busy = false;
        if (e == "LISTEN-ONLY on") node.listenOnly = true;
        if (e == "LISTEN-ONLY off") node.listenOnly = false;
        if (e == "LINK on") node.link = true;
        if (e == "LINK off") node.link = false;
        if (startsWith(e, "PROFILE \"") && e.size() > 10) node.profile = e.substr(9, e.size() - 10);
        if (startsWith(e, "DISCONNECT ") && !node.stations.count(e.substr(11)) && r.problem.empty())
            r.problem = "a station not connected dropped at " + clockOf(t) + ": " + e;
        if (startsWith(e, "ARRIVES ")) node.stations.insert(e.substr(8)), lastConnect[e.substr(8)] = t;
        if (startsWith(e, "CONNECT ")) node.stations.insert(e.substr(8)), lastConnect[e.substr(8)] = t;
        if (startsWith(e, "LOG \"Internal error")) r.problem = "internal error: " + e;
        if (t >= answersFrom && r.problem.empty()) {
            std::vector<std::string> dropped;
            if (startsWith(e, "DISCONNECT ")) dropped.push_back(e.substr(11));
            if (e == "DISCONNECT-ALL") dropped.assign(node.stations.begin(), node.stations.end());
            for (const std::string& call : dropped)
                if (!droppedAsDecided(call, t)) r.problem = call + " dropped after a later connect at " + clockOf(t);
        }
        if (startsWith(e, "DISCONNECT ")) node.stations.erase(e.substr(11));
        if (e == "DISCONNECT-ALL") node.stations.clear();
        if (!seen.empty() && seen.back().first == t) seen.back().second = node;
        else if ((seen.empty() ? s.before : seen.back().second) == node) continue;
        else seen.emplace_back(t, node);
    }
    r.got = node;
    if (r.problem.empty()) r.problem = judgeTiming(s.before, due, seen);
    // A station's coming is noticed in the chat once: no station gets more connect notices ("CALL
    // ... Connected") than it came, by the row's own connects and the station's calls.
    if (r.problem.empty()) {
        std::map<std::string, int> came, noticed;
        for (const auto& [clock, line] : s.commands)
            if (startsWith(line, "connect ")) ++came[ucase(line.substr(8, line.find(' ', 8) - 8))];
        for (const auto& [t, e] : events) {
            if (startsWith(e, "CONNECT ")) ++came[e.substr(8)];
            if (!startsWith(e, "CHAT \"") || !endsWith(e, " Connected\"") || e.find(' ', 6) == std::string::npos) continue;
            const std::string call = ucase(e.substr(6, e.find(' ', 6) - 6));
            if (++noticed[call] > came[call]) {
                r.problem = "more connect notices for " + call + " than it came (" + std::to_string(came[call]) + ") at " + clockOf(t);
                break;
            }
        }
    }
    if (r.problem.empty()) r.problem = spokenTextProblem(s, events);
    if (answers.size() < 2) {
        r.problem = "no answer from the console";
        return r;
    }
    const std::string& listing = answers[answers.size() - 2];
    const std::string& count = answers.back();
    r.got.busy = listing == "Listed As Busy";
    if (r.problem.empty() && std::to_string(r.got.stations.size()) != count)
        r.problem = "the transcript's stations and the node's count (" + count + ") differ";
    if (aimed) {
        // The failure went to the chain's own handler, and that handler logged it or made it again.
        long failed = 0;
        for (const auto& a : answers)
            if (startsWith(a, s.operation + " " + s.handler + " ")) failed = std::atol(a.substr(a.rfind(' ') + 1).c_str());
        const bool logged = std::any_of(events.begin(), events.end(), [&](const auto& ev) {
            return ev.first >= s.armed && ev.first < s.armed + 15'000 && startsWith(ev.second, "LOG ") &&
                   ev.second.find("EchoLink is not answering") != std::string::npos &&
                   ev.second.find("busy display") == std::string::npos;
        });
        r.decisionsSpanned = std::to_string(failed) + " failed, " + (logged ? "logged" : "not logged");
        if (failed != 1) r.problem = "the failure was taken by no chain handler";
        else if (!logged && r.problem.empty()) r.problem = "the failure was neither logged";
    }
    if (r.problem.empty() && !(r.got == r.want)) r.problem = "the node is not the latest decision";
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    bool quick = false;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency() / 2));
    std::string show;
    unsigned firstSeed = 1, lastSeed = 0;
    bool seeded = false, fixed = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--quick") quick = true;
        else if (a == "--jobs" && i + 1 < argc) jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--show" && i + 1 < argc) show = argv[++i];
        else if (a == "--seeds" && i + 1 < argc) {
            const std::string range = argv[++i];
            const auto dash = range.find('-');
            firstSeed = static_cast<unsigned>(std::atol(range.substr(0, dash).c_str()));
            lastSeed = dash == std::string::npos ? firstSeed : static_cast<unsigned>(std::atol(range.substr(dash + 1).c_str()));
            seeded = true;
        } else if (a == "--no-fixed") fixed = false;
        else if (a == "--program" && i + 1 < argc) programUnderTest = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--quick] [--jobs J] [--show NAME] [--seeds A-B] [--no-fixed] [--program PATH]\n", argv[0]);
            return 2;
        }
    }
    TempFolder files;
    const std::string news = files.file("news.wav");
    writeTestWav(news, 10);
    std::vector<Scenario> all;
    if (fixed) {
        all = scenarios(news, quick);
        const std::vector<Scenario> aimed = aimedScenarios(news);
        all.insert(all.end(), aimed.begin(), aimed.end());
    }
    if (seeded) {
        const std::vector<Scenario> drawn = randomScenarios(news, firstSeed, lastSeed);
        all.insert(all.end(), drawn.begin(), drawn.end());
    }
    std::vector<Result> results(all.size());
    std::size_t next = 0;
    std::mutex m;
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            for (;;) {
                std::size_t k;
                {
                    std::lock_guard<std::mutex> lock(m);
                    if (next >= all.size()) return;
                    k = next++;
                }
                results[k] = runOne(all[k]);
            }
        });
    for (auto& w : workers) w.join();

    int failed = 0;
    std::printf("%-4s %-100s %-55s %-26s %-26s %s\n", "row", "outage, or one call failed", "decisions it spanned / the failure",
                "latest decision",
                "node", "result");
    for (std::size_t k = 0; k < results.size(); ++k) {
        const Result& r = results[k];
        const bool ok = r.problem.empty();
        failed += ok ? 0 : 1;
        std::printf("%-4zu %-100s %-55s %-26s %-26s %s\n", k + 1, r.name.c_str(),
                    r.decisionsSpanned.empty() ? "-" : r.decisionsSpanned.c_str(), shown(r.want).c_str(),
                    shown(r.got).c_str(), ok ? "ok" : r.problem.c_str());
        if (!show.empty() && r.name.find(show) != std::string::npos)
            for (const auto& line : r.transcript) std::printf("      %s\n", line.c_str());
    }
    std::printf("%zu rows, %d failed\n", results.size(), failed);
    return failed == 0 ? 0 : 1;
}

// The simulated node: events reach every window's object through the loop, in no fixed order;
// the unreachable node fails every call; the transcript shows each change of state once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "core/event_loop.h"
#include "core/step.h"
#include "core/text.h"
#include "core/timer.h"
#include "core/transcript.h"
#include "echolink/forced_release.h"
#include "echolink/morse_timing.h"
#include "echolink/simulated_node.h"

namespace {

// One delivery as the fixture saw it: the listener's index in objects and the event written in the
// same text form that receiversOf and the expected strings use.
struct Heard {
    int object;
    std::string event;
};

// The clock, the loop, the transcript and the node are members built in declaration order, so the
// node is made after the loop and transcript it is handed. Each test starts from a fresh node with
// no listeners.
class NodeTest : public ::testing::Test {
protected:
    // The station's clock starts at 12:00:00 on a fixed day, so a line sent 1234 ms in is stamped
    // "12:00:01.234".
    VirtualClock clock{*parseDateTime("2026-12-10 12:00:00")};
    EventLoop loop{clock};
    Transcript transcript{clock};
    SimulatedNode node{loop, transcript};
    // The test holds the only shared_ptr to each listener it makes, so resetting an entry here is
    // what ends that object; the node's objectCount falls once it is gone.
    std::vector<std::shared_ptr<EchoLinkApp>> objects;
    std::vector<Heard> heard;

    // A window's object that notes every event it hears.
    void addListeners(int count) {
        // Listeners get indices in creation order, which the unshuffled order test relies on.
        for (int i = 0; i < count; ++i) {
            auto a = node.newApp();
            // n is read before the push_back, so the first object is 0 and each index matches its
            // slot in objects.
            const int n = static_cast<int>(objects.size());
            // Every handler captures this and its own n and appends one Heard entry, for example
            // "CD 1" for a carrier that comes on, so each event can be traced back to the object
            // that heard it.
            a->Closing = [this, n] { heard.push_back({n, "Closing"}); };
            a->DTMFString = [this, n](const std::string& d) { heard.push_back({n, "DTMF " + d}); };
            a->CarrierDetect = [this, n](bool on) { heard.push_back({n, std::string("CD ") + (on ? "1" : "0")}); };
            a->RX = [this, n](bool on) { heard.push_back({n, std::string("RX ") + (on ? "1" : "0")}); };
            a->connected = [this, n](const std::string& c, const std::string& name, const std::string& addr) {
                heard.push_back({n, "connected " + c + "|" + name + "|" + addr});
            };
            a->Disconnected = [this, n](const std::string& c) { heard.push_back({n, "Disconnected " + c}); };
            a->ChatTextReceived = [this, n](const std::string& t) { heard.push_back({n, "Chat " + t}); };
            objects.push_back(a);
        }
    }
    // With the default of 0 the loop runs only what is already due, which is enough to deliver
    // events the node has queued; a positive ms also lets timed work such as a pending connect
    // fall due.
    void run(std::int64_t ms = 0) { loop.runFor(ms); }
    // Indices come back in delivery order, unsorted, so a test can check either who heard an event
    // or in what order.
    std::vector<int> receiversOf(const std::string& event) const {
        std::vector<int> out;
        for (const auto& h : heard)
            if (h.event == event) out.push_back(h.object);
        return out;
    }
    // Needs addListeners to have been called first, since it takes objects.front().
    EchoLinkApp& el() { return *objects.front(); }
};

TEST_F(NodeTest, EveryEventReachesEveryObjectOnceThroughTheLoop) {
    addListeners(4);
    struct Case {
        std::function<void(SimulatedNode&)> raise;
        std::string event;
    };
    const std::vector<Case> cases = {
        {[](SimulatedNode& n) { n.receiveDtmf("123"); }, "DTMF 123"},
        {[](SimulatedNode& n) { n.stationConnects("W1ABC", "John", "1.2.3.4"); }, "connected W1ABC|John|1.2.3.4"},
        {[](SimulatedNode& n) { n.receiveChat("W1ABC>hello"); }, "Chat W1ABC>hello"},
        {[](SimulatedNode& n) { n.setInternetAudio(true); }, "RX 1"},
        {[](SimulatedNode& n) { n.setCarrier(true); }, "CD 1"},
        {[](SimulatedNode& n) { n.stationDisconnects("W1ABC"); }, "Disconnected W1ABC"},
        {[](SimulatedNode& n) { n.close(); }, "Closing"},
    };
    // heard is cleared per case so the size check counts only this event's deliveries.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        heard.clear();
        c.raise(node);
        // Raising an event only queues it; an entry here would mean a handler ran inside the
        // raising call.
        EXPECT_TRUE(heard.empty()) << "delivered outside the loop";
        run();
        auto who = receiversOf(c.event);
        // Sorted because delivery order is not fixed once shuffling is on; only the set of
        // receivers is checked.
        std::sort(who.begin(), who.end());
        EXPECT_EQ(who, (std::vector<int>{0, 1, 2, 3}));
        // Four entries for four objects means each heard the event once and nothing else was
        // delivered with it.
        EXPECT_EQ(heard.size(), 4u);
    }
}

TEST_F(NodeTest, ShuffledDeliveryChangesTheOrderButReachesEveryObject) {
    addListeners(6);
    node.receiveDtmf("1");
    run();
    const auto fixedOrder = receiversOf("DTMF 1");
    // Without shuffling, delivery follows creation order: 0 to 5.
    EXPECT_EQ(fixedOrder, (std::vector<int>{0, 1, 2, 3, 4, 5}));

    node.shuffleEvents(7);
    bool orderChanged = false;
    // Five rounds: each must reach all six objects, and at least one round must differ from the
    // fixed order for the test to pass.
    for (int i = 0; i < 5; ++i) {
        heard.clear();
        node.receiveDtmf("2");
        run();
        auto order = receiversOf("DTMF 2");
        auto sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, fixedOrder);
        orderChanged = orderChanged || order != fixedOrder;
    }
    EXPECT_TRUE(orderChanged);
}

TEST_F(NodeTest, AnObjectGoneBeforeDeliveryIsSkipped) {
    addListeners(3);
    node.receiveChat("W1ABC>hi");
    // The object is dropped after the chat is queued but before the loop runs, so object 1 is
    // skipped at delivery while 0 and 2 still hear it.
    objects[1].reset();
    run();
    EXPECT_EQ(receiversOf("Chat W1ABC>hi"), (std::vector<int>{0, 2}));
    EXPECT_EQ(node.objectCount(), 2);
}

// Every interface call, reads included, must throw while unreachable, and none may leave a
// transcript line, a key, a closed node or an event behind.
TEST_F(NodeTest, UnreachableNodeFailsEveryCallAndRecoversWhenBack) {
    addListeners(1);
    node.setUnreachable(true);
    const std::vector<std::function<void(EchoLinkApp&)>> calls = {
        [](EchoLinkApp& a) { a.CloseProgram(); },
        [](EchoLinkApp& a) { a.Connect("W1ABC", true); },
        [](EchoLinkApp& a) { a.Disconnect("W1ABC"); },
        [](EchoLinkApp& a) { a.DisconnectAllStations(); },
        [](EchoLinkApp& a) { a.IsConnected("W1ABC"); },
        [](EchoLinkApp& a) { a.ConnectedCount(); },
        [](EchoLinkApp& a) { a.KeyTransmitter(true); },
        [](EchoLinkApp& a) { a.TransmitterKeyed(); },
        [](EchoLinkApp& a) { a.Activity(); },
        [](EchoLinkApp& a) { a.ReceivingSignal(); },
        [](EchoLinkApp& a) { a.CarrierDetected(); },
        [](EchoLinkApp& a) { a.SendCWText(20, "ID"); },
        [](EchoLinkApp& a) { a.SendDTMF("1"); },
        [](EchoLinkApp& a) { a.SendChatText("hi"); },
        [](EchoLinkApp& a) { a.Profile("Net"); },
        [](EchoLinkApp& a) { a.LinkEnabled(false); },
        [](EchoLinkApp& a) { a.Busy(); },
        [](EchoLinkApp& a) { a.Busy(true); },
        [](EchoLinkApp& a) { a.ListenOnly(true); },
        [](EchoLinkApp& a) { a.RTSLine(true); },
        [](EchoLinkApp& a) { a.DTRLine(true); },
        [](EchoLinkApp& a) { a.LocalNode(); },
        [](EchoLinkApp& a) { a.LinkBusy(); },
    };
    // The index in the message shows which call failed to throw.
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_THROW(calls[i](el()), EchoLinkError) << "call " << i;
    // Two seconds is longer than the 1000 ms the connect tests wait for a connect to land, so a
    // delayed effect of the failed Connect would show up here.
    run(2000);
    EXPECT_TRUE(transcript.lines().empty());
    EXPECT_FALSE(node.keyed());
    EXPECT_FALSE(node.closed());
    EXPECT_TRUE(heard.empty());

    // Once the node is back, the same object works again with no new object needed.
    node.setUnreachable(false);
    el().KeyTransmitter(true);
    EXPECT_TRUE(el().TransmitterKeyed());
    EXPECT_EQ(el().LocalNode().NodeCallsign, "N0CALL-L");
}

// The requested call is trimmed and put in upper case, "  w1abc " becoming "W1ABC"; a connect made
// from this side carries no name or address, hence the empty fields in "connected W1ABC||".
TEST_F(NodeTest, ConnectRaisesConnectedAfterItsDelayWithTheTrimmedCall) {
    addListeners(2);
    el().Connect("  w1abc ", true);
    // One millisecond short of the delay nothing is delivered and the station is not yet counted
    // as connected; the next millisecond brings the event to both listeners.
    run(node.connectDelayMs - 1);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(el().IsConnected("W1ABC"));
    run(1);
    EXPECT_EQ(receiversOf("connected W1ABC||").size(), 2u);
    // IsConnected trims and folds case the same way, so " w1abc " finds the station.
    EXPECT_TRUE(el().IsConnected(" w1abc "));
    EXPECT_EQ(el().ConnectedCount(), 1);
    EXPECT_EQ(transcript.lines(), (std::vector<std::string>{"CONNECT W1ABC"}));
}

// A second request while the first is on its way, and a third once connected, each add no event,
// no transcript line and no second count.
TEST_F(NodeTest, ConnectTwiceOrOfAConnectedStationConnectsOnce) {
    addListeners(1);
    el().Connect("W1ABC", true);
    el().Connect("w1abc", true);   // still on its way
    run(1000);
    el().Connect("W1ABC", true);   // already there
    run(1000);
    EXPECT_EQ(receiversOf("connected W1ABC||").size(), 1u);
    EXPECT_EQ(transcript.count("CONNECT W1ABC"), 1);
    EXPECT_EQ(el().ConnectedCount(), 1);
}

// A call that trims to nothing is ignored: no event and no CONNECT line.
TEST_F(NodeTest, EmptyCallsignIsNeverConnected) {
    addListeners(1);
    el().Connect("   ", true);
    run(1000);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(transcript.lines().empty());
    EXPECT_FALSE(el().IsConnected(""));
}

// A station joined from the node's side writes no CONNECT line, and disconnecting an unconnected
// call writes nothing either, so the only line is the real DISCONNECT.
TEST_F(NodeTest, DisconnectRaisesDisconnectedOnlyForAConnectedStation) {
    addListeners(2);
    node.stationConnects("W1ABC", "John", "1.2.3.4");
    run();
    heard.clear();
    el().Disconnect("K2XYZ");
    run();
    EXPECT_TRUE(heard.empty());
    el().Disconnect(" w1abc ");
    run();
    EXPECT_EQ(receiversOf("Disconnected W1ABC").size(), 2u);
    EXPECT_FALSE(el().IsConnected("W1ABC"));
    EXPECT_EQ(transcript.lines(), (std::vector<std::string>{"DISCONNECT W1ABC"}));
}

// DisconnectAllStations writes one DISCONNECT-ALL line but raises one Disconnected event per
// connected station.
TEST_F(NodeTest, DisconnectAllRaisesDisconnectedForEachStation) {
    addListeners(1);
    node.stationConnects("W1ABC");
    node.stationConnects("K2XYZ");
    run();
    heard.clear();
    el().DisconnectAllStations();
    run();
    EXPECT_EQ(receiversOf("Disconnected W1ABC").size(), 1u);
    EXPECT_EQ(receiversOf("Disconnected K2XYZ").size(), 1u);
    EXPECT_EQ(el().ConnectedCount(), 0);
    EXPECT_EQ(transcript.lines(), (std::vector<std::string>{"DISCONNECT-ALL"}));
}

// Both requests are recorded when made, yet the connect is cancelled before its delay runs out, so
// no connected event is ever raised.
TEST_F(NodeTest, DisconnectCancelsAConnectStillOnItsWay) {
    addListeners(1);
    el().Connect("W1ABC", true);
    el().Disconnect("W1ABC");
    run(1000);
    EXPECT_TRUE(receiversOf("connected W1ABC||").empty());
    EXPECT_FALSE(el().IsConnected("W1ABC"));
    EXPECT_EQ(transcript.lines(), (std::vector<std::string>{"CONNECT W1ABC", "DISCONNECT W1ABC"}));
}

// Closing is raised once per object, three in all, despite the second CloseProgram, and the
// pending connect never completes.
TEST_F(NodeTest, CloseProgramRaisesClosingOnceAndStopsPendingConnects) {
    addListeners(3);
    el().Connect("W1ABC", true);
    el().CloseProgram();
    el().CloseProgram();
    run(1000);
    EXPECT_EQ(receiversOf("Closing").size(), 3u);
    EXPECT_TRUE(node.closed());
    EXPECT_TRUE(receiversOf("connected W1ABC||").empty());
}

// A setter writes a line only when the value changes: for KEY, false writes nothing, true writes
// "KEY on" once despite three calls, and false twice writes "KEY off" once. LINK starts on, so its
// pair reads "LINK off" then "LINK on".
TEST_F(NodeTest, TranscriptShowsEachStateChangeOnce) {
    addListeners(1);
    struct Case {
        std::function<void(EchoLinkApp&, bool)> write;
        std::string line;   // as recorded when switched on
        bool initially;
    };
    const std::vector<Case> cases = {
        {[](EchoLinkApp& a, bool v) { a.KeyTransmitter(v); }, "KEY", false},
        {[](EchoLinkApp& a, bool v) { a.Busy(v); }, "BUSY", false},
        {[](EchoLinkApp& a, bool v) { a.ListenOnly(v); }, "LISTEN-ONLY", false},
        {[](EchoLinkApp& a, bool v) { a.LinkEnabled(v); }, "LINK", true},
        {[](EchoLinkApp& a, bool v) { a.RTSLine(v); }, "RTS", false},
        {[](EchoLinkApp& a, bool v) { a.DTRLine(v); }, "DTR", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        transcript.clear();
        const bool v = !c.initially;
        c.write(el(), c.initially);   // no change: nothing
        c.write(el(), v);
        c.write(el(), v);
        c.write(el(), v);
        c.write(el(), !v);
        c.write(el(), !v);
        EXPECT_EQ(transcript.lines(), (std::vector<std::string>{c.line + (v ? " on" : " off"),
                                                                c.line + (v ? " off" : " on")}));
    }
    transcript.clear();
    // A repeated profile name writes no line; each new name is recorded in quotes.
    el().Profile("Net");
    el().Profile("Net");
    el().Profile("Home");
    EXPECT_EQ(transcript.lines(), (std::vector<std::string>{"PROFILE \"Net\"", "PROFILE \"Home\""}));
}

// Sent text is recorded every time, repeats included, with quotes inside it escaped by a
// backslash.
TEST_F(NodeTest, EverythingSentIsRecordedEachTimeWithTheClock) {
    addListeners(1);
    clock.advance(1234);
    el().SendCWText(20, "N0CALL");
    el().SendChatText("say \"hi\"");
    el().SendDTMF("*55");
    el().SendDTMF("*55");
    // The Morse keys the transmitter as it starts.
    EXPECT_EQ(transcript.lines(), (std::vector<std::string>{"KEY on", "CW \"N0CALL\"", "CHAT \"say \\\"hi\\\"\"",
                                                            "DTMF-OUT \"*55\"", "DTMF-OUT \"*55\""}));
    // Index 1 is the CW line because the Morse's "KEY on" comes first, stamped 1234 ms after
    // 12:00:00.
    EXPECT_EQ(transcript.stamped().at(1), "12:00:01.234 CW \"N0CALL\"");
    EXPECT_EQ(node.cwSent(), (std::vector<std::string>{"N0CALL"}));
    EXPECT_EQ(node.dtmfSent().size(), 2u);
}

TEST_F(NodeTest, WhatWasSentIsKeptWithinALogBoxBoundNewestLast) {
    addListeners(1);
    // With the transcript told not to keep lines, only the node's own histories grow over the
    // 60,000 sends.
    transcript.keepLines(false);
    const int sends = 20'000;   // each history would hold about 300 KB without its bound
    for (int k = 0; k < sends; ++k) {
        el().SendCWText(20, "N0CALL ident " + std::to_string(k));
        el().SendChatText("W1ABC> greeting number " + std::to_string(k));
        el().SendDTMF("*55" + std::to_string(k));
    }
    const std::string last = std::to_string(sends - 1);
    const struct {
        const std::vector<std::string>& sent;
        std::string newest;
    } histories[] = {{node.cwSent(), "N0CALL ident " + last},
                     {node.chatSent(), "W1ABC> greeting number " + last},
                     {node.dtmfSent(), "*55" + last}};
    for (const auto& h : histories) {
        size_t chars = 0;
        // Each stored line is counted as its length plus two characters.
        for (const auto& line : h.sent) chars += line.size() + 2;
        EXPECT_LE(chars, kLogBoxChars) << h.newest;
        // Within 40 characters of the bound shows only the oldest lines are dropped: the longest
        // entry, "W1ABC> greeting number 19999", counts 28 + 2 = 30, so a history at its bound is
        // never more than one line short of it.
        EXPECT_GT(chars, kLogBoxChars - 40) << h.newest;
        ASSERT_FALSE(h.sent.empty());
        // The newest send survives at the back of each history.
        EXPECT_EQ(h.sent.back(), h.newest);
    }
}

// LinkBusy reads true when any one of activity, receiving signal or carrier is set, and false once
// all three are clear again.
TEST_F(NodeTest, LinkBusyReadsActivitySignalAndCarrier) {
    addListeners(1);
    EXPECT_FALSE(el().LinkBusy());
    for (auto set : std::vector<std::function<void(bool)>>{[&](bool v) { node.setActivity(v); },
                                                           [&](bool v) { node.setReceivingSignal(v); },
                                                           [&](bool v) { node.setCarrier(v); }}) {
        set(true);
        EXPECT_TRUE(el().LinkBusy());
        set(false);
        EXPECT_FALSE(el().LinkBusy());
    }
}

// What a forced end writes on standard output: a release line for each thing the node still
// holds, stamped with the station's clock, and nothing for what it has already let go.
std::string releasedOnStandardOutput() {
    // standard output is pointed at a pipe for the call and put back afterwards, so the test reads
    // exactly what the release wrote.
    int ends[2];
    // A failed pipe returns text that none of the checks accept, so the test fails instead of
    // reading nothing.
    if (pipe(ends) != 0) return "(no pipe)";
    // Flushing first keeps earlier buffered output from landing in the pipe.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    dup2(ends[1], STDOUT_FILENO);
    releaseHeldOnAir();
    // Restoring standard output drops the pipe's second write end; with ends[1] closed as well,
    // read reaches end of file once the pipe is drained.
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(ends[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = read(ends[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(ends[0]);
    return out;
}

TEST_F(NodeTest, AForcedEndReleasesWhatTheNodeStillHolds) {
    auto a = node.newApp();
    // Time is moved to 13:59:58 before the changes, so the release stamp starts from it.
    clock.advanceTo(*parseDateTime("2026-12-10 13:59:58"));
    a->KeyTransmitter(true);
    a->RTSLine(true);
    a->DTRLine(true);
    // DTR is set and then cleared, so it is already let go and must not appear in the release.
    a->DTRLine(false);
    const std::string out = releasedOnStandardOutput();
    // The stamp is the station's time at the last change plus the little real time since.
    EXPECT_TRUE(startsWith(out, "13:59:58.0")) << out;
    EXPECT_NE(out.find(" KEY off\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" RTS off\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("DTR"), std::string::npos) << out;
    // The first release clears what was held, so a second one writes nothing.
    EXPECT_EQ(releasedOnStandardOutput(), "") << "released once";
    a->KeyTransmitter(false);
    a->RTSLine(false);
    // Once the station itself lets go of KEY and RTS, there is nothing left to release.
    EXPECT_EQ(releasedOnStandardOutput(), "") << "nothing held";
}

}  // namespace

namespace {
// Each operation by the name the failures made to order use.
const std::vector<std::pair<std::string, std::function<void(EchoLinkApp&)>>>& namedCalls() {
    // Built once on first use; every name must be one of the node's operationNames, and the size
    // check in the test keeps the two lists the same length.
    static const std::vector<std::pair<std::string, std::function<void(EchoLinkApp&)>>> calls = {
        {"Connect", [](EchoLinkApp& a) { a.Connect("W1ABC", true); }},
        {"Disconnect", [](EchoLinkApp& a) { a.Disconnect("W1ABC"); }},
        {"DisconnectAllStations", [](EchoLinkApp& a) { a.DisconnectAllStations(); }},
        {"IsConnected", [](EchoLinkApp& a) { a.IsConnected("W1ABC"); }},
        {"ConnectedCount", [](EchoLinkApp& a) { a.ConnectedCount(); }},
        {"KeyTransmitter", [](EchoLinkApp& a) { a.KeyTransmitter(false); }},
        {"TransmitterKeyed", [](EchoLinkApp& a) { a.TransmitterKeyed(); }},
        {"Activity", [](EchoLinkApp& a) { a.Activity(); }},
        {"ReceivingSignal", [](EchoLinkApp& a) { a.ReceivingSignal(); }},
        {"CarrierDetected", [](EchoLinkApp& a) { a.CarrierDetected(); }},
        {"SendCWText", [](EchoLinkApp& a) { a.SendCWText(20, "ID"); }},
        {"SendDTMF", [](EchoLinkApp& a) { a.SendDTMF("1"); }},
        {"SendChatText", [](EchoLinkApp& a) { a.SendChatText("hi"); }},
        {"Profile", [](EchoLinkApp& a) { a.Profile(""); }},
        {"LinkEnabled", [](EchoLinkApp& a) { a.LinkEnabled(true); }},
        {"Busy", [](EchoLinkApp& a) { a.Busy(); }},
        {"ListenOnly", [](EchoLinkApp& a) { a.ListenOnly(false); }},
        {"RTSLine", [](EchoLinkApp& a) { a.RTSLine(false); }},
        {"DTRLine", [](EchoLinkApp& a) { a.DTRLine(false); }},
        {"LocalNode", [](EchoLinkApp& a) { a.LocalNode(); }},
        {"CloseProgram", [](EchoLinkApp& a) { a.CloseProgram(); }},   // last: it closes the node
    };
    return calls;
}
}  // namespace

TEST_F(NodeTest, ANamedOperationFailsAloneForItsNextCallsOrUntilTold) {
    addListeners(1);
    ASSERT_EQ(namedCalls().size(), SimulatedNode::operationNames().size());
    // For each name, two failed calls are armed, every other operation is checked untouched, then
    // exactly two calls throw and the third passes.
    for (const auto& [name, call] : namedCalls()) {
        ASSERT_TRUE(node.failOperation(name, 2)) << name;
        for (const auto& [other, otherCall] : namedCalls()) {
            // CloseProgram is skipped as a bystander because calling it would close the node under
            // the remaining checks.
            if (other != name && other != "CloseProgram") {
                EXPECT_NO_THROW(otherCall(el())) << name << " made " << other << " fail";
            }
        }
        EXPECT_THROW(call(el()), EchoLinkError) << name;
        EXPECT_THROW(call(el()), EchoLinkError) << name;
        EXPECT_NO_THROW(call(el())) << name << " failed past its two calls";
    }
    // Busy's getter and setter share the one name, so the two failures armed for Busy were used up
    // by the getter calls in the loop, leaving the setter free here.
    EXPECT_NO_THROW(el().Busy(true)) << "Busy, read and written, is one operation";
    // With no count the failure lasts until stopFailing: five setter calls all throw and the node
    // stays busy.
    node.failOperation("Busy");
    for (int i = 0; i < 5; ++i) EXPECT_THROW(el().Busy(false), EchoLinkError);
    EXPECT_TRUE(node.busy());
    node.stopFailing("Busy");
    el().Busy(false);
    EXPECT_FALSE(node.busy());

    // An unknown name is refused with false, and stopping one that was never armed also returns
    // false.
    EXPECT_FALSE(node.failOperation("KeyTransmiter", 1)) << "a name the interface does not have";
    EXPECT_FALSE(node.stopFailing("Nothing"));
    // "all" with a count of 3 fails the next three calls of any operation; the fourth succeeds.
    node.failOperation("all", 3);
    EXPECT_THROW(el().KeyTransmitter(true), EchoLinkError);
    EXPECT_THROW(el().SendCWText(0, "K"), EchoLinkError);
    EXPECT_THROW(el().Activity(), EchoLinkError);
    EXPECT_NO_THROW(el().Activity());
    node.failOperation("all");
    node.failOperation("SendDTMF", 1);
    EXPECT_THROW(el().LocalNode(), EchoLinkError);
    // Stopping "all" also clears the open-ended SendDTMF failure armed after it.
    node.stopFailing("all");
    EXPECT_NO_THROW(el().SendDTMF("1")) << "all off ends the named failures too";
    EXPECT_NO_THROW(el().LocalNode());
}

// A failure aimed at one handler leaves every other handler's calls alone and is used up only by
// that handler's calls.
TEST_F(NodeTest, AFailureAimedAtAHandlerFailsOnlyItsCalls) {
    addListeners(1);
    // The failure is tied to the handler named "Form4.Timer2" and counts only calls made while
    // that handler runs.
    ASSERT_TRUE(node.failOperation("Busy", 1, "Form4.Timer2"));
    EXPECT_NO_THROW(el().Busy(true)) << "outside any handler";
    {
        // NamedHandler marks which handler is running for as long as it is in scope; calls under
        // another name are not failed.
        EventLoop::NamedHandler other(loop, "Form4.Timer8");
        EXPECT_NO_THROW(el().Busy());
    }
    {
        EventLoop::NamedHandler aimed(loop, "Form4.Timer2");
        EXPECT_THROW(el().Busy(false), EchoLinkError);
        EXPECT_NO_THROW(el().Busy(false)) << "one call only";
    }
    // The second Busy(false) inside the aimed handler succeeded, so the node ends up not busy.
    EXPECT_FALSE(node.busy());
}

TEST_F(NodeTest, CallsAreCountedByTheHandlerThatMadeThem) {
    // A window named "Form3" records its DTMF handler's calls under "Form3.DTMFString"; the timer
    // records its own under "Timer8".
    auto window = node.newApp("Form3");
    window->DTMFString = [&](const std::string&) {
        // SendCWText always fails here, so the Activity read that follows is never reached.
        window->SendCWText(0, "K");
        window->Activity();
    };
    Timer poll(loop, "Timer8", 100, [&] { step([&] { window->CarrierDetected(); }); });
    node.failOperation("SendCWText");
    node.receiveDtmf("1");
    // In the first 250 ms one SendCWText fails and the timer polls the carrier uncounted; the
    // transcript stays empty because the failed Morse writes nothing.
    run(250);
    EXPECT_TRUE(transcript.lines().empty());
    node.countCalls(true);
    node.receiveDtmf("1");
    // One more failed SendCWText, and exactly one timer tick in these 100 ms gives one counted
    // CarrierDetected.
    run(100);

    std::vector<std::string> counted;
    for (const auto& c : node.callCounts())
        counted.push_back(c.operation + " " + c.handler + " " + std::to_string(c.calls) + " " + std::to_string(c.failed));
    std::sort(counted.begin(), counted.end());
    // SendCWText shows 1 call and 2 failures: its failures count from the start, its calls only
    // after countCalls(true).
    EXPECT_EQ(counted, (std::vector<std::string>{"CarrierDetected Timer8 1 0", "SendCWText Form3.DTMFString 1 2"}))
        << "failed calls are counted always, every call only while counting; Activity is never reached";
}

namespace {

// The Morse's length at 20 words a minute (a dot 60 ms): "PARIS" is 43 units, a word gap 7.
TEST(MorseTiming, TheLengthFollowsTheSignsAndTheGaps) {
    struct Row {
        const char* text;
        int wpm;
        std::int64_t ms;
    };
    // "PARIS PARIS" is 43 + 7 + 43 = 93 units; a speed of 0 gives the same 60 ms dot as 20 wpm,
    // and 10 wpm doubles the dot to 120 ms. Blanks around or between words add no extra gap, and
    // characters without a Morse sign count as nothing.
    const Row rows[] = {
        {"PARIS", 20, 43 * 60},
        {"PARIS PARIS", 20, 93 * 60},
        {"paris   paris", 20, 93 * 60},   // lower case, a run of blanks as one gap
        {"N0CALL", 20, 73 * 60},
        {"N0CALL", 0, 73 * 60},           // no speed given: the default
        {"N0CALL", 10, 73 * 120},
        {"E", 20, 60},
        {"", 20, 0},
        {"   ", 20, 0},
        {"~#\xc3\xa9", 20, 0},            // nothing Morse has a sign for, text beyond ASCII included
        {" E ", 20, 60},
    };
    for (const Row& r : rows) EXPECT_EQ(morse::sendingMs(r.text, r.wpm), r.ms) << r.text << " at " << r.wpm;
}

// EchoLink keys the transmitter while it sends the Morse: the key reads up for the Morse's
// length whatever the station's own key does, a second text follows the first, and the station's
// end lets it go.
TEST_F(NodeTest, TheMorseKeysTheTransmitterForItsLength) {
    // A text sent while the station's key is up keys the transmitter itself and writes "KEY on"
    // before the CW line.
    auto a = node.newApp();
    a->SendCWText(0, "E");   // 60 ms
    EXPECT_TRUE(a->TransmitterKeyed());
    a->KeyTransmitter(false);
    EXPECT_TRUE(a->TransmitterKeyed()) << "a release does not cut the Morse";
    // At 59 ms the 60 ms "E" is still going; after 79 ms it has ended, and only then does "KEY
    // off" appear in the transcript.
    run(59);
    EXPECT_TRUE(node.keyed());
    run(20);
    EXPECT_FALSE(a->TransmitterKeyed());
    EXPECT_EQ(transcript.lines(), (std::vector<std::string>{"KEY on", "CW \"E\"", "KEY off"}));

    a->KeyTransmitter(true);
    a->SendCWText(0, "E");
    a->SendCWText(0, "E");   // follows the first: 120 ms in all
    // Two "E" texts run back to back for 120 ms; releasing the station's key at 100 ms leaves the
    // second still keyed until 140 ms has passed.
    run(100);
    a->KeyTransmitter(false);
    EXPECT_TRUE(node.keyed()) << "the second text still goes";
    run(40);
    EXPECT_FALSE(node.keyed());

    a->SendCWText(0, "PARIS");
    // stationEnded drops the key straight away, mid-Morse, and writes "KEY off".
    node.stationEnded();
    EXPECT_FALSE(node.keyed());
    EXPECT_EQ(transcript.lines().back(), "KEY off");
}

}  // namespace

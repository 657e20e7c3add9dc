#pragma once
// What the station has decided the node should be: the busy listing, listen-only, the link, the
// profile and each station's connection. Every chain, DTMF command and operator action that writes
// one of them is a decision, and the latest one about each value holds. A chain whose write must
// reach the node (a bulletin's end, the daily actions, a timed connection's or a net's end, the
// silence scheduler's link, the scheduled profile) makes it through here: when EchoLink does not
// take it, it is owed and made again on the connect-control window's half-second clock through the
// node's own object, so it outlives the window that owed it; its failure is logged once under the
// chain's name.
//
// An owed write is dropped only by a later decision about the same value, whether that one got
// through or not: another listing of the setting; a connect or disconnect of that same station (a
// connect of one station decides nothing about another). An owed disconnect-all drops the stations
// connected when it was decided: one that a later decision connected again, or that came by itself
// after it, stays. A later decision for what is owed already (the same listing, the same station
// dropped again, everybody dropped again) leaves it owed. What a schedule's start owes is dropped
// too when the sysop switches that schedule off or retimes it; what an end owes is not. Owed writes
// stand apart, so one that fails in any way never holds back another.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class Control;
class EchoLinkApp;

class NodeDecisions {
public:
    enum class Setting { Busy, ListenOnly, Link, Profile };

    // Who owes a write: the name its failure is logged under, and the schedule (with its part)
    // whose switching off drops it; empty when nothing but a later decision drops it.
    struct Chain {
        std::string what;       // "Form4 daily disconnect"
        std::string schedule;   // "daily disconnect"; empty for none
        std::string part;       // which of the schedule's boxes asked for it, empty for the whole
        // The one decision its writes make, where one decision is written more than once (a
        // schedule whose minute matches at several of its seconds): its failure is logged once for
        // it, even where another decision took its place in between. Empty: each write is its own.
        std::string decision = {};
    };

    // The node's own object, through which owed writes are made again, and the error log.
    void attach(std::shared_ptr<EchoLinkApp> node, std::function<void(const std::string&)> log);

    // ---- decisions as they are made through any window's EchoLink object
    void decided(Setting setting, const std::string& value);
    void decidedConnect(const std::string& call);
    void decidedDisconnect(const std::string& call);
    void decidedDisconnectAll();
    // A window's call got through: the node's stations as it left them, and what was owed of the
    // same decision is made.
    void connectMade(const std::string& call);
    void disconnectMade(const std::string& call);
    void disconnectAllMade();

    // ---- a chain's writes that must reach the node: made now, owed when EchoLink does not take
    // them. True when the write got through.
    bool write(const Chain& by, Setting setting, const std::string& value);
    bool connect(const Chain& by, const std::string& call);
    bool disconnect(const Chain& by, const std::string& call);   // only while it is connected
    bool disconnectAll(const Chain& by);

    // Makes each owed write again; what gets through is no longer owed.
    void settle();
    // The sysop switched off or retimed a schedule (or one box of it): what it owes is dropped.
    void dropSchedule(const std::string& schedule, const std::string& part = "");
    // The one way a schedule's boxes are tied to it: the sysop editing the box (a tick, a text)
    // drops what the schedule (or that part of it) owes. The box's own change work, when it has
    // some, runs first. Only schedules whose start owes writes are wired through here.
    void dropWhenEdited(Control& box, const std::string& schedule, const std::string& part = "",
                        std::function<void()> ownWork = {});
    // Whether the schedule still owes anything.
    bool owes(const std::string& schedule) const;
    bool owesAnything() const;

    // The latest decision for a setting ("1" / "0", or the profile's name); none before the first.
    std::optional<std::string> wanted(Setting setting) const;

    // A window's EchoLink object whose writes are decisions recorded here.
    static std::shared_ptr<EchoLinkApp> deciding(std::shared_ptr<EchoLinkApp> inner, NodeDecisions& decisions);

private:
    enum class CallKind { Connect, Disconnect };
    struct Owed {
        Chain by;         // the latest chain that owes it: a failure is logged under its name
        long order = 0;   // when it was owed: they are made again in that order
        // Earlier chains that owed the same and still do: a later chain owing it too takes
        // nothing from them, so the sysop switching off the later one leaves it owed.
        std::vector<Chain> alsoBy = {};
        // Whether the schedule (or that part of it) is among those that owe it.
        bool owedBy(const std::string& schedule, const std::string& part = "") const;
        // The schedule's share dropped; true when nobody owes it any more.
        bool dropShare(const std::string& schedule, const std::string& part);
        // A later chain owes what this one owes already: both owe it.
        Owed after(const Owed& earlier) const;
    };
    struct OwedCall : Owed {
        CallKind kind = CallKind::Connect;
    };
    struct Wanted {
        std::string value;
        std::optional<Owed> owed;
    };

    bool attempt(const Chain& by, const std::function<void()>& work);
    bool firstFailureOf(const Chain& by);
    void forgetSettled();
    bool makeWrite(const Chain& by, Setting setting, const std::string& value);
    // `decidedAt` orders the call among the station's comings: a disconnect spares a station that
    // left and came back after it was decided.
    bool makeCall(const Chain& by, CallKind kind, const std::string& call, long decidedAt);
    bool cameBackSince(const std::string& call, long decidedAt) const;
    bool callOrOwe(const Chain& by, CallKind kind, const std::string& key);
    bool makeDisconnectAll(const Owed& owed);
    bool asked(const std::string& call) const;   // connected, or a connect made and still on its way
    void noteConnected(const std::string& call);
    void noteDisconnected(const std::string& call);

    std::shared_ptr<EchoLinkApp> node_;
    std::function<void(const std::string&)> log_;
    std::map<Setting, Wanted> settings_;
    std::map<std::string, OwedCall> calls_;        // by station
    std::optional<Owed> owedDisconnectAll_;
    std::map<std::string, long> connectedSince_;   // the stations the node has, by when they came
    std::set<std::string> failing_;                // chains whose failure is logged, while they owe
    std::map<std::string, std::string> loggedDecision_;   // by chain: the last decision whose failure was logged
    long moment_ = 0;                              // orders decisions and arrivals
};

#pragma once
// What the station has decided the node should be: the busy listing, listen-only, the link, the
// profile and the stations connected. Every chain, DTMF command and operator action that writes
// one of them is a decision, and the latest one holds. A chain whose write must reach the node (a
// bulletin's end, the daily actions, a timed connection's or a net's end) makes it through here:
// when EchoLink does not take it, it is owed and made again on the connect-control window's
// half-second clock, the failure logged once under the chain's name. An owed write is dropped as
// soon as a later decision takes its place (whether that one got through or not), or when the
// sysop switches off or retimes the schedule that owed it; an owed disconnect is dropped by any
// later connect, an owed connect by any later disconnect of it. A later decision for what is
// owed already (the same listing, everybody dropped again) leaves it owed. Owed writes stand apart, so one
// that EchoLink does not take never holds back another.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class Control;
class EchoLinkApp;
class Form;

class NodeDecisions {
public:
    enum class Setting { Busy, ListenOnly, Link, Profile };

    // Who owes a write: the window whose log line and object it uses, the line's text, and the
    // schedule (with its part) the sysop can switch off.
    struct Chain {
        Form* window = nullptr;
        std::string what;       // "Form4 daily disconnect"
        std::string schedule;   // "daily disconnect"; empty for none
        std::string part;       // which of the schedule's boxes asked for it, empty for the whole
    };

    // ---- decisions as they are made through any window's EchoLink object
    void decided(Setting setting, const std::string& value);
    void decidedConnect(const std::string& call);
    void decidedDisconnect(const std::string& call);
    void decidedDisconnectAll();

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
    // some, runs first. Every window's schedules are wired through here.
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
    enum class CallKind { Connect, Disconnect, DisconnectAll };
    struct OwedCall {
        CallKind kind;
        std::string call;
        Chain by;
        long order = 0;   // when it was owed: they are made again in that order
    };
    struct Wanted {
        std::string value;
        std::optional<Chain> owed;
        long order = 0;
    };
    class Settling;

    bool attempt(const Chain& by, const std::function<void()>& work);
    void forgetSettled();
    bool makeWrite(const Chain& by, Setting setting, const std::string& value);
    bool makeCall(const OwedCall& owed);
    void dropCalls(const std::function<bool(const OwedCall&)>& which);

    std::map<Setting, Wanted> settings_;
    std::vector<OwedCall> calls_;
    std::set<std::string> failing_;   // chains whose failure is logged, while they owe
    long owedSoFar_ = 0;
    bool settling_ = false;   // an owed write being made is no new decision
};

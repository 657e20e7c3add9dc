#include "echolink/node_decisions.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/controls.h"
#include "core/form.h"
#include "core/step.h"
#include "core/text.h"
#include "echolink/echolink_app.h"

namespace {

std::string callKey(const std::string& call) { return ucase(trim(call)); }
std::string flag(bool on) { return on ? "1" : "0"; }

// A window's EchoLink object: every call goes to the node's own object; the writes that set what
// the node is are told to the decisions first, so a later decision always replaces an owed one,
// whether its own write gets through or not.
class DecidingEchoLink final : public EchoLinkApp {
public:
    DecidingEchoLink(std::shared_ptr<EchoLinkApp> inner, NodeDecisions& decisions)
        : inner_(std::move(inner)), decisions_(decisions) {}

    // The node raises its events on its own object; they reach the handlers the window set here.
    static std::shared_ptr<EchoLinkApp> wrap(std::shared_ptr<EchoLinkApp> inner, NodeDecisions& decisions) {
        auto outer = std::make_shared<DecidingEchoLink>(inner, decisions);
        std::weak_ptr<DecidingEchoLink> w = outer;
        inner->Closing = [w] {
            if (auto o = w.lock(); o && o->Closing) o->Closing();
        };
        inner->DTMFString = [w](const std::string& d) {
            if (auto o = w.lock(); o && o->DTMFString) o->DTMFString(d);
        };
        inner->CarrierDetect = [w](bool on) {
            if (auto o = w.lock(); o && o->CarrierDetect) o->CarrierDetect(on);
        };
        inner->RX = [w](bool on) {
            if (auto o = w.lock(); o && o->RX) o->RX(on);
        };
        inner->connected = [w](const std::string& c, const std::string& n, const std::string& a) {
            if (auto o = w.lock(); o && o->connected) o->connected(c, n, a);
        };
        inner->Disconnected = [w](const std::string& c) {
            if (auto o = w.lock(); o && o->Disconnected) o->Disconnected(c);
        };
        inner->ChatTextReceived = [w](const std::string& t) {
            if (auto o = w.lock(); o && o->ChatTextReceived) o->ChatTextReceived(t);
        };
        return outer;
    }

    void CloseProgram() override { inner_->CloseProgram(); }
    void Connect(const std::string& call, bool permanent) override {
        decisions_.decidedConnect(call);
        inner_->Connect(call, permanent);
        decisions_.connectMade(call);
    }
    void Disconnect(const std::string& call) override {
        decisions_.decidedDisconnect(call);
        inner_->Disconnect(call);
        decisions_.disconnectMade(call);
    }
    void DisconnectAllStations() override {
        decisions_.decidedDisconnectAll();
        inner_->DisconnectAllStations();
        decisions_.disconnectAllMade();
    }
    bool IsConnected(const std::string& call) override { return inner_->IsConnected(call); }
    long ConnectedCount() override { return inner_->ConnectedCount(); }
    void KeyTransmitter(bool key) override { inner_->KeyTransmitter(key); }
    bool TransmitterKeyed() override { return inner_->TransmitterKeyed(); }
    bool Activity() override { return inner_->Activity(); }
    bool ReceivingSignal() override { return inner_->ReceivingSignal(); }
    bool CarrierDetected() override { return inner_->CarrierDetected(); }
    void SendCWText(int speed, const std::string& text) override { inner_->SendCWText(speed, text); }
    void SendDTMF(const std::string& digits) override { inner_->SendDTMF(digits); }
    void SendChatText(const std::string& line) override { inner_->SendChatText(line); }
    void Profile(const std::string& name) override {
        decisions_.decided(NodeDecisions::Setting::Profile, name);
        inner_->Profile(name);
    }
    void LinkEnabled(bool enabled) override {
        decisions_.decided(NodeDecisions::Setting::Link, flag(enabled));
        inner_->LinkEnabled(enabled);
    }
    bool Busy() override { return inner_->Busy(); }
    void Busy(bool busy) override {
        decisions_.decided(NodeDecisions::Setting::Busy, flag(busy));
        inner_->Busy(busy);
    }
    void ListenOnly(bool on) override {
        decisions_.decided(NodeDecisions::Setting::ListenOnly, flag(on));
        inner_->ListenOnly(on);
    }
    void RTSLine(bool on) override { inner_->RTSLine(on); }
    void DTRLine(bool on) override { inner_->DTRLine(on); }
    EchoLinkNode LocalNode() override { return inner_->LocalNode(); }

private:
    std::shared_ptr<EchoLinkApp> inner_;
    NodeDecisions& decisions_;
};

void writeSetting(EchoLinkApp& link, NodeDecisions::Setting setting, const std::string& value) {
    switch (setting) {
        case NodeDecisions::Setting::Busy: link.Busy(value == "1"); break;
        case NodeDecisions::Setting::ListenOnly: link.ListenOnly(value == "1"); break;
        case NodeDecisions::Setting::Link: link.LinkEnabled(value == "1"); break;
        case NodeDecisions::Setting::Profile: link.Profile(value); break;
    }
}

}  // namespace


std::shared_ptr<EchoLinkApp> NodeDecisions::deciding(std::shared_ptr<EchoLinkApp> inner, NodeDecisions& decisions) {
    return DecidingEchoLink::wrap(std::move(inner), decisions);
}

// The node's own object sees every station come and go; one already known keeps its moment, so a
// station whose connect was made before a disconnect-all is not taken for one that came after it
// when its event is handled later.
void NodeDecisions::attach(std::shared_ptr<EchoLinkApp> node, std::function<void(const std::string&)> log) {
    node_ = std::move(node);
    log_ = std::move(log);
    node_->connected = [this](const std::string& call, const std::string&, const std::string&) {
        connectedSince_.emplace(callKey(call), ++moment_);
    };
    node_->Disconnected = [this](const std::string& call) { connectedSince_.erase(callKey(call)); };
}

void NodeDecisions::decided(Setting setting, const std::string& value) {
    ++moment_;
    Wanted& w = settings_[setting];
    // A decision for the value already owed (a timer that writes it on every tick) leaves the
    // owed write in place: the node still has to be given that value.
    if (w.owed && w.value == value) return;
    w.value = value;
    w.owed.reset();
    forgetSettled();
}

// A connect decides about its own station only: it takes the place of that station's owed
// disconnect, and keeps the station out of an owed disconnect-all decided before it.
void NodeDecisions::decidedConnect(const std::string& call) {
    const std::string c = callKey(call);
    const long now = ++moment_;
    if (auto it = connectedSince_.find(c); it != connectedSince_.end()) it->second = now;
    if (auto it = calls_.find(c); it != calls_.end() && it->second.kind != CallKind::Connect) calls_.erase(it);
    forgetSettled();
}

void NodeDecisions::decidedDisconnect(const std::string& call) {
    ++moment_;
    if (auto it = calls_.find(callKey(call)); it != calls_.end() && it->second.kind != CallKind::Disconnect)
        calls_.erase(it);
    forgetSettled();
}

// Everybody dropped: no owed connect is made after it. An owed disconnect (of one station or of
// all) asks the same and stays; an owed disconnect-all now drops everybody connected until now.
void NodeDecisions::decidedDisconnectAll() {
    const long now = ++moment_;
    for (auto it = calls_.begin(); it != calls_.end();)
        it = it->second.kind == CallKind::Connect ? calls_.erase(it) : std::next(it);
    if (owedDisconnectAll_) owedDisconnectAll_->order = now;
    forgetSettled();
}

// A window's call that got through makes what was owed of the same decision.
void NodeDecisions::connectMade(const std::string& call) {
    noteConnected(call);
    if (auto it = calls_.find(callKey(call)); it != calls_.end() && it->second.kind == CallKind::Connect) calls_.erase(it);
    forgetSettled();
}
void NodeDecisions::disconnectMade(const std::string& call) {
    noteDisconnected(call);
    if (auto it = calls_.find(callKey(call)); it != calls_.end() && it->second.kind == CallKind::Disconnect)
        calls_.erase(it);
    forgetSettled();
}
void NodeDecisions::disconnectAllMade() {
    connectedSince_.clear();
    calls_.clear();   // no owed connect is left after the decision; every owed disconnect is made
    owedDisconnectAll_.reset();
    forgetSettled();
}

void NodeDecisions::noteConnected(const std::string& call) { connectedSince_.emplace(callKey(call), ++moment_); }
void NodeDecisions::noteDisconnected(const std::string& call) { connectedSince_.erase(callKey(call)); }

// A chain's failure is logged once, while anything of it is owed: its other writes, made again
// each half second, do not log it again. Any failure counts: none may stop the others.
bool NodeDecisions::attempt(const Chain& by, const std::function<void()>& work) {
    std::string why;
    try {
        if (!node_) throw std::runtime_error("the node is not attached");
        work();
        return true;
    } catch (const ProgramEnded&) {
        throw;
    } catch (const std::exception& e) {
        why = e.what();
    } catch (...) {
        why = "an unknown failure";
    }
    if (failing_.insert(by.what).second && firstFailureOf(by) && log_) log_(by.what + " <-- " + why + " ");
    return false;
}

// Whether this failure is the first of its decision: a schedule that writes one decision at each
// of its seconds, with another schedule's decision taking its place in between, is still logged
// once for it.
bool NodeDecisions::firstFailureOf(const Chain& by) {
    if (by.decision.empty()) return true;
    std::string& logged = loggedDecision_[by.what];
    if (logged == by.decision) return false;
    logged = by.decision;
    return true;
}

// A chain that owes nothing any more logs its next failure afresh.
void NodeDecisions::forgetSettled() {
    std::set<std::string> owing;
    auto owers = [&](const Owed& o) {
        owing.insert(o.by.what);
        for (const Chain& c : o.alsoBy) owing.insert(c.what);
    };
    for (const auto& [setting, w] : settings_)
        if (w.owed) owers(*w.owed);
    for (const auto& [call, o] : calls_) owers(o);
    if (owedDisconnectAll_) owers(*owedDisconnectAll_);
    for (auto it = failing_.begin(); it != failing_.end();) it = owing.count(*it) ? std::next(it) : failing_.erase(it);
}

bool NodeDecisions::makeWrite(const Chain& by, Setting setting, const std::string& value) {
    return attempt(by, [&] { writeSetting(*node_, setting, value); });
}

// A drop is decided about the station connected when it was decided, as the drop of everybody:
// one that left and connected again after it (by itself) is another connection, and stays.
bool NodeDecisions::makeCall(const Chain& by, CallKind kind, const std::string& call, long decidedAt) {
    return attempt(by, [&] {
        if (kind == CallKind::Connect) {
            node_->Connect(call, true);
            noteConnected(call);
        } else if (!cameBackSince(call, decidedAt) && (node_->IsConnected(call) || asked(call))) {
            // EchoLink reports a station connected only once it has answered: one the node was
            // asked for and still on its way is dropped too, which calls its connect off.
            node_->Disconnect(call);
            noteDisconnected(call);
        }
    });
}

bool NodeDecisions::asked(const std::string& call) const { return connectedSince_.count(callKey(call)) > 0; }

bool NodeDecisions::cameBackSince(const std::string& call, long decidedAt) const {
    const auto it = connectedSince_.find(callKey(call));
    return it != connectedSince_.end() && it->second > decidedAt;
}

// The stations connected when it was decided are dropped. When nobody came after it, that is
// everybody; otherwise each of them is dropped on its own and the later ones stay.
bool NodeDecisions::makeDisconnectAll(const Owed& owed) {
    return attempt(owed.by, [&] {
        const bool anyLater = std::any_of(connectedSince_.begin(), connectedSince_.end(),
                                          [&](const auto& s) { return s.second > owed.order; });
        if (!anyLater) {
            node_->DisconnectAllStations();
            connectedSince_.clear();
            return;
        }
        std::vector<std::string> earlier;
        for (const auto& [call, since] : connectedSince_)
            if (!cameBackSince(call, owed.order)) earlier.push_back(call);
        for (const std::string& call : earlier) {
            if (node_->IsConnected(call)) node_->Disconnect(call);
            noteDisconnected(call);
        }
    });
}

bool NodeDecisions::write(const Chain& by, Setting setting, const std::string& value) {
    // The write is itself the latest decision; owed only if it fails.
    decided(setting, value);
    const bool through = makeWrite(by, setting, value);
    if (!through) {
        // An earlier chain that owes the same value still owes it.
        Wanted& w = settings_[setting];
        const Owed owed{by, moment_};
        w.owed = w.owed ? owed.after(*w.owed) : owed;
        w.value = value;
    }
    return through;
}

bool NodeDecisions::connect(const Chain& by, const std::string& call) {
    decidedConnect(call);
    return callOrOwe(by, CallKind::Connect, callKey(call));
}

bool NodeDecisions::disconnect(const Chain& by, const std::string& call) {
    decidedDisconnect(call);
    return callOrOwe(by, CallKind::Disconnect, callKey(call));
}

// A call EchoLink did not take stays owed for its station until a later decision about it.
bool NodeDecisions::callOrOwe(const Chain& by, CallKind kind, const std::string& key) {
    if (makeCall(by, kind, key, moment_)) return true;
    OwedCall owed;
    owed.by = by;
    owed.order = moment_;
    owed.kind = kind;
    // A decision of the other kind took an earlier one's place already; one of the same kind
    // still owes it.
    if (auto it = calls_.find(key); it != calls_.end()) {
        static_cast<Owed&>(owed) = owed.after(it->second);
        it->second = owed;
    } else {
        calls_[key] = owed;
    }
    return false;
}

bool NodeDecisions::disconnectAll(const Chain& by) {
    decidedDisconnectAll();
    const Owed owed{by, moment_};
    if (makeDisconnectAll(owed)) {
        owedDisconnectAll_.reset();
        forgetSettled();
        return true;
    }
    owedDisconnectAll_ = owedDisconnectAll_ ? owed.after(*owedDisconnectAll_) : owed;
    return false;
}

void NodeDecisions::settle() {
    // Each owed write on its own, in the order they were owed: one that fails does not hold back
    // the others.
    struct Due {
        long order;
        int kind;   // 0 a setting, 1 a station, 2 everybody
        Setting setting;
        std::string call;
    };
    std::vector<Due> due;
    for (const auto& [setting, w] : settings_)
        if (w.owed) due.push_back({w.owed->order, 0, setting, ""});
    for (const auto& [call, o] : calls_) due.push_back({o.order, 1, Setting::Busy, call});
    if (owedDisconnectAll_) due.push_back({owedDisconnectAll_->order, 2, Setting::Busy, ""});
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.order < b.order; });
    for (const Due& d : due) {
        if (d.kind == 0) {
            Wanted& w = settings_[d.setting];
            if (w.owed && makeWrite(w.owed->by, d.setting, w.value)) w.owed.reset();
        } else if (d.kind == 1) {
            auto it = calls_.find(d.call);
            if (it != calls_.end() && makeCall(it->second.by, it->second.kind, d.call, it->second.order)) calls_.erase(it);
        } else if (owedDisconnectAll_ && makeDisconnectAll(*owedDisconnectAll_)) {
            owedDisconnectAll_.reset();
        }
    }
    forgetSettled();
}

namespace {
bool mine(const NodeDecisions::Chain& by, const std::string& schedule, const std::string& part) {
    return !by.schedule.empty() && by.schedule == schedule && (part.empty() || by.part == part);
}
}  // namespace

bool NodeDecisions::Owed::owedBy(const std::string& schedule, const std::string& part) const {
    return mine(by, schedule, part) ||
           std::any_of(alsoBy.begin(), alsoBy.end(), [&](const Chain& c) { return mine(c, schedule, part); });
}

bool NodeDecisions::Owed::dropShare(const std::string& schedule, const std::string& part) {
    alsoBy.erase(std::remove_if(alsoBy.begin(), alsoBy.end(), [&](const Chain& c) { return mine(c, schedule, part); }),
                 alsoBy.end());
    if (!mine(by, schedule, part)) return false;
    if (alsoBy.empty()) return true;
    // The latest of those left owes it now, and its name is the one a failure is logged under.
    by = alsoBy.back();
    alsoBy.pop_back();
    return false;
}

NodeDecisions::Owed NodeDecisions::Owed::after(const Owed& earlier) const {
    Owed both = *this;
    both.alsoBy = earlier.alsoBy;
    both.alsoBy.push_back(earlier.by);
    return both;
}

void NodeDecisions::dropSchedule(const std::string& schedule, const std::string& part) {
    for (auto& [setting, w] : settings_)
        if (w.owed && w.owed->dropShare(schedule, part)) w.owed.reset();
    for (auto it = calls_.begin(); it != calls_.end();)
        it = it->second.dropShare(schedule, part) ? calls_.erase(it) : std::next(it);
    if (owedDisconnectAll_ && owedDisconnectAll_->dropShare(schedule, part)) owedDisconnectAll_.reset();
    forgetSettled();
}

void NodeDecisions::dropWhenEdited(Control& box, const std::string& schedule, const std::string& part,
                                   std::function<void()> ownWork) {
    auto handler = [this, schedule, part, ownWork = std::move(ownWork)] {
        if (ownWork) ownWork();
        dropSchedule(schedule, part);
    };
    if (auto* check = dynamic_cast<CheckBox*>(&box)) check->onClick(handler);
    if (auto* text = dynamic_cast<TextBox*>(&box)) text->onChange(handler);
}

bool NodeDecisions::owes(const std::string& schedule) const {
    for (const auto& [setting, w] : settings_)
        if (w.owed && w.owed->owedBy(schedule)) return true;
    if (owedDisconnectAll_ && owedDisconnectAll_->owedBy(schedule)) return true;
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& o) { return o.second.owedBy(schedule); });
}

bool NodeDecisions::owesAnything() const {
    for (const auto& [setting, w] : settings_)
        if (w.owed) return true;
    return !calls_.empty() || owedDisconnectAll_.has_value();
}

std::optional<std::string> NodeDecisions::wanted(Setting setting) const {
    const auto it = settings_.find(setting);
    if (it == settings_.end()) return std::nullopt;
    return it->second.value;
}

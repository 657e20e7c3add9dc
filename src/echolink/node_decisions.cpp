#include "echolink/node_decisions.h"

#include <algorithm>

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
    }
    void Disconnect(const std::string& call) override {
        decisions_.decidedDisconnect(call);
        inner_->Disconnect(call);
    }
    void DisconnectAllStations() override {
        decisions_.decidedDisconnectAll();
        inner_->DisconnectAllStations();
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

// While an owed write is made again it is the same decision, not a new one.
class NodeDecisions::Settling {
public:
    explicit Settling(NodeDecisions& d) : d_(d), was_(d.settling_) { d_.settling_ = true; }
    ~Settling() { d_.settling_ = was_; }

private:
    NodeDecisions& d_;
    bool was_;
};

std::shared_ptr<EchoLinkApp> NodeDecisions::deciding(std::shared_ptr<EchoLinkApp> inner, NodeDecisions& decisions) {
    return DecidingEchoLink::wrap(std::move(inner), decisions);
}

void NodeDecisions::decided(Setting setting, const std::string& value) {
    if (settling_) return;
    Wanted& w = settings_[setting];
    // A decision for the value already owed (a timer that writes it on every tick) leaves the
    // owed write in place: the node still has to be given that value.
    if (w.owed && w.value == value) return;
    w.value = value;
    w.owed.reset();
    forgetSettled();
}

void NodeDecisions::decidedConnect(const std::string& call) {
    if (settling_) return;
    const std::string c = callKey(call);
    // No disconnect a chain owes is made after a later connect. (A connect of a station owed
    // already is the same decision: that one stays owed, as a listing of an owed value does.)
    dropCalls([&](const OwedCall& o) { return o.kind != CallKind::Connect; });
}

void NodeDecisions::decidedDisconnect(const std::string& call) {
    if (settling_) return;
    const std::string c = callKey(call);
    dropCalls([&](const OwedCall& o) { return o.kind == CallKind::Connect && o.call == c; });
}

// Everybody dropped: no owed connect is made after it; an owed disconnect-all still is.
void NodeDecisions::decidedDisconnectAll() {
    if (settling_) return;
    dropCalls([](const OwedCall& o) { return o.kind != CallKind::DisconnectAll; });
}

void NodeDecisions::dropCalls(const std::function<bool(const OwedCall&)>& which) {
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), which), calls_.end());
    forgetSettled();
}

// A chain's failure is logged once, while anything of it is owed: its other writes, made again
// each half second, do not log it again.
bool NodeDecisions::attempt(const Chain& by, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const ProgramEnded&) {
        throw;
    } catch (const std::exception& e) {
        if (failing_.insert(by.what).second) by.window->LogError(by.what + " <-- " + e.what() + " ");
        return false;
    }
}

// A chain that owes nothing any more logs its next failure afresh.
void NodeDecisions::forgetSettled() {
    std::set<std::string> owing;
    for (const auto& [setting, w] : settings_)
        if (w.owed) owing.insert(w.owed->what);
    for (const OwedCall& o : calls_) owing.insert(o.by.what);
    for (auto it = failing_.begin(); it != failing_.end();) it = owing.count(*it) ? std::next(it) : failing_.erase(it);
}

bool NodeDecisions::write(const Chain& by, Setting setting, const std::string& value) {
    // The write is itself the latest decision; owed only if it fails.
    decided(setting, value);
    const bool through = attempt(by, [&] { writeSetting(by.window->EchoLink(), setting, value); });
    if (!through) settings_[setting] = {value, by, ++owedSoFar_};
    return through;
}

bool NodeDecisions::makeWrite(const Chain& by, Setting setting, const std::string& value) {
    Settling settling(*this);
    return attempt(by, [&] { writeSetting(by.window->EchoLink(), setting, value); });
}

bool NodeDecisions::makeCall(const OwedCall& owed) {
    EchoLinkApp& link = owed.by.window->EchoLink();
    return attempt(owed.by, [&] {
        switch (owed.kind) {
            case CallKind::Connect: link.Connect(owed.call, true); break;
            case CallKind::Disconnect:
                if (link.IsConnected(owed.call)) link.Disconnect(owed.call);
                break;
            case CallKind::DisconnectAll: link.DisconnectAllStations(); break;
        }
    });
}

bool NodeDecisions::connect(const Chain& by, const std::string& call) {
    const OwedCall owed{CallKind::Connect, callKey(call), by, ++owedSoFar_};
    decidedConnect(call);
    if (makeCall(owed)) return true;
    calls_.push_back(owed);
    return false;
}

bool NodeDecisions::disconnect(const Chain& by, const std::string& call) {
    const OwedCall owed{CallKind::Disconnect, callKey(call), by, ++owedSoFar_};
    decidedDisconnect(call);
    if (makeCall(owed)) return true;
    calls_.push_back(owed);
    return false;
}

bool NodeDecisions::disconnectAll(const Chain& by) {
    const OwedCall owed{CallKind::DisconnectAll, "", by, ++owedSoFar_};
    decidedDisconnectAll();
    if (makeCall(owed)) return true;
    calls_.push_back(owed);
    return false;
}

void NodeDecisions::settle() {
    // Each owed write on its own, in the order they were owed: one that fails does not hold back
    // the others. A write made again is no new decision, so it drops nothing owed beside it.
    struct Due {
        long order;
        std::optional<Setting> setting;
        OwedCall call;
    };
    std::vector<Due> due;
    for (const auto& [setting, w] : settings_)
        if (w.owed) due.push_back({w.order, setting, {}});
    for (const OwedCall& o : calls_) due.push_back({o.order, std::nullopt, o});
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.order < b.order; });
    std::vector<OwedCall> still;
    for (const Due& d : due) {
        if (d.setting) {
            Wanted& w = settings_[*d.setting];
            if (w.owed && makeWrite(*w.owed, *d.setting, w.value)) w.owed.reset();
            continue;
        }
        Settling settling(*this);
        if (!makeCall(d.call)) still.push_back(d.call);
    }
    calls_ = std::move(still);
    forgetSettled();
}

void NodeDecisions::dropSchedule(const std::string& schedule, const std::string& part) {
    auto mine = [&](const Chain& by) { return by.schedule == schedule && (part.empty() || by.part == part); };
    for (auto& [setting, w] : settings_)
        if (w.owed && mine(*w.owed)) w.owed.reset();
    dropCalls([&](const OwedCall& o) { return mine(o.by); });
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
        if (w.owed && w.owed->schedule == schedule) return true;
    return std::any_of(calls_.begin(), calls_.end(), [&](const OwedCall& o) { return o.by.schedule == schedule; });
}

bool NodeDecisions::owesAnything() const {
    for (const auto& [setting, w] : settings_)
        if (w.owed) return true;
    return !calls_.empty();
}

std::optional<std::string> NodeDecisions::wanted(Setting setting) const {
    const auto it = settings_.find(setting);
    if (it == settings_.end()) return std::nullopt;
    return it->second.value;
}

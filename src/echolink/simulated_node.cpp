/*
 * Stands in for EchoLink: each window's NodeObject forwards its automation calls to one shared
 * SimulatedNode. The node keeps the stations, flags, key and Morse state, records the station's
 * changes to the transcript and tells the incoming listeners what the outside world does. Every
 * operation first passes `check`, which may count it and throw EchoLinkError. Events are never
 * delivered inline: `raise` posts one delivery per live object to the event loop. Connects and
 * Morse ends are posted with delays, and the shared `alive_` flag, `connecting_` and `morseRun_`
 * let a stale post do nothing.
 */
#include "echolink/simulated_node.h"

#include <algorithm>

#include "core/event_loop.h"
#include "core/text.h"
#include "core/transcript.h"
#include "echolink/forced_release.h"
#include "echolink/morse_timing.h"

namespace {
// Calls are compared trimmed and upper-cased, so " w1abc " and "W1ABC" are one station.
std::string callKey(const std::string& call) { return ucase(trim(call)); }
const char* onOff(bool b) { return b ? "on" : "off"; }
}  // namespace

// One window's automation object: every call goes to the shared node.
class SimulatedNode::NodeObject final : public EchoLinkApp {
public:
    // Registers itself by id so `raise` reaches it, and keeps a weak reference to the node's alive
    // flag.
    NodeObject(SimulatedNode& node, std::uint64_t id, std::string window)
        : node_(node), id_(id), window_(std::move(window)), alive_(node.alive_) {
        node_.apps_[id_] = this;
    }
    const std::string& window() const { return window_; }
    ~NodeObject() override {
        // Once the node is destroyed its alive flag has expired, and the object leaves the node's
        // map alone.
        if (!alive_.expired()) node_.apps_.erase(id_);
    }

    void CloseProgram() override {
        node_.check("CloseProgram");
        node_.close();
    }
    void Connect(const std::string& call, bool) override {
        node_.check("Connect");
        const std::string c = callKey(call);
        // A station already there or still on its way is connected once.
        if (c.empty() || node_.isConnected(c) || node_.connecting_.count(c)) return;
        // The key stays here until the posted delivery runs. A Disconnect or DisconnectAllStations
        // that erases it first turns that delivery into nothing.
        node_.connecting_.insert(c);
        node_.record("CONNECT " + c);
        std::weak_ptr<bool> alive = node_.alive_;
        SimulatedNode* node = &node_;
        node_.loop_.post(
            [alive, node, c] {
                // Erase returns 0 when the connect was called off. Example: Connect W1ABC, then
                // Disconnect within `connectDelayMs`: the entry is gone and the station never
                // comes. A closed node takes no one either.
                if (alive.expired() || !node->connecting_.erase(c) || node->closed_) return;
                node->stationConnects(c);
            },
            node_.connectDelayMs);
    }
    void Disconnect(const std::string& call) override {
        node_.check("Disconnect");
        // Only trimmed here: `isConnected` and `stationDisconnects` make their own key, and the
        // record line upper-cases it.
        const std::string c = trim(call);
        // Called off before it was made: the station never comes, and the node's record shows the drop.
        if (node_.connecting_.erase(callKey(c))) {
            node_.record("DISCONNECT " + callKey(c));
            return;
        }
        if (!node_.isConnected(c)) return;
        node_.record("DISCONNECT " + ucase(c));
        node_.stationDisconnects(c);
    }
    void DisconnectAllStations() override {
        node_.check("DisconnectAllStations");
        node_.record("DISCONNECT-ALL");
        // Pending connects are dropped without a record line each, so their posted deliveries do
        // nothing.
        node_.connecting_.clear();
        // A copy, since `stationDisconnects` erases from `stations_` while this loop runs.
        const auto stations = node_.stations_;
        for (const auto& s : stations) node_.stationDisconnects(s.call);
    }
    bool IsConnected(const std::string& call) override {
        node_.check("IsConnected");
        return node_.isConnected(call);
    }
    long ConnectedCount() override {
        node_.check("ConnectedCount");
        return static_cast<long>(node_.stations_.size());
    }
    void KeyTransmitter(bool key) override {
        // Listeners hear the request before `check`, so a request that then throws is still heard.
        for (const auto& listener : node_.keyRequests_) listener(key);
        node_.check("KeyTransmitter");
        node_.keyByStation(key);
    }
    bool TransmitterKeyed() override {
        node_.check("TransmitterKeyed");
        return node_.keyed_;
    }
    bool Activity() override {
        node_.check("Activity");
        return node_.activity_;
    }
    bool ReceivingSignal() override {
        node_.check("ReceivingSignal");
        return node_.receivingSignal_;
    }
    bool CarrierDetected() override {
        node_.check("CarrierDetected");
        return node_.carrier_;
    }
    void SendCWText(int speed, const std::string& text) override {
        node_.check("SendCWText");
        node_.sendMorse(speed, text);
    }
    void SendDTMF(const std::string& digits) override {
        node_.check("SendDTMF");
        node_.dtmf_.add(digits);
        node_.record("DTMF-OUT " + quoted(digits));
    }
    void SendChatText(const std::string& line) override {
        node_.check("SendChatText");
        node_.chat_.add(line);
        node_.record("CHAT " + quoted(line));
    }
    void Profile(const std::string& name) override {
        node_.check("Profile");
        // Setting the profile already in force records nothing.
        if (name == node_.profile_) return;
        node_.profile_ = name;
        node_.record("PROFILE " + quoted(name));
    }
    void LinkEnabled(bool enabled) override {
        node_.check("LinkEnabled");
        node_.setFlag(node_.linkEnabled_, enabled, "LINK");
    }
    bool Busy() override {
        node_.check("Busy");
        return node_.busy_;
    }
    void Busy(bool busy) override {
        node_.check("Busy");
        node_.setFlag(node_.busy_, busy, "BUSY");
    }
    void ListenOnly(bool on) override {
        node_.check("ListenOnly");
        node_.setFlag(node_.listenOnly_, on, "LISTEN-ONLY");
    }
    void RTSLine(bool on) override {
        node_.check("RTSLine");
        node_.setFlag(node_.rts_, on, "RTS");
    }
    void DTRLine(bool on) override {
        node_.check("DTRLine");
        node_.setFlag(node_.dtr_, on, "DTR");
    }
    EchoLinkNode LocalNode() override {
        node_.check("LocalNode");
        return {node_.callsign_};
    }

private:
    SimulatedNode& node_;
    std::uint64_t id_;
    std::string window_;
    std::weak_ptr<bool> alive_;
};

SimulatedNode::SimulatedNode(EventLoop& loop, Transcript& transcript, std::string callsign)
    : loop_(loop), transcript_(transcript), callsign_(std::move(callsign)) {}

// Sets the flag false and releases the shared pointer, so every weak reference in objects and
// posted work expires.
SimulatedNode::~SimulatedNode() { *alive_ = false; alive_.reset(); }

std::shared_ptr<EchoLinkApp> SimulatedNode::newApp(const std::string& window) {
    // Ids start at 1 and are never reused, so a late delivery cannot reach a newer object under an
    // old id.
    return std::make_shared<NodeObject>(*this, ++nextId_, window);
}

const std::vector<std::string>& SimulatedNode::eventNames() {
    static const std::vector<std::string> names = {"DTMFString", "connected",     "Disconnected", "ChatTextReceived",
                                                   "RX",         "CarrierDetect", "Closing"};
    return names;
}

const std::vector<std::string>& SimulatedNode::operationNames() {
    static const std::vector<std::string> names = {
        "CloseProgram",  "Connect",         "Disconnect",      "DisconnectAllStations", "IsConnected",
        "ConnectedCount", "KeyTransmitter", "TransmitterKeyed", "Activity",             "ReceivingSignal",
        "CarrierDetected", "SendCWText",    "SendDTMF",        "SendChatText",          "Profile",
        "LinkEnabled",   "Busy",            "ListenOnly",      "RTSLine",               "DTRLine",
        "LocalNode"};
    return names;
}

bool SimulatedNode::failOperation(const std::string& operation, int calls, const std::string& handler) {
    const auto& names = operationNames();
    // A name the interface does not have is rejected before any state changes.
    if (operation != "all" && std::find(names.begin(), names.end(), operation) == names.end()) return false;
    // A count of 0 or less becomes -1: fail until `stopFailing`.
    failing_[operation] = calls > 0 ? calls : -1;
    failingHandler_[operation] = handler;
    return true;
}

bool SimulatedNode::stopFailing(const std::string& operation) {
    if (operation == "all") {
        failing_.clear();
        return true;
    }
    const auto& names = operationNames();
    if (std::find(names.begin(), names.end(), operation) == names.end()) return false;
    failing_.erase(operation);
    return true;
}

// Uses up one of the calls a failure made to order has left.
bool SimulatedNode::failsNow(const std::string& operation) {
    // The operation's own entry is tried before "all", and only the first that applies is used up.
    // Example: "Busy" set to 2 calls: the first call leaves 1, the second reaches 0 and erases it,
    // and the third goes through.
    for (const std::string& key : {operation, std::string("all")}) {
        const auto it = failing_.find(key);
        if (it == failing_.end()) continue;
        // An entry tied to another handler is passed over without being used up.
        if (const std::string& only = failingHandler_[key]; !only.empty() && only != loop_.currentHandler()) continue;
        // -1 never counts down.
        if (it->second > 0 && --it->second == 0) failing_.erase(it);
        return true;
    }
    return false;
}

void SimulatedNode::checkWatched(const char* operation) {
    // While unreachable every call fails, and failures made to order are not used up.
    const bool fails = unreachable_ || (!failing_.empty() && failsNow(operation));
    if (countCalls_ || fails) {
        const std::string handler = loop_.currentHandler();
        CallCount& c = counts_[{operation, handler}];
        // The first call under a key fills in its names; a call made outside any handler is listed
        // as "outside".
        if (c.operation.empty()) c = {operation, handler.empty() ? "outside" : handler};
        if (countCalls_) ++c.calls;
        if (fails) ++c.failed;
    }
    // Thrown only after counting, so a failed call always shows in the counts.
    if (fails) throw EchoLinkError("EchoLink is not answering");
}

std::vector<SimulatedNode::CallCount> SimulatedNode::callCounts() const {
    std::vector<CallCount> out;
    for (const auto& [key, c] : counts_) out.push_back(c);
    return out;
}

void SimulatedNode::record(const std::string& line) { transcript_.record(line); }

void SimulatedNode::heard(const std::string& line) {
    for (auto& listener : incoming_) listener(line);
}

void SimulatedNode::setFlag(bool& flag, bool value, const char* name) {
    if (flag == value) return;
    flag = value;
    record(std::string(name) + " " + onOff(value));
    // Each flag change reports which of the key, RTS and DTR hold the air now, with the clock's
    // time.
    publishHeldOnAir((keyed_ ? held_on_air::Key : 0u) | (rts_ ? held_on_air::Rts : 0u) | (dtr_ ? held_on_air::Dtr : 0u),
                     loop_.clock().now());
}

// A release the station asks for while the Morse goes leaves the key to the Morse: EchoLink keys
// the transmitter for its Morse whatever the station's own key does.
void SimulatedNode::keyByStation(bool key) {
    stationKey_ = key;
    // Example: the station releases while Morse goes: the key stays down, and the Morse's end
    // later drops it to the station's own key.
    setFlag(keyed_, stationKey_ || morseOn_, "KEY");
}

void SimulatedNode::stationEnded() {
    if (!morseOn_) return;
    // Bumps the run, so the Morse end already posted does nothing.
    endMorse();
    setFlag(keyed_, stationKey_, "KEY");
}

void SimulatedNode::sendMorse(int speed, const std::string& text) {
    cw_.add(text);
    const std::int64_t length = morse::sendingMs(text, speed);
    if (length > 0) {
        // A text sent while another goes follows it: EchoLink sends one Morse text after another.
        const std::int64_t now = loop_.clock().tickCount();
        // A text sent while Morse is going starts where it ends; otherwise from now. Example:
        // Morse ends at 5000, now is 4000, 1200 ms of text: ends at 6200.
        morseEndsAt_ = (morseOn_ ? std::max(now, morseEndsAt_) : now) + length;
        morseOn_ = true;
        setFlag(keyed_, true, "KEY");
        // Stamps this send: a later send or `endMorse` bumps the counter, so only the latest
        // posted end releases the key.
        const std::uint64_t run = ++morseRun_;
        std::weak_ptr<bool> alive = alive_;
        loop_.post(
            [this, alive, run] {
                if (alive.expired() || run != morseRun_) return;
                endMorse();
                setFlag(keyed_, stationKey_, "KEY");
            },
            morseEndsAt_ - now);
    }
    // Recorded even when the text has no sending length, but then nothing is keyed.
    record("CW " + quoted(text));
}

void SimulatedNode::endMorse() {
    morseOn_ = false;
    ++morseRun_;
}

void SimulatedNode::shuffleEvents(std::uint32_t seed) {
    shuffle_ = true;
    rng_.seed(seed);
}

template <class Fire>
void SimulatedNode::raise(const char* event, Fire fire) {
    std::vector<std::uint64_t> ids;
    ids.reserve(apps_.size());
    // Ids are taken when the event is raised: an object made later gets no delivery of it, and one
    // destroyed before delivery is skipped.
    for (const auto& [id, app] : apps_) ids.push_back(id);
    if (shuffle_) std::shuffle(ids.begin(), ids.end(), rng_);
    std::weak_ptr<bool> alive = alive_;
    for (std::uint64_t id : ids) {
        loop_.post([this, alive, id, event, fire] {
            if (alive.expired()) return;
            auto it = apps_.find(id);
            if (it == apps_.end()) return;
            const std::string& window = it->second->window();
            // The delivery runs under the window's name (or "EchoLink" when unnamed) and the
            // event's, which is what call counts and handler-bound failures read.
            EventLoop::NamedHandler named(loop_, window.empty() ? "EchoLink" : window, event);
            fire(*it->second);
        });
    }
}

bool SimulatedNode::isConnected(const std::string& call) const {
    const std::string key = callKey(call);
    // An empty or blank call is never connected.
    if (key.empty()) return false;
    return std::any_of(stations_.begin(), stations_.end(),
                       [&](const ConnectedStation& s) { return callKey(s.call) == key; });
}

void SimulatedNode::receiveDtmf(const std::string& digits) {
    heard("DTMF " + quoted(digits));
    raise("DTMFString", [digits](EchoLinkApp& a) {
        if (a.DTMFString) a.DTMFString(digits);
    });
}

void SimulatedNode::stationConnects(const std::string& call, const std::string& name, const std::string& address) {
    const std::string c = trim(call);
    // A station already connected is not added twice and raises no event.
    if (c.empty() || isConnected(c)) return;
    stations_.push_back({c, name, address});
    heard("CONNECTED " + c + (name.empty() ? "" : " " + quoted(name)));
    raise("connected", [c, name, address](EchoLinkApp& a) {
        if (a.connected) a.connected(c, name, address);
    });
}

void SimulatedNode::stationDisconnects(const std::string& call) {
    const std::string key = callKey(call);
    auto it = std::find_if(stations_.begin(), stations_.end(),
                           [&](const ConnectedStation& s) { return callKey(s.call) == key; });
    if (it == stations_.end()) return;
    // The stored spelling is kept for the event, whatever spelling the caller used.
    const std::string c = it->call;
    stations_.erase(it);
    heard("DISCONNECTED " + c);
    raise("Disconnected", [c](EchoLinkApp& a) {
        if (a.Disconnected) a.Disconnected(c);
    });
}

void SimulatedNode::receiveChat(const std::string& line) {
    heard("CHAT " + quoted(line));
    raise("ChatTextReceived", [line](EchoLinkApp& a) {
        if (a.ChatTextReceived) a.ChatTextReceived(line);
    });
}

void SimulatedNode::setInternetAudio(bool on) {
    rx_ = on;
    heard(std::string("RX ") + onOff(on));
    // Starting or ending the audio also switches activity, heard only when it changes.
    changeActivity(on);   // an Internet station talking is node activity
    raise("RX", [on](EchoLinkApp& a) {
        if (a.RX) a.RX(on);
    });
}

void SimulatedNode::setCarrier(bool on) {
    carrier_ = on;
    heard(std::string("CARRIER ") + onOff(on));
    raise("CarrierDetect", [on](EchoLinkApp& a) {
        if (a.CarrierDetect) a.CarrierDetect(on);
    });
}

void SimulatedNode::setReceivingSignal(bool on) {
    receivingSignal_ = on;
    // No event is raised: windows learn of it only by reading ReceivingSignal.
    heard(std::string("SIGNAL ") + onOff(on));
}

void SimulatedNode::setActivity(bool on) { changeActivity(on); }

// Whatever turns the activity on or off, the change is heard once.
void SimulatedNode::changeActivity(bool on) {
    if (activity_ == on) return;
    activity_ = on;
    heard(std::string("ACTIVITY ") + onOff(on));
}

void SimulatedNode::close() {
    // A second close does nothing. Setting `closed_` also stops pending connects from arriving.
    if (closed_) return;
    heard("CLOSING");
    raise("Closing", [](EchoLinkApp& a) {
        if (a.Closing) a.Closing();
    });
    closed_ = true;
}

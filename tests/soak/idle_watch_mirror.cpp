#include "soak/idle_watch_mirror.h"

#include "core/event_loop.h"
#include "echolink/simulated_node.h"
#include "soak/expectations.h"

namespace soak {
namespace {
// The player's key-up and speech delays before a file's PLAY, at most: a key request further
// back than this began something else.
constexpr std::int64_t kLongestLeadIn = 1000;
}  // namespace

void IdleWatchMirror::PhasedTimer::startFrom(std::int64_t tick) {
    from_ = tick;
    disable();
    enable();
    from_ = -1;
}

std::int64_t IdleWatchMirror::PhasedTimer::firstTick(std::int64_t now) const { return (from_ >= 0 ? from_ : now) + interval(); }

IdleWatchMirror::IdleWatchMirror(EventLoop& loop, SimulatedNode& node, int idleMinutes, std::string voiceIdentText,
                                 std::function<void(const char*)> ticked, std::function<void(LocalMs)> stopped,
                                 std::function<bool()> clockLettingEventsRun)
    : loop_(loop),
      node_(node),
      idleSeconds_(idleMinutes * 60),
      voiceIdentText_(std::move(voiceIdentText)),
      left_(idleMinutes * 60),
      ticked_(std::move(ticked)),
      stopped_(std::move(stopped)),
      clockLettingEventsRun_(std::move(clockLettingEventsRun)) {
    watch_ = std::make_unique<PhasedTimer>(loop_, "soak-idle-watch", 1000, [this] { watchTick(); });
    idents_ = std::make_unique<PhasedTimer>(loop_, "soak-idents", 1000, [this] { identsTick(); });
    clock_ = std::make_unique<SecondTimer>(loop_, "soak-idents-clock", [this](LocalMs) { clockSecond(); });
}

// EchoLink not answering takes the first branch of both tests: active, busy.
bool IdleWatchMirror::linkActive() const {
    return node_.unreachable() || node_.activity() || node_.receivingSignal() || node_.carrier();
}
bool IdleWatchMirror::busy() const { return linkActive() || node_.keyed(); }

// The watch counts down only while ticked; at none left it stops both idents, then a busy tick
// arms it again from full, and otherwise it stops itself.
void IdleWatchMirror::watchTick() {
    ticked_(kIdleWatchClock);
    if (idleSeconds_ <= 0) return;
    // The watch lets pending events run before it counts, and what they do (a file's end, its
    // tail) comes before its busy test: the stand-in lets them run here, just before the watch
    // would, so that both read the same moment.
    loop_.doEvents();
    if (--left_ == 0 && identsRun_) {
        identsRun_ = false;
        idents_->disable();
        stopped_(loop_.clock().now());
    }
    // The CW ident sent inside the one-second clock's second, in the events this very tick let
    // run, keyed the node: the clock goes on once they are done, finds the key down and starts both
    // idents again in the same step, so the stop lasts no longer than that.
    if (!identsRun_ && morseInsideClock_ == loop_.clock().tickCount()) startIdents();
    // So with any stop made inside the clock's events while the key is down (the voice ident its
    // own timer keyed there, the watch held behind it) or the link active: the clock goes on as
    // they end and starts both idents again from that moment, 15 and 10 ticks away.
    if (!identsRun_ && clockLettingEventsRun_() && busy()) startIdents();
    if (busy()) left_ = idleSeconds_;
    if (left_ == 0) {
        left_ = idleSeconds_;
        watch_->disable();
    }
}

// The one-second clock re-arms the watch from full and starts both idents while the link is active.
// Otherwise, once it has let pending events run, it arms them again if the station is keyed by then.
void IdleWatchMirror::clockSecond() {
    clockTick_ = loop_.clock().tickCount();
    identsInsideClock_ = voiceIdentInsideClock_ = keyedInsideClock_ = false;
    // A clock second that finds the link active or the key down ends before it lets events run.
    lettingEventsRun_ = !linkActive() && !node_.keyed();
    armingAfterEvents_ = false;
    if (!linkActive()) return;
    left_ = idleSeconds_;
    watch_->enable();
    startIdents();
}

// The idents' timers tick inside the clock's "let pending events run" when they fall due in its
// step after it: the tick comes in the same millisecond, after the clock's.
void IdleWatchMirror::identsTick() {
    if (lettingEventsRun_ && loop_.clock().tickCount() == clockTick_) identsInsideClock_ = true;
    ticked_(kIdentsClock);
}

void IdleWatchMirror::startIdents() {
    if (identsRun_) return;
    identsRun_ = true;
    idents_->enable();
}

void IdleWatchMirror::speechRendered(const std::string& text) {
    // The voice ident's speech, in the clock's millisecond after the idents ticked inside it.
    voiceIdentInsideClock_ = identsInsideClock_ && text == voiceIdentText_ && loop_.clock().tickCount() == clockTick_;
}

void IdleWatchMirror::keyRequested() {
    lastKeyRequest_ = loop_.clock().tickCount();
    // A station's event the clock let run keys (a connect bell): the clock goes on once the events
    // are done, finds the key down and arms the stopped watch from that moment.
    if (lettingEventsRun_ && clockLettingEventsRun_() && idleSeconds_ > 0 && !watch_->enabled()) armingAfterEvents_ = true;
    // The voice ident keyed inside the clock's second: the clock finds the key down when it goes on.
    if (voiceIdentInsideClock_ && lastKeyRequest_ == clockTick_) keyedInsideClock_ = true;
}

void IdleWatchMirror::filePlayed() {
    startIdentsFromTheKeyRequest();
    // Each file those events put on the air keeps the thread until it plays: the last one's moment
    // is when the clock goes on.
    if (armingAfterEvents_ && clockLettingEventsRun_()) {
        watch_->disable();
        watch_->enable();
    }
    // The file that voice ident keyed is on the air: the clock's second goes on from here, finds
    // the key down and arms the watch and the idents (the watch's count is not reloaded).
    if (keyedInsideClock_) {
        keyedInsideClock_ = identsInsideClock_ = voiceIdentInsideClock_ = false;
        watch_->enable();
        startIdents();
    }
}

void IdleWatchMirror::morseSent() {
    // The CW ident sent by its timer inside the clock's second keys the node at once: the clock
    // goes on, finds the key down and arms the watch and both idents again (the watch's count is
    // not reloaded), so a stop the watch made in that same step lasts no longer than the step.
    if (identsInsideClock_ && loop_.clock().tickCount() == clockTick_) {
        morseInsideClock_ = clockTick_;
        watch_->enable();
        startIdents();
    }
}

void IdleWatchMirror::startIdentsFromTheKeyRequest() {
    if (identsRun_) return;
    identsRun_ = true;
    const std::int64_t now = loop_.clock().tickCount();
    idents_->startFrom(lastKeyRequest_ >= 0 && now - lastKeyRequest_ <= kLongestLeadIn ? lastKeyRequest_ : now);
}

}  // namespace soak

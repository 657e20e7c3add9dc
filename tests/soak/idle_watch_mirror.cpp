#include "soak/idle_watch_mirror.h"

#include "core/datetime.h"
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
                                 std::function<void(const char*)> ticked, std::function<void(LocalMs, bool, bool)> stopped,
                                 std::function<Clock()> clock, std::function<bool()> cwIdentTicking,
                                 std::function<bool()> clockWaits)
    : loop_(loop),
      node_(node),
      idleSeconds_(idleMinutes * 60),
      voiceIdentText_(std::move(voiceIdentText)),
      left_(idleMinutes * 60),
      ticked_(std::move(ticked)),
      stopped_(std::move(stopped)),
      clock_(std::move(clock)),
      cwIdentTicking_(std::move(cwIdentTicking)),
      clockWaits_(std::move(clockWaits)) {
    watch_ = std::make_unique<PhasedTimer>(loop_, "soak-idle-watch", 1000, [this] { watchTick(); });
    idents_ = std::make_unique<PhasedTimer>(loop_, "soak-idents", 1000, [this] { identsTick(); });
    cw_ = std::make_unique<PhasedTimer>(loop_, "soak-cw-ident", 1000, [this] { cwTick(); });
    second_ = std::make_unique<SecondTimer>(loop_, "soak-idents-clock", [this](LocalMs second) {
        clockSecondAt_ = second;
        clockSecond();
    });
}

// EchoLink not answering takes the first branch of both tests: active, busy. The watch's test
// also reads the clock's label, "receiving" from a signal its last test found.
bool IdleWatchMirror::linkActive() const {
    return node_.unreachable() || node_.activity() || node_.receivingSignal() || node_.carrier();
}
bool IdleWatchMirror::busy() const { return linkActive() || node_.keyed() || receivingLabel_; }

// The watch counts down only while ticked; at none left it stops both idents, then a busy tick
// arms it again from full, and otherwise it stops itself.
void IdleWatchMirror::watchTick() {
    settleTheClocksTest();
    if (idleSeconds_ <= 0) return;
    ticked_(kIdleWatchClock);
    // The watch lets pending events run before it counts, and what they do (a file's end, its
    // tail) comes before its busy test: the stand-in lets them run here, just before the watch
    // would, so that both read the same moment.
    loop_.doEvents();
    if (--left_ == 0 && identsRun_) {
        identsRun_ = false;
        idents_->disable();
        cw_->disable();
        // Inside the CW ident's own tick, which let this one run first, that timer counts on once
        // it is stopped: it stands one tick nearer than the stop leaves it. Where the stand-in
        // took this step's tick and the station's timer has yet to (created after the watch and
        // the voice ident's timer, it waits for them in a shared step), the stop turned it off
        // first: it loses the tick.
        const std::int64_t now = loop_.clock().tickCount();
        const bool inside = cwIdentTicking_();
        stopped_(loop_.clock().now(), inside, !inside && cwTick_ == now && stationCwTick_ != now);
    }
    // The CW ident sent inside the one-second clock's second, in the events this very tick let
    // run, keyed the node: the clock goes on once they are done, finds the key down and starts both
    // idents again in the same step, so the stop lasts no longer than that.
    if (!identsRun_ && morseInsideClock_ == loop_.clock().tickCount()) startIdents();
    // So with any stop made inside the clock's events while the key is down (the voice ident its
    // own timer keyed there, the watch held behind it) or the link active: the clock goes on as
    // they end and starts both idents again from that moment, 15 and 10 ticks away.
    if (!identsRun_ && clockLettingEventsRun() && busy()) startIdents();
    if (busy()) left_ = idleSeconds_;
    if (left_ == 0) {
        left_ = idleSeconds_;
        watch_->disable();
    }
}

// The one-second clock re-arms the watch from full and starts both idents while the link is active
// or its label still reads "receiving" from its last signal test. Otherwise, once it has let
// pending events run, it arms them again if the station is keyed by then.
//
// The stand-in, created before the idents window, may tick inside the pending events an ident
// timer lets run in its own step, where the station's clock, created after the ident timers,
// waits until that handler has returned: the watch, created before them, ticks there first. So a
// run-out of the watch in that step stops the idents before the clock starts them again, 15 and 10
// ticks away from the clock's moment (day seed 1790, 01/11/2031 12:36:19.016). Such a second is
// handled as the station's clock ticks.
void IdleWatchMirror::clockSecond() {
    settleTheClocksTest();
    if (clockOwed_) armAtTheClock();
    if (clockWaits_()) {
        clockOwed_ = true;
        return;
    }
    armAtTheClock();
}

void IdleWatchMirror::stationClockTicked() {
    if (clockOwed_) armAtTheClock();
}

void IdleWatchMirror::armAtTheClock() {
    clockOwed_ = false;
    clockTick_ = loop_.clock().tickCount();
    identsInsideClock_ = voiceIdentInsideClock_ = keyedInsideClock_ = cwInsideClock_ = false;
    // A clock second that finds the link active or the key down ends before it lets events run.
    lettingEventsRun_ = !linkActive() && !node_.keyed();
    armingAfterEvents_ = false;
    // Its signal test comes after those events, and finds what they leave.
    testAhead_ = lettingEventsRun_;
    pastTheTest_ = signalAtTest_ = activeAtTest_ = false;
    signalSince_ = activeSince_ = -1;
    if (!linkActive() && !receivingLabel_) return;
    left_ = idleSeconds_;
    watch_->enable();
    startIdents();
}

// What the clock's events do to the outside world before its signal test: a signal that comes on
// there is found by the test (the label reads "receiving", the CW ident's timer is turned off and,
// the link being busy, on again at once: restarted from that moment), and a link that turns
// active there arms the watch and starts stopped idents as the test ends. The clock's own
// announcements come after the test.
void IdleWatchMirror::outsideChanged() {
    settleTheClocksTest();
    if (!clockLettingEventsRun() || pastTheTest_) return;
    testAhead_ = true;
    const std::int64_t now = loop_.clock().tickCount();
    // EchoLink not answering takes the test's first branch too, as if a signal were received (an
    // outage that begins among the clock's events).
    signalAtTest_ = node_.unreachable() || node_.receivingSignal();
    if (signalAtTest_ && signalSince_ < 0) signalSince_ = now;
    if (!signalAtTest_) signalSince_ = -1;
    activeAtTest_ = linkActive();
    if (activeAtTest_ && activeSince_ < 0) activeSince_ = now;
    if (!activeAtTest_) activeSince_ = -1;
}

bool IdleWatchMirror::settleTheClocksTest() {
    if (!testAhead_ || clock_() == Clock::LettingEventsRun) return false;
    // In the clock's own code: only its announcements (past the test) speak there.
    if (clock_() == Clock::Running && !pastTheTest_) return false;
    testAhead_ = false;
    receivingLabel_ = signalAtTest_;
    if (activeAtTest_ && !identsRun_) {
        watch_->enable();
        startIdentsFrom(activeSince_);
        return signalAtTest_;
    }
    if (activeAtTest_) watch_->enable();
    if (!signalAtTest_ || !identsRun_) return false;
    cw_->startFrom(signalSince_);
    return true;
}

void IdleWatchMirror::speechSpoken(const std::string& text) {
    // The spoken time is the clock's announcement, after its test, in a quarter hour's own second;
    // a queued text comes before, the time asked for by code among them.
    const bool quarterHour = secondOf(clockSecondAt_) == 0 && minuteOf(clockSecondAt_) % 15 == 0;
    if (clock_() == Clock::Running && quarterHour && text.find("The Time Is") != std::string::npos) pastTheTest_ = true;
    settleTheClocksTest();
}

// The idents' timers tick inside the clock's "let pending events run" when they fall due in its
// step after it: the tick comes in the same millisecond, after the clock's.
void IdleWatchMirror::identsTick() {
    settleTheClocksTest();
    if (lettingEventsRun_ && loop_.clock().tickCount() == clockTick_) identsInsideClock_ = true;
    if (idleSeconds_ > 0) ticked_(kIdentsClock);
}

// A tick on the phase the clock's test has just moved the CW ident off never comes.
void IdleWatchMirror::cwTick() {
    if (settleTheClocksTest()) return;
    cwTick_ = loop_.clock().tickCount();
    if (lettingEventsRun_ && cwTick_ == clockTick_) cwInsideClock_ = true;
    ticked_(kCwIdentClock);
}

void IdleWatchMirror::stationCwTicked() { stationCwTick_ = loop_.clock().tickCount(); }
bool IdleWatchMirror::stationCwTickedInThisStep() const { return stationCwTick_ == loop_.clock().tickCount(); }

void IdleWatchMirror::startIdents() {
    if (identsRun_) return;
    identsRun_ = true;
    idents_->enable();
    cw_->enable();
}

void IdleWatchMirror::startIdentsFrom(std::int64_t tick) {
    if (identsRun_) return;
    identsRun_ = true;
    idents_->startFrom(tick);
    cw_->startFrom(tick);
}

void IdleWatchMirror::speechRendered(const std::string& text) {
    // A file the clock renders is an information announcement, after its test.
    if (clock_() == Clock::Running) pastTheTest_ = true;
    settleTheClocksTest();
    // The voice ident's speech, in the clock's millisecond after the idents ticked inside it.
    voiceIdentInsideClock_ = identsInsideClock_ && text == voiceIdentText_ && loop_.clock().tickCount() == clockTick_;
}

void IdleWatchMirror::keyRequested() {
    settleTheClocksTest();
    lastKeyRequest_ = loop_.clock().tickCount();
    // A station's event the clock let run keys (a connect bell): the clock goes on once the events
    // are done, finds the key down and arms the stopped watch from that moment.
    if (lettingEventsRun_ && clockLettingEventsRun() && idleSeconds_ > 0 && !watch_->enabled()) armingAfterEvents_ = true;
    // The voice ident keyed inside the clock's second: the clock finds the key down when it goes on.
    if (voiceIdentInsideClock_ && lastKeyRequest_ == clockTick_) keyedInsideClock_ = true;
}

void IdleWatchMirror::filePlayed() {
    settleTheClocksTest();
    startIdentsFromTheKeyRequest();
    // Each file those events put on the air keeps the thread until it plays: the last one's moment
    // is when the clock goes on.
    if (armingAfterEvents_ && clockLettingEventsRun()) {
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
    settleTheClocksTest();
    // The CW ident sent by its timer inside the clock's second keys the node at once: the clock
    // goes on, finds the key down and arms the watch and both idents again (the watch's count is
    // not reloaded), so a stop the watch made in that same step lasts no longer than the step.
    if (cwInsideClock_ && loop_.clock().tickCount() == clockTick_) {
        morseInsideClock_ = clockTick_;
        watch_->enable();
        startIdents();
    }
}

void IdleWatchMirror::startIdentsFromTheKeyRequest() {
    if (identsRun_) return;
    const std::int64_t now = loop_.clock().tickCount();
    startIdentsFrom(lastKeyRequest_ >= 0 && now - lastKeyRequest_ <= kLongestLeadIn ? lastKeyRequest_ : now);
}

}  // namespace soak

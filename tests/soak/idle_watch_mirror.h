#pragma once
// The idents' timers as the rules give them, run beside the station on clocks of the soak's own.
//
// With "Turn ID Off After" ticked, the idents stop once the node has been idle for that many
// minutes, counted on the watch's own one-second timer: a tick that finds the link active, the
// transmitter keyed or EchoLink not answering starts the count again. Stopped, both ident timers
// stand still with the voice ident 15 ticks away and the CW ident 10. They run again from the
// moment something starts them, on a phase of their own: the one-second clock's tick that finds
// the link active (which also arms the watch again from full), or a file the player keys.
//
// With the watch or without it, the one-second clock moves the CW ident's phase alone: a tick
// that lets pending events run and then finds a signal received turns the CW ident's timer off
// and, the link now busy, on again, which restarts it from that moment (its count goes on). From
// then on it ticks just after the clock in each second, so the clock's own speech (the spoken
// time, a queued notice) holds it, and it keeps no step with the voice ident.
//
// The soak cannot read those phases off the station, so it keeps timers of its own and starts
// them at the same moments, decided here from the settings and from what the soak itself sees:
// the outside world it drives (a station talking, EchoLink away), the transmitter's key on the
// air, and the requests the station makes to key it (a file's key request comes in the very
// millisecond the player starts the ident timers; its PLAY follows the key-up and speech delays).
// Created just before the idents window, each ticks ahead of the timer it stands for in a shared
// step, as the soak's other clocks do.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/second_timer.h"
#include "core/timer.h"

class EventLoop;
class SimulatedNode;

namespace soak {

class IdleWatchMirror {
public:
    // Where the idents window's one-second clock is: not on the stack, running its own code, or
    // letting pending events run (another handler on top of it).
    enum class Clock { Idle, Running, LettingEventsRun };
    // `idleMinutes`: the watch's minutes (0: the watch is off and the idents never stop; the
    // voice ident then keeps the window's own phase, and only the CW ident's stand-in is heard).
    // `ticked` hears each tick of the voice ident timer's stand-in (`kIdentsClock`), of the CW
    // ident's (`kCwIdentClock`) and of the watch's (`kIdleWatchClock`), `stopped` each stop, and
    // whether it came inside the station's CW ident tick (`cwIdentTicking`: that timer's handler on
    // the stack, letting pending events run before it counts) or before it, in a step whose tick
    // the CW ident's stand-in has taken and the station's timer has not.
    // `clockWaits`: whether the station's one-second clock, due in this step, waits behind an
    // ident timer's handler on the stack (created before it, that handler let pending events run
    // in its own step, where the clock may not overtake it).
    IdleWatchMirror(EventLoop& loop, SimulatedNode& node, int idleMinutes, std::string voiceIdentText,
                    std::function<void(const char* clock)> ticked,
                    std::function<void(LocalMs moment, bool insideTheCwTick, bool beforeTheCwTick)> stopped,
                    std::function<Clock()> clock, std::function<bool()> cwIdentTicking, std::function<bool()> clockWaits);
    // The outside world the soak drives changed (a carrier, a signal, activity, EchoLink away).
    void outsideChanged();
    // The station spoke (its SPEAK line).
    void speechSpoken(const std::string& text);
    // The station rendered speech to a file (its WAV line).
    void speechRendered(const std::string& text);
    // The station asked EchoLink to key the transmitter.
    void keyRequested();
    // The player put a file on the air (its PLAY line): the ident timers run from the key request
    // that began it.
    void filePlayed();
    // EchoLink began sending the CW ident's Morse (its CW line).
    void morseSent();
    // The station's CW ident timer ticked (its handler began).
    void stationCwTicked();
    // Whether it has ticked in the loop's current step.
    bool stationCwTickedInThisStep() const;
    // The station's one-second clock began its tick: a second of the stand-in that waited for it
    // is handled now.
    void stationClockTicked();

private:
    // A timer that can be started as from a moment just past, as the station's own timer was.
    class PhasedTimer : public Timer {
    public:
        using Timer::Timer;
        void startFrom(std::int64_t tick);

    protected:
        std::int64_t firstTick(std::int64_t now) const override;

    private:
        std::int64_t from_ = -1;
    };

    bool linkActive() const;   // the one-second clock's re-arm test
    bool busy() const;         // the watch's own test: the key counts too
    bool clockLettingEventsRun() const { return clock_() == Clock::LettingEventsRun; }
    void watchTick();
    void clockSecond();
    void armAtTheClock();
    void identsTick();
    void cwTick();
    void startIdents();
    void startIdentsFrom(std::int64_t tick);
    void startIdentsFromTheKeyRequest();
    // Once the one-second clock has gone past its signal test: what that test found. True where
    // it restarted the CW ident's stand-in.
    bool settleTheClocksTest();

    EventLoop& loop_;
    SimulatedNode& node_;
    const int idleSeconds_;
    const std::string voiceIdentText_;
    int left_;
    std::function<void(const char*)> ticked_;
    std::function<void(LocalMs, bool, bool)> stopped_;
    std::function<Clock()> clock_;
    std::function<bool()> cwIdentTicking_;
    std::function<bool()> clockWaits_;
    bool clockOwed_ = false;   // a second of the stand-in waits for the station's clock to tick
    std::int64_t lastKeyRequest_ = -1;   // tick count
    // The last ticks of the CW ident's stand-in and of the station's timer it stands for.
    std::int64_t cwTick_ = -1, stationCwTick_ = -1;
    bool identsRun_ = true;
    // The one-second clock's last tick, whether it goes on to let pending events run, and whether
    // the idents ticked and keyed inside that.
    std::int64_t clockTick_ = -1;
    LocalMs clockSecondAt_ = 0;   // the second it handles there
    std::int64_t morseInsideClock_ = -1;   // the clock's tick in whose events the CW ident keyed
    bool armingAfterEvents_ = false;   // a key the clock's events requested arms the watch as they end
    bool lettingEventsRun_ = false, identsInsideClock_ = false, voiceIdentInsideClock_ = false, keyedInsideClock_ = false;
    bool cwInsideClock_ = false;
    // The clock's signal test still to come in its tick (it let pending events run), whether it
    // will find a signal (the label then reads "receiving" until a later test), whether the link
    // will be active there, and from when; the label as the last test left it.
    bool testAhead_ = false, pastTheTest_ = false, signalAtTest_ = false, activeAtTest_ = false;
    std::int64_t signalSince_ = -1, activeSince_ = -1;
    bool receivingLabel_ = false;
    // In the order the idents window creates the timers they stand for.
    std::unique_ptr<PhasedTimer> watch_, idents_, cw_;
    std::unique_ptr<SecondTimer> second_;
};

}  // namespace soak

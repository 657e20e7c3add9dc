#pragma once
// The idle watch as the rules give it, run beside the station on clocks of the soak's own.
//
// With "Turn ID Off After" ticked, the idents stop once the node has been idle for that many
// minutes, counted on the watch's own one-second timer: a tick that finds the link active, the
// transmitter keyed or EchoLink not answering starts the count again. Stopped, both ident timers
// stand still with the voice ident 15 ticks away and the CW ident 10. They run again from the
// moment something starts them, on a phase of their own: the one-second clock's tick that finds
// the link active (which also arms the watch again from full), or a file the player keys.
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
    // `idleMinutes`: the watch's minutes (0: the watch is off and the idents never stop).
    // `ticked` hears each tick of the ident timers' stand-in (`kIdentsClock`) and of the watch's
    // (`kIdleWatchClock`), `stopped` each stop. `clockLettingEventsRun` tells whether the window's
    // one-second clock is letting pending events run (another handler on top of it).
    IdleWatchMirror(EventLoop& loop, SimulatedNode& node, int idleMinutes, std::string voiceIdentText,
                    std::function<void(const char* clock)> ticked,
                    std::function<void(LocalMs moment)> stopped, std::function<bool()> clockLettingEventsRun);
    // The station rendered speech to a file (its WAV line).
    void speechRendered(const std::string& text);
    // The station asked EchoLink to key the transmitter.
    void keyRequested();
    // The player put a file on the air (its PLAY line): the ident timers run from the key request
    // that began it.
    void filePlayed();
    // EchoLink began sending the CW ident's Morse (its CW line).
    void morseSent();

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
    void watchTick();
    void clockSecond();
    void identsTick();
    void startIdents();
    void startIdentsFromTheKeyRequest();

    EventLoop& loop_;
    SimulatedNode& node_;
    const int idleSeconds_;
    const std::string voiceIdentText_;
    int left_;
    std::function<void(const char*)> ticked_;
    std::function<void(LocalMs)> stopped_;
    std::function<bool()> clockLettingEventsRun_;
    std::int64_t lastKeyRequest_ = -1;   // tick count
    bool identsRun_ = true;
    // The one-second clock's last tick, whether it goes on to let pending events run, and whether
    // the idents ticked and keyed inside that.
    std::int64_t clockTick_ = -1;
    std::int64_t morseInsideClock_ = -1;   // the clock's tick in whose events the CW ident keyed
    bool armingAfterEvents_ = false;   // a key the clock's events requested arms the watch as they end
    bool lettingEventsRun_ = false, identsInsideClock_ = false, voiceIdentInsideClock_ = false, keyedInsideClock_ = false;
    // In the order the idents window creates the timers they stand for.
    std::unique_ptr<PhasedTimer> watch_, idents_;
    std::unique_ptr<SecondTimer> clock_;
};

}  // namespace soak

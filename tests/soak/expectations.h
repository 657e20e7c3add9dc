#pragma once
// The expectation model: every item that fell due in a soak run, from the plan's schedules
// and what the soak did, each then found on the air or lost for a reason that held at its
// second. A loss without a reason, an item on the air that never fell due, and a bulletin
// listed not busy before its 2nd File are failures.
//
// Periodic schedules (idents, timed beacons, weather beacons) count whole seconds on window
// timers, which fall behind while the station's own blocking speech holds the thread. The soak
// counts their periods on a clock of its own: a one-second timer it creates just before each
// window, which loses what blocking work takes from every timer of the loop and never waits for
// the window's own handlers, so a schedule whose own timer stops or skips is missed, never
// followed (`RunSegment::ticks`).
#include <map>
#include <string>
#include <vector>

#include "soak/day_plan.h"
#include "soak/on_air_record.h"

namespace soak {

enum class Kind {
    VoiceIdent, CwIdent, TimeAnnouncement, InfoAnnouncement, Set1Timed, Set2Timed, Set1Info, Set2Info,
    WeatherConditions, WeatherForecast, WeatherWarning, WarningWatcher, NewsWarning, NewsBulletin, ThirdBulletin,
    SecondFile, EndAnnouncement, Net1, Net2, DatedNet, DailyDisconnect, DailyConnect, SilenceOn, SilenceOff,
    Profile, Download, NetEnd, IdentsTimed, TimedConnect, TimedEnd, TimedStop, Count
};
const char* kindName(Kind k);

struct Outcome {
    Kind kind;
    LocalMs due;
    bool aired = false;
    LocalMs airedAt = 0;
    std::string reason;    // why it was lost; empty while unexplained
    std::string failure;   // set when the item shows a fault even though it aired
    std::string variant;   // which way of its kind it fell due (a set's choice of beacon), "" when one way
};

// The ticks of one timer, each on the whole second it fell in and at the very moment it ran
// (what a turn's tick found on the link is asked at that moment), kept as runs of consecutive
// seconds whose moments repeat every other tick (a one-second timer on the loop's 16 ms steps
// runs 0 and 8 ms into alternate seconds): a week of them takes kilobytes, so the memory the
// soak reports stays the station's. Ticks never go back in time.
class TickRecord {
public:
    void push_back(LocalMs second, LocalMs moment);
    std::size_t size() const { return size_; }
    LocalMs operator[](std::size_t i) const;   // the whole second
    LocalMs moment(std::size_t i) const;       // when it ran
    std::size_t lowerBound(LocalMs t) const;   // the first tick at or after `t` (size() when none)
    std::size_t upperBound(LocalMs t) const;   // the first tick after `t`
    std::size_t heapBytes() const { return runs_.capacity() * sizeof(Run); }

private:
    struct Run {
        LocalMs first;
        LocalMs offset[2];   // of its even and odd ticks' moments past their whole second
        std::size_t index;   // of its first tick
        std::size_t count;
    };
    const Run& runOf(std::size_t i) const;
    std::vector<Run> runs_;
    std::size_t size_ = 0;
};

// One run of the station between starts: its first second and, by window ("Form3" the idents,
// "Form111" and "Form110" the beacon sets, "Form114" the weather), the ticks of the soak's own
// clock beside it.
struct RunSegment {
    LocalMs from = 0, to = 0;
    std::map<std::string, TickRecord> ticks;
    // With the idle watch drawn: the moments it stopped the idents (their clock, `kIdentsClock`,
    // then stands still until something starts them again).
    std::vector<LocalMs> identsStopped;
    // Those of them that came inside the CW ident's own tick (its timer counts on after the stop).
    std::vector<LocalMs> cwStoppedInItsTick;
    // Those that came in a step where the CW ident's timer was still to tick after the stop: the
    // stop turned it off first, so the soak's clock's tick of that step is none of the station's.
    std::vector<LocalMs> cwStoppedBeforeItsTick;
    // The steps whose first line on the air came once the CW ident's timer had ticked in them, or
    // in which it ticked after the node raised a station's coming or going: what held the thread
    // there (a station's event letting the connect bell wait for the Morse) began after that tick,
    // which the timer took on time.
    std::vector<LocalMs> cwTickedBeforeTheStepsFirstLine;
    // The moments the CW ident's timer ticked inside the voice ident's handler, in the pending
    // events it lets run before its speech: that speech holds only the CW ident's next tick.
    std::vector<LocalMs> cwTickedInsideTheVoiceIdent;
    // By schedule ("voice ident", "idents window's timed beacon"): the moments of the steps in
    // which the node raised a station's coming or going once the station's timer of that schedule
    // had ticked there and returned (the event is queued behind it), or in which that timer ticked
    // after the node raised it (in the pending events a handler of the event let run before what
    // it keyed or waited for): that tick was not held.
    std::map<std::string, std::vector<LocalMs>> tickedBeforeAStationChanged;
    // By schedule ("voice ident", "idents window's timed beacon"): the moments at which an event
    // keyed inside the "let pending events run" of the idents window's first timer, in a step in
    // which the soak's clock had ticked and that schedule's timer not yet: the timer waits there
    // for what the event keys.
    std::map<std::string, std::vector<LocalMs>> keyedAheadOfItsTick;
    // The moments at which the node raised a station's coming or going while a timed connection's
    // start still had its busy listing's timer to tick: that event came before the listing, and
    // where it fell in the step the timer came due, an earlier window's handler let it run first
    // (with its bell's lead-in, and the next station's queued behind it).
    std::vector<LocalMs> stationRaisedBeforeTheBusyListing;
    // By schedule ("voice ident", "CW ident", "idents window's timed beacon"): the moments at which
    // the soak sent a code once the station's timer of that schedule had taken its tick in that very
    // step and returned (a hold that let go inside a handler that lets pending events run, which
    // ran the late ticks there), or before the first key of the code's step (its change to the node
    // came at once, what it keyed only after the late ticks). The code held none of that tick.
    std::map<std::string, std::vector<LocalMs>> tickedBeforeACode;
    // The moments of the codes the soak posted on the loop that ran once the station's timer of
    // the idents window's timed beacon had ticked in that step (before them, or letting them run
    // in its own pending events): that tick was not held.
    std::vector<LocalMs> codesAfterTheTimedBeaconTicked;
    // The moments at which the node raised a station's coming or going while the idents window's
    // timed beacon still owed the tick the soak's clock had taken in an earlier step (blocking work,
    // a file's tail, held it): the late step runs the station's event before that tick.
    std::vector<LocalMs> stationChangedWithTheBeaconsTickOwed;
    // By schedule ("voice ident", "idents window's timed beacon"): the moments of the player's stops
    // (a cue, as a connect bell takes the player) in whose step the station's timer of that schedule
    // ticked before the cued file's lead-in held the thread: a window that heard the station's event
    // before the idents window let pending events run, and the timers ticked there. That tick was
    // not held by the lead-in.
    std::map<std::string, std::vector<LocalMs>> tickedBeforeACuesLeadIn;
    // The handlers of the idents window's timed beacon's timer under which the soak's clock beside
    // the window ticked (the handler lets pending events run, and work there, a late turn of the
    // one-second scheduler speaking, held it past the timer's next tick): when it began, the
    // moments of the clock's ticks inside it, and when the timer ticked next (0: it never did).
    struct BeaconHandlerHeld {
        LocalMs began = 0;
        std::vector<LocalMs> inside;
        LocalMs tickedNext = 0;
    };
    std::vector<BeaconHandlerHeld> timedBeaconsHandlerHeldTheClock;
    // The idle disconnect's run-outs, by the moment of the line its timer's tick made there (its
    // drop of everybody, or the log line of a run-out EchoLink did not take): the second that tick
    // handed over, from which the count runs again. Blocking work may have held the tick well past
    // it, into what followed that work with the key already off (a connect bell's lead-in).
    std::map<LocalMs, LocalMs> idleRunOutSeconds;
};
// The clock the voice ident counts on while the idle watch moves its phase, and the watch's own
// (its phase is the one-second clock's moment that last armed it).
inline const char* const kIdentsClock = "Form3 idents";
// The CW ident's own, with the watch or without it: the one-second clock's signal test moves its phase.
inline const char* const kCwIdentClock = "Form3 CW ident";
inline const char* const kIdleWatchClock = "Form3 idle watch";

struct Verdict {
    std::vector<Outcome> items;
    std::vector<std::string> failures;   // "hh:mm:ss kind: what", in order of time
};

Verdict judge(const DayPlan& plan, const std::vector<RunSegment>& runs, OnAirRecord& record, LocalMs end);

}  // namespace soak

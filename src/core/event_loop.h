#pragma once
// The one thread's loop: timer ticks, queued events and operator actions, each run to its end.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/timer_queue.h"

class Form;
class Timer;

class EventLoop {
    // A handler on the stack: a timer, a NamedHandler's name, or queued work (neither). Each frame
    // lives on the thread's stack in the handler's own call and links to the one below it, so a
    // tick costs no allocation.
    struct NamedFrame {
        NamedFrame(const Timer* timer, const std::string* name, NamedFrame* below)
            : timer(timer), name(name), below(below) {}
        const Timer* timer;
        const std::string* name;
        NamedFrame* below;
        const Form* window = nullptr;   // whose handler it is, where known (WindowHandler)
        bool gone = false;              // its window went while a box held it: it never resumes
        // The name's last part, after a dot, when given apart. It is read only beside `name` and
        // set by whoever sets that (a NamedHandler), so a timer's frame, made at every tick of
        // every timer, does not spend a store on it.
        const char* event;
    };
    // Puts a frame on top for the life of the call that holds it.
    class FrameOnTop {
    public:
        FrameOnTop(EventLoop& loop, const Timer* timer, const std::string* name)
            : loop_(loop), frame_{timer, name, loop.top_} {
            loop_.top_ = &frame_;
        }
        ~FrameOnTop() { loop_.top_ = frame_.below; }
        FrameOnTop(const FrameOnTop&) = delete;
        FrameOnTop& operator=(const FrameOnTop&) = delete;

    private:
        EventLoop& loop_;
        NamedFrame frame_;
    };

public:
    explicit EventLoop(Clock& clock);
    ~EventLoop();
    Clock& clock() const { return clock_; }

    // Queue work to run after delayMs of loop time. Safe to call from any thread. Dropped once
    // the program's end is queued.
    void post(std::function<void()> work, std::int64_t delayMs = 0);
    // The program's end (an end signal): `work` runs at the next place work is dispatched, a
    // doEvents deep inside other handlers included, and nothing queued or due on a timer runs
    // after it. Safe to call from any thread.
    void postEnd(std::function<void()> work);
    bool ending() const { return ending_; }

    // Let pending work run part-way through a handler: queued events and due timers, once each,
    // in the order they fell due, without moving virtual time on. While the station's own
    // blocking transmission holds the timers (TimersHeld), only queued events run.
    // Queued events run in turn, never in a tower: a doEvents inside kQueuedEventsNested queued
    // events that doEvents calls started leaves the queue to them (the end excepted), so a burst
    // of any size is taken in order by the outer calls with a bounded stack. Due timers still run
    // there: each is on the stack at most once.
    void doEvents();
    static constexpr int kQueuedEventsNested = 8;

    // The station's own blocking transmission (speech with the key down): what falls due on a
    // timer meanwhile, the clock seconds included, runs after it has ended, in the order it fell
    // due, with the station free; a doEvents inside runs queued events only.
    class TimersHeld {
    public:
        explicit TimersHeld(EventLoop& loop) : loop_(loop) { ++loop_.timersHeld_; }
        ~TimersHeld() { --loop_.timersHeld_; }
        TimersHeld(const TimersHeld&) = delete;
        TimersHeld& operator=(const TimersHeld&) = delete;

    private:
        EventLoop& loop_;
    };

    // The sysop's own action (a click, a key in a window): it runs where no timer's handler is on
    // the stack below it, never inside a schedule's or the player's pending events, so a box it
    // opens never suspends a tick. Safe to call from any thread.
    void postSysopAction(std::function<void()> work);

    // The sysop is asked something in a modal box (or a file picker) inside a handler, and may
    // leave it open for ever. The handlers on the stack below it are suspended until the answer and
    // are never entered again meanwhile: a timer among them waits, as for any handler that is still
    // on the stack. Everything else runs as with no box.
    class ModalWait {
    public:
        // Throws ProgramEnded when the program has ended: no box opens after the end.
        explicit ModalWait(EventLoop& loop);
        ~ModalWait();
        ModalWait(const ModalWait&) = delete;
        ModalWait& operator=(const ModalWait&) = delete;
        // The box is answered and the handler that opened it would go on. An end signal that came
        // meanwhile runs now; once the program has ended this throws ProgramEnded, so that nothing
        // suspended resumes after the end. A handler below whose window was unloaded meanwhile
        // never resumes: WindowGone ends it where it would (here, for the handler that opened the
        // box; at the return of its pending events for one further down).
        void answered();

    private:
        EventLoop& loop_;
        // Per handler on the stack: its frame, and whether its window was there when the box opened.
        std::vector<std::pair<NamedFrame*, bool>> loaded_;
    };

    // Names the window whose handler runs while it lives (a sysop's action on one of its
    // controls), so a box can tell whether that window is still there when it is answered.
    class WindowHandler {
    public:
        WindowHandler(EventLoop& loop, const Form& window);
        ~WindowHandler();
        WindowHandler(const WindowHandler&) = delete;
        WindowHandler& operator=(const WindowHandler&) = delete;

    private:
        EventLoop& loop_;
        const Form* before_;
    };

    // Virtual clock: dispatch everything due in the next ms, jumping from deadline to deadline.
    // Real clock: run for that long.
    void runFor(std::int64_t ms);
    // Run until quit() (real clock), or until nothing is left to do (virtual clock never idles,
    // so with a virtual clock this is runFor of the given limit).
    void run();
    void quit();
    bool quitRequested() const { return quit_; }

    // For a host loop (the GUI): how long until something is due, and run what is due now.
    std::int64_t msUntilNextWork();
    void processDue();
    void setWakeup(std::function<void()> wake) { wakeup_ = std::move(wake); }
    // Runs first in every doEvents(): a host loop lets its own pending events (the operator's
    // clicks and typing, repaints) run too.
    void setDoEventsHook(std::function<void()> hook) { doEventsHook_ = std::move(hook); }

    // Where a failure that escapes a handler goes (the error log); the handler just ends.
    void setFailureHandler(std::function<void(const std::string&)> f) { onFailure_ = std::move(f); }
    // Asked before each piece of work is handed out (a queued event, a timer's tick), at the top
    // level and inside doEvents: it may end the program (throw ProgramEnded) instead, so that
    // an end that has come but is not queued yet (a signal) runs before anything else.
    void setBeforeWork(std::function<void()> check) { beforeWork_ = std::move(check); }
    // Called when a handler ends the program (ProgramEnded); the loop stops afterwards.
    void setEndedHandler(std::function<void()> f) { onEnded_ = std::move(f); }
    // Runs one piece of work as a handler: a failure goes to the failure handler and the caller
    // goes on.
    void runGuarded(const std::string& what, const std::function<void()>& work);
    // The same for work a timer does in its tick, named after the timer only if it fails.
    void runGuarded(const Timer& timer, const std::function<void()>& work);
    // Where the loop's own notices go (the error log), as plain lines.
    void setNoticeHandler(std::function<void(const std::string&)> f) { onNotice_ = std::move(f); }
    // The wall clock moved on by `seconds` at once, to the second `to` (set forward, daylight
    // saving, the machine slept): one notice for the step, however many schedulers see it.
    void clockSteppedForward(LocalMs to, std::int64_t seconds);
    int depth() const { return depth_; }

    // Names the handler that runs while it lives, for what asks which handler is on the stack
    // (the simulated node, telling who made a call): an EchoLink event a window handles, an
    // operator's action. Timers are named by themselves.
    class NamedHandler {
    public:
        NamedHandler(EventLoop& loop, std::string name);
        // "WINDOW.EVENT", put together only when asked: an event is delivered to every window,
        // and most deliveries are never asked who they are.
        NamedHandler(EventLoop& loop, std::string window, const char* event);
        ~NamedHandler();
        NamedHandler(const NamedHandler&) = delete;
        NamedHandler& operator=(const NamedHandler&) = delete;

    private:
        EventLoop& loop_;
        std::string name_;
        NamedFrame frame_;
    };
    // The innermost handler on the stack: "WINDOW.TIMER" for a timer (a one-second scheduler's
    // late seconds included), the name a NamedHandler gave, "event" for queued work nobody named,
    // "" outside every handler.
    std::string currentHandler() const;
    std::uint64_t dispatched() const { return dispatched_; }
    std::uint64_t wakeups() const { return wakeups_; }   // real-clock waits for the next work

private:
    friend class Timer;
    struct Posted {
        std::int64_t due;
        std::uint64_t seq;
        std::function<void()> work;
        bool end = false;   // the program's end, from postEnd
        bool sysop = false;   // the sysop's action, from postSysopAction
    };
    // Whether queued work may run now: the sysop's actions wait while a timer's handler is on the stack.
    bool mayRun(const Posted& p) const { return !p.sysop || onStack_.empty(); }
    void attach(Timer* t);
    void detach(Timer* t);
    void schedule(Timer* t);                  // (re)enter a timer after any change
    // The earliest armed timer due at `now` whose handler is not on the stack and, inside a
    // doEvents pass, that has not ticked in that pass yet; nullptr if none.
    Timer* dueTimer(std::int64_t now, std::uint64_t pass = 0);
    bool waits(const Timer* t, std::uint64_t pass) const;
    // The first step of the shared timer grid at or after the tick.
    static std::int64_t onGrid(std::int64_t tick);
    std::int64_t nextDeadline();              // tick of the next work, INT64_MAX if none
    bool dispatchOne(std::int64_t now);       // one posted event or one timer due at `now`
    void runPending();                        // doEvents' work
    void runTimer(Timer* t);
    void runTimerHandler(Timer* t);
    void runEvent(const std::function<void()>& work);
    // Runs work as a handler; `what` names it for the error log, built only on failure.
    template <class Describe>
    void guarded(const Describe& what, const std::function<void()>& work);
    // Puts work in the queue by its due time, after what was posted before it for the same time.
    // Called with the mutex held.
    void enqueue(Posted p);
    bool takePosted(std::int64_t now, std::uint64_t maxSeq, std::function<void()>& out);
    std::int64_t firstPostedDue(std::int64_t now);   // INT64_MAX when nothing queued is due

    Clock& clock_;
    TimerQueue queue_;
    // Timers whose handlers are on the stack, and whether each still exists: a handler may
    // destroy its own timer (a window closing), which must not be touched afterwards.
    std::vector<std::pair<Timer*, bool>> onStack_;
    // Whether the window of the handler in this frame is there (a timer's window, or the one a
    // WindowHandler named); true where no window is known.
    bool windowThere(const NamedFrame& f) const;
    // At the return into a handler: ends it (WindowGone) when its window went under a box.
    void endIfGone();
    NamedFrame* top_ = nullptr;   // the innermost handler, nullptr outside every handler
    std::deque<Posted> posted_;   // in due order, posting order (seq) on a tie
    // The size of posted_, written under the mutex and read without it: a tick that finds nothing
    // queued takes no lock. Work posted from another thread after a read of 0 ends the loop's wait
    // for its next work (seq_ moved on), so it is never left waiting.
    std::atomic<std::size_t> postedCount_{0};
    bool anyPosted() const { return postedCount_.load(std::memory_order_relaxed) != 0; }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::function<void()> wakeup_;
    std::function<void()> doEventsHook_;
    std::function<void(const std::string&)> onFailure_;
    std::function<void(const std::string&)> onNotice_;
    std::function<void()> onEnded_;
    std::function<void()> beforeWork_;
    std::uint64_t seq_ = 0;
    std::uint64_t timerOrder_ = 0;
    std::uint64_t dispatched_ = 0;
    std::uint64_t wakeups_ = 0;
    std::uint64_t doEventsPasses_ = 0;
    LocalMs reportedClockStep_ = 0;   // the last second before the last reported clock step
    int timersHeld_ = 0;
    int queuedEventsNested_ = 0;   // queued events that doEvents calls started, now on the stack
    // While a handler runs: the timers due in (laterFrom_, laterTo_] were overdue when it began
    // and come after it in due order; a doEvents inside it leaves them for later.
    std::int64_t laterFrom_ = 0;
    std::int64_t laterTo_ = 0;
    // While a timer's handler runs: the grid step it fell due in and its creation order. Timers
    // due in that step but created after it come after it, as they would from windows created one
    // after another; a doEvents inside it leaves them for later too.
    std::int64_t tieStep_ = kNoTie;
    std::uint64_t tieOrder_ = 0;
    static constexpr std::int64_t kNoTie = -1;
    int depth_ = 0;
    std::atomic<bool> quit_{false};   // quit() may come from another thread
    std::atomic<bool> ending_{false};   // postEnd() may too
};

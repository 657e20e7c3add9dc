#include "core/event_loop.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <limits>
#include <memory>

#include "core/form.h"
#include "core/step.h"
#include "core/timer.h"
#include "core/timing.h"

namespace {
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
}

EventLoop::EventLoop(Clock& clock) : clock_(clock) {}

EventLoop::~EventLoop() = default;

void EventLoop::post(std::function<void()> work, std::int64_t delayMs) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (ending_) return;
        enqueue({clock_.tickCount() + std::max<std::int64_t>(0, delayMs), ++seq_, std::move(work)});
    }
    wake_.notify_all();
    if (wakeup_) wakeup_();
}

void EventLoop::postEnd(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (ending_) return;
        ending_ = true;
        enqueue({clock_.tickCount(), ++seq_, std::move(work), true});
    }
    wake_.notify_all();
    if (wakeup_) wakeup_();
}

void EventLoop::postSysopAction(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (ending_) return;
        Posted p{clock_.tickCount(), ++seq_, std::move(work)};
        p.sysop = true;
        enqueue(std::move(p));
    }
    wake_.notify_all();
    if (wakeup_) wakeup_();
}

void EventLoop::enqueue(Posted p) {
    // Work posted later with an earlier due time (a delay shorter than one already queued) goes
    // before the queued work due after it; work due at the same time keeps its posting order.
    auto at = posted_.end();
    while (at != posted_.begin() && std::prev(at)->due > p.due) --at;
    posted_.insert(at, std::move(p));
    postedCount_.store(posted_.size(), std::memory_order_relaxed);
}

EventLoop::ModalWait::ModalWait(EventLoop& loop) : loop_(loop) {
    if (loop_.quit_) throw ProgramEnded{};
    for (NamedFrame* f = loop_.top_; f; f = f->below) loaded_.emplace_back(f, loop_.windowThere(*f));
    // The host loop handed this turn's work to the handler that opens the box and looks for the
    // next only once it returns: told now, it goes on driving the station inside the box's own
    // loop. Else the schedules waited for whatever happened to post next (a thread's result), or
    // for the answer.
    if (loop_.wakeup_) loop_.wakeup_();
}

EventLoop::ModalWait::~ModalWait() = default;

void EventLoop::ModalWait::answered() {
    if (!loop_.quit_ && loop_.beforeWork_) loop_.beforeWork_();
    if (loop_.quit_) throw ProgramEnded{};
    // The frames below the box are still on the stack: their handlers are suspended in it.
    for (auto& [frame, loaded] : loaded_)
        if (loaded && !loop_.windowThere(*frame)) frame->gone = true;
    loop_.endIfGone();
}

bool EventLoop::windowThere(const NamedFrame& f) const {
    if (f.window && f.window->unloaded()) return false;
    if (!f.timer) return true;
    // A timer destroyed with its window is no longer there to ask.
    const bool exists = std::any_of(onStack_.begin(), onStack_.end(),
                                    [&](const auto& entry) { return entry.first == f.timer && entry.second; });
    return exists && (!f.timer->owner() || !f.timer->owner()->unloaded());
}

void EventLoop::endIfGone() {
    if (top_ && top_->gone) throw WindowGone{};
}

EventLoop::WindowHandler::WindowHandler(EventLoop& loop, const Form& window) : loop_(loop) {
    before_ = loop_.top_ ? loop_.top_->window : nullptr;
    if (loop_.top_) loop_.top_->window = &window;
}

EventLoop::WindowHandler::~WindowHandler() {
    if (loop_.top_) loop_.top_->window = before_;
}

void EventLoop::attach(Timer* t) { t->order_ = ++timerOrder_; }

void EventLoop::detach(Timer* t) {
    queue_.remove(t);
    for (auto& [timer, exists] : onStack_)
        if (timer == t) exists = false;
}

void EventLoop::schedule(Timer* t) {
    // A timer whose handler is on the stack keeps its place until the handler ends (runTimer
    // set its next tick); a change of interval or a restart inside the handler waits until then.
    if (t->running_) {
        t->changedWhileRunning_ = true;
        return;
    }
    if (t->armed())
        queue_.place(t);
    else
        queue_.remove(t);
}

bool EventLoop::waits(const Timer* t, std::uint64_t pass) const {
    if (t->running_) return true;
    if (pass == 0) return false;
    return t->pass_ == pass || (t->due_ > laterFrom_ && t->due_ <= laterTo_) ||
           (t->order_ > tieOrder_ && onGrid(t->due_) == tieStep_);
}

Timer* EventLoop::dueTimer(std::int64_t now, std::uint64_t pass) {
    // A timer that waits (a handler on the stack blocked past its own next tick, one already
    // ticked in this doEvents pass, or one that comes after the running handler) keeps its place;
    // whatever is due behind it runs.
    if (ending_) return nullptr;
    for (Timer* t = queue_.first(); t && t->due_ <= now; t = TimerQueue::next(t))
        if (!waits(t, pass)) return t;
    return nullptr;
}

std::int64_t EventLoop::onGrid(std::int64_t tick) {
    constexpr std::int64_t step = timing::kTimerResolutionMs;
    if (tick == kNever) return kNever;
    const std::int64_t past = tick % step;   // below zero negative: taking it away reaches the step above
    return past > 0 ? tick - past + step : tick - past;
}

std::int64_t EventLoop::nextDeadline() {
    std::int64_t next = kNever;
    if (anyPosted()) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Posted& p : posted_)
            if (mayRun(p) || p.end) {
                next = p.due;
                break;
            }
    }
    if (Timer* t = dueTimer(kNever)) next = std::min(next, t->due_);
    return next;
}

std::int64_t EventLoop::firstPostedDue(std::int64_t now) {
    std::int64_t first = kNever;
    if (!anyPosted()) return first;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Posted& p : posted_) {
        if (p.due > now) break;
        if (mayRun(p) || p.end) return p.due;
    }
    return first;
}

bool EventLoop::takePosted(std::int64_t now, std::uint64_t maxSeq, std::function<void()>& out) {
    if (!anyPosted()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    // The queue is in due order, so the first work that may run is the one to run.
    auto best = posted_.begin();
    if (ending_) {
        // Once the end is queued, it is the only work left, and it runs in any pass.
        while (best != posted_.end() && !best->end) ++best;
    } else {
        while (best != posted_.end() && best->due <= now && (best->seq > maxSeq || !mayRun(*best))) ++best;
        if (best != posted_.end() && best->due > now) best = posted_.end();
    }
    if (best == posted_.end()) return false;
    out = std::move(best->work);
    if (best == posted_.begin())
        posted_.pop_front();
    else
        posted_.erase(best);
    postedCount_.store(posted_.size(), std::memory_order_relaxed);
    return true;
}

void EventLoop::runGuarded(const std::string& what, const std::function<void()>& work) {
    guarded([&] { return what; }, work);
}

void EventLoop::runGuarded(const Timer& timer, const std::function<void()>& work) {
    // A copy: the work may end the timer. A timer's name is short enough to copy without
    // allocating, and the line is built only if the work fails.
    const std::string name = timer.name();
    guarded([&] { return "timer " + name; }, work);
}

template <class Describe>
void EventLoop::guarded(const Describe& what, const std::function<void()>& work) {
    ++depth_;
    ++dispatched_;
    try {
        work();
    } catch (const WindowGone&) {
        // Its window was unloaded while a box held it: the handler ends here, unseen.
    } catch (const ProgramEnded&) {
        --depth_;
        quit_ = true;
        if (depth_ == 0) {
            if (onEnded_) onEnded_();
            return;
        }
        throw;  // unwind the outer handlers too: the program has ended
    } catch (const std::exception& e) {
        if (onFailure_) onFailure_(what() + ": " + e.what());
    } catch (...) {
        if (onFailure_) onFailure_(what() + ": unknown failure");
    }
    --depth_;
}

void EventLoop::runTimer(Timer* t) {
    // The next tick is set before the handler runs, so a handler that blocks past it finds it due.
    t->due_ = t->nextTick(t->due_, clock_.tickCount());
    t->running_ = true;
    queue_.place(t);   // one step down the queue, instead of out and in again
    onStack_.emplace_back(t, true);
    struct ClearRunning {
        EventLoop* loop;
        ~ClearRunning() {
            const auto [t, exists] = loop->onStack_.back();
            loop->onStack_.pop_back();
            if (!exists) return;
            t->running_ = false;
            if (!t->changedWhileRunning_) return;   // it already stands at its next tick
            t->changedWhileRunning_ = false;
            loop->schedule(t);
        }
    } clear{this};
    runTimerHandler(t);
}

void EventLoop::runTimerHandler(Timer* t) {
    if (!t->onTick_) return;
    // A copy: the handler may replace itself, and the timer may end inside it.
    const auto handler = t->onTick_;
    FrameOnTop frame(*this, t, nullptr);
    runGuarded(*t, handler);
}

// Queued work: nobody has named it unless it names itself (a NamedHandler inside).
void EventLoop::runEvent(const std::function<void()>& work) {
    FrameOnTop frame(*this, nullptr, nullptr);
    guarded([] { return std::string("event"); }, work);
}

EventLoop::NamedHandler::NamedHandler(EventLoop& loop, std::string name)
    : loop_(loop), name_(std::move(name)), frame_{nullptr, &name_, loop.top_} {
    frame_.event = nullptr;
    loop_.top_ = &frame_;
}

EventLoop::NamedHandler::NamedHandler(EventLoop& loop, std::string window, const char* event)
    : NamedHandler(loop, std::move(window)) {
    frame_.event = event;
}

EventLoop::NamedHandler::~NamedHandler() { loop_.top_ = frame_.below; }

std::string EventLoop::currentHandler() const {
    if (!top_) return "";
    const NamedFrame& f = *top_;
    if (f.name) return f.event ? *f.name + "." + f.event : *f.name;
    if (!f.timer) return "event";
    // A timer whose handler ended its own window is no longer there to name.
    const bool exists = std::any_of(onStack_.begin(), onStack_.end(),
                                    [&](const auto& entry) { return entry.first == f.timer && entry.second; });
    if (!exists) return "timer";
    return f.timer->owner() ? f.timer->owner()->name() + "." + f.timer->name() : f.timer->name();
}

// What came due first runs first: after blocking work, queued events, overdue timers and late
// seconds take their turns in the order they fell due (a queued event first on a tie).
// A handler that lets pending work run part-way through does not let what is later in that order
// overtake it: timers that were already overdue when it began, but fell due after its own grid
// step, wait until it has ended; so do timers due in its own step that were created after it, as
// the timers of windows created one after another would come after it. What falls due while it
// runs may run inside it.
bool EventLoop::dispatchOne(std::int64_t now) {
    const std::int64_t postedDue = anyPosted() ? firstPostedDue(now) : kNever;
    Timer* t = dueTimer(now);
    const bool posted = postedDue != kNever && (!t || postedDue <= t->due_);
    if (!posted && !t) return false;
    struct LaterWait {
        EventLoop& loop;
        std::int64_t from, to, tieStep;
        std::uint64_t tieOrder;
        LaterWait(EventLoop& l, std::int64_t due, std::int64_t now, const Timer* timer)
            : loop(l), from(l.laterFrom_), to(l.laterTo_), tieStep(l.tieStep_), tieOrder(l.tieOrder_) {
            const std::int64_t step = onGrid(due);
            loop.laterFrom_ = step;
            loop.laterTo_ = now;
            loop.tieStep_ = timer ? step : kNoTie;
            loop.tieOrder_ = timer ? timer->order_ : 0;
        }
        ~LaterWait() {
            loop.laterFrom_ = from;
            loop.laterTo_ = to;
            loop.tieStep_ = tieStep;
            loop.tieOrder_ = tieOrder;
        }
    } later(*this, posted ? postedDue : t->due_, now, posted ? nullptr : t);
    if (beforeWork_) beforeWork_();
    if (posted) {
        std::function<void()> work;
        if (takePosted(now, std::numeric_limits<std::uint64_t>::max(), work)) {
            runEvent(work);
            return true;
        }
        if (!t) return false;
    }
    runTimer(t);
    return true;
}

void EventLoop::doEvents() {
    runPending();
    // Whatever ran meanwhile, the handler that asked goes on only if its window is still there
    // after a box that held it.
    endIfGone();
}

void EventLoop::runPending() {
    if (quit_) return;
    if (doEventsHook_ && !ending_) doEventsHook_();
    if (quit_) return;
    const std::int64_t now = clock_.tickCount();
    // Deep inside queued events that doEvents calls started, the queue is left to those calls:
    // each takes the next event once the one it started has returned, so a burst runs in turn and
    // in order, and the stack never holds more than kQueuedEventsNested of them. The program's end
    // runs wherever it is asked for.
    if (anyPosted() && (queuedEventsNested_ < kQueuedEventsNested || ending_)) {
        std::uint64_t maxSeq;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            maxSeq = seq_;
        }
        std::function<void()> work;
        while (!quit_ && takePosted(now, maxSeq, work)) {
            if (beforeWork_) beforeWork_();
            ++queuedEventsNested_;
            struct Returned {
                int& nested;
                ~Returned() { --nested; }
            } returned{queuedEventsNested_};
            runEvent(work);
        }
    }
    if (timersHeld_ > 0) return;
    // Each due timer at most once, in due order (a one-second scheduler that is behind hands one
    // second in this pass, the rest later). A timer whose handler is on the stack waits.
    const std::uint64_t pass = ++doEventsPasses_;
    while (!quit_) {
        Timer* t = dueTimer(now, pass);
        if (!t) return;
        if (beforeWork_) beforeWork_();
        t->pass_ = pass;
        runTimer(t);
    }
}

// A clock change is no fault of the program: a plain line, once for all the schedulers.
void EventLoop::clockSteppedForward(LocalMs to, std::int64_t seconds) {
    // Known by where it came from: a scheduler that sees it late (after a blocking speech) sees
    // it go further, but from the same second.
    const LocalMs from = to - seconds * 1000;
    if (reportedClockStep_ != 0 && std::llabs(from - reportedClockStep_) <= 1000) return;
    reportedClockStep_ = from;
    if (onNotice_)
        onNotice_("The clock moved on by " + std::to_string(seconds) +
                  " s at once (set forward, daylight saving or the machine sleeping); the schedules go on from the new "
                  "time ");
}

void EventLoop::runFor(std::int64_t ms) {
    const std::int64_t target = clock_.tickCount() + ms;
    while (!quit_) {
        const std::int64_t now = clock_.tickCount();
        if (now > target) return;  // blocking work ran past the end: what is late runs next time
        if (dispatchOne(now)) continue;
        // Work posted from another thread after this point ends the wait below at once (a virtual
        // clock does not wait: it moves on).
        std::uint64_t seen = 0;
        if (!clock_.isVirtual()) {
            std::lock_guard<std::mutex> lock(mutex_);
            seen = seq_;
        }
        auto postedSince = [this, seen] { return seq_ != seen || quit_; };
        const std::int64_t due = nextDeadline();
        // Work due inside one grid step runs in one wake-up at the step's end, as the platform's
        // window timers all fire on one system tick. The end of a run is not moved: a caller that
        // waits a given time gets what falls due in it.
        const std::int64_t next = due <= now || due > target ? due : std::min(onGrid(due), target);
        if (next > target) {
            if (clock_.isVirtual()) {
                if (target > now) clock_.sleepFor(target - now);
            } else if (target > now) {
                ++wakeups_;
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait_for(lock, std::chrono::milliseconds(target - now), postedSince);
                continue;
            }
            return;
        }
        if (next > now) {
            if (clock_.isVirtual()) {
                clock_.sleepFor(next - now);
            } else {
                ++wakeups_;
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait_for(lock, std::chrono::milliseconds(next - now), postedSince);
            }
        }
    }
}

void EventLoop::run() {
    while (!quit_) runFor(3600 * 1000);
}

void EventLoop::quit() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (wakeup_) wakeup_();
}

std::int64_t EventLoop::msUntilNextWork() {
    const std::int64_t next = nextDeadline();
    if (next == kNever) return -1;
    const std::int64_t now = clock_.tickCount();
    return next <= now ? 0 : onGrid(next) - now;
}

void EventLoop::processDue() {
    const std::int64_t now = clock_.tickCount();
    // Bounded, so a host loop gets its own events in between.
    for (int i = 0; i < 1000 && !quit_ && dispatchOne(now); ++i) {
    }
}

/*
 * Keeps the armed timers in a doubly linked list threaded through each timer's prev_ and next_
 * fields, ordered by due tick and then creation order. place unlinks a queued timer and links it
 * in again before the first timer that comes after it, searching forward from the last placed
 * timer or the head, or backward from the tail for far-off dues.
 */
#include "core/timer_queue.h"

#include "core/timer.h"

namespace {
// Due this far after where the search would start, a timer is looked for a place from the back.
constexpr std::int64_t kFromTheBackMs = 500;
}  // namespace

bool TimerQueue::comesBefore(const Timer* a, const Timer* b) {
    return a->due_ != b->due_ ? a->due_ < b->due_ : a->order_ < b->order_;
}

std::int64_t TimerQueue::firstDue() const { return head_->due_; }

Timer* TimerQueue::next(const Timer* t) { return t->next_; }

void TimerQueue::unlink(Timer* t) {
    // Cleared so a later search never starts from a timer outside the list.
    if (t == lastPlaced_) lastPlaced_ = nullptr;
    (t->prev_ ? t->prev_->next_ : head_) = t->next_;
    (t->next_ ? t->next_->prev_ : tail_) = t->prev_;
    t->prev_ = t->next_ = nullptr;
}

void TimerQueue::linkBefore(Timer* t, Timer* at) {
    Timer* before = at ? at->prev_ : tail_;
    t->prev_ = before;
    t->next_ = at;
    (before ? before->next_ : head_) = t;
    (at ? at->prev_ : tail_) = t;
}

void TimerQueue::place(Timer* t) {
    if (t->queued_) unlink(t);
    t->queued_ = true;
    Timer* at = lastPlaced_ && comesBefore(lastPlaced_, t) ? lastPlaced_ : head_;
    lastPlaced_ = t;
    // With t due at 1500 and the start at 1000, the gap of 500 sends the search to the back.
    if (at && t->due_ - at->due_ >= kFromTheBackMs) {
        Timer* after = tail_;
        while (after && comesBefore(t, after)) after = after->prev_;
        // `after` is the last timer not after t; t goes just behind it, or at the head when there
        // is none.
        at = after ? after->next_ : head_;
    } else {
        while (at && !comesBefore(t, at)) at = at->next_;
    }
    linkBefore(t, at);
}

void TimerQueue::remove(Timer* t) {
    if (!t->queued_) return;
    unlink(t);
    t->queued_ = false;
}

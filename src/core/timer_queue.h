#pragma once
// The armed timers in due order (creation order breaks ties), as a list threaded through the
// timers themselves: placing a timer unlinks it and links it in again before the first timer that
// comes after it, so nothing is allocated and no other timer moves. The search starts near the
// timer's new place: the timers that tick in one grid step go back in one after the other, in
// creation order, to the same later step, so each is looked for from the one placed before it; a
// timer due half a second or more ahead is looked for from the back. A re-armed, disabled or
// destroyed timer moves or leaves at once.
#include <cstdint>

class Timer;

class TimerQueue {
public:
    // Puts the timer in by its due time, or moves it if it is in.
    void place(Timer* t);
    void remove(Timer* t);
    bool empty() const { return head_ == nullptr; }
    Timer* first() const { return head_; }
    std::int64_t firstDue() const;
    // The timer after `t` in due order; nullptr after the last.
    static Timer* next(const Timer* t);

private:
    static bool comesBefore(const Timer* a, const Timer* b);
    void unlink(Timer* t);
    void linkBefore(Timer* t, Timer* at);   // nullptr: at the end
    Timer* head_ = nullptr;
    Timer* tail_ = nullptr;
    Timer* lastPlaced_ = nullptr;   // while it stays in
};

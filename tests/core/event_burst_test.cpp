// A burst of queued events whose handlers each let pending events run: taken in turn, in posting
// order, with a stack that does not grow with the burst; the timers keep their ticks meanwhile, and
// the program's end still runs wherever it is asked for. In virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/datetime.h"
#include "core/event_loop.h"
#include "core/timer.h"

namespace {

struct Rig {
    VirtualClock clock{*parseDateTime("2026-12-10 12:00:00")};
    EventLoop loop{clock};
    int deepest = 0;
    std::vector<int> ran;
    // An event like a chat line's or a DTMF string's: it lets pending events run part-way through.
    void postLetting(int k, int costMs = 0) {
        loop.post([this, k, costMs] {
            ran.push_back(k);
            deepest = std::max(deepest, loop.depth());
            if (costMs) clock.sleepFor(costMs);
            loop.doEvents();
        });
    }
};

TEST(EventBurst, AHundredThousandEventsThatLetPendingEventsRunAreTakenInTurnWithABoundedStack) {
    Rig r;
    const int burst = 100000;
    for (int k = 0; k < burst; ++k) r.postLetting(k);
    r.loop.runFor(10);
    ASSERT_EQ(r.ran.size(), static_cast<size_t>(burst));
    EXPECT_TRUE(std::is_sorted(r.ran.begin(), r.ran.end())) << "in posting order";
    // The event the loop started, and those doEvents calls started under it.
    EXPECT_LE(r.deepest, 1 + EventLoop::kQueuedEventsNested);
}

// Shallow pending work is let run as before: a handler that lets events run sees those queued
// before it, also from inside a second level.
TEST(EventBurst, AHandlerStillRunsWhatIsPendingWhenItLetsEventsRun) {
    Rig r;
    std::vector<std::string> order;
    r.loop.post([&] {
        order.push_back("outer starts");
        r.loop.post([&] {
            order.push_back("inner starts");
            r.loop.post([&] { order.push_back("innermost"); });
            r.loop.doEvents();
            order.push_back("inner ends");
        });
        r.loop.doEvents();
        order.push_back("outer ends");
    });
    r.loop.runFor(10);
    EXPECT_EQ(order, (std::vector<std::string>{"outer starts", "inner starts", "innermost", "inner ends", "outer ends"}));
}

// Each event of the burst takes a millisecond of the clock: a 100 ms timer ticks through the
// burst as it would between separate events.
TEST(EventBurst, TimersKeepTheirTicksThroughABurst) {
    Rig r;
    int ticks = 0;
    Timer timer(r.loop, "timer", 100, [&] { ++ticks; });
    const int burst = 5000;
    for (int k = 0; k < burst; ++k) r.postLetting(k, 1);
    r.loop.runFor(10);
    ASSERT_EQ(r.ran.size(), static_cast<size_t>(burst));
    EXPECT_GE(ticks, burst / 100 - 2);
    EXPECT_LE(ticks, burst / 100 + 1);
}

// The program's end, asked for deep inside a burst, runs at that handler's next pending events and
// nothing queued runs after it.
TEST(EventBurst, TheEndRunsDeepInsideABurst) {
    Rig r;
    std::vector<std::string> after;
    const int burst = 1000;
    for (int k = 0; k < burst; ++k) {
        r.loop.post([&r, &after, k] {
            r.ran.push_back(k);
            if (k == 500) {
                r.loop.postEnd([&] {
                    after.push_back("end");
                    r.loop.quit();
                });
            }
            r.loop.doEvents();
            if (k == 500) after.push_back(r.loop.quitRequested() ? "ended inside" : "went on");
        });
    }
    r.loop.runFor(10);
    EXPECT_EQ(r.ran.size(), 501u);
    EXPECT_EQ(after, (std::vector<std::string>{"end", "ended inside"}));
}

}  // namespace

// A box the sysop leaves open inside a handler, in virtual time: timers of several windows fall due
// at random moments while it is open, the suspended handlers' own timers among them; a window may
// be unloaded and the program may end under it. No handler is ever on the stack twice, a handler
// whose window went never goes on, and nothing runs after the end.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/datetime.h"
#include "core/event_loop.h"
#include "core/form.h"
#include "core/step.h"
#include "core/timer.h"

namespace {

class Host : public FormHost {
public:
    explicit Host(EventLoop& loop) : loop_(loop) {}
    EventLoop& loop() override { return loop_; }
    std::shared_ptr<EchoLinkApp> newEchoLink(const std::string&) override { return nullptr; }
    std::string settingsPath(const std::string& f) const override { return f; }
    std::string mapPath(const std::string& p) const override { return p; }
    void LogError(const std::string&) override {}
    void controlChanged(Control&) override {}
    void formChanged(Form&) override {}

private:
    EventLoop& loop_;
};

// What every handler reports as it runs: what is on the stack, and what broke a rule.
struct Watch {
    std::multiset<std::string> onStack;
    std::vector<std::string> broken;
    std::map<std::string, int> runs;
    bool boxOpen = false;
    bool ended = false;
    std::map<std::string, int> runsUnderTheBox;

    struct Frame {
        Watch& w;
        std::string name;
        Frame(Watch& watch, std::string n) : w(watch), name(std::move(n)) {
            if (w.ended) w.broken.push_back(name + " ran after the end");
            if (w.onStack.count(name)) w.broken.push_back(name + " entered while already on the stack");
            w.onStack.insert(name);
            ++w.runs[name];
            if (w.boxOpen) ++w.runsUnderTheBox[name];
        }
        ~Frame() { w.onStack.erase(w.onStack.find(name)); }
        // The handler goes on after something it waited for.
        void resumes(const char* after) {
            if (w.ended) w.broken.push_back(name + " resumed after the end (" + after + ")");
        }
    };
};

enum class UnderTheBox { Nothing, OpenersWindowUnloaded, SuspendedWindowUnloaded, EndSignal };

struct Row {
    const char* name;
    UnderTheBox happens;
    bool boxOpenedByTheTimerItself;   // else by an event that ran inside the timer's pending events
};

class LoopWithABoxLeftOpen : public testing::TestWithParam<Row> {};

TEST_P(LoopWithABoxLeftOpen, NoHandlerTwiceNoneAfterTheEndNoneInAGoneWindow) {
    const Row row = GetParam();
    for (unsigned seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

        VirtualClock clock{*parseDateTime("2026-12-10 12:00:00")};
        EventLoop loop{clock};
        Host host{loop};
        Watch w;
        loop.setEndedHandler([&] { w.ended = true; });
        // Three windows: the suspended handler's (W1), the box opener's (W2), a bystander's (W3).
        std::vector<std::unique_ptr<Form>> windows;
        for (const char* n : {"W1", "W2", "W3"}) windows.push_back(std::make_unique<Form>(host, n));
        Form& suspended = *windows[0];
        Form& opener = *windows[1];

        bool boxDone = false, openerWentOn = false, suspendedWentOn = false;
        const int boxMs = pick(300, 3000);
        const int eventAtMs = pick(50, boxMs - 50);
        auto underTheBox = [&] {
            switch (row.happens) {
            case UnderTheBox::Nothing: break;
            case UnderTheBox::OpenersWindowUnloaded:
                loop.post([&] { opener.unload(); }, eventAtMs);
                break;
            case UnderTheBox::SuspendedWindowUnloaded:
                loop.post([&] { suspended.unload(); }, eventAtMs);
                break;
            case UnderTheBox::EndSignal:
                loop.post([&] {
                    loop.postEnd([&] {
                        w.ended = true;
                        loop.quit();   // as the closing duties end the program
                        throw ProgramEnded{};
                    });
                }, eventAtMs);
                break;
            }
        };
        // The box's own loop: open for boxMs, the station running meanwhile, then answered.
        auto openBox = [&](Watch::Frame& f) {
            EventLoop::ModalWait modal(loop);
            w.boxOpen = true;
            underTheBox();
            // As the windowed program's host loop does, the box's loop takes the end and goes on
            // until the box is answered (the program's end closes it).
            try {
                loop.runFor(boxMs);
            } catch (const ProgramEnded&) {
            }
            w.boxOpen = false;
            boxDone = true;
            modal.answered();
            f.resumes("the box");
        };

        auto suspendedTick = [&] {
            Watch::Frame f(w, "W1.T");
            if (boxDone) return;
            if (row.boxOpenedByTheTimerItself) {
                EventLoop::WindowHandler mine(loop, opener);   // as if the opener's handler asked
                openBox(f);
            } else {
                loop.post([&] {
                    EventLoop::WindowHandler mine(loop, opener);
                    Watch::Frame e(w, "W2.event");
                    openBox(e);
                    openerWentOn = true;
                });
                loop.doEvents();
                f.resumes("its pending events");
            }
            suspendedWentOn = true;
        };
        Timer suspendedTimer(suspended, "T", pick(16, 200), suspendedTick);

        // Bystanders: timers of every window at random periods, some letting pending work run.
        std::vector<std::unique_ptr<Timer>> others;
        for (int i = 0; i < 9; ++i) {
            Form& owner = *windows[i % 3];
            const std::string name = owner.name() + ".B" + std::to_string(i);
            const bool letsEventsRun = pick(0, 1) == 1;
            const int sleeps = pick(0, 30);
            others.push_back(std::make_unique<Timer>(owner, "B" + std::to_string(i), pick(16, 400), [&, name, letsEventsRun, sleeps] {
                Watch::Frame f(w, name);
                clock.sleepFor(sleeps);
                if (letsEventsRun) {
                    loop.doEvents();
                    f.resumes("its pending events");
                }
            }));
        }
        // Queued work at random moments too, some of it the sysop's.
        for (int i = 0; i < 20; ++i) {
            const std::string name = "event" + std::to_string(i);
            auto work = [&, name] { Watch::Frame f(w, name); };
            if (i % 2)
                loop.post(work, pick(0, 4000));
            else
                loop.post([&, work] { loop.postSysopAction(work); }, pick(0, 4000));
        }

        try {
            loop.runFor(6000);
        } catch (const ProgramEnded&) {
        }

        EXPECT_EQ(w.broken, std::vector<std::string>{});
        ASSERT_TRUE(boxDone) << "the box never opened";
        // The suspended handler's own timer waited for it; everyone else went on under the box.
        EXPECT_EQ(w.runsUnderTheBox["W1.T"], 0);
        int othersUnderTheBox = 0;
        for (const auto& [name, n] : w.runsUnderTheBox) othersUnderTheBox += n;
        if (row.happens != UnderTheBox::EndSignal) { EXPECT_GT(othersUnderTheBox, 0); }
        switch (row.happens) {
        case UnderTheBox::Nothing:
            EXPECT_TRUE(suspendedWentOn);
            if (!row.boxOpenedByTheTimerItself) { EXPECT_TRUE(openerWentOn); }
            EXPECT_FALSE(w.ended);
            break;
        case UnderTheBox::OpenersWindowUnloaded:
            // The box was the opener's: it does not go on; the handler below it, whose window is
            // there, does.
            EXPECT_FALSE(openerWentOn);
            if (!row.boxOpenedByTheTimerItself) EXPECT_TRUE(suspendedWentOn);
            else EXPECT_FALSE(suspendedWentOn);
            break;
        case UnderTheBox::SuspendedWindowUnloaded:
            // The opener (its window there) goes on; the handler whose window went does not.
            if (!row.boxOpenedByTheTimerItself) { EXPECT_TRUE(openerWentOn); }
            EXPECT_FALSE(suspendedWentOn);
            break;
        case UnderTheBox::EndSignal:
            EXPECT_TRUE(w.ended);
            EXPECT_FALSE(suspendedWentOn);
            EXPECT_FALSE(openerWentOn);
            break;
        }
        // Once the box was answered, the suspended timer ticks again unless its window went.
        if (row.happens == UnderTheBox::Nothing) { EXPECT_GT(w.runs["W1.T"], 1); }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EventLoop, LoopWithABoxLeftOpen,
    testing::Values(Row{"BoxInAnEventNothingElse", UnderTheBox::Nothing, false},
                    Row{"BoxInTheTimerNothingElse", UnderTheBox::Nothing, true},
                    Row{"OpenersWindowUnloaded", UnderTheBox::OpenersWindowUnloaded, false},
                    Row{"OpenersWindowUnloadedBoxInTheTimer", UnderTheBox::OpenersWindowUnloaded, true},
                    Row{"SuspendedWindowUnloaded", UnderTheBox::SuspendedWindowUnloaded, false},
                    Row{"SuspendedWindowUnloadedBoxInTheTimer", UnderTheBox::SuspendedWindowUnloaded, true},
                    Row{"EndSignal", UnderTheBox::EndSignal, false},
                    Row{"EndSignalBoxInTheTimer", UnderTheBox::EndSignal, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The sysop's action never runs inside a timer's pending events, where a box it opened would
// suspend the timer (a schedule's second, the player's progress); it runs as soon as no timer's
// handler is on the stack. Other queued work still runs inside.
TEST(EventLoop, TheSysopsActionWaitsForTheTimersOnTheStack) {
    VirtualClock clock{*parseDateTime("2026-12-10 12:00:00")};
    EventLoop loop{clock};
    std::vector<std::string> order;
    bool posted = false;
    Timer t(loop, "t", 100, [&] {
        if (posted) return;
        posted = true;
        order.push_back("tick begins");
        loop.postSysopAction([&] { order.push_back("sysop's action"); });
        loop.post([&] { order.push_back("node's event"); });
        loop.doEvents();
        order.push_back("tick ends");
    });
    loop.runFor(300);
    EXPECT_EQ(order, (std::vector<std::string>{"tick begins", "node's event", "tick ends", "sysop's action"}));
}

// The windowed program's loop hands a turn's work over and looks for the next only once it
// returns: a box that opens inside it tells it to go on, or the station waits under the box for
// whatever happens to post next.
TEST(EventLoop, ABoxTellsTheHostLoopToGoOn) {
    VirtualClock clock{*parseDateTime("2026-12-10 12:00:00")};
    EventLoop loop{clock};
    int wakes = 0;
    loop.post([&] {
        loop.setWakeup([&] { ++wakes; });
        EventLoop::ModalWait box(loop);
        EXPECT_EQ(wakes, 1);
        box.answered();
    });
    loop.runFor(10);
}

}  // namespace

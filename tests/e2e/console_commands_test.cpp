// The console's commands act on the simulated node and on any window's controls.
#include <gtest/gtest.h>

#include <sstream>

#include "app/headless/answering_dialogs.h"
#include "app/headless/console.h"
#include "core/datetime.h"
#include "shell/error_log_window.h"
#include "support/station_fixture.h"

namespace {
struct ConsoleRun {
    Station s;
    AnsweringDialogs dialogs;
    std::ostringstream out, err;
    Console console{s.app(), &dialogs, out, err};
    // Runs the line inside app().act, then calls s.advance(0), so each test checks the node and
    // windows only after the command's own work has been taken.
    void operator()(const std::string& line) {
        s.app().act([&] { console.execute(line); });
        s.advance(0);
    }
};

TEST(ConsoleCommands, SimulatorCommandsDriveTheNode) {
    ConsoleRun run;
    auto& node = run.s.node();
    run("connect W1ABC John Smith 1.2.3.4");
    run("connect K2XYZ Ann");
    run("connect N3Q");
    // A trailing dotted address is split off a name of several words. With no address, as with
    // "Ann", the address stays empty.
    ASSERT_EQ(node.stations().size(), 3u);
    EXPECT_EQ(node.stations()[0].name, "John Smith");
    EXPECT_EQ(node.stations()[0].address, "1.2.3.4");
    EXPECT_EQ(node.stations()[1].name, "Ann");
    EXPECT_EQ(node.stations()[1].address, "");
    run("disconnect K2XYZ");
    EXPECT_FALSE(node.isConnected("K2XYZ"));

    // Pairs each console word with a pointer to the const getter that should follow it. The loop
    // turns each one on, then "OFF" in capitals, so the on/off word is matched without regard to
    // case.
    struct Toggle {
        const char* command;
        bool (SimulatedNode::*state)() const;
    };
    for (const Toggle& t : {Toggle{"rx", &SimulatedNode::internetAudio}, Toggle{"carrier", &SimulatedNode::carrier},
                            Toggle{"signal", &SimulatedNode::receivingSignal},
                            Toggle{"activity", &SimulatedNode::activity},
                            Toggle{"unreachable", &SimulatedNode::unreachable}}) {
        run(std::string(t.command) + " on");
        EXPECT_TRUE((node.*t.state)()) << t.command;
        run(std::string(t.command) + " OFF");
        EXPECT_FALSE((node.*t.state)()) << t.command;
    }
    run("close");
    EXPECT_TRUE(node.closed());
    EXPECT_EQ(run.err.str(), "");
}

TEST(ConsoleCommands, SetGetAndClickReachControlsByName) {
    ConsoleRun run;
    run("show Form120");
    EXPECT_TRUE(run.s.app().form120().visible());
    EXPECT_NE(run.out.str().find("= Form120.Command1 "), std::string::npos) << "show lists the window's controls";
    // Clears what show printed, so the get below is the only output compared.
    run.out.str("");
    run("click Form120.Command1");   // its Hide button
    EXPECT_FALSE(run.s.app().form120().visible());
    run("set Form120.Text1 line one");
    // Window and control names are found whatever their case: FORM120.text1 reaches the
    // Form120.Text1 set above.
    run("get FORM120.text1");
    EXPECT_EQ(run.out.str(), "= line one\n");
    run("click Form120.Text1");
    EXPECT_EQ(run.err.str(), "ERROR Form120.Text1 cannot be clicked now\n");
}

TEST(ConsoleCommands, AnswerFeedsTheNextDialog) {
    ConsoleRun run;
    // The answer is fed only to the console's AnsweringDialogs. The station's own dialogs still
    // give No to the same Yes/No question.
    run("answer yes");
    EXPECT_EQ(run.s.app().dialogs().messageBox("Q", "?", MsgButtons::YesNo, MsgIcon::Question), MsgAnswer::No)
        << "the fixture's own dialogs are not the console's";
    EXPECT_EQ(run.dialogs.messageBox("Q", "?", MsgButtons::YesNo, MsgIcon::Question), MsgAnswer::Yes);
}

TEST(ConsoleCommands, BlankAndCommentLinesDoNothingButDtmfKeepsItsHash) {
    EXPECT_FALSE(Console::split("   "));
    EXPECT_FALSE(Console::split("  # note"));
    // The trailing \r is dropped, and a # inside the argument is kept rather than starting a
    // comment.
    const auto dtmf = Console::split("dtmf *#9#\r");
    ASSERT_TRUE(dtmf);
    EXPECT_EQ(dtmf->first, "dtmf");
    EXPECT_EQ(dtmf->second, "*#9#");
    EXPECT_EQ(Console::waitMs("1.25"), 1250);
    EXPECT_EQ(Console::waitMs("-1"), std::nullopt);
    EXPECT_EQ(Console::waitMs(""), std::nullopt);
}

TEST(ConsoleCommands, WaitUntilAClockTimeWaitsToItTodayAndNotAtAllOnceItHasPassed) {
    // Now is 250 ms past 10:00:00. So "until 10:00:05" waits 5000 - 250 = 4750 ms, and "until
    // 10:00:05.123" waits 5123 - 250 = 4873 ms. A time already passed, or exactly now, waits 0.
    // Hour 24, four fraction digits, a one-digit seconds field, a fraction without seconds or no
    // time at all give nullopt.
    const LocalMs now = *parseDateTime("2026-12-10 10:00:00") + 250;
    const struct {
        const char* argument;
        std::optional<std::int64_t> ms;
    } cases[] = {{"until 10:00:05", 4750},    {"until 10:00:05.5", 5250}, {"until 10:00:05.123", 4873},
                 {"  until 10:01  ", 59'750}, {"until 09:59:59", 0},      {"until 10:00:00.250", 0},
                 {"2", 2000},                 {"until 24:00:00", std::nullopt}, {"until 10:00:05.1234", std::nullopt},
                 {"until 10:00:5", std::nullopt}, {"until 10:00.5", std::nullopt}, {"until", std::nullopt},
                 {"until soon", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(Console::waitMs(c.argument, now), c.ms) << c.argument;
    // The message quotes the rejected argument and shows the accepted form hh:mm[:ss[.mmm]].
    EXPECT_EQ(Console::waitError("until soon"), "wait until wants a clock time hh:mm[:ss[.mmm]], not \"soon\"");
}
}  // namespace

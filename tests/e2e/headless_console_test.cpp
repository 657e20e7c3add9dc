// The real program, headless: what a script sends on standard input and reads back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "core/text.h"
#include "e2e/run_binary.h"

namespace {
const std::string kVirtual = "--virtual-time \"2026-12-10 12:00:00\"";

// "hh:mm:ss.mmm WORD ...": the clock, a blank, an upper-case event word.
bool isTranscriptLine(const std::string& l) {
    const std::string shape = "99:99:99.999 ";
    if (l.size() <= shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == '9' ? !std::isdigit(static_cast<unsigned char>(l[i])) : l[i] != shape[i]) return false;
    return std::isupper(static_cast<unsigned char>(l[shape.size()]));
}

TEST(HeadlessConsole, ScriptedRunFinishesAtTheEndOfItsInputWithATranscript) {
    TempFolder folder;
    const auto run = runHeadless(folder, "connect W1ABC John 1.2.3.4\nwait 2\ndtmf 123\nwait 1\nclose\n", kVirtual);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    ASSERT_FALSE(run.out.empty());
    for (const auto& line : run.out) EXPECT_TRUE(isTranscriptLine(line)) << line;
    // Blocking work (speech) moves the clock on, so only the order is fixed, not the end time.
    EXPECT_TRUE(endsWith(run.out.back(), " EXIT")) << run.out.back();
    EXPECT_GE(run.out.back(), "12:00:03.000");
}

TEST(HeadlessConsole, VirtualTimeRunsGiveTheSameTranscript) {
    TempFolder a, b;
    const std::string input = "connect W1ABC\nwait 30\nchat W1ABC>hello\nwait 5\ndisconnect W1ABC\nwait 1\n";
    EXPECT_EQ(runHeadless(a, input, kVirtual).out, runHeadless(b, input, kVirtual).out);
}

std::string noHandler(const std::string& handler) {
    return "ERROR the station has no handler " + handler +
           " (a handler is named as calls names it: Form4.Timer8, Form3.DTMFString, Form24.Command1, start-up or "
           "event); nothing is made to fail\n";
}

TEST(HeadlessConsole, BadCommandsAndNamesAreReportedAndTheRunGoesOn) {
    TempFolder folder;
    const auto run = runHeadless(folder,
                                 "# a comment\n"
                                 "frobnicate\n"
                                 "get Form99.Text1\n"
                                 "get Form120.NoSuchBox\n"
                                 "carrier maybe\n"
                                 "wait soon\n"
                                 "wait until 14:00:5\n"
                                 "set Form120.Text1 two words \n"
                                 "get Form120.Text1\n"
                                 "get form120.command1\n"
                                 "fail Busy 1 Nowhere.Timer\n"   // a handler the station does not have
                                 "fail Busy 1 Form4.Timer99\n"
                                 "fail Busy 1 Form4.NoSuchBox\n"
                                 "fail Busy 1 EchoLink.Timer8\n"
                                 "fail Busy 1 Form4.Timer8\n"    // handlers it has
                                 "fail Busy 1 Form3.DTMFString\n"
                                 "fail Busy 1 Form24.Command1\n"
                                 "fail Busy 1 start-up\n"
                                 "fail Busy 1 Form117.Timer1\n"  // a window that comes later
                                 "fail Bogus 1 Form4.Timer8\n",
                                 kVirtual);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err,
              "ERROR unknown command frobnicate\n"
              "ERROR no window Form99\n"
              "ERROR no control Form120.NoSuchBox\n"
              "ERROR carrier wants on or off, not \"maybe\"\n"
              "ERROR wait wants seconds, not \"soon\"\n"
              // only what was wrong, and the form `help` names
              "ERROR wait until wants a clock time hh:mm[:ss[.mmm]], not \"14:00:5\"\n" +
                  noHandler("Nowhere.Timer") + noHandler("Form4.Timer99") + noHandler("Form4.NoSuchBox") +
                  noHandler("EchoLink.Timer8") + "ERROR EchoLink has no operation Bogus\n");
    const std::vector<std::string> values = {"= two words ", "= Hide"};
    std::vector<std::string> got;
    for (const auto& l : run.out)
        if (l.rfind("= ", 0) == 0) got.push_back(l);
    EXPECT_EQ(got, values);
}

TEST(HeadlessConsole, QuitEndsTheRunAndIgnoresWhatFollows) {
    TempFolder folder;
    const auto run = runHeadless(folder, "wait 1.5\nquit\nwait 10\nget Form120.Command1\n", kVirtual);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_FALSE(run.out.empty());
    EXPECT_TRUE(endsWith(run.out.back(), " EXIT")) << run.out.back();
    EXPECT_EQ(run.err, "");
}

TEST(HeadlessConsole, RealTimeRunEndsOnQuit) {
    TempFolder folder;
    const auto run = runHeadless(folder, "get Form120.Command1\nquit\n", "");
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.out.size(), 2u);
    EXPECT_EQ(run.out[0], "= Hide");
    EXPECT_NE(run.out[1].find(" EXIT"), std::string::npos);
}

// A console line has a bound: a longer one is refused with its length, never echoed or acted on,
// and the lines after it are read as usual, in either mode, the last line of the input included.
TEST(HeadlessConsole, ALineLongerThanTheBoundIsRefusedWithItsLengthAndTheNextLinesRun) {
    const std::string unknown(3 * 1024 * 1024, 'x');
    const std::string chat = "chat W1ABC>" + std::string(400 * 1024, 'y');
    const std::string justOver = "set Form120.Text1 " + std::string(256 * 1024 - 17, 'z');
    const std::string longest = "set Form120.Text1 " + std::string(256 * 1024 - 18, 'w');
    const std::string input = unknown + "\nget Form120.Command1\n" + chat + "\n" + justOver + "\n" + longest +
                              "\nget Form120.Command1\n" + unknown;
    for (const std::string& mode : {kVirtual, std::string()}) {
        SCOPED_TRACE(mode.empty() ? "real time" : "virtual time");
        TempFolder folder;
        const auto run = runHeadless(folder, mode.empty() ? input + "\nquit\n" : input, mode);   // real time runs to `quit`
        EXPECT_EQ(run.exitCode, 0);
        const std::string bound = " bytes is longer than a console line may be (262144 bytes): refused\n";
        EXPECT_EQ(run.err, "ERROR a line of 3145728" + bound + "ERROR a line of " + std::to_string(chat.size()) + bound +
                               "ERROR a line of 262145" + bound + "ERROR a line of 3145728" + bound);
        std::vector<std::string> values;
        for (const auto& l : run.out)
            if (l.rfind("= ", 0) == 0) values.push_back(l);
        EXPECT_EQ(values, (std::vector<std::string>{"= Hide", "= Hide"}));
        for (const auto& l : run.out) EXPECT_EQ(l.find("CHAT"), std::string::npos) << "the long chat line went nowhere";
    }
}

// Standard output and standard error on one pipe, as "2>&1" gives a terminal or a log file.
std::vector<std::string> bothStreams(const TempFolder& folder, const std::string& input) {
    folder.write("input.txt", input);
    const std::string command = "timeout 60 '" MVSMALL_BINARY "' --headless --virtual-time \"2026-12-10 13:59:50\" "
                                "--config '" + folder.file("config") + "' --data '" + folder.file("data") + "' < '" +
                                folder.file("input.txt") + "' 2>&1";
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return lines;
    std::string text;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) text.append(buf, n);
    pclose(pipe);
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The console's error lines and the transcript's writer thread share a terminal: each line
// arrives whole, the error never cut by a transcript line nor one written inside the other.
TEST(HeadlessConsole, AnErrorLineArrivesWholeBesideTheTranscript) {
    std::string input;
    for (int i = 0; i < 20; ++i) input += "fail Busy 2\nwait 2\nfail Bogus\nwait 0.1\n";
    input += "quit\n";
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        TempFolder folder;
        const auto lines = bothStreams(folder, input);
        int errors = 0;
        for (const auto& l : lines) {
            if (l == "ERROR EchoLink has no operation Bogus") {
                ++errors;
                continue;
            }
            EXPECT_TRUE(isTranscriptLine(l)) << l;
            EXPECT_EQ(l.find("ERROR"), std::string::npos) << l;
            EXPECT_EQ(l.find("has no operation"), std::string::npos) << l;
        }
        EXPECT_EQ(errors, 20);
    }
}

TEST(HeadlessConsole, BadOptionsAreRefused) {
    TempFolder folder;
    for (const std::string args : {"--virtual-time yesterday", "--colour blue", "--callsign"}) {
        SCOPED_TRACE(args);
        const auto run = runHeadless(folder, "", args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.rfind("ERROR ", 0), 0u);
    }
}
}  // namespace

namespace {
TEST(HeadlessShell, VersionQueryInTheChatIsAnsweredOnTheAir) {
    TempFolder folder;
    const auto run = runHeadless(folder, "chat W1ABC>/ver/\nwait 1\n", kVirtual);
    EXPECT_EQ(run.exitCode, 0);
    const auto reply = std::find_if(run.out.begin(), run.out.end(), [](const std::string& l) {
        return endsWith(l, " CHAT \"MVSmall  v1.0.0\"");
    });
    EXPECT_NE(reply, run.out.end());
    ASSERT_FALSE(run.out.empty());
    EXPECT_TRUE(endsWith(run.out.back(), " EXIT"));
}

TEST(HeadlessShell, ANodeNotInSysopModeEndsAtOnceWithItsMessage) {
    TempFolder folder;
    const auto run = runHeadless(folder, "wait 5\ndtmf 123\n", kVirtual + " --callsign N0CALL");
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.out.size(), 2u);
    EXPECT_EQ(run.out[0].rfind("12:00:00.000 MSGBOX \"MVSmall\" \"                    This Program ONLY Runs", 0), 0u);
    EXPECT_EQ(run.out[1], "12:00:00.000 EXIT");
}

TEST(HeadlessShell, EchoLinkClosingEndsTheRunAndKeepsTheLaunchersSetting) {
    TempFolder folder;
    const auto run = runHeadless(folder, "set Form5.Check1 1\nclose\nwait 1\nget Form5.Check1\n", kVirtual);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_FALSE(run.out.empty());
    EXPECT_TRUE(endsWith(run.out.back(), " EXIT"));
    EXPECT_NE(folder.read("config/maroabc.ini").find("CHECK1=1"), std::string::npos);
}
}  // namespace

// The console helps itself: `help` lists the commands, `show FORM` a window's controls with
// their values, named as `set` and `get` take them.
TEST(HeadlessConsole, HelpListsTheCommandsAndShowListsAWindowsControls) {
    TempFolder folder;
    const auto run = runHeadless(folder, "help\nset Form117.NetCall1 W9NET\nset Form117.Hour 8\nshow Form117\n", kVirtual);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    std::string answers;
    for (const auto& line : run.out)
        if (startsWith(line, "= ")) answers += line + "\n";
    for (const char* command : {"wait SECONDS", "dtmf DIGITS", "show FORM", "set FORM.CONTROL VALUE", "quit", "help"})
        EXPECT_NE(answers.find("= " + std::string(command)), std::string::npos) << command << "\n" << answers;
    for (const char* control : {"= Form117.NetCall1 W9NET\n", "= Form117.Hour 8\n", "= Form117.Thur 0\n"})
        EXPECT_NE(answers.find(control), std::string::npos) << control << "\n" << answers;
}

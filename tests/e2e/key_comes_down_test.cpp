// The key always comes down, through the real program in real time with a real GStreamer sink:
// an end signal inside a transmission's key-up delay keys and plays nothing more; a signal
// ignored at start stays ignored; an output that stops taking data is let go and the key released
// at once, while one that merely lags plays its file whole; a file plays to the stream's own end
// however wrong the length its header tells.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/text.h"
#include "e2e/fifo_output.h"
#include "e2e/program_run.h"
#include "platform/wav_file.h"
#include "support/station_fixture.h"

namespace {
namespace fs = std::filesystem;

const std::string kRealSink = "fakesink sync=true";

// ---- end signals

struct SignalRow {
    const char* what;
    int signal;
};

class SignalInKeyUpDelay : public testing::TestWithParam<SignalRow> {};

// The signal comes the moment the key goes down, inside the key-up delay, with the operator's
// next commands queued behind the transmission: the key comes down, nothing is played, no queued
// command runs, and the closing duties run.
TEST_P(SignalInKeyUpDelay, NothingPlaysOrRunsAfterIt) {
    const SignalRow row = GetParam();
    SCOPED_TRACE(row.what);
    TempFolder f = realTimeStation();
    writeWav(f.file("data/long.wav"), AudioFormat{8000, 16, 1}, std::vector<float>(8000 * 60, 0.0f));
    ProgramRun run = realTime(f, kRealSink);
    run.input = "set Form1.txtFile " + f.file("data/long.wav") + "\nclick Form1.Command3\n" +
                "get Form1.Label1\nclick Form1.Command3\nget Form1.Label3\n";
    run.keepInputOpen = true;
    run.signal = row.signal;
    run.signalAfter = "KEY on";
    const ProgramResult r = runProgram(run);
    ASSERT_TRUE(r.signalSent) << r.err;
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(inOrder(r.out, {"KEY on", "KEY off", "EXIT"}));
    EXPECT_FALSE(anyLine(r.out, "PLAY")) << joined(r.out);
    EXPECT_FALSE(anyLine(r.out, "= ")) << joined(r.out);
    EXPECT_EQ(std::count_if(r.out.begin(), r.out.end(), [](const std::string& l) { return l.find("KEY on") != std::string::npos; }), 1)
        << joined(r.out);
}

INSTANTIATE_TEST_SUITE_P(EndSignals, SignalInKeyUpDelay,
                         testing::Values(SignalRow{"SIGTERM", SIGTERM}, SignalRow{"SIGINT", SIGINT},
                                         SignalRow{"SIGHUP", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.what); });

class IgnoredAtStart : public testing::TestWithParam<SignalRow> {};

// `nohup mvsmall --headless &`: a signal ignored when the program starts stays ignored, so the
// station outlives the session; the signals it was not told to ignore still end it.
TEST_P(IgnoredAtStart, StaysIgnored) {
    const SignalRow row = GetParam();
    SCOPED_TRACE(row.what);
    TempFolder f = realTimeStation();
    ProgramRun run = realTime(f, kRealSink);
    const int ignored = row.signal;
    run.inChild = [ignored] { return std::signal(ignored, SIG_IGN) != SIG_ERR; };
    run.input = "wait 2\nget Form1.Label1\nquit\n";
    run.keepInputOpen = true;
    run.signal = row.signal;
    run.signalWhenFileExists = f.file("config/.mvsmall.lock");
    const ProgramResult r = runProgram(run);
    ASSERT_TRUE(r.signalSent);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(inOrder(r.out, {"= 0", "EXIT"})) << r.err;
}

INSTANTIATE_TEST_SUITE_P(EndSignals, IgnoredAtStart,
                         testing::Values(SignalRow{"SIGHUP", SIGHUP}, SignalRow{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- an output that stalls or lags

const std::string kLongSpeech =
    "set Form3.Text1 This is a long test of the live voice, spoken with the transmitter keyed from the first word "
    "to the last, so that the output stops taking data in the middle of it and the station must let go of the key "
    "at once and go on answering\nclick Form3.Command2\n";

TEST(StalledOutput, AFileIsLetGoAndTheKeyReleasedAtOnce) {
    TempFolder f = realTimeStation();
    writeWav(f.file("data/twenty.wav"), AudioFormat{8000, 16, 1}, std::vector<float>(8000 * 20, 0.0f));
    FifoReader reader(f.file("out.fifo"), 1.5, 0, FifoReader::Then::StopsForGood);
    ProgramRun run = realTime(f, fifoSink(f.file("out.fifo")));
    run.input = "set Form1.txtFile " + f.file("data/twenty.wav") + "\nclick Form1.Command3\nwait 9\nget Form1.Label1\nquit\n";
    const ProgramResult r = runProgram(run);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.endSignal, 0) << r.err;
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(inOrder(r.out, {"PLAY", "the audio output made no progress for 5 s: the file is ended at", "KEY off",
                                "EXIT"}))
        << r.err;
    EXPECT_TRUE(inOrder(r.out, {"= 0", "EXIT"})) << r.err;
    const auto play = when(r.out, "PLAY"), off = when(r.out, "KEY off");
    ASSERT_TRUE(play && off);
    EXPECT_LT(*off - *play, 9.0) << joined(r.out);
}

TEST(StalledOutput, LiveSpeechIsLetGoAndTheKeyReleased) {
    TempFolder f = realTimeStation();
    FifoReader reader(f.file("out.fifo"), 1.5, 0, FifoReader::Then::StopsForGood);
    ProgramRun run = realTime(f, fifoSink(f.file("out.fifo")));
    run.input = kLongSpeech + "get Form1.Label1\nquit\n";
    const ProgramResult r = runProgram(run);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.endSignal, 0) << r.err;
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(inOrder(r.out, {"SPEAK", "not spoken (the audio output made no progress for 5 s", "KEY off", "EXIT"}))
        << r.err;
    EXPECT_TRUE(inOrder(r.out, {"SPEAK", "= 0", "EXIT"})) << r.err;
    const auto speak = when(r.out, "SPEAK"), off = when(r.out, "KEY off");
    ASSERT_TRUE(speak && off);
    EXPECT_LT(*off - *speak, 10.0) << joined(r.out);
}

// An output that stops for two and a half seconds and then takes data again only lags: the file
// plays whole and nothing is logged.
TEST(StalledOutput, AnOutputThatLagsPlaysTheFileWhole) {
    TempFolder f = realTimeStation();
    writeWav(f.file("data/eight.wav"), AudioFormat{8000, 16, 1}, std::vector<float>(8000 * 8, 0.0f));
    FifoReader reader(f.file("out.fifo"), 1.0, 2.5, FifoReader::Then::ReadsOn);
    ProgramRun run = realTime(f, fifoSink(f.file("out.fifo")));
    run.input = "set Form1.txtFile " + f.file("data/eight.wav") + "\nclick Form1.Command3\nwait 15\nquit\n";
    const ProgramResult r = runProgram(run);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(anyLine(r.out, "made no progress")) << joined(r.out);
    const auto play = when(r.out, "PLAY"), off = when(r.out, "KEY off");
    ASSERT_TRUE(play && off) << joined(r.out);
    EXPECT_GE(*off - *play, 8.0) << joined(r.out);
}

// ---- a file plays to its own end

// Made with GStreamer's own encoder: `noise` seconds of noise, then `quiet` seconds of silence;
// with `header` a Xing header telling the length.
void makeMp3(const std::string& path, int noise, int quiet, bool header) {
    const std::string caps = " ! audio/x-raw,rate=44100,channels=2 ! c. ";
    std::string cmd = "gst-launch-1.0 -q concat name=c ! audioconvert ! lamemp3enc target=quality quality=9 ! ";
    cmd += header ? "xingmux ! " : "";
    cmd += "filesink location=" + path;
    cmd += " audiotestsrc wave=white-noise samplesperbuffer=44100 num-buffers=" + std::to_string(noise) + caps;
    if (quiet > 0) cmd += " audiotestsrc wave=silence samplesperbuffer=44100 num-buffers=" + std::to_string(quiet) + caps;
    ASSERT_EQ(std::system((cmd + " >/dev/null 2>&1").c_str()), 0) << cmd;
}

struct Mp3Row {
    const char* what;
    std::function<void(const TempFolder&)> make;   // makes file.mp3
    double seconds;                                // the audio it holds
};

class PlaysToItsOwnEnd : public testing::TestWithParam<Mp3Row> {};

TEST_P(PlaysToItsOwnEnd, ThroughADtmfSlot) {
    const Mp3Row& row = GetParam();
    SCOPED_TRACE(row.what);
    TempFolder f = realTimeStation();
    row.make(f);
    f.write("config/marodtmfhelpMP3.ini", "[SETTINGS]\nTEXT43=501\nTEXT21=" + f.file("file.mp3") + "\n");
    ProgramRun run = realTime(f, kRealSink);
    run.input = "wait 1\ndtmf 501\nwait " + std::to_string(static_cast<int>(row.seconds) + 4) +
                "\nget Form1.Text3\nquit\n";
    const ProgramResult r = runProgram(run);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto play = when(r.out, "PLAY \"" + f.file("file.mp3"));
    ASSERT_TRUE(play) << joined(r.out);
    size_t after = 0;
    while (after < r.out.size() && r.out[after].find("PLAY") == std::string::npos) ++after;
    const auto off = when(r.out, "KEY off", after);
    ASSERT_TRUE(off) << joined(r.out);
    EXPECT_GE(*off - *play, row.seconds - 0.3) << joined(r.out);
    EXPECT_LT(*off - *play, row.seconds + 2.0) << joined(r.out);
    // The length shown is what the stream turned out to hold.
    const int whole = static_cast<int>(row.seconds);
    char shown[32];
    std::snprintf(shown, sizeof shown, "= 00:00:%02d", whole);
    char below[32];
    std::snprintf(below, sizeof below, "= 00:00:%02d", whole - 1);
    EXPECT_TRUE(anyLine(r.out, shown) || anyLine(r.out, below)) << joined(r.out);
}

INSTANTIATE_TEST_SUITE_P(
    RealOutput, PlaysToItsOwnEnd,
    // The length a stream without a header tells at its start comes from its loud first seconds:
    // about 24 s for these 40 s.
    testing::Values(Mp3Row{"VBR_without_a_header",
                           [](const TempFolder& f) { makeMp3(f.file("file.mp3"), 6, 34, false); }, 40.0},
                    Mp3Row{"two_files_joined_the_first_with_a_header",
                           [](const TempFolder& f) {
                               makeMp3(f.file("a.mp3"), 5, 0, true);
                               makeMp3(f.file("b.mp3"), 2, 3, false);
                               f.write("file.mp3", f.read("a.mp3") + f.read("b.mp3"));
                           },
                           10.0}),
    [](const auto& info) { return std::string(info.param.what); });
}  // namespace

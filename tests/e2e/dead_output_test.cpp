// An audio output that fails, hangs or never opens, through the real program in real time with a
// real GStreamer sink (a FIFO or a device standing in for the sound card): the station keeps
// answering, a file or speech its output cuts is logged by name, a break never keys with nothing
// to play, and what playbacks let go on a hung output hold stays within a small bound and is all
// given back once the output reads again.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/fifo_output.h"
#include "e2e/program_run.h"
#include "platform/wav_file.h"
#include "support/station_fixture.h"

namespace {
namespace fs = std::filesystem;

// `seconds` of quiet 8 kHz PCM.
std::string quietWav(const TempFolder& f, const std::string& name, int seconds) {
    writeWav(f.file("data/" + name), AudioFormat{8000, 16, 1}, std::vector<float>(8000 * seconds, 0.0f));
    return f.file("data/" + name);
}

// About ten seconds of live speech, keyed from its first word to its last.
const std::string kSpeech =
    "set Form3.Text1 Testing the voice settings of the station, spoken with the transmitter keyed from the first "
    "word to the last, long enough for its output to fail or hang in the middle of it\nclick Form3.Command2\n";
// How a speech's error-log line starts, as the transcript quotes it.
const std::string kSpeechLogged = "LOG \"\\\"Testing the voice settings of the station,";

// ---- an output that fails while it plays

// What the player or the speech asks of an output that fails part-way.
struct CutRow {
    const char* what;
    bool speech;          // live speech, else a file through the player's Play
    bool deviceFull;      // every write refused at once (/dev/full), else a FIFO whose reader goes away
};

class CutByItsOutput : public testing::TestWithParam<CutRow> {};

// The output fails: the file (or speech) ends there, logged with its name and the reason, and
// the key comes down; it is never taken for the stream's end.
TEST_P(CutByItsOutput, IsLoggedByNameAndTheKeyReleased) {
    const CutRow& row = GetParam();
    TempFolder f = realTimeStation();
    const std::string tone = quietWav(f, "tone10.wav", 10);
    std::optional<FifoReader> reader;
    std::string sink = "audioconvert ! audioresample ! audio/x-raw,format=S16LE,rate=8000,channels=1 ! filesink "
                       "location=/dev/full";
    if (!row.deviceFull) {
        reader.emplace(f.file("out.fifo"), 2.0, 0, FifoReader::Then::Closes);
        sink = fifoSink(f.file("out.fifo"));
    }
    ProgramRun run = realTime(f, sink);
    const std::string ask = row.speech ? kSpeech : "set Form1.txtFile " + tone + "\nclick Form1.Command3\n";
    run.input = ask + "wait 6\nget Form1.Label1\nquit\n";
    const ProgramResult r = runProgram(run);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const size_t logged = lineOf(r.out, "LOG ");
    ASSERT_LT(logged, r.out.size()) << joined(r.out);
    EXPECT_EQ(r.out[logged].find(row.speech ? kSpeechLogged : "LOG \"" + tone + " <-- "), 13u) << joined(r.out);
    EXPECT_NE(r.out[logged].find(row.speech ? "not spoken (the audio output failed" : "the audio output failed"),
              std::string::npos)
        << joined(r.out);
    // (A file whose every write is refused may be cut before it shows as playing.)
    EXPECT_TRUE(inOrder(r.out, {"KEY on", "LOG ", "KEY off", "= 0", "EXIT"})) << joined(r.out);
    if (!row.deviceFull) { EXPECT_TRUE(inOrder(r.out, {row.speech ? "SPEAK" : "PLAY", "LOG "})) << joined(r.out); }
}

INSTANTIATE_TEST_SUITE_P(
    RealOutput, CutByItsOutput,
    testing::Values(CutRow{"file_reader_goes_away", false, false}, CutRow{"file_every_write_refused", false, true},
                    CutRow{"speech_reader_goes_away", true, false}, CutRow{"speech_every_write_refused", true, true}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- an output that never opens

struct NeverOpensRow {
    const char* what;
    bool speech;
};

class NeverOpens : public testing::TestWithParam<NeverOpensRow> {};

// Nobody ever opens the FIFO's reading end, as a sound server that hangs in its open: the file
// or speech is given up within a few seconds, logged by name, the key comes down, the console
// answers and `quit` ends the program.
TEST_P(NeverOpens, IsGivenUpAndTheStationAnswers) {
    const NeverOpensRow& row = GetParam();
    TempFolder f = realTimeStation();
    const std::string tone = quietWav(f, "tone10.wav", 10);
    ASSERT_EQ(mkfifo(f.file("out.fifo").c_str(), 0600), 0);
    ProgramRun run = realTime(f, fifoSink(f.file("out.fifo")));
    run.timeoutSeconds = 40;
    const std::string ask = row.speech ? kSpeech : "set Form1.txtFile " + tone + "\nclick Form1.Command3\n";
    run.input = "wait 1\n" + ask + "wait 8\nget Form1.Label1\nquit\n";
    const ProgramResult r = runProgram(run);
    EXPECT_FALSE(r.timedOut) << joined(r.out);
    EXPECT_EQ(r.endSignal, 0) << r.err;
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const size_t logged = lineOf(r.out, "did not open within 5 s");
    ASSERT_LT(logged, r.out.size()) << joined(r.out);
    EXPECT_EQ(r.out[logged].find(row.speech ? kSpeechLogged : "LOG \"" + tone), 13u) << joined(r.out);
    EXPECT_TRUE(inOrder(r.out, {"did not open", "= 0", "EXIT"})) << joined(r.out);
    EXPECT_FALSE(anyLine(r.out, "PLAY")) << joined(r.out);
    // Whatever keyed is released before the console answers.
    const size_t on = lineOf(r.out, "KEY on");
    if (on < r.out.size()) { EXPECT_LT(lineOf(r.out, "KEY off", on), lineOf(r.out, "= 0")) << joined(r.out); }
    // Given up within the open's bound, not at the end of a longer wait.
    if (row.speech) {
        const auto asked = when(r.out, "SPEAK"), given = stamp(r.out[logged]);
        ASSERT_TRUE(asked && given) << joined(r.out);
        EXPECT_LT(*given - *asked, 8.0) << joined(r.out);
    }
}

INSTANTIATE_TEST_SUITE_P(RealOutput, NeverOpens,
                         testing::Values(NeverOpensRow{"file", false}, NeverOpensRow{"live_speech", true}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- what a hung output holds

// The output plays a short file, then hangs for good with its FIFO held open; ten speeches and
// ten files are asked for into it. Those let go on it hold at most two playbacks' threads and
// descriptors in all; the rest are refused at once and logged; everything is given back once the
// output reads again.
TEST(HungOutput, HoldsABoundedShareAndGivesItAllBack) {
    // Two playbacks held, each the helper's thread and its pipeline's streaming threads (about four
    // in all), its file, its output and the pipeline's own descriptors (about five).
    constexpr int kThreadsAbove = 10;
    constexpr int kDescriptorsAbove = 12;
    TempFolder f = realTimeStation();
    const std::string warm = quietWav(f, "warm.wav", 1);
    const std::string tone = quietWav(f, "tone10.wav", 10);
    FifoReader reader(f.file("out.fifo"), 3.0, 0, FifoReader::Then::StopsForGood);
    ProgramRun run = realTime(f, fifoSink(f.file("out.fifo")));
    run.timeoutSeconds = 100;
    std::string asks;
    for (int i = 0; i < 10; ++i) asks += kSpeech;
    for (int i = 0; i < 10; ++i) asks += "set Form1.txtFile " + tone + "\nclick Form1.Command3\n";
    // Markers: the idle figure after a file played whole, the hung figure, and after it read again.
    run.input = "set Form1.txtFile " + warm + "\nclick Form1.Command3\nwait 4\nclick Form1.Command9\nwait 1\n" +
                "get Form1.Label1\nwait 2\n" + asks +
                "wait 7\nget Form1.Text6\nwait 15\nget Form1.BeaconPeriod8\nwait 2\nquit\n";
    std::optional<ProcessHoldings> idle, recovered;
    ProcessHoldings most;
    run.watch = [&](int pid, const std::string& out) {
        const auto now = holdingsOf(pid);
        if (!now) return;
        const bool idleSeen = out.find("= 0\n") != std::string::npos;
        if (idleSeen && !idle) idle = now;
        if (idleSeen && out.find("= 100\n") == std::string::npos) {
            most.threads = std::max(most.threads, now->threads);
            most.descriptors = std::max(most.descriptors, now->descriptors);
        }
        if (out.find("= 100\n") != std::string::npos) reader.readAgain();
        if (out.find("= 5\n") != std::string::npos && !recovered) recovered = now;
    };
    const ProgramResult r = runProgram(run);
    EXPECT_FALSE(r.timedOut) << joined(r.out);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(idle && recovered) << joined(r.out);
    EXPECT_LE(most.threads - idle->threads, kThreadsAbove) << idle->threads << " -> " << most.threads;
    EXPECT_LE(most.descriptors - idle->descriptors, kDescriptorsAbove) << idle->descriptors << " -> " << most.descriptors;
    EXPECT_EQ(recovered->threads, idle->threads);
    EXPECT_EQ(recovered->descriptors, idle->descriptors);
    // Each request is accounted for: let go after its stall, or refused and logged.
    EXPECT_EQ(countLines(r.out, "SPEAK"), 10) << joined(r.out);
    EXPECT_EQ(countLines(r.out, "not spoken ("), 10) << joined(r.out);
    EXPECT_GE(countLines(r.out, "LOG \"" + tone), 10) << joined(r.out);
    EXPECT_GE(countLines(r.out, "not given back"), 16) << joined(r.out);
    EXPECT_TRUE(inOrder(r.out, {"= 0", "= 100", "= 5", "EXIT"})) << joined(r.out);
}

// ---- a stall around a break

// Breaks every minute, 100 ticks long; the output hangs two seconds before the first break: the
// file is let go (logged as a stall) and the break's end keys nothing.
TEST(HungOutput, AroundABreakIsAStallAndTheBreaksEndKeysNothing) {
    TempFolder f = realTimeStation();
    const std::string tone = quietWav(f, "tone90.wav", 90);
    f.write("config/MP3_PlayerABC.ini", "[SETTINGS]\nBEACONPERIOD8=1\nSTOPCLOCK8=1\nTEXT6=100\n");
    FifoReader reader(f.file("out.fifo"), 58.0, 0, FifoReader::Then::StopsForGood);
    ProgramRun run = realTime(f, fifoSink(f.file("out.fifo")));
    run.timeoutSeconds = 100;
    run.input = "set Form1.txtFile " + tone + "\nclick Form1.Command3\nwait 70\nget Form1.Label1\nquit\n";
    const ProgramResult r = runProgram(run);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const size_t play = lineOf(r.out, "PLAY");
    ASSERT_LT(play, r.out.size()) << joined(r.out);
    const size_t off = lineOf(r.out, "KEY off", play);
    ASSERT_LT(off, r.out.size()) << joined(r.out);
    EXPECT_GE(*stamp(r.out[off]) - *stamp(r.out[play]), 55.0) << joined(r.out);
    EXPECT_LT(lineOf(r.out, "LOG \"" + tone, play), lineOf(r.out, "EXIT")) << joined(r.out);
    EXPECT_EQ(lineOf(r.out, "KEY on", off), r.out.size()) << joined(r.out);
    EXPECT_TRUE(inOrder(r.out, {"= 0", "EXIT"})) << joined(r.out);
}

// ---- a loaded file that is not playing

struct LoadedRow {
    const char* what;
    std::string script;   // {tone} stands for a 10 s file
    bool keyed;           // the transmitter goes on
};

class LoadedNotPlaying : public testing::TestWithParam<LoadedRow> {};

// The player's File button loads a file (or, cancelled, the silent one) and plays nothing: the
// transmitter stays off. A file the operator paused with the hidden Stop still holds the key.
TEST_P(LoadedNotPlaying, KeysOnlyWhatPlayed) {
    const LoadedRow& row = GetParam();
    TempFolder f = realTimeStation();
    const std::string tone = quietWav(f, "tone10.wav", 10);
    ProgramRun run = realTime(f, "fakesink sync=true");
    std::string script = row.script;
    for (size_t at; (at = script.find("{tone}")) != std::string::npos;) script.replace(at, 6, tone);
    run.input = script + "wait 3\nget Form1.PTT\nquit\n";
    const ProgramResult r = runProgram(run);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(anyLine(r.out, "KEY on"), row.keyed) << joined(r.out);
    EXPECT_TRUE(inOrder(r.out, {row.keyed ? "= PTT ON" : "= PTT OFF", "EXIT"})) << joined(r.out);
}

INSTANTIATE_TEST_SUITE_P(
    RealOutput, LoadedNotPlaying,
    testing::Values(LoadedRow{"file_button_cancelled", "answer cancel\nclick Form1.Command4\n", false},
                    LoadedRow{"file_button_a_file_chosen", "answer {tone}\nclick Form1.Command4\n", false},
                    LoadedRow{"file_button_twice", "answer {tone}\nclick Form1.Command4\nanswer cancel\n"
                                                   "click Form1.Command4\n", false},
                    LoadedRow{"paused_by_stop_holds_the_key",
                              "set Form1.txtFile {tone}\nclick Form1.Command3\nwait 1\nclick Form1.Command2\n",
                              true}),
    [](const auto& info) { return std::string(info.param.what); });
}  // namespace

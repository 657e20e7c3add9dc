// Ends that must be clean, through the real program in real time with the real GStreamer and
// espeak-ng: an end signal that arrives while a connect notice speaks inside another's pending
// events, or while speech is rendered to the speech file, ends the program there (nothing queued
// goes on the air after it, nothing is keyed, no half-written speech file stays); an audio output
// that stops taking data (a sink that sleeps seconds on every buffer) never holds the key.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "core/text.h"
#include "e2e/program_run.h"
#include "e2e/run_binary.h"
#include "platform/wav_file.h"
#include "support/station_fixture.h"

namespace {
namespace fs = std::filesystem;

struct Row {
    const char* what;
    std::string input;                 // "@ROOT@" for the run's folder
    std::string signalAfter;           // SIGTERM once a transcript line holds this ...
    std::string signalWhenFile;        // ... or once this file (in the run's folder) exists; no
                                       // signal when neither is given
    std::vector<std::string> transcript;   // in this order; "@ROOT@" for the run's folder
    std::vector<std::string> neverAfterSignal;   // no line after the one that brought the signal holds these
    std::string sink = "fakesink sync=true";
};

const std::string kHalfSecondSlot = "marodtmfhelpMP3.ini";

std::string connects(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "connect W1" + std::string(3, static_cast<char>('A' + i)) + " Op\n";
    return s;
}

// About 13,000 characters: several seconds of rendering on any machine.
const std::string kLongText = [] {
    std::string s;
    for (int i = 0; i < 300; ++i) s += "This is a long test of the voice rendering. ";
    return s;
}();

std::vector<Row> rows() {
    return {
        {"4: SIGTERM while the second of six connect notices speaks, inside the first one's pending events",
         "wait 2\n" + connects(6) + "chat W1ABC>/ver/\ndtmf 55\n", "SPEAK \"W 1 B B B", "",
         {"SPEAK \"W 1 A A A", "SPEAK \"W 1 B B B", "KEY off", "EXIT"},
         {"SPEAK", "CHAT", "PLAY", "KEY on"}},
        {"4: SIGTERM during a speak-now rendering keys nothing; 2: it stops the rendering, whose file goes",
         "wait 2\nset Form3.Text1 " + kLongText + "\nclick Form3.Command1\n", "", "config/Text_To_Wav.wav.tmp",
         {"not rendered to the speech file (not rendered: the program is ending)", "EXIT"},
         {"KEY on", "PLAY"}},
        // Its first buffer takes longer than a file may take to open.
        {"5: an audio output that stops taking data: the file is given up, logged and the key released; the station goes on",
         "wait 1\nset Form1.AddDelay 0\nset Form1.txtFile @ROOT@/two.wav\nclick Form1.Command3\nwait 40\n"
         "get Form5.Check1\nquit\n",
         "", "",
         {"LOG \"@ROOT@/two.wav <-- (cannot render @ROOT@/two.wav: it did not open within 5 s", "KEY off", "= 0",
          "EXIT"},
         {}, "identity sleep-time=6000000 ! fakesink sync=true"},
    };
}

class CleanEnd : public testing::TestWithParam<size_t> {};

TEST_P(CleanEnd, Row) {
    const Row row = rows()[GetParam()];
    SCOPED_TRACE(row.what);
    TempFolder folder;
    fs::create_directories(folder.file("config"));
    fs::create_directories(folder.file("data"));
    announcementsOff(folder);
    writeWav(folder.file("half.wav"), AudioFormat{8000, 16, 1}, std::vector<float>(4000, 0.0f));
    writeWav(folder.file("two.wav"), AudioFormat{8000, 16, 1}, std::vector<float>(16000, 0.0f));
    folder.write("config/" + kHalfSecondSlot, "[SETTINGS]\nTEXT21=" + folder.file("half.wav") + "\nTEXT43=55\n");

    ProgramRun run;
    run.args = {"--headless", "--config", folder.file("config"), "--data", folder.file("data")};
    run.env = {{"XDG_RUNTIME_DIR", folder.file("runtime")}, {"TMPDIR", folder.path()}, {"MVSMALL_AUDIO_SINK", row.sink}};
    run.input = replaceAll(row.input, "@ROOT@", folder.path());
    const bool signalled = !row.signalAfter.empty() || !row.signalWhenFile.empty();
    run.keepInputOpen = signalled;
    run.signal = signalled ? SIGTERM : 0;
    run.signalAfter = row.signalAfter;
    if (!row.signalWhenFile.empty()) run.signalWhenFileExists = folder.file(row.signalWhenFile);
    run.timeoutSeconds = 90;
    const ProgramResult result = runProgram(run);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.signalSent, signalled);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> transcript;
    for (const auto& t : row.transcript) transcript.push_back(replaceAll(t, "@ROOT@", folder.path()));
    EXPECT_TRUE(inOrder(result.out, transcript));
    size_t from = 0;
    if (!row.signalAfter.empty())
        while (from < result.out.size() && result.out[from].find(row.signalAfter) == std::string::npos) ++from;
    for (size_t i = from + (row.signalAfter.empty() ? 0 : 1); i < result.out.size(); ++i)
        for (const auto& never : row.neverAfterSignal)
            EXPECT_EQ(result.out[i].find(never), std::string::npos) << result.out[i].substr(0, 200);
    EXPECT_FALSE(fs::exists(folder.file("config/Text_To_Wav.wav.tmp")));
}

std::string rowName(const testing::TestParamInfo<size_t>& info) {
    // Every start of the test program names every row: the table is built once, not once a row.
    static const std::vector<Row> table = rows();
    return std::string("Fault") + table[info.param].what[0] + "_Row" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(ThroughTheRealProgram, CleanEnd, testing::Range<size_t>(0, rows().size()), rowName);
}  // namespace

// The windowed program on a real X server with a window manager: a message box the sysop leaves
// open holds neither the key nor the station's schedules, and a desktop opener that is slow to
// say that nothing opens web addresses is waited for off the loop and its answer shown.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/run_binary.h"
#include "platform/wav_file.h"

#ifdef MVSMALL_GUI_BUILT
namespace {
namespace fs = std::filesystem;

struct Desktop {
    VirtualDisplay display;
    TempFolder folder;
    WindowManager manager{display, folder, 0};
};

std::string joined(const std::vector<std::string>& steps) {
    std::string out;
    for (const auto& s : steps) out += (out.empty() ? "" : "; ") + s;
    return out;
}

std::string lines(const std::vector<std::string>& out) {
    std::string s;
    for (const auto& l : out) s += l + "\n";
    return s;
}

std::optional<double> stamp(const std::string& line) {
    if (line.size() < 12 || line[2] != ':' || line[5] != ':' || line[8] != '.') return std::nullopt;
    return std::stoi(line.substr(0, 2)) * 3600.0 + std::stoi(line.substr(3, 2)) * 60.0 + std::stoi(line.substr(6, 2)) +
           std::stoi(line.substr(9, 3)) / 1000.0;
}

// The index of the first line at or after `from` holding `text`, or the number of lines.
size_t find(const std::vector<std::string>& out, const std::string& text, size_t from = 0) {
    for (size_t i = from; i < out.size(); ++i)
        if (out[i].find(text) != std::string::npos) return i;
    return out.size();
}

// A DTMF slot that plays a two-second file, and the desktop's opener replaced by one that says,
// after `seconds`, that no browser is there (status 3). The environment for the run.
std::string prepare(const TempFolder& f, int seconds) {
    fs::create_directories(f.file("config"));
    fs::create_directories(f.file("data"));
    fs::create_directories(f.file("bin"));
    writeWav(f.file("two.wav"), AudioFormat{8000, 16, 1}, std::vector<float>(8000 * 2, 0.0f));
    f.write("config/marodtmfhelpMP3.ini", "[SETTINGS]\nTEXT43=501\nTEXT21=" + f.file("two.wav") + "\n");
    announcementsOff(f);
    f.write("bin/xdg-open", "#!/bin/sh\nsleep " + std::to_string(seconds) + "\nexit 3\n");
    chmod(f.file("bin/xdg-open").c_str(), 0755);
    const char* path = std::getenv("PATH");
    return "PATH='" + f.file("bin") + ":" + (path ? path : "/usr/bin:/bin") + "'";
}

const std::string kNoBrowser = "No Association Found for HTTP Addresses. A Web Browser Should be Installed or Reinstalled.";

struct BoxRow {
    const char* what;
    const char* opens;   // the steps that open the box and leave it open
    const char* box;     // what the box says
    const char* answer;  // the box's button that answers it, so the launcher takes clicks again
};

class BoxLeftOpen : public testing::TestWithParam<BoxRow> {};

// With the box open, a DTMF request puts a file on the air: it plays to its end and the key comes
// down, and a second request plays as well; only then is the box answered and the program ended
// (Save / Exit).
TEST_P(BoxLeftOpen, HoldsNeitherTheKeyNorTheStation) {
    const BoxRow row = GetParam();
    SCOPED_TRACE(row.what);
    Desktop d;
    ASSERT_TRUE(d.display.ok() && d.manager.ok());
    const std::string env = prepare(d.folder, 0);
    const GuiRun run = runGui(d.folder, d.display,
                              joined({row.opens, std::string("expect-panel MSGBOX"), "type-panel dtmf 501",
                                      "press-panel Send DTMF", "expect-panel PLAY", "expect-panel KEY off",
                                      "type-panel dtmf 501", "press-panel Send DTMF", "expect-panel DTMF \"501\"",
                                      std::string("press-box ") + row.answer, "press Form5.Command5"}),
                              env);
    EXPECT_EQ(run.exitCode, 0) << run.err << lines(run.out);
    const size_t box = find(run.out, row.box);
    const size_t play = find(run.out, "PLAY", box);
    const size_t off = find(run.out, "KEY off", play);
    const size_t second = find(run.out, "PLAY", off);
    ASSERT_LT(second, run.out.size()) << "the first file's key never came down while the box was open\n"
                                      << lines(run.out);
    const auto played = stamp(run.out[play]), released = stamp(run.out[off]);
    ASSERT_TRUE(played && released);
    EXPECT_GE(*released - *played, 1.9) << lines(run.out);
    EXPECT_LT(*released - *played, 4.0) << lines(run.out);
}

INSTANTIATE_TEST_SUITE_P(
    Gui, BoxLeftOpen,
    testing::Values(BoxRow{"HelpWithNoBrowser", "press Form5.Command12", "MSGBOX \"MVSmall\" \"No Association", "OK"},
                    BoxRow{"IdentsWindowClosePrompt", "press Form5.Command1; close Form3", "MSGBOX", "No"}),
    [](const auto& info) { return std::string(info.param.what); });

// An opener that takes four seconds to say that nothing opens web addresses: the station's loop
// goes on meanwhile (a DTMF request plays at once), and the sysop is told when the answer comes.
TEST(SlowOpener, IsWaitedForOffTheLoopAndItsFailureShown) {
    Desktop d;
    ASSERT_TRUE(d.display.ok() && d.manager.ok());
    const std::string env = prepare(d.folder, 4);
    const GuiRun run = runGui(d.folder, d.display,
                              joined({"press Form5.Command12", "type-panel dtmf 501", "press-panel Send DTMF",
                                      "expect-panel KEY off", "expect-panel No Association Found",
                                      "press-box OK", "press Form5.Command5"}),
                              env);
    EXPECT_EQ(run.exitCode, 0) << run.err << lines(run.out);
    const size_t play = find(run.out, "PLAY");
    const size_t box = find(run.out, "MSGBOX \"MVSmall\" \"" + kNoBrowser + "\"");
    ASSERT_LT(play, run.out.size()) << lines(run.out);
    ASSERT_LT(box, run.out.size()) << lines(run.out);
    // The file went on the air while the opener was still running.
    EXPECT_LT(play, box) << lines(run.out);
}
}  // namespace
#endif

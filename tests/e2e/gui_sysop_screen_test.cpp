// The windowed program as the sysop meets it, on a real X server with a window manager: the
// clicks, keys and the desktop's requests go through the X server as a real hand's do, and what
// counts is what a capture of the screen shows. Every box and picker is drawn where it opens, every
// window is drawn again when brought back to the front, the simulator panel (the outside world)
// acts under the station's boxes, and a window closed under its own box or picker ends its
// handler quietly.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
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
    bool ok() const { return display.ok() && manager.ok(); }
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

bool anyLineHas(const std::vector<std::string>& out, const std::string& text) {
    for (const auto& l : out)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// The DTMF player's slot 1 names a file that is no audio, slot 2 (code 501) a minute of silence,
// slot 3 is empty; the desktop's opener says at once that no browser is there, so Help shows its
// box; the clock's announcements are off. The environment for the run.
std::string prepare(const TempFolder& f) {
    for (const char* d : {"config", "data", "bin"}) fs::create_directories(f.file(d));
    f.write("bad.mp3", "this is no audio, only some words in a file that is named as if it were\n");
    writeWav(f.file("minute.wav"), AudioFormat{8000, 16, 1}, std::vector<float>(8000 * 60, 0.0f));
    f.write("config/marodtmfhelpMP3.ini",
            "[SETTINGS]\nTEXT21=" + f.file("bad.mp3") + "\nTEXT42=501\nTEXT22=" + f.file("minute.wav") + "\n");
    announcementsOff(f);
    f.write("bin/xdg-open", "#!/bin/sh\nexit 3\n");
    chmod(f.file("bin/xdg-open").c_str(), 0755);
    const char* path = std::getenv("PATH");
    return "PATH='" + f.file("bin") + ":" + (path ? path : "/usr/bin:/bin") + "'";
}

// Every place where the station opens a box or a file picker for the sysop, opened from its button
// and seen drawn on the screen, then answered as the sysop would. From the third on, a file is on
// the air meanwhile (the DTMF player's Play would stop it, so its places come first and last).
struct BoxPlace {
    const char* place;
    const char* opens;     // the steps that open it from its button
    const char* answers;   // the steps that answer it (a box that follows is seen drawn too)
};

const BoxPlace kBoxPlaces[] = {
    {"DTMF player, Play on an empty slot", "press Form5.Command3; press Form23.Command27", "press-box Cancel"},
    {"DTMF player, slot 1's File", "press Form23.Command30", "press-box Cancel"},
    {"Help, no browser", "press Form5.Command12", "press-box OK"},
    {"Beacons Set 1, slot 1's File, then no file chosen", "press Form5.Command21; press Form111.Command30",
     "press-box Cancel; expect-drawn box; press-box OK"},
    {"News player's File", "press Form5.Command8; press Form24.Command3", "press-box Cancel"},
    // A cancel keeps the tone and the csv file these boxes hold from the start: no box follows.
    {"Courtesy tones' Internet tone", "press Form5.Command14; press Form22.Command6", "press-box Cancel"},
    {"Weather's csv file", "press Form5.Command22; press Form114.GetcsvFile", "press-box Cancel"},
    {"Idents window's close prompt", "press Form5.Command1; close Form3", "press-box No"},
    {"DTMF / connect-control window's close prompt", "press Form5.Command13; close Form4", "press-box No"},
    {"Greetings window's close prompt", "press Form5.Command15; close Form10", "press-box No"},
    {"DTMF player, Play on a file that is no audio (Error)", "press Form5.Command3; press Form23.Command29",
     "press-box OK"},
};

TEST(WhatTheSysopSees, EveryBoxAndPickerIsDrawnWhereItOpens) {
    Desktop d;
    ASSERT_TRUE(d.ok());
    const std::string env = prepare(d.folder);
    std::vector<std::string> steps;
    for (const BoxPlace& b : kBoxPlaces) {
        if (steps.size() == 6) steps.insert(steps.end(), {"type-panel dtmf 501", "press-panel Send DTMF", "expect-panel KEY on"});
        steps.push_back(b.opens);
        steps.push_back("expect-drawn box");
        steps.push_back(b.answers);
    }
    steps.push_back("press Form5.Command5");
    const GuiRun run = runGui(d.folder, d.display, joined(steps), env, 90);
    EXPECT_EQ(run.exitCode, 0) << run.err << lines(run.out);
    EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << run.err;
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.back().substr(13), "EXIT");
    EXPECT_TRUE(anyLineHas(run.out, "MSGBOX \"Error\"")) << lines(run.out);
}

// Each launcher window opens over the launcher; the launcher brought back to the front is drawn
// again, and so is the window when it is brought forward in its turn.
TEST(WhatTheSysopSees, EveryWindowBroughtToTheFrontIsDrawn) {
    const std::vector<std::pair<std::string, std::string>> launcher = {
        {"Command1", "Form3"},    {"Command8", "Form24"},  {"Command21", "Form111"}, {"Command13", "Form4"},
        {"Command22", "Form114"}, {"Command6", "Form14"},  {"Command14", "Form22"},  {"Command11", "Messages"},
        {"Command15", "Form10"},  {"Command3", "Form23"},  {"Command4", "Form1"},
    };
    Desktop d;
    ASSERT_TRUE(d.ok());
    const std::string env = prepare(d.folder);
    std::vector<std::string> steps = {"expect-drawn Form5", "expect-drawn panel"};
    for (const auto& [button, window] : launcher) {
        steps.push_back("press Form5." + button);
        steps.push_back("expect-drawn " + window);
        steps.push_back("raise Form5");
        steps.push_back("expect-drawn Form5");
    }
    for (const auto& [button, window] : launcher) {
        steps.push_back("raise " + window);
        steps.push_back("expect-drawn " + window);
    }
    steps.insert(steps.end(), {"raise panel", "expect-drawn panel", "press Form5.Command5"});
    const GuiRun run = runGui(d.folder, d.display, joined(steps), env, 90);
    EXPECT_EQ(run.exitCode, 0) << run.err << lines(run.out);
    EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << run.err;
}

// Under the station's box or picker the panel's buttons, boxes and switches work with the mouse
// and keyboard as another program's would, and its "Close EchoLink" ends the program.
struct Under {
    const char* what;
    const char* opens;
};

class ThePanelUnder : public testing::TestWithParam<Under> {};

TEST_P(ThePanelUnder, ActsAsTheOutsideWorld) {
    Desktop d;
    ASSERT_TRUE(d.ok());
    const std::string env = prepare(d.folder);
    const GuiRun run = runGui(
        d.folder, d.display,
        joined({GetParam().opens, "expect-drawn box", "type-panel dtmf 999", "press-panel Send DTMF",
                "expect-panel << DTMF \"999\"", "type-panel callsign W9XYZ", "press-panel Connect",
                "expect-panel << CONNECTED W9XYZ", "type-panel chat W9XYZ>hello there", "press-panel Send chat",
                "expect-panel << CHAT \"W9XYZ>hello there\"", "press-panel Internet audio", "expect-panel << RX on",
                "press-panel Disconnect", "expect-panel << DISCONNECTED", "expect-drawn box",
                "press-panel Close EchoLink"}),
        env, 60);
    EXPECT_EQ(run.exitCode, 0) << run.err << lines(run.out);
    EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << run.err;
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.back().substr(13), "EXIT") << lines(run.out);
}

INSTANTIATE_TEST_SUITE_P(Gui, ThePanelUnder,
                         testing::Values(Under{"HelpsBox", "press Form5.Command12"},
                                         Under{"ABeaconSetsPicker", "press Form5.Command21; press Form111.Command30"}),
                         [](const auto& info) { return std::string(info.param.what); });

// A window closed from its frame while its own box or picker is open: the handler that opened it
// ends where it would go on once the box is answered, nothing crashes, and Save / Exit ends the
// program as ever.
struct ClosedUnder {
    const char* what;
    const char* opens;
    const char* window;
    const char* answer;
};

class AWindowClosedUnder : public testing::TestWithParam<ClosedUnder> {};

TEST_P(AWindowClosedUnder, ItsOwnBoxEndsItsHandlerQuietly) {
    const ClosedUnder row = GetParam();
    Desktop d;
    ASSERT_TRUE(d.ok());
    const std::string env = prepare(d.folder);
    const GuiRun run = runGui(d.folder, d.display,
                              joined({row.opens, "expect-drawn box", std::string("close ") + row.window,
                                      std::string("expect-closed ") + row.window, "expect-drawn box",
                                      std::string("press-box ") + row.answer, "press Form5.Command5"}),
                              env, 60);
    EXPECT_EQ(run.exitCode, 0) << run.err << lines(run.out);
    EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << run.err;
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.back().substr(13), "EXIT") << lines(run.out);
    EXPECT_FALSE(anyLineHas(run.out, "No file Selected")) << "the handler went on after its window was gone\n"
                                                          << lines(run.out);
}

INSTANTIATE_TEST_SUITE_P(
    Gui, AWindowClosedUnder,
    testing::Values(ClosedUnder{"ItsFilePicker", "press Form5.Command21; press Form111.Command30", "Form111", "Cancel"},
                    ClosedUnder{"ItsErrorBox", "press Form5.Command3; press Form23.Command29", "Form23", "OK"}),
    [](const auto& info) { return std::string(info.param.what); });
}  // namespace
#endif

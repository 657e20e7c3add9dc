// The windowed program on a real X server with a window manager, a box or file picker left open by
// the sysop: a schedule under it never takes the sysop's path and keeps its seconds, a handler is
// never run twice at once, and once the end has run nothing suspended under a box goes on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/program_run.h"
#include "e2e/run_binary.h"

#ifdef MVSMALL_GUI_BUILT
namespace {
namespace fs = std::filesystem;

const std::string kCannotPlay = "Audio File not found Please Check and Try Again";

struct Desktop {
    VirtualDisplay display;
    TempFolder folder;
    WindowManager manager{display, folder, 0};
    bool ok() const { return display.ok() && manager.ok(); }
};

// The folders, a file that is no audio ("bad.mp3"), the desktop's opener replaced by one that
// says at once that no browser is there, so Help shows its box, and the clock's announcements off.
void prepare(const TempFolder& f) {
    for (const char* d : {"config", "data", "bin", "runtime"}) fs::create_directories(f.file(d));
    chmod(f.file("runtime").c_str(), 0700);
    f.write("bad.mp3", "this is no audio, only some words in a file that is named as if it were\n");
    f.write("bin/xdg-open", "#!/bin/sh\nexit 3\n");
    chmod(f.file("bin/xdg-open").c_str(), 0755);
    // The runs go by the wall clock: the time announcements would key the transmitter at the top
    // of the hour and the quarters, and hold what falls due meanwhile.
    f.write("config/identabc.ini", "[SETTINGS]\nONHOUR=0\nHALFHOUR=0\nQUARTERHOUR=0\n");
}

void settings(const TempFolder& f, const std::string& name, const std::string& lines) {
    f.write("config/" + name, "[SETTINGS]\n" + lines);
}

ProgramRun windowed(const Desktop& d, const std::string& steps) {
    const char* path = std::getenv("PATH");
    ProgramRun run;
    run.args = {"--config", d.folder.file("config"), "--data", d.folder.file("data")};
    run.env = {{"DISPLAY", d.display.name()},
               {"QT_QPA_PLATFORM", "xcb"},
               {"MVSMALL_AUDIO_SINK", "fakesink sync=true"},
               {"MVSMALL_GUI_STEPS", steps},
               {"XDG_RUNTIME_DIR", d.folder.file("runtime")},
               {"TMPDIR", d.folder.path()},
               {"PATH", d.folder.file("bin") + ":" + (path ? path : "/usr/bin:/bin")}};
    run.timeoutSeconds = 30;
    return run;
}

std::string lines(const std::vector<std::string>& out) {
    std::string s;
    for (const auto& l : out) s += l + "\n";
    return s;
}

size_t find(const std::vector<std::string>& out, const std::string& text, size_t from = 0) {
    for (size_t i = from; i < out.size(); ++i)
        if (out[i].find(text) != std::string::npos) return i;
    return out.size();
}

int count(const std::vector<std::string>& out, const std::string& text) {
    int n = 0;
    for (const auto& l : out) n += l.find(text) != std::string::npos;
    return n;
}

std::optional<double> stamp(const std::string& line) {
    if (line.size() < 12 || line[2] != ':' || line[5] != ':' || line[8] != '.') return std::nullopt;
    return std::stoi(line.substr(0, 2)) * 3600.0 + std::stoi(line.substr(3, 2)) * 60.0 + std::stoi(line.substr(6, 2)) +
           std::stoi(line.substr(9, 3)) / 1000.0;
}

// The transcript ends with the end: EXIT is its last line, and the key was let go before it.
void endsWithTheEnd(const ProgramResult& r) {
    EXPECT_FALSE(r.timedOut) << lines(r.out);
    ASSERT_FALSE(r.out.empty());
    const size_t exit = find(r.out, " EXIT");
    ASSERT_LT(exit, r.out.size()) << "no EXIT\n" << lines(r.out);
    EXPECT_EQ(exit + 1, r.out.size()) << "something acted after the end\n" << lines(r.out);
    std::string lastKey;
    for (const auto& l : r.out)
        if (l.find(" KEY ") != std::string::npos) lastKey = l;
    if (!lastKey.empty()) { EXPECT_NE(lastKey.find("KEY off"), std::string::npos) << lines(r.out); }
}

// The wall clock's local time now, and the minute `ahead` minutes on, as "HH" and "MM".
std::pair<std::string, std::string> minuteAhead(int ahead) {
    const std::time_t t = std::time(nullptr) + ahead * 60;
    std::tm local{};
    localtime_r(&t, &local);
    char h[3], m[3];
    std::snprintf(h, sizeof h, "%02d", local.tm_hour);
    std::snprintf(m, sizeof m, "%02d", local.tm_min);
    return {h, m};
}

int secondNow() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_sec;
}

// Every day ticked for the first news set, with its start at HH:MM.
std::string newsSetAt(const std::pair<std::string, std::string>& at, const std::string& more) {
    return "SUN3=1\nMON3=1\nTUE3=1\nWED3=1\nTHUR3=1\nFRI3=1\nSAT3=1\nHOUR3=" + at.first + "\nMINS3=" + at.second +
           "\n" + more;
}

struct EndRow {
    const char* name;
    const char* steps;
    const char* signalAfter;      // SIGTERM once the transcript shows this: the box is open
    bool slotWithBadFile;         // the DTMF player's slot 1 names a file that is no audio
    int openerSeconds = 0;        // how long the desktop's opener takes to say that no browser is there
};

class EndUnderABox : public testing::TestWithParam<EndRow> {};

// An end signal while a box or picker is open: the closing duties run and EXIT, and the handler
// suspended under the box never goes on: nothing is logged, keyed, played or shown after EXIT.
TEST_P(EndUnderABox, NothingGoesOnAfterTheEnd) {
    const EndRow row = GetParam();
    Desktop d;
    ASSERT_TRUE(d.ok());
    prepare(d.folder);
    if (row.slotWithBadFile) settings(d.folder, "marodtmfhelpMP3.ini", "TEXT21=" + d.folder.file("bad.mp3") + "\n");
    if (row.openerSeconds > 0)
        d.folder.write("bin/xdg-open", "#!/bin/sh\nsleep " + std::to_string(row.openerSeconds) + "\nexit 3\n");
    ProgramRun run = windowed(d, row.steps);
    run.signal = SIGTERM;
    run.signalAfter = row.signalAfter;
    const ProgramResult r = runProgram(run);
    EXPECT_TRUE(r.signalSent) << lines(r.out) << r.err;
    EXPECT_EQ(r.exitCode, 0) << r.err;
    endsWithTheEnd(r);
}

INSTANTIATE_TEST_SUITE_P(
    Gui, EndUnderABox,
    testing::Values(
        // The slot's Play: the file cannot be played, the "Error" box is open.
        EndRow{"SlotPlaysErrorBox", "press Form5.Command3; press Form23.Command29", "MSGBOX \"Error\"", true},
        // The same, with Help's box opened over it: Help was pressed first, and its opener's answer
        // came while the "Error" box was open (a box keeps the launcher from the sysop's clicks).
        EndRow{"ErrorBoxWithHelpsBoxOverIt",
               "press Form5.Command12; press Form5.Command3; press Form23.Command29; expect-panel MSGBOX",
               "No Association", true, 3},
        // A beacon set's file picker, with Help's box opened over it: the picker's cancel at the end
        // must not show its "no file" box.
        EndRow{"BeaconSetsPickerWithHelpsBoxOverIt",
               "press Form5.Command12; press Form5.Command21; press Form111.Command30", "No Association", false, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A beacon due while the sysop's picker (the DTMF player's Play on an empty slot) is open takes the
// unattended path: its file that cannot be played is logged and it keys at once, no box of its own.
TEST(ScheduleUnderTheSysopsPicker, ABeaconLogsAndKeysAtOnce) {
    Desktop d;
    ASSERT_TRUE(d.ok());
    prepare(d.folder);
    settings(d.folder, "beaconabc.ini",
             "TEXT21=" + d.folder.file("bad.mp3") + "\nBEACONPERIOD1=1\nSTOPCLOCK1=1\n");
    ProgramRun run = windowed(d, "press Form5.Command3; press Form23.Command29");
    run.signal = SIGTERM;
    run.signalAfter = "KEY off";
    run.timeoutSeconds = 100;
    const ProgramResult r = runProgram(run);
    EXPECT_EQ(count(r.out, "MSGBOX"), 0) << lines(r.out);
    const size_t log = find(r.out, "bad.mp3");
    ASSERT_LT(log, r.out.size()) << "the beacon's failure was not logged\n" << lines(r.out);
    EXPECT_NE(r.out[log].find("LOG"), std::string::npos) << lines(r.out);
    EXPECT_NE(r.out[log].find(kCannotPlay), std::string::npos) << lines(r.out);
    const size_t keyed = find(r.out, "KEY on", log);
    ASSERT_LT(keyed, r.out.size()) << lines(r.out);
    const auto logged = stamp(r.out[log]), on = stamp(r.out[keyed]);
    ASSERT_TRUE(logged && on);
    EXPECT_LT(*on - *logged, 2.0) << "the beacon waited\n" << lines(r.out);
    endsWithTheEnd(r);
}

// A news bulletin due while the sysop's picker is open starts once: listed busy once, everybody
// dropped once, its file's failure logged once under its own name, and it ends (busy off).
TEST(ScheduleUnderTheSysopsPicker, ABulletinRunsOnce) {
    Desktop d;
    ASSERT_TRUE(d.ok());
    prepare(d.folder);
    // Its start is in second 15 of the next minute; too close to it, the minute after.
    const auto at = minuteAhead(secondNow() >= 5 ? 1 : 0);
    settings(d.folder, "newsabc.ini",
             newsSetAt(at, "Text4x=" + d.folder.file("bad.mp3") + "\nCHECK1=1\nWARNCHECK=0\nDISCONNECTALL=1\n"
                           "LISTASBUSYCHECK=1\n"));
    ProgramRun run = windowed(d, "press Form5.Command3; press Form23.Command29");
    run.signal = SIGTERM;
    run.signalAfter = "BUSY off";
    run.timeoutSeconds = 110;
    const ProgramResult r = runProgram(run);
    EXPECT_EQ(count(r.out, "MSGBOX"), 0) << lines(r.out);
    EXPECT_EQ(count(r.out, "BUSY on"), 1) << lines(r.out);
    EXPECT_EQ(count(r.out, "DISCONNECT-ALL"), 1) << lines(r.out);
    EXPECT_EQ(count(r.out, "bad.mp3 <--"), 1) << lines(r.out);
    EXPECT_EQ(count(r.out, "Blank.wav <--"), 0) << lines(r.out);
    EXPECT_EQ(count(r.out, "BUSY off"), 1) << lines(r.out);
    endsWithTheEnd(r);
}

// The one-minute warning comes in its own second with Help's box open since before it. Whether the
// sysop's action ran inside a schedule's pending events was a matter of moments, so the run is
// made several times at once, each on its own display; each is ended by a signal five seconds
// after the warning was due.
TEST(ScheduleUnderTheSysopsBox, TheNewsWarningKeepsItsSecond) {
    constexpr int kRuns = 6;
    std::vector<std::unique_ptr<Desktop>> desktops;
    for (int i = 0; i < kRuns; ++i) {
        desktops.push_back(std::make_unique<Desktop>());
        ASSERT_TRUE(desktops.back()->ok());
        prepare(desktops.back()->folder);
    }
    // Started well before a minute begins: the box is open before it.
    while (secondNow() < 25 || secondNow() > 45) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto start = minuteAhead(2);
    const std::time_t warningDue = std::time(nullptr) + (60 - secondNow());
    std::vector<std::future<ProgramResult>> runs;
    for (const auto& d : desktops) {
        settings(d->folder, "newsabc.ini", newsSetAt(start, "WARNCHECK=1\nDISCONNECTALL=1\nCHECK1=1\n"));
        ProgramRun run = windowed(*d, "press Form5.Command12; expect-panel MSGBOX");
        run.signal = SIGTERM;
        run.signalWhen = [warningDue] { return std::time(nullptr) >= warningDue + 5; };
        run.timeoutSeconds = 80;
        runs.push_back(std::async(std::launch::async, [run] { return runProgram(run); }));
    }
    int shown = 0;
    for (int i = 0; i < kRuns; ++i) {
        SCOPED_TRACE("run " + std::to_string(i + 1));
        const ProgramResult r = runs[static_cast<size_t>(i)].get();
            const size_t box = find(r.out, "No Association");
        ASSERT_LT(box, r.out.size()) << lines(r.out) << r.err;
        const auto boxAt = stamp(r.out[box]);
        ASSERT_TRUE(boxAt);
        // A start so slow that the box came after the minute began shows nothing either way.
        if (static_cast<long>(*boxAt) % 60 < 20) continue;
        ++shown;
        const size_t warning = find(r.out, "Minute Warning");
        ASSERT_LT(warning, r.out.size()) << "no warning while the box was open\n" << lines(r.out) << r.err;
        // hh:mm:00.xxx: its own second.
        EXPECT_EQ(r.out[warning].substr(6, 2), "00") << lines(r.out);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        endsWithTheEnd(r);
    }
    EXPECT_GE(shown, kRuns / 2) << "too few runs had the box open before the minute began";
}

}  // namespace
#endif

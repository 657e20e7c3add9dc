/*
 * Runs the real program through the shell for end-to-end tests. runProgram builds one command line
 * that adds the environment and a 60-second cut-off, feeds standard input from a file and sends
 * standard error to another, then reads standard output through popen and splits it into lines.
 * The headless helpers add the settings and data folders, settings files and virtual time on top,
 * and transcriptFrom filters the result. VirtualDisplay and WindowManager fork Xvfb and openbox
 * and stop them with SIGTERM when dropped; runGui runs the program on that display.
 */
#include "e2e/run_binary.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <utility>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "core/text.h"
#include "e2e/program_run.h"

BinaryRun runProgram(const TempFolder& folder, const std::string& input, const std::string& args,
                     const std::string& environment) {
    // popen gives one direction only, so the input is written to a file before the start and
    // standard error goes to a file read after the end.
    folder.write("input.txt", input);
    const std::string command = "env " + environment + " timeout 60 '" MVSMALL_BINARY "' " + args + " < '" + folder.file("input.txt") +
                                "' 2> '" + folder.file("stderr.txt") + "'";
    BinaryRun run;
    FILE* pipe = popen(command.c_str(), "r");
    // When popen fails, the run comes back with exit code -1 and no output.
    if (!pipe) return run;
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) text.append(buf, n);
    const int status = pclose(pipe);
    // -1 when the process was ended by a signal; a run cut off by timeout exits with 124 instead.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(text);
    // getline drops each newline and keeps a last line that has none.
    for (std::string l; std::getline(lines, l);) run.out.push_back(l);
    run.err = folder.read("stderr.txt");
    return run;
}

void announcementsOff(const TempFolder& folder) {
    std::filesystem::create_directories(folder.file("config"));
    folder.write("config/identabc.ini", "[SETTINGS]\nONHOUR=0\nHALFHOUR=0\nQUARTERHOUR=0\n");
}

BinaryRun runHeadless(const TempFolder& folder, const std::string& input, const std::string& args) {
    return runProgram(folder, input,
                      "--headless --config '" + folder.file("config") + "' --data '" + folder.file("data") + "' " + args);
}

BinaryRun runHeadlessWithSettings(const TempFolder& folder, const std::vector<SettingsFile>& settings,
                                  const std::string& input, const std::string& start) {
    std::filesystem::create_directories(folder.file("config"));
    for (const SettingsFile& f : settings)
        folder.write(std::string("config/") + f.name, "[SETTINGS]\n" + replaceAll(f.lines, "@RUN@", folder.path()));
    return runHeadless(folder, input, "--virtual-time \"2026-12-10 " + start + "\"");
}

std::vector<std::string> transcriptFrom(const TempFolder& folder, const std::vector<SettingsFile>& settings,
                                        const std::string& input, const std::string& start, const std::string& from) {
    const auto run = runHeadlessWithSettings(folder, settings, input, start);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // Each quoted path under the run's folder becomes the bare word FILE, quotes included.
    const std::regex path("\"" + folder.path() + "/[^\"]*\"");
    std::vector<std::string> out;
    for (const auto& line : run.out) {
        // Keeps only lines shaped "hh:mm:ss.mmm ...", at least 14 characters with a colon at index
        // 2. Zero-padded times sort as text, so "07:30:00.000" passes a `from` of "07:15:00.000"
        // while "07:14:59.999" does not.
        if (line.size() < 14 || line[2] != ':' || line.substr(0, 12) < from || endsWith(line, " EXIT")) continue;
        out.push_back(std::regex_replace(line, path, "FILE"));
    }
    return out;
}

namespace {
// Xvfb on display `number`; its pid and, once it accepts clients, the number it wrote back.
std::pair<pid_t, std::string> startXvfb(int number, bool resets) {
    int fds[2];
    if (pipe(fds) != 0) return {-1, ""};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // -displayfd has Xvfb write its display number to that descriptor once it accepts clients.
        const std::string display = ":" + std::to_string(number), fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24",
               "-nolisten", "tcp", resets ? "-reset" : "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent closes its write end so that the read below ends with an empty number if Xvfb
    // exits without writing.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return {-1, ""};
    }
    std::string written;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') written += c;
    close(fds[0]);
    return {pid, written};
}
}  // namespace

// Tests run side by side, each with its own server. Letting Xvfb take the lowest free number made
// neighbours race for the same few numbers, and a server that was just ending could still remove
// the socket of the one that took its number next: a number drawn from a wide range, tried again
// on a clash, keeps each test on a display nobody else touches.
VirtualDisplay::VirtualDisplay(Reset reset) {
    // The seed mixes the process id with the clock, so test processes started together draw
    // different numbers.
    std::mt19937 draw(static_cast<unsigned>(getpid()) ^
                      static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> numbers(100, 4000);
    for (int attempt = 0; attempt < 20; ++attempt) {
        const auto [pid, written] = startXvfb(numbers(draw), reset == Reset::WhenLastClientLeaves);
        // A failed pipe or fork ends the search, and ok() stays false.
        if (pid < 0) return;
        if (!written.empty()) {
            pid_ = pid;
            name_ = ":" + written;
            return;
        }
        // Reaps the ended server before the next number is drawn.
        waitpid(pid, nullptr, 0);   // the number was taken: the server ended without a display
    }
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

WindowManager::WindowManager(const VirtualDisplay& display, const TempFolder& folder, int bottomMargin) {
    folder.write("openbox.xml", "<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                                "<margins><top>0</top><bottom>" + std::to_string(bottomMargin) +
                                "</bottom><left>0</left><right>0</right></margins>\n</openbox_config>\n");
    const std::string config = folder.file("openbox.xml"), ready = folder.file("openbox.ready");
    // openbox runs its start-up command only once it manages the display, so the file's appearing
    // is the readiness signal.
    const std::string touchReady = "touch '" + ready + "'";   // its start-up command: it manages the display
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.name().c_str(), 1);
        execlp("openbox", "openbox", "--config-file", config.c_str(), "--startup", touchReady.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) return;
    pid_ = pid;
    // pid_ is set even when readiness never comes, so the destructor still stops the process.
    ready_ = waitForFile(ready, 10);
}

WindowManager::~WindowManager() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

GuiRun runGui(const TempFolder& folder, const VirtualDisplay& display, const std::string& steps,
              const std::string& environment, int seconds) {
    const std::string command = "env " + environment + " DISPLAY=" + display.name() +
                                " QT_QPA_PLATFORM=xcb MVSMALL_AUDIO_SINK='fakesink sync=true' MVSMALL_GUI_STEPS='" + steps +
                                "' timeout " + std::to_string(seconds) + " '" MVSMALL_BINARY
                                "' --config '" + folder.file("config") + "' --data '" + folder.file("data") +
                                "' < /dev/null 2> '" + folder.file("stderr.txt") + "'";
    GuiRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> exitSeen;
    char buf[4096];
    while (fgets(buf, sizeof buf, pipe)) {
        std::string line = buf;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        // Only the first line containing " EXIT" sets the mark.
        if (!exitSeen && line.find(" EXIT") != std::string::npos) exitSeen = Clock::now();
        run.out.push_back(line);
    }
    // Taken when standard output closes, before pclose waits for the shell to finish.
    const auto ended = Clock::now();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (exitSeen) run.secondsFromExitToEnd = std::chrono::duration<double>(ended - *exitSeen).count();
    run.err = folder.read("stderr.txt");
    return run;
}

// A console line longer than its bound is passed over as it arrives: a script that sends a 200 MB
// line costs the program no more memory than one that does not. The program's peak resident
// size is what the system counted for it when it ended (its own, nothing of the test's).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/station_fixture.h"

extern char** environ;

namespace {

struct Peak {
    bool ran = false;
    long maxResidentKb = 0;
    std::string err;
};

// Runs the program headless in virtual time with `head`, then `fill` bytes of 'x' written a
// mebibyte at a time (never held whole by the test either), then `tail` on its standard input.
Peak peakOf(const TempFolder& t, const std::string& head, std::size_t fill, const std::string& tail) {
    Peak peak;
    int in[2];
    if (pipe(in) != 0) return peak;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const std::string errFile = t.file("err.txt");
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> args = {MVSMALL_BINARY, "--headless", "--virtual-time", "2026-12-10 12:00:00",
                                     "--config", t.file("config"), "--data", t.file("data")};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, MVSMALL_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    if (spawned != 0) {
        close(in[1]);
        return peak;
    }
    const auto sigpipe = signal(SIGPIPE, SIG_IGN);
    auto send = [&](const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t n = write(in[1], data, size);
            if (n <= 0) return false;
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    };
    const std::string block(1 << 20, 'x');
    bool sent = send(head.data(), head.size());
    for (std::size_t left = fill; sent && left > 0;) {
        const std::size_t n = std::min(left, block.size());
        sent = send(block.data(), n);
        left -= n;
    }
    if (sent) send(tail.data(), tail.size());
    close(in[1]);
    signal(SIGPIPE, sigpipe);
    int status = 0;
    rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return peak;
    peak.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    peak.maxResidentKb = usage.ru_maxrss;
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    peak.err = text.str();
    return peak;
}

TEST(ConsoleLineMemory, ALineOfTwoHundredMegabytesCostsNoMoreThanNone) {
    constexpr std::size_t kLine = 200'000'000;
    const std::string head = "set Form120.Text1 ";
    TempFolder plain, flooded;
    const Peak without = peakOf(plain, "get Form120.Command1\n", 0, "");
    const Peak with = peakOf(flooded, head, kLine - head.size(), "\nget Form120.Command1\n");
    ASSERT_TRUE(without.ran) << without.err;
    ASSERT_TRUE(with.ran) << with.err;
    EXPECT_NE(with.err.find("ERROR a line of 200000000 bytes is longer than a console line may be"), std::string::npos)
        << with.err.substr(0, 500);
    // Far below the line itself: what it adds is within the run-to-run spread of the program's own.
    EXPECT_LT(with.maxResidentKb, without.maxResidentKb + 64 * 1024)
        << "without the line " << without.maxResidentKb << " KiB, with it " << with.maxResidentKb << " KiB";
}
}  // namespace

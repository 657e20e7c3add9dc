/*
 * Starts the program binary as a child process and drives it: it fills its standard input, reads
 * its output and error without blocking, and sends a signal when a text, a file or a callback says
 * so. runProgram ties these together. spawn prepares arguments and environment, forks and starts
 * the binary. A poll loop then writes, reads, fires the trigger, reaps the child, and the output
 * is split into lines for a ProgramResult. BackgroundProgram starts a second copy through the same
 * spawn, with output discarded and input held open until it is destroyed. The remaining helpers
 * choose account numbers for runs under another account, wait for a file to appear and check that
 * texts appear in order.
 */
#include "e2e/program_run.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

// The child's environment: this process's own with `set` applied and `unset` taken out.
std::vector<std::string> childEnvironment(const std::vector<std::pair<std::string, std::string>>& set,
                                          const std::vector<std::string>& unset) {
    // Each name in `set` or `unset` first takes out any inherited entry of that name. Then the
    // `set` pairs are appended, except names also listed in `unset`, so unsetting wins over
    // setting.
    std::vector<std::string> env;
    const auto named = [](const std::string& entry, const std::string& name) {
        // The entry must be the name followed directly by '='; for example, the name "TMP" does
        // not match "TMPDIR=/x", because entry[3] is 'D'.
        return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=';
    };
    const auto overridden = [&](const std::string& entry) {
        for (const auto& name : unset)
            if (named(entry, name)) return true;
        for (const auto& [name, value] : set)
            if (named(entry, name)) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!overridden(*e)) env.emplace_back(*e);
    for (const auto& [name, value] : set)
        if (std::find(unset.begin(), unset.end(), name) == unset.end()) env.push_back(name + "=" + value);
    return env;
}

// The pointers point into the strings' own buffers, so they are valid only while `strings` lives
// unchanged. The closing nullptr ends the list, as execve-style calls require.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (auto& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// Starts the binary with the given pipes as its standard streams; -1 on failure.
// Everything the child needs is made before the fork: the test process has threads of its own
// (a FIFO reader, say), and one of them may hold the allocator's lock at the instant of the fork,
// which would leave a child that allocates waiting for ever, before it ever runs the program.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env,
            int in, int out, int err, const ProgramRun* run = nullptr) {
    // A run may name another program; the background copy passes no run and always starts the
    // built binary.
    std::string binary = run && !run->program.empty() ? run->program : MVSMALL_BINARY;
    std::vector<std::string> argStrings{binary};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = childEnvironment(env, run ? run->unsetEnv : std::vector<std::string>{});
    std::vector<char*> argv = pointersTo(argStrings), envp = pointersTo(envStrings);
    // The parent gets the child's id, or -1 if fork failed, and returns it unchanged.
    const pid_t pid = fork();
    if (pid != 0) return pid;
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // Descriptors 3 to 255 are closed so the child holds no other pipe ends. A child holding a
    // write end of its own output pipe would keep the parent from ever reading end of file there.
    for (int fd = 3; fd < 256; ++fd) close(fd);
    // The test runner may have blocked or ignored signals; the program starts as from a shell.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // runProgram ignores SIGPIPE in the test process, and an ignored disposition survives exec, so
    // it must be set back to default here for the program to see a closed reader as a
    // shell-started one would.
    signal(SIGPIPE, SIG_DFL);
    for (const int end : {SIGHUP, SIGINT, SIGTERM}) signal(end, SIG_DFL);
    // Opened before the child's own preparations: a private mount over /tmp or the home may cover
    // the folder the program was built in.
    const int program = open(binary.c_str(), O_RDONLY | O_CLOEXEC);
    // 127 and 126 follow the shell's convention for a program that could not be found or run; the
    // inChild hook failing gives 126.
    if (program < 0) _exit(127);
    if (run && run->inChild && !run->inChild()) _exit(126);
    // Runs the binary through the descriptor opened above; O_CLOEXEC closes that descriptor as the
    // new program starts. fexecve returns only on failure, hence the _exit after it.
    fexecve(program, argv.data(), envp.data());
    _exit(127);
}

// Where a child that is about to be killed for taking too long stands, for the failure message:
// a child that never reached the program tells a stuck test harness from a stuck program.
std::string whereItStands(pid_t pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink(proc + "/exe", ec);
    std::string wchan;
    // wchan names the kernel function the process sleeps in.
    std::getline(std::ifstream(proc + "/wchan"), wchan);
    std::string threads;
    // Keeps the "Threads:" line from the status file.
    for (std::ifstream status(proc + "/status"); std::getline(status, threads);)
        if (threads.rfind("Threads:", 0) == 0) break;
    return "[killed after its time ran out: running " + (ec ? std::string("?") : exe.string()) + ", " + threads +
           ", waiting in " + (wchan.empty() ? "?" : wchan) + "]\n";
}

// One read only: data is appended, end of file clears `open`, and an error such as EAGAIN on a
// nonblocking pipe changes neither.
void readAvailable(int fd, std::string& into, bool& open) {
    char buf[65536];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) into.append(buf, static_cast<size_t>(n));
    else if (n == 0) open = false;
}

// Splits on '\n' without keeping it, and a final newline adds no empty line; "a\nb\n" gives {"a",
// "b"}, while "a\n\nb" gives {"a", "", "b"}.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t end = text.find('\n', pos);
        out.push_back(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        pos = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}
}  // namespace

ProgramResult runProgram(const ProgramRun& run) {
    signal(SIGPIPE, SIG_IGN);   // a program that ends before taking its input must not end the test
    ProgramResult result;
    int in[2], out[2], err[2];
    // If any pipe fails, the default result comes back, without a child ever started.
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return result;
    const pid_t pid = spawn(run.args, run.env, in[0], out[1], err[1], &run);
    // The parent closes the child's pipe ends, so when the child ends, the output pipes report end
    // of file.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // All three parent ends are nonblocking, so a child that stops reading or writing never stalls
    // the loop, and the deadline is still checked.
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    fcntl(err[0], F_SETFL, O_NONBLOCK);
    const auto deadline = Clock::now() + std::chrono::seconds(run.timeoutSeconds);
    size_t written = 0;
    int inFd = in[1], outFd = out[0], errFd = err[0];
    bool outOpen = true, errOpen = true, exited = false;
    std::string outText, errText;
    int status = 0;
    std::optional<Clock::time_point> timedLineSeen;
    while (!exited) {
        // SIGKILL is sent only once; the loop goes on until waitpid reaps the child, and the note
        // on where it stood goes to standard error.
        if (Clock::now() > deadline && !result.timedOut) {
            errText += whereItStands(pid);
            kill(pid, SIGKILL);
            result.timedOut = true;
        }
        // Write what the pipe takes of the input; close it when done unless asked to keep it.
        if (inFd >= 0 && written < run.input.size()) {
            const ssize_t n = write(inFd, run.input.data() + written, run.input.size() - written);
            if (n > 0) written += static_cast<size_t>(n);
            else if (n < 0 && errno != EAGAIN) written = run.input.size();
        }
        if (inFd >= 0 && written >= run.input.size() && !run.keepInputOpen) {
            close(inFd);
            inFd = -1;
        }
        // A reader that stalls never polls or reads standard output, so the pipe fills and the
        // program's writes block or fail.
        const bool reading = run.reader != StdoutReader::StallsUntilExit && outFd >= 0 && outOpen;
        pollfd fds[2] = {{reading ? outFd : -1, POLLIN, 0}, {errOpen ? errFd : -1, POLLIN, 0}};
        // A descriptor of -1 is ignored by poll. The 20 ms timeout keeps the loop ticking for the
        // deadline, the file trigger and waitpid even when nothing arrives.
        poll(fds, 2, 20);
        if (reading && (fds[0].revents & (POLLIN | POLLHUP))) {
            readAvailable(outFd, outText, outOpen);
            if (!timedLineSeen && !run.timeEndFrom.empty() && outText.find(run.timeEndFrom) != std::string::npos)
                timedLineSeen = Clock::now();
            // Closes as soon as any newline has been read. Later writes by the program then meet a
            // pipe with no reader.
            if (run.reader == StdoutReader::LeavesAfterFirstLine && outText.find('\n') != std::string::npos) {
                close(outFd);   // the reader goes away
                outFd = -1;
            }
            // The trigger text is sought in everything read so far, so it is found even when it
            // arrives split across two reads.
            if (run.signal && !result.signalSent && !run.signalAfter.empty() &&
                outText.find(run.signalAfter) != std::string::npos) {
                kill(pid, run.signal);
                result.signalSent = true;
            }
        }
        // The file trigger is checked on every tick, whether or not output arrived.
        if (run.signal && !result.signalSent && !run.signalWhenFileExists.empty()) {
            struct stat st {};
            if (stat(run.signalWhenFileExists.c_str(), &st) == 0) {
                kill(pid, run.signal);
                result.signalSent = true;
            }
        }
        if (run.signal && !result.signalSent && run.signalWhen && run.signalWhen()) {
            kill(pid, run.signal);
            result.signalSent = true;
        }
        if (run.watch) run.watch(pid, outText);
        // Standard error is drained on every tick, including for a stalled reader, so the program
        // never blocks on a full error pipe.
        if (errOpen && (fds[1].revents & (POLLIN | POLLHUP))) readAvailable(errFd, errText, errOpen);
        exited = waitpid(pid, &status, WNOHANG) == pid;
    }
    // Measured from the first sight of timeEndFrom to the tick on which the child was reaped.
    if (timedLineSeen) result.secondsToEnd = std::chrono::duration<double>(Clock::now() - *timedLineSeen).count();
    if (inFd >= 0) close(inFd);
    // What is left in the pipes, the stalled reader's share included.
    if (outFd >= 0) {
        // Blocking reads until end of file collect what the child wrote, and what a stalled reader
        // left, before it ended.
        fcntl(outFd, F_SETFL, 0);
        for (bool open = true; open;) readAvailable(outFd, outText, open);
        close(outFd);
    }
    fcntl(errFd, F_SETFL, 0);
    for (bool open = errOpen; open;) readAvailable(errFd, errText, open);
    close(errFd);
    // A process ended by a signal reports exit code -1 and that signal; a normal exit reports
    // endSignal 0.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.endSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.out = lines(outText);
    result.err = errText;
    return result;
}

// Standard input stays a pipe whose write end is held in input_, so the copy never sees end of
// input while this object lives; its output and error go to /dev/null.
BackgroundProgram::BackgroundProgram(const std::vector<std::string>& args,
                                     const std::vector<std::pair<std::string, std::string>>& env) {
    int in[2];
    if (pipe(in) != 0) return;
    const int devNull = open("/dev/null", O_WRONLY);
    pid_ = spawn(args, env, in[0], devNull, devNull);
    close(in[0]);
    close(devNull);
    input_ = in[1];
}

BackgroundProgram::~BackgroundProgram() {
    if (pid_ <= 0) return;
    // SIGTERM first, to give the program a normal end; then it is polled every 20 ms for up to 20
    // seconds, and SIGKILL with a blocking wait follows if it has not ended.
    kill(pid_, SIGTERM);
    int status = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (waitpid(pid_, &status, WNOHANG) != pid_) {
        if (Clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    close(input_);
}

unsigned unusedAccountId() {
    // The first number from 61000 up that has neither a user nor a group entry, worked out once
    // per test process and reused after that.
    static const unsigned id = [] {
        unsigned candidate = 61000;
        while (getpwuid(candidate) || getgrgid(candidate)) ++candidate;
        return candidate;
    }();
    return id;
}

void giveToAccount(const std::string& folder, unsigned id) {
    std::error_code ec;
    if (chown(folder.c_str(), id, id) != 0) return;
    // lchown changes the links themselves, not their targets. The first failure stops the walk,
    // and errors of the walk itself end up in ec instead of throwing.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
        if (lchown(entry.path().c_str(), id, id) != 0) return;
}

void giveToUnusedAccount(const std::string& folder) {
    // Only root can give files to another account; for other users the folder is left as it is.
    if (geteuid() == 0) giveToAccount(folder, unusedAccountId());
}

namespace {
// Account numbers some process runs under now.
std::set<unsigned> accountsRunning() {
    std::set<unsigned> used;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        std::ifstream status(entry.path() / "status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("Uid:", 0) == 0) used.insert(static_cast<unsigned>(std::stoul(line.substr(4))));
    }
    return used;
}
}  // namespace

unsigned accountOfItsOwn(int salt) {
    const std::set<unsigned> running = accountsRunning();
    // The start spreads test processes over 62000 to 64999; for example, pid 1000 with salt 1
    // starts at 62000 + 7001 % 3000 = 63001. The search goes upward past any id in use, known to
    // the system or equal to unusedAccountId().
    for (unsigned id = 62000 + static_cast<unsigned>((getpid() * 7 + salt) % 3000);; ++id)
        if (id != unusedAccountId() && !running.count(id) && !getpwuid(id) && !getgrgid(id)) return id;
}

bool becomeUnusedAccount() {
    if (geteuid() != 0) return true;
    const unsigned id = unusedAccountId();
    // Groups and group id are dropped before the user id, since after setresuid the process no
    // longer has the right to change them.
    return setgroups(0, nullptr) == 0 && setresgid(id, id, id) == 0 && setresuid(id, id, id) == 0;
}

bool waitForFile(const std::string& path, int seconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    struct stat st {};
    // Checks every 20 ms; false once the deadline passes without the path existing.
    while (stat(path.c_str(), &st) != 0) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

testing::AssertionResult inOrder(const std::vector<std::string>& out, const std::vector<std::string>& texts) {
    size_t at = 0;
    for (const auto& t : texts) {
        while (at < out.size() && out[at].find(t) == std::string::npos) ++at;
        if (at == out.size()) {
            std::string all;
            for (const auto& l : out) all += l + "\n";
            // The failure message shows the first 4000 characters of the output.
            return testing::AssertionFailure() << "no \"" << t << "\" in order in:\n" << all.substr(0, 4000);
        }
        ++at;
    }
    return testing::AssertionSuccess();
}

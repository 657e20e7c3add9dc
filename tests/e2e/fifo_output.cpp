/*
 * Gives end-to-end tests a FIFO that stands in for a sound device, helpers to read a run's stamped
 * transcript, and a count of what a live process holds. FifoReader's constructor makes and opens
 * the FIFO, then its thread reads: it waits for the first bytes, lets `first` seconds pass, then
 * closes, lags or stops as `then` says. Afterwards it waits for readAgain() or the destructor
 * before draining. Setting done_ in the destructor ends every loop, including drain's.
 */
#include "e2e/fifo_output.h"
#include "e2e/run_binary.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

FifoReader::FifoReader(const std::string& path, double first, double pause, Then then) {
    mkfifo(path.c_str(), 0600);
    // O_NONBLOCK lets this open return before the program has opened the writing end; a blocking
    // read-only open would wait for a writer.
    fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    thread_ = std::thread([this, first, pause, then] {
        using C = std::chrono::steady_clock;
        char buf[65536];
        if (then == Then::WaitsToRead) {
            while (!done_ && !readAgain_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            drain(buf, sizeof buf);
            return;
        }
        std::optional<C::time_point> started;
        while (!done_) {
            pollfd p{fd_, POLLIN, 0};
            poll(&p, 1, 20);
            // With no writer yet, or no data, read returns 0 or -1, so `started` stays unset and
            // the countdown begins only at real bytes.
            const ssize_t n = read(fd_, buf, sizeof buf);
            if (n > 0 && !started) started = C::now();
            if (!started) continue;
            // With first = 2, bytes are read and thrown away for 2 seconds after the first ones
            // arrive, then the chosen behaviour starts.
            if (std::chrono::duration<double>(C::now() - *started).count() < first) continue;
            if (then == Then::Closes) {
                close(fd_);
                // Setting -1 keeps the later drain and the destructor from using the closed
                // descriptor; StopsForGood reaches the break with the FIFO still open and unread.
                fd_ = -1;
            } else if (then == Then::ReadsOn) {
                std::this_thread::sleep_for(std::chrono::duration<double>(pause));
                drain(buf, sizeof buf);
            }
            break;
        }
        while (!done_ && !readAgain_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (fd_ >= 0) drain(buf, sizeof buf);
    });
}

void FifoReader::drain(char* buf, size_t size) {
    // The loop runs until done_, so drain returns only once the destructor has begun; the bytes
    // are discarded.
    while (!done_) {
        pollfd q{fd_, POLLIN, 0};
        poll(&q, 1, 20);
        [[maybe_unused]] const ssize_t m = read(fd_, buf, size);
    }
}

FifoReader::~FifoReader() {
    // done_ must be set before join, or the thread's loops would never end.
    done_ = true;
    thread_.join();
    if (fd_ >= 0) close(fd_);
}

std::string fifoSink(const std::string& path) {
    return "audioconvert ! audioresample ! audio/x-raw,format=S16LE,rate=48000,channels=2 ! filesink sync=true "
           "location=" + path;
}

std::optional<double> stamp(const std::string& line) {
    if (line.size() < 12 || line[2] != ':' || line[5] != ':' || line[8] != '.') return std::nullopt;
    // "10:02:15.024" gives 36000 + 120 + 15 + 0.024 = 36135.024 seconds.
    return std::stoi(line.substr(0, 2)) * 3600.0 + std::stoi(line.substr(3, 2)) * 60.0 + std::stoi(line.substr(6, 2)) +
           std::stoi(line.substr(9, 3)) / 1000.0;
}

size_t lineOf(const std::vector<std::string>& out, const std::string& text, size_t from) {
    for (size_t i = from; i < out.size(); ++i)
        if (out[i].find(text) != std::string::npos) return i;
    return out.size();
}

std::optional<double> when(const std::vector<std::string>& out, const std::string& text, size_t from) {
    const size_t i = lineOf(out, text, from);
    if (i == out.size()) return std::nullopt;
    return stamp(out[i]);
}

bool anyLine(const std::vector<std::string>& out, const std::string& text) { return lineOf(out, text) != out.size(); }

int countLines(const std::vector<std::string>& out, const std::string& text) {
    int n = 0;
    for (const auto& l : out) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
}

std::string joined(const std::vector<std::string>& out) {
    std::string s;
    for (const auto& l : out) s += l + "\n";
    return s;
}

std::optional<ProcessHoldings> holdingsOf(int pid) {
    namespace fs = std::filesystem;
    const std::string proc = "/proc/" + std::to_string(pid);
    std::ifstream status(proc + "/status");
    ProcessHoldings h;
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Threads:", 0) == 0) h.threads = std::stoi(line.substr(8));
    // A Threads count of 0 means the status file could not be read, taken as the process being
    // gone.
    if (h.threads == 0) return std::nullopt;
    std::error_code ec;
    // The error_code form lets a /proc folder that vanishes mid-walk give nullopt instead of
    // throwing.
    for (auto it = fs::directory_iterator(proc + "/fd", ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        ++h.descriptors;
    if (ec) return std::nullopt;
    return h;
}

ProgramRun realTime(const TempFolder& f, const std::string& sink) {
    ProgramRun run;
    run.args = {"--headless", "--config", f.file("config"), "--data", f.file("data")};
    run.env = {{"XDG_RUNTIME_DIR", f.file("runtime")}, {"TMPDIR", f.path()}, {"MVSMALL_AUDIO_SINK", sink}};
    run.timeoutSeconds = 60;
    return run;
}

TempFolder realTimeStation() {
    TempFolder f;
    std::filesystem::create_directories(f.file("config"));
    std::filesystem::create_directories(f.file("data"));
    announcementsOff(f);
    return f;
}

#pragma once
// A FIFO standing in for a sound output: the program's GStreamer sink writes into it
// ($MVSMALL_AUDIO_SINK) and the test reads its other end as a device would, or fails as one does.
#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/program_run.h"
#include "support/station_fixture.h"

class FifoReader {
public:
    enum class Then {
        ReadsOn,       // after `first` seconds pauses `pause` seconds, then reads on (a device that lags)
        StopsForGood,  // after `first` seconds reads no more, the FIFO kept open (a device that hangs)
        Closes,        // after `first` seconds closes its end (a sound server that goes away)
        WaitsToRead,   // opens its end and reads nothing until readAgain() (a device hung from the start)
    };
    // `first` is counted from the first bytes read.
    FifoReader(const std::string& path, double first, double pause, Then then);
    // The device answers again: reads everything as it comes from now on.
    void readAgain() { readAgain_ = true; }
    ~FifoReader();
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

private:
    void drain(char* buf, size_t size);
    int fd_ = -1;
    std::atomic<bool> done_{false};
    std::atomic<bool> readAgain_{false};
    std::thread thread_;
};

// A sound output at 192 kB/s, so the FIFO's own buffer holds only a third of a second of it.
std::string fifoSink(const std::string& path);

// A station folder with its config and data folders made.
TempFolder realTimeStation();

// The real program headless in real time with `sink` as its audio output, in folder `f`'s
// config and data folders.
ProgramRun realTime(const TempFolder& f, const std::string& sink);

// ---- reading the transcript of a real-time run

// Seconds of the day a transcript line is stamped with ("hh:mm:ss.mmm ...").
std::optional<double> stamp(const std::string& line);
// The stamp of the first line holding `text` at or after line `from`.
std::optional<double> when(const std::vector<std::string>& out, const std::string& text, size_t from = 0);
// The index of the first line holding `text` at or after line `from`; the size of `out` when none.
size_t lineOf(const std::vector<std::string>& out, const std::string& text, size_t from = 0);
bool anyLine(const std::vector<std::string>& out, const std::string& text);
int countLines(const std::vector<std::string>& out, const std::string& text);
std::string joined(const std::vector<std::string>& out);

// What a running process holds: its threads and its open descriptors; nothing once it is gone.
struct ProcessHoldings {
    int threads = 0;
    int descriptors = 0;
};
std::optional<ProcessHoldings> holdingsOf(int pid);

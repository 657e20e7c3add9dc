#pragma once
// The station the DTMF, chat, settings and weather targets drive, made once and kept from input to input: a station
// made for each input (its folders, every start-up window and their settings) cost a third of a
// second, so minutes of fuzzing covered a few hundred inputs. An input goes on from what the
// inputs before it left, as a station on the air meets one code after another; an input that
// ended the program, and every kFreshEvery-th input, meets a fresh station, so that a finding
// never needs a long history to show again.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "support/station_fixture.h"

namespace fuzz {

// The stations' folders and the targets' files go to a memory file system where there is one:
// every settings save ends in a flush to the disk, which on a disk costs more than the input.
inline void foldersInMemory() {
    if (::access("/dev/shm", W_OK | X_OK) == 0) ::setenv("TMPDIR", "/dev/shm", 1);
}

// A target's own files are written and read whole without a stream: a stream's buffer is a fresh
// allocation of 8 KB at every open, which under the address sanitizer cost more than the
// reader's own work on a short file.
inline void writeFile(const std::string& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) std::abort();
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    ::close(fd);
}

inline std::string readFile(const std::string& path) {
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

inline const char* const kIdents =
    "[SETTINGS]\nSAYTEXT=1\nCONDISC=1\nDTMF=#99\nUSEDTMF=1\nTEXT3=###1\nTEXT4=###0\nTEXT5=###3\nTEXT8=#18\n"
    "ANNOUNCEOFF=#71\nANNOUNCEON=#70\nTOGGLETEXT=#55\nENABLEAUTOCONNECT=*11*\nDISABLEAUTOCONNECT=*10*\n"
    "CONNECTSTATION1=W1STAY\nSTAYCON1=1\nCHECK7=1\n";
inline const char* const kConnectControl =
    "[SETTINGS]\nDTMF1=101\nCALL1=W1ABC\nDTMF2=102\nCALL2=*IRELAND*\nCHECK1=1\nTEXT111=73\n";

// A station with these settings; `windows` creates the start-up set.
inline std::unique_ptr<Station> newStation(bool windows = true) {
    auto s = std::make_unique<Station>(StationOptions{"2026-12-10 12:00:00", "N0CALL-L", false});
    s->writeSettings("identabc.ini", kIdents);
    s->writeSettings("dtmfctrl.ini", kConnectControl);
    if (windows) s->app().act([&] { s->app().createStartupWindows(); });
    return s;
}

constexpr int kFreshEvery = 1000;

// The station for this input; `windows` as for newStation (one target, one choice).
inline Station& station(bool windows = true) {
    static std::unique_ptr<Station> s;
    static int inputs = 0;
    if (!s || s->app().ended() || ++inputs % kFreshEvery == 0) {
        s.reset();
        s = newStation(windows);
        s->transcript().clear();
    }
    return *s;
}

// An internal failure reached the error log: a finding. The transcript is emptied for the next
// input here, within the input that wrote it: the sanitizer looks for leaks after an input that
// freed less than it took, and lines freed by the next input would have it look after every one.
inline void requireNoInternalError(Station& s) {
    for (const auto& line : s.transcript().lines())
        if (line.find("LOG \"Internal error") == 0) __builtin_trap();
    if (s.app().ended()) __builtin_trap();
    s.transcript().clear();
}

}  // namespace fuzz

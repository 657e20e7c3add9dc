#pragma once
// Plain PCM WAV files: the program's own sounds and the speech file are written with this.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/file_write.h"
#include "platform/speech.h"

// Writes 16-bit or 8-bit PCM; samples are in [-1, 1]. The file is written whole beside `path` and
// renamed over it (keeping the mode of a file it replaces), so a failure (a full disk) leaves no
// half file and a link at `path` is replaced, not written through. Throws PlatformError.
void writeWav(const std::string& path, const AudioFormat& format, const std::vector<float>& samples);
// A WAV file written as its samples come (speech as the engine renders it), so what it holds
// never has to be in memory at once; it replaces `path` as writeWav does when finished, and is
// removed, `path` untouched, when dropped before. Throws PlatformError.
class WavStream {
public:
    WavStream(const std::string& path, const AudioFormat& format);
    void write(const float* samples, size_t count);   // mono samples in [-1, 1]
    void finish();

private:
    void flush();
    ReplacementFile file_;
    AudioFormat format_;
    std::uint64_t dataBytes_ = 0;
    std::string buffer_;
};
struct WavInfo {
    AudioFormat format;
    double seconds = 0;
};
// Reads a PCM WAV header; nothing when the file is missing or not a WAV.
std::optional<WavInfo> readWavInfo(const std::string& path);
// The shipped sounds ("Blank.wav", "IP.wav", "RF.wav"), made in the data folder where missing;
// a name taken by something else (a link, another account's file) is left alone and named in the
// PlatformError.
void installSoundFiles(const std::string& dataFolder);
// Why the file at `path` may not be aired when it is one of the shipped sounds of `dataFolder`:
// its name is held by a link, or by a file of another account than this one or root (a
// neighbour's, planted in a data folder others may write). "" for any other path, and for a
// shipped sound of the account's own or one that is missing.
std::string strangersSound(const std::string& dataFolder, const std::string& path);

/*
 * Writes and reads plain PCM WAV files and makes the program's shipped sounds. Samples become
 * bytes in appendSamples, and wavHeader builds the 44-byte RIFF header. WavStream writes a header
 * whose sizes are zero, buffers samples and appends them in 64 KiB chunks, then finish overwrites
 * the header with the real data size and commits the replacement file; writeWav is one such pass.
 * readWavInfo walks the chunks to find the length. installSoundFiles builds its tones with tone()
 * and uses notOwnSound, which strangersSound shares, to refuse names held by a link or a
 * stranger's file.
 */
#include "platform/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "core/file_write.h"
#include "core/owned_path.h"
#include "core/paths.h"

namespace {
// Little-endian, low byte first, as every RIFF field is written.
void put16(std::string& b, std::uint16_t v) {
    b += static_cast<char>(v & 0xff);
    b += static_cast<char>(v >> 8);
}
void put32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff);
}
// The top byte is widened before its 24-bit shift so a byte of 0x80 or more does not overflow
// int's sign bit.
std::uint32_t get32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t get16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Truncates the length to whole samples: 0.15 s at 22050 Hz gives 3307. The ramp fades linearly in
// and out over 10 ms, about 220 samples at each end.
std::vector<float> tone(double hz, double seconds, int rate, double level) {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double ramp = std::min({1.0, t / 0.01, (seconds - t) / 0.01});  // no clicks
        s[i] = static_cast<float>(level * ramp * std::sin(2 * M_PI * hz * t));
    }
    return s;
}

// 16-bit mono gives 2 bytes a frame, 16-bit stereo 4.
int bytesPerFrame(const AudioFormat& format) { return format.bitsPerSample / 8 * format.channels; }

// Each mono sample is clamped to [-1, 1] and repeated into every channel. Eight-bit output is
// unsigned around 128 (0.0 gives 128, 1.0 gives 255); 16-bit output is signed (0.5 gives 16384).
void appendSamples(std::string& data, const AudioFormat& format, const float* samples, size_t count) {
    const int bytesPerSample = format.bitsPerSample / 8;
    for (size_t i = 0; i < count; ++i) {
        const float c = std::max(-1.0f, std::min(1.0f, samples[i]));
        for (int ch = 0; ch < format.channels; ++ch) {
            if (bytesPerSample == 1)
                data += static_cast<char>(static_cast<std::uint8_t>(std::lround(c * 127.0f) + 128));
            else
                put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0f))));
        }
    }
}

// The RIFF size counts the file less its first 8 bytes: 36 header bytes plus the data. The 16-byte
// fmt chunk has format tag 1 (PCM), and the byte rate is rate times frame size, for example 22050
// × 2 = 44100.
std::string wavHeader(const AudioFormat& format, std::uint32_t dataBytes) {
    std::string h = "RIFF";
    put32(h, 36 + dataBytes);
    h += "WAVEfmt ";
    put32(h, 16);
    put16(h, 1);
    put16(h, static_cast<std::uint16_t>(format.channels));
    put32(h, static_cast<std::uint32_t>(format.sampleRate));
    put32(h, static_cast<std::uint32_t>(format.sampleRate * bytesPerFrame(format)));
    put16(h, static_cast<std::uint16_t>(bytesPerFrame(format)));
    put16(h, static_cast<std::uint16_t>(format.bitsPerSample));
    h += "data";
    put32(h, dataBytes);
    return h;
}

// The whole file: header and samples.
std::string wavBytes(const AudioFormat& format, const std::vector<float>& samples) {
    std::string data;
    data.reserve(samples.size() * static_cast<size_t>(bytesPerFrame(format)));
    appendSamples(data, format, samples.data(), samples.size());
    return wavHeader(format, static_cast<std::uint32_t>(data.size())) + data;
}

// What a WAV file's sizes can count, less its header.
constexpr std::uint64_t kMostWavData = 0xFFFFFFFFu - 36;
// The buffer is appended to the file once it reaches this size, so memory stays bounded however
// long the sound is.
constexpr size_t kWavWriteChunk = 64 * 1024;
}  // namespace

void writeWav(const std::string& path, const AudioFormat& format, const std::vector<float>& samples) {
    WavStream wav(path, format);
    wav.write(samples.data(), samples.size());
    wav.finish();
}

// The zero-size header is a placeholder that finish overwrites once the data size is known.
WavStream::WavStream(const std::string& path, const AudioFormat& format)
    : file_(path, accessOf(path)), format_(format) {
    file_.append(wavHeader(format_, 0));
    if (!file_.failure().empty()) throw PlatformError(file_.failure());
}

// Checked before anything is buffered, so both 32-bit header sizes (data, and data plus 36) stay
// within range. A throw leaves the buffer unchanged.
void WavStream::write(const float* samples, size_t count) {
    if (dataBytes_ + buffer_.size() + count * static_cast<std::uint64_t>(bytesPerFrame(format_)) > kMostWavData)
        throw PlatformError("the sound is longer than a WAV file can hold");
    appendSamples(buffer_, format_, samples, count);
    if (buffer_.size() >= kWavWriteChunk) flush();
}

void WavStream::flush() {
    file_.append(buffer_);
    dataBytes_ += buffer_.size();
    buffer_.clear();
    if (!file_.failure().empty()) throw PlatformError(file_.failure());
}

// The cast cannot wrap, because write refuses data beyond kMostWavData. commit is what replaces
// `path`.
void WavStream::finish() {
    flush();
    file_.overwrite(0, wavHeader(format_, static_cast<std::uint32_t>(dataBytes_)));
    if (std::string why = file_.commit(); !why.empty()) throw PlatformError(why);
}

// Needs "RIFF" then "WAVE", then reads 8-byte chunk headers. A fmt chunk must come before data;
// the length is the data size over the byte rate, so 44100 bytes at 44100 bytes a second is 1.0 s.
std::optional<WavInfo> readWavInfo(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) || std::memcmp(head + 8, "WAVE", 4))
        return std::nullopt;
    WavInfo info;
    std::uint32_t byteRate = 0;
    bool haveFmt = false;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const std::uint32_t size = get32(chunk + 4);
        if (!std::memcmp(chunk, "fmt ", 4)) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
            info.format.channels = get16(fmt + 2);
            info.format.sampleRate = static_cast<int>(get32(fmt + 4));
            byteRate = get32(fmt + 8);
            info.format.bitsPerSample = get16(fmt + 14);
            haveFmt = true;
            // Skips the rest of a fmt longer than 16 bytes, plus the pad byte that keeps an
            // odd-sized chunk word-aligned.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (!std::memcmp(chunk, "data", 4)) {
            // A zero byte rate would divide by zero, so it counts as not a WAV.
            if (!haveFmt || byteRate == 0) return std::nullopt;
            info.seconds = static_cast<double>(size) / byteRate;
            return info;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    // The file ended without a data chunk.
    return std::nullopt;
}

namespace {
const char* const kShippedSounds[] = {"Blank.wav", "IP.wav", "RF.wav"};

// Why the name `path` is not a file of the account's own (or root's): "" when it is, or when
// nothing is there (a link of the account's own to nothing is as good as missing: making the
// sound there is refused, and a player finds no file).
std::string notOwnSound(const std::string& path) {
    const OwnedPath way = followOwned(path);
    if (!way.stranger.empty()) return path + " " + way.stranger;
    if (way.throughLink && way.exists)
        return path + " is a link, and a sound of the program's is aired only from a file of its own";
    return "";
}
}  // namespace

// Only the three shipped names directly inside dataFolder are checked, by exact string match. An
// empty folder or path gives "".
std::string strangersSound(const std::string& dataFolder, const std::string& path) {
    if (dataFolder.empty() || path.empty()) return "";
    for (const char* name : kShippedSounds)
        if (path == joinPath(dataFolder, name)) return notOwnSound(path);
    return "";
}

// Every sound is tried, and all failures are joined with "; " into one PlatformError thrown at the
// end, so one bad name does not stop the others.
void installSoundFiles(const std::string& dataFolder) {
    ensureFolder(dataFolder);
    const AudioFormat fmt{22050, 16, 1};
    // Each is made only where nothing has its name: a link there is left alone, not written through.
    std::string failures;
    auto make = [&](const char* name, const std::vector<float>& samples) {
        const std::string path = joinPath(dataFolder, name);
        // What a start killed part-way through making it left goes first.
        removeLeftoverNewFiles(path);
        // A name held by a link or a stranger's file is never taken as the program's sound.
        if (std::string why = notOwnSound(path); !why.empty()) {
            failures += (failures.empty() ? "" : "; ") + why + " (left as it is and never aired)";
            return;
        }
        // A file of the account's own that is already there is kept as it is, not rewritten.
        if (fileExists(path)) return;
        if (std::string why = createNewFile(path, wavBytes(fmt, samples)); !why.empty())
            failures += (failures.empty() ? "" : "; ") + why;
    };
    // 22050 / 2 = 11025 zero samples.
    make("Blank.wav", std::vector<float>(static_cast<size_t>(fmt.sampleRate / 2), 0.0f));  // half a second of silence
    make("IP.wav", tone(880.0, 0.15, fmt.sampleRate, 0.5));
    // Two 0.1 s tones of 2205 samples each, 660 Hz then 990 Hz, joined into 4410 samples.
    auto rf = tone(660.0, 0.1, fmt.sampleRate, 0.5);
    const auto rf2 = tone(990.0, 0.1, fmt.sampleRate, 0.5);
    rf.insert(rf.end(), rf2.begin(), rf2.end());
    make("RF.wav", rf);
    if (!failures.empty()) throw PlatformError(failures);
}

/*
 * Audio played in virtual time, with no sound. A player keeps a base position, and while running
 * it adds the clock ticks since `run` or the last seek, scaled by the rate. The service decides
 * each file's length from a table, a WAV header, a probe or a fallback.
 */
#include "platform/doubles/virtual_audio.h"

#include <algorithm>

#include "core/paths.h"
#include "platform/wav_file.h"

namespace {
class VirtualPlayer final : public AudioPlayer {
public:
    VirtualPlayer(const VirtualAudioService& service, const Clock& clock) : service_(service), clock_(clock) {}
    void render(const std::string& path) override {
        // Both checks come before `stop()`, so a file that fails to render leaves the previous
        // file loaded.
        if (!fileExists(path)) throw PlatformError("cannot render " + path + ": no such file");
        auto len = service_.lengthOf(path);
        if (!len) throw PlatformError("cannot render " + path + ": not an audio file");
        stop();
        file_ = path;
        duration_ = *len;
        base_ = 0;
    }
    const std::string& file() const override { return file_; }
    void run() override {
        if (running_ || file_.empty()) return;
        // A file that has played to its end stays put until it is seeked back.
        if (base_ >= duration_) return;
        running_ = true;
        startTick_ = clock_.tickCount();
    }
    void stop() override {
        base_ = position();
        running_ = false;
    }
    void abandon() override { stop(); }
    // `running_` stays set at the end, but the player reports stopped once the position reaches
    // the duration.
    bool running() const override { return running_ && position() < duration_; }
    std::string failure() const override { return {}; }   // its output never fails
    double position() const override {
        if (!running_) return base_;
        // For example, base 2 s, then 3000 ms elapsed at rate 1.5, gives 2 + 4.5 = 6.5 s, capped
        // at the duration.
        const double p = base_ + (clock_.tickCount() - startTick_) / 1000.0 * rate_;
        return std::min(p, duration_);
    }
    void setPosition(double s) override {
        base_ = std::clamp(s, 0.0, duration_);
        // The elapsed count restarts here, so a running player carries on from the new point.
        startTick_ = clock_.tickCount();
    }
    double duration() const override { return duration_; }
    double rate() const override { return rate_; }
    void setRate(double r) override {
        // The elapsed time is folded into the base at the old rate before the rate changes. A rate
        // that is not positive becomes 1.
        base_ = position();
        startTick_ = clock_.tickCount();
        rate_ = r > 0 ? r : 1.0;
    }
    long volume() const override { return volume_; }
    void setVolume(long v) override { volume_ = std::clamp(v, -10000L, 0L); }

private:
    const VirtualAudioService& service_;
    const Clock& clock_;
    std::string file_;
    double duration_ = 0, base_ = 0, rate_ = 1.0;
    std::int64_t startTick_ = 0;
    bool running_ = false;
    long volume_ = 0;
};
}  // namespace

std::unique_ptr<AudioPlayer> VirtualAudioService::newPlayer() { return std::make_unique<VirtualPlayer>(*this, clock_); }

std::optional<double> VirtualAudioService::lengthOf(const std::string& path) const {
    // The lookup order is explicit lengths first, then the WAV header, then the probe, then
    // `fallbackSeconds`.
    if (auto it = lengths_.find(path); it != lengths_.end()) return it->second;
    if (auto info = readWavInfo(path)) return info->seconds;
    if (probe_)
        if (auto s = probe_(path)) return s;
    return fallbackSeconds;
}

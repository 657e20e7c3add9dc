// Playback on GStreamer's playbin. The station's loop is single threaded and runs no GLib main
// loop, so the player reads its bus whenever it is asked for its state.
#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>

#include "core/paths.h"
#include "platform/linux/gst_task_threads.h"
#include "platform/linux/output_work.h"
#include "platform/linux_services.h"

namespace {

// How long the length of a file the player could not read is looked for (no output is involved).
constexpr GstClockTime kDiscoverLimit = 10 * GST_SECOND;
constexpr std::chrono::milliseconds kOpenBound{kOutputOpenMs};
constexpr std::chrono::milliseconds kAnswerBound{kOutputAnswerMs};
// How often the length the stream tells is asked again while it plays.
constexpr gint64 kLengthQueryUs = 200 * 1000;
// At its end the stream's own position is the file's length, unless it is this close to the
// length already known (which then stays, so that a file whose header was right keeps its length).
constexpr double kLengthSlack = 0.5;
// Past the length known so far, a stream that plays on has this much left, until its end.
constexpr double kUnknownRest = 0.001;
// Audio streams only. The volume is an element of our own in front of the sink: playbin's own
// software volume leaves its volume element behind with every pipeline released (a few
// kilobytes a file, for as long as the station runs).
constexpr guint kPlayFlagAudio = 0x2;
constexpr long kSilentVolume = -10000;       // hundredths of a decibel: no sound at all

std::once_flag gstOnce;
bool gstInitialised = false;
std::string gstFailure;

// GStreamer says only by a warning that it could not start a streaming thread (a limit on
// threads or on memory); the pipeline then waits for a preroll that never comes. The warnings
// are counted, so that such a file fails at once and is released (see gst_task_threads.h).
std::atomic<unsigned> threadFailures{0};

void noteWarning(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
    if (message && std::strstr(message, "failed to create thread")) ++threadFailures;
    g_log_default_handler(domain, level, message, nullptr);
}

bool gstReady() {
    std::call_once(gstOnce, [] {
        g_log_set_handler("GStreamer", G_LOG_LEVEL_WARNING, noteWarning, nullptr);
        GError* err = nullptr;
        gstInitialised = gst_init_check(nullptr, nullptr, &err);
        if (!gstInitialised) gstFailure = err ? err->message : "GStreamer cannot start";
        if (err) g_error_free(err);
    });
    return gstInitialised;
}

std::string messageText(GstMessage* msg) {
    GError* err = nullptr;
    gchar* debug = nullptr;
    gst_message_parse_error(msg, &err, &debug);
    std::string text = err ? err->message : "playback error";
    if (err) g_error_free(err);
    g_free(debug);
    return text;
}

// The first error the bus holds, for a failure message.
std::string pendingError(GstBus* bus) {
    std::string text;
    while (GstMessage* msg = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR)) {
        if (text.empty()) text = messageText(msg);
        gst_message_unref(msg);
    }
    return text.empty() ? "the file cannot be played" : text;
}

GstElement* realTimeFakeSink() {
    GstElement* fake = gst_element_factory_make("fakesink", nullptr);
    if (fake) {
        gst_object_ref_sink(fake);
        g_object_set(fake, "sync", TRUE, nullptr);
    }
    return fake;
}

// The automatic sink falls back to a fake sink of its own when no device opens.
bool onlyFakeInside(GstElement* autoSink) {
    if (!GST_IS_BIN(autoSink)) return false;
    bool fake = false;
    GstIterator* it = gst_bin_iterate_sinks(GST_BIN(autoSink));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        auto* child = GST_ELEMENT(g_value_get_object(&item));
        GstElementFactory* factory = gst_element_get_factory(child);
        if (factory && std::string(GST_OBJECT_NAME(factory)) == "fakesink") fake = true;
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    return fake;
}

// The sink the player renders into: the forced one, the desktop's output, or a fake sink
// that keeps real time where no output can be opened. The caller owns the reference.
GstElement* makeAudioSink() {
    if (const char* forced = std::getenv("MVSMALL_AUDIO_SINK"); forced && *forced) {
        GError* err = nullptr;
        GstElement* bin = gst_parse_bin_from_description(forced, TRUE, &err);
        if (!bin) {
            const std::string why = err ? err->message : "unknown element";
            if (err) g_error_free(err);
            throw PlatformError(std::string("audio sink \"") + forced + "\": " + why);
        }
        gst_object_ref_sink(bin);
        return bin;
    }
    // Looking for a device is done once: where there is none, every later player goes
    // straight to the fake sink instead of asking the sound system again.
    static std::atomic<bool> noDevice{false};
    if (!noDevice) {
        if (GstElement* sink = gst_element_factory_make("autoaudiosink", nullptr)) {
            gst_object_ref_sink(sink);
            const bool opens = gst_element_set_state(sink, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE;
            const bool real = opens && !onlyFakeInside(sink);
            gst_element_set_state(sink, GST_STATE_NULL);
            if (real) return sink;
            gst_object_unref(sink);
        }
        noDevice = true;
    }
    if (GstElement* fake = realTimeFakeSink()) return fake;
    throw PlatformError("no audio sink available");
}

std::optional<double> discoverSeconds(const std::string& path) {
    if (!gstReady() || !fileExists(path)) return std::nullopt;
    GError* err = nullptr;
    GstDiscoverer* discoverer = gst_discoverer_new(kDiscoverLimit, &err);
    if (!discoverer) {
        if (err) g_error_free(err);
        return std::nullopt;
    }
    std::optional<double> seconds;
    gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
    if (uri) {
        GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer, uri, &err);
        if (info) {
            GList* audio = gst_discoverer_info_get_audio_streams(info);
            const GstClockTime d = gst_discoverer_info_get_duration(info);
            if (gst_discoverer_info_get_result(info) == GST_DISCOVERER_OK && audio && GST_CLOCK_TIME_IS_VALID(d) && d > 0)
                seconds = static_cast<double>(d) / GST_SECOND;
            gst_discoverer_stream_info_list_free(audio);
            g_object_unref(info);
        }
        g_free(uri);
    }
    if (err) g_error_free(err);
    g_object_unref(discoverer);
    return seconds;
}

// Puts the pipeline in its stopped state and waits, a bounded while, for the first sound to be
// prepared; a streaming thread that could not start ends the wait at once.
GstStateChangeReturn openAndPreroll(GstElement* pipeline, unsigned failuresAtBuild) {
    constexpr GstClockTime kStep = GST_SECOND / 10;
    constexpr GstClockTime kLimit = kOutputOpenMs * GST_MSECOND;
    GstStateChangeReturn r = gst_element_set_state(pipeline, GST_STATE_PAUSED);
    for (GstClockTime waited = 0; r == GST_STATE_CHANGE_ASYNC && waited < kLimit && threadFailures == failuresAtBuild;
         waited += kStep)
        r = gst_element_get_state(pipeline, nullptr, nullptr, kStep);
    return r;
}

std::string wholeSeconds(int ms) { return std::to_string(ms / 1000); }

std::string notAnswered(std::chrono::milliseconds bound) {
    return "the audio output did not answer within " + wholeSeconds(static_cast<int>(bound.count())) + " s";
}

class GstPlayer final : public AudioPlayer {
public:
    ~GstPlayer() override { release(); }

    void render(const std::string& path) override {
        if (!gstReady()) throw PlatformError("cannot render " + path + ": " + gstFailure);
        if (!fileExists(path)) throw PlatformError("cannot render " + path + ": no such file");
        release();
        abandoned_ = false;
        file_.clear();
        failure_.clear();
        // Playbacks let go on an output that still does not answer hold their threads and files:
        // while the most that may be held are, no new one is opened.
        if (output_work::held() >= kHeldPlaybacksMax)
            throw PlatformError("cannot render " + path + ": the audio output has not given back the last " +
                                std::to_string(kHeldPlaybacksMax) + " playbacks let go on it (it does not answer)");
        build(path);
        auto opened = std::make_shared<GstStateChangeReturn>(GST_STATE_CHANGE_ASYNC);
        const unsigned failuresAtBuild = failuresAtBuild_;
        if (!onOutput([opened, failuresAtBuild](GstElement* p) { *opened = openAndPreroll(p, failuresAtBuild); },
                      kOpenBound))
            throw PlatformError("cannot render " + path + ": it did not open within " + wholeSeconds(kOutputOpenMs) +
                                " s (its audio output does not answer)");
        const GstStateChangeReturn r = *opened;
        if (threadsFailed()) {
            release();
            throw PlatformError("cannot render " + path + ": no thread could be started to play it");
        }
        if (r == GST_STATE_CHANGE_FAILURE || r == GST_STATE_CHANGE_ASYNC) {
            const std::string why = r == GST_STATE_CHANGE_ASYNC ? "it did not open in time" : pendingError(bus_);
            release();
            throw PlatformError("cannot render " + path + ": " + why);
        }
        gint64 d = 0;
        double seconds = 0;
        if (gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &d) && d > 0)
            seconds = static_cast<double>(d) / GST_SECOND;
        else if (auto found = discoverSeconds(path))
            seconds = *found;
        if (seconds <= 0) {
            release();
            throw PlatformError("cannot render " + path + ": its length cannot be read");
        }
        file_ = path;
        duration_ = seconds;
        lengthAskedAt_ = g_get_monotonic_time();
        ended_ = false;
        running_ = false;
        lastPosition_ = 0;
        appliedRate_ = 1.0;
    }

    const std::string& file() const override { return file_; }

    void run() override {
        if (!pipeline_ || running_) return;
        poll();
        if (ended_) return;
        if (appliedRate_ != rate_) seekTo(currentPosition());
        if (!pipeline_) return;
        running_ = true;
        if (!onOutput([](GstElement* p) { gst_element_set_state(p, GST_STATE_PLAYING); }, kAnswerBound))
            failure_ = notAnswered(kAnswerBound);
    }

    void stop() override {
        if (!pipeline_) return;
        lastPosition_ = currentPosition();
        running_ = false;
        if (!onOutput(
                [](GstElement* p) {
                    gst_element_set_state(p, GST_STATE_PAUSED);
                    gst_element_get_state(p, nullptr, nullptr, kOutputAnswerMs * GST_MSECOND);
                },
                kAnswerBound))
            failure_ = notAnswered(kAnswerBound);
    }

    void abandon() override {
        if (!pipeline_) return;
        lastPosition_ = currentPosition();
        abandoned_ = true;
        release();
    }

    bool running() const override {
        poll();
        return running_ && !ended_;
    }

    std::string failure() const override {
        poll();
        return failure_;
    }

    double position() const override { return currentPosition(); }

    void setPosition(double seconds) override {
        if (!pipeline_) return;
        poll();
        const double target = std::clamp(seconds, 0.0, duration_);
        if (target >= duration_) {
            ended_ = true;
            lastPosition_ = duration_;
            return;
        }
        ended_ = false;
        seekTo(target);
    }

    double duration() const override {
        poll();
        if (pipeline_ && !ended_) learnLength();
        return duration_;
    }
    double rate() const override { return rate_; }

    void setRate(double rate) override {
        rate_ = rate > 0 ? rate : 1.0;
        if (!pipeline_) return;
        poll();
        if (!ended_ && rate_ != appliedRate_) seekTo(currentPosition());
    }

    long volume() const override { return volume_; }

    void setVolume(long hundredthsDb) override {
        volume_ = std::clamp(hundredthsDb, kSilentVolume, 0L);
        applyVolume();
        // A stopped player holds sound it has already prepared at the old volume; taking it
        // again from the same place makes the change apply from the first sample played.
        if (pipeline_ && !running_ && !ended_) seekTo(currentPosition());
    }

private:
    void build(const std::string& path) {
        failuresAtBuild_ = threadFailures;
        pipeline_ = gst_element_factory_make("playbin", nullptr);
        if (!pipeline_) throw PlatformError("cannot render " + path + ": GStreamer has no playbin");
        gst_object_ref_sink(pipeline_);
        useOwnTaskThreads(pipeline_);   // a thread that cannot start never holds the release
        bus_ = gst_element_get_bus(pipeline_);
        gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
        if (!uri) {
            release();
            throw PlatformError("cannot render " + path + ": not a usable file name");
        }
        GstElement* sink = nullptr;
        try {
            sink = withVolume(makeAudioSink());
        } catch (...) {
            g_free(uri);
            release();
            throw;
        }
        // Only the sound is wanted: a video stream in the file (AVI) is left out.
        g_object_set(pipeline_, "uri", uri, "flags", kPlayFlagAudio, "audio-sink", sink, nullptr);
        output_ = sink;
        gst_object_unref(sink);  // playbin holds its own reference
        g_free(uri);
        applyVolume();  // before anything is prepared, so the first sample has it
    }

    // The sink behind a volume element of ours, as one bin; takes the sink's reference and gives
    // the bin's. The volume element lives as long as the bin, which the pipeline holds.
    GstElement* withVolume(GstElement* sink) {
        GstElement* volume = gst_element_factory_make("volume", nullptr);
        if (!volume) {
            gst_object_unref(sink);
            throw PlatformError("GStreamer has no volume element");
        }
        GstElement* bin = gst_bin_new(nullptr);
        gst_object_ref_sink(bin);
        gst_bin_add_many(GST_BIN(bin), volume, sink, nullptr);
        gst_object_unref(sink);  // the bin holds it now
        gst_element_link(volume, sink);
        GstPad* input = gst_element_get_static_pad(volume, "sink");
        gst_element_add_pad(bin, gst_ghost_pad_new("sink", input));
        gst_object_unref(input);
        volumeElement_ = volume;
        return bin;
    }

    bool threadsFailed() const { return threadFailures != failuresAtBuild_; }

    // Every call that may wait on the output goes through here: `work` runs on the pipeline off the
    // loop, waited for at most `bound`. An output that holds it longer has the pipeline let go: the
    // helper's thread releases it once the output answers, and this player no longer has one.
    bool onOutput(const std::function<void(GstElement*)>& work, std::chrono::milliseconds bound) {
        std::shared_ptr<GstElement> pipeline(GST_ELEMENT(gst_object_ref(pipeline_)),
                                             [](GstElement* p) { gst_object_unref(p); });
        const bool inTime = output_work::run([pipeline, work] { work(pipeline.get()); }, bound,
                                             [pipeline] { gst_element_set_state(pipeline.get(), GST_STATE_NULL); });
        if (!inTime) dropPipeline();
        return inTime;
    }

    // The pipeline is released, waited for a while unless the output is known to have stalled.
    void release() {
        if (pipeline_ && onOutput([](GstElement* p) { gst_element_set_state(p, GST_STATE_NULL); },
                                  abandoned_ ? std::chrono::milliseconds(0) : kAnswerBound))
            dropPipeline();
        running_ = false;
    }

    // This player's references go; the pipeline itself goes with its last one.
    void dropPipeline() {
        if (pipeline_) gst_object_unref(pipeline_);
        pipeline_ = nullptr;
        volumeElement_ = nullptr;
        output_ = nullptr;
        if (bus_) {
            gst_object_unref(bus_);
            bus_ = nullptr;
        }
        running_ = false;
    }

    // Takes in what happened since the last look: the end of the stream, or an error, which ends
    // the playing where it stands and is kept as the failure, so that nobody waits for an end
    // that never comes and nobody takes it for the end.
    void poll() const {
        if (!bus_) return;
        while (GstMessage* msg = gst_bus_pop(bus_)) {
            if (GST_MESSAGE_TYPE(msg) == GST_MESSAGE_EOS && !ended_) {
                lengthAtTheEnd();
                ended_ = true;
                lastPosition_ = duration_;
            } else if (GST_MESSAGE_TYPE(msg) == GST_MESSAGE_ERROR && !ended_) {
                // It stands where it was last seen playing: a pipeline in error may tell the
                // position of what its upstream elements read ahead.
                failure_ = whyCut(msg);
                ended_ = true;
            }
            gst_message_unref(msg);
        }
    }

    // An error from the output's own elements is the output's; any other is the file's.
    std::string whyCut(GstMessage* msg) const {
        const bool fromOutput = output_ && GST_MESSAGE_SRC(msg) &&
                                gst_object_has_as_ancestor(GST_MESSAGE_SRC(msg), GST_OBJECT(output_));
        return (fromOutput ? "the audio output failed (" : "the file could not be played on (") + messageText(msg) + ")";
    }

    double currentPosition() const {
        poll();
        if (!pipeline_ || (ended_ && !failure_.empty())) return lastPosition_;
        if (ended_) return duration_;
        gint64 p = 0;
        if (gst_element_query_position(pipeline_, GST_FORMAT_TIME, &p) && p >= 0) {
            lastPosition_ = static_cast<double>(p) / GST_SECOND;
            // Short of its end the stream has more to play, whatever length it told before.
            if (lastPosition_ + kUnknownRest > duration_) duration_ = lastPosition_ + kUnknownRest;
        }
        return lastPosition_;
    }

    // The length a stream without one in its header (or two files joined) tells changes as it
    // plays; the file still plays to its own end, and the length shown follows.
    void learnLength() const {
        const gint64 now = g_get_monotonic_time();
        if (now - lengthAskedAt_ < kLengthQueryUs) return;
        lengthAskedAt_ = now;
        gint64 d = 0;
        if (!gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &d) || d <= 0) return;
        duration_ = std::max(static_cast<double>(d) / GST_SECOND, lastPosition_ + kUnknownRest);
    }

    // The stream's end: where it stands is the file's length.
    void lengthAtTheEnd() const {
        gint64 p = 0;
        if (!pipeline_ || !gst_element_query_position(pipeline_, GST_FORMAT_TIME, &p) || p <= 0) return;
        const double end = static_cast<double>(p) / GST_SECOND;
        if (std::fabs(end - duration_) > kLengthSlack) duration_ = end;
    }

    // Taking the file from a new place prepares its sound there, as an open does.
    void seekTo(double seconds) {
        const auto start = static_cast<gint64>(seconds * GST_SECOND);
        const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
        const double rate = rate_;
        auto sought = std::make_shared<bool>(false);
        if (!onOutput(
                [sought, rate, start, flags](GstElement* p) {
                    *sought = gst_element_seek(p, rate, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET, start,
                                               GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE);
                    gst_element_get_state(p, nullptr, nullptr, kOutputOpenMs * GST_MSECOND);
                },
                kOpenBound)) {
            failure_ = notAnswered(kOpenBound);
            return;
        }
        if (*sought) {
            appliedRate_ = rate;
            lastPosition_ = seconds;
        }
    }

    void applyVolume() {
        if (!volumeElement_) return;
        const double linear = volume_ <= kSilentVolume ? 0.0 : std::pow(10.0, static_cast<double>(volume_) / 2000.0);
        g_object_set(volumeElement_, "volume", linear, nullptr);
    }

    GstElement* pipeline_ = nullptr;
    GstBus* bus_ = nullptr;
    GstElement* volumeElement_ = nullptr;   // inside the pipeline's sink bin, which owns it
    GstElement* output_ = nullptr;          // that sink bin, owned by the pipeline
    unsigned failuresAtBuild_ = 0;   // threads that could not start, counted when the pipeline was built
    std::string file_;
    mutable std::string failure_;
    mutable double duration_ = 0;
    mutable gint64 lengthAskedAt_ = 0;   // monotonic microseconds
    bool abandoned_ = false;             // the output stalled: the pipeline is let go unwaited
    double rate_ = 1.0;
    double appliedRate_ = 1.0;
    long volume_ = 0;
    bool running_ = false;
    mutable bool ended_ = false;
    mutable double lastPosition_ = 0;
};

class GStreamerAudio final : public AudioService {
public:
    std::unique_ptr<AudioPlayer> newPlayer() override { return std::make_unique<GstPlayer>(); }
};

}  // namespace

std::unique_ptr<AudioService> makeGStreamerAudio() {
    gstReady();
    return std::make_unique<GStreamerAudio>();
}

std::optional<double> probeAudioSeconds(const std::string& path) { return discoverSeconds(path); }

#if defined(__SANITIZE_ADDRESS__)
// GLib and GStreamer keep allocations for the life of the process (type registrations, the
// plugin registry, per-thread caches of their streaming threads) and release them only at exit.
// The leak checker is told so; leaks of this program's own memory are still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgstreamer-1.0.so\n"
           "leak:libgstbase-1.0.so\n"
           "leak:libgstpbutils-1.0.so\n"
           "leak:libgstaudio-1.0.so\n";
}
#endif

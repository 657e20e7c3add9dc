#pragma once
// Audio playback, in place of a media filter graph: one file rendered into a stopped player.
#include <memory>
#include <string>

#include "platform/platform_error.h"

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    // Renders the file into a stopped player; its duration is known afterwards. Throws PlatformError.
    virtual void render(const std::string& path) = 0;
    virtual const std::string& file() const = 0;
    virtual void run() = 0;
    virtual void stop() = 0;                       // stays at its position
    // The output stopped taking data: the file is let go at once, without waiting on the output
    // (which may never answer again). Nothing plays afterwards.
    virtual void abandon() = 0;
    virtual bool running() const = 0;
    // Why the output let the file go before its end (it failed, or did not answer a start, a
    // pause or a seek in time): the file no longer plays and stands where it was cut. Empty while
    // it plays, stands stopped or has played to its end.
    virtual std::string failure() const = 0;
    virtual double position() const = 0;           // seconds; equals duration() at the end
    // Seconds. What the stream has told so far: a stream that plays on past it (a file with no
    // length in its header, two files joined) makes it grow; its end makes it exact.
    virtual void setPosition(double seconds) = 0;
    virtual double duration() const = 0;
    virtual double rate() const = 0;
    virtual void setRate(double rate) = 0;
    virtual long volume() const = 0;               // hundredths of a decibel, 0 full, negative quieter
    virtual void setVolume(long hundredthsDb) = 0;
};

// Bounds of every wait on an audio output (a sound device or server that stops taking data,
// refuses it or hangs in its open):
// How long a running output may go without its position moving on before it counts as stalled:
// a lagging output moves on within it.
constexpr int kOutputStallMs = 5000;
// How long a file may take to open and stand ready to play (its output opened, its first sound
// prepared) before it is given up as one that cannot be played.
constexpr int kOutputOpenMs = 5000;
// How long a start, a pause, a seek or a release may take before the file is let go.
constexpr int kOutputAnswerMs = 2000;
// How many playbacks let go on an output that does not answer may still be held (each with a
// thread waiting on the output, and the playback's own threads and open files) before a new
// file or speech is refused at once; all are given back when the output answers again.
constexpr int kHeldPlaybacksMax = 2;

class AudioService {
public:
    virtual ~AudioService() = default;
    virtual std::unique_ptr<AudioPlayer> newPlayer() = 0;
};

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

// How long a running output may go without its position moving on before it counts as stalled
// (a sound device that stopped taking data): a lagging output moves on within it.
constexpr int kOutputStallMs = 5000;

class AudioService {
public:
    virtual ~AudioService() = default;
    virtual std::unique_ptr<AudioPlayer> newPlayer() = 0;
};

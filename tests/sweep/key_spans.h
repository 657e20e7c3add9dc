#pragma once
// The transmitter's key in a station day's transcript, span by span, with what each began with:
// the thread is held by a speech from its key to the key's release, and by a file's lead-in from
// its key to its start.
#include <cstdint>
#include <string>
#include <vector>

namespace key_spans {

struct Span {
    std::int64_t on = 0, off = 0;   // from the key to its release
    bool speech = false;            // a speech began under it, as its handler keys and speaks
    std::int64_t firstPlay = -1;    // the first file started under it
};

// A handler keys and speaks this long after; a file's key-up and speech delays before its start
// are within the lead-in.
constexpr std::int64_t kSpeechAfterKey = 200;
constexpr std::int64_t kLeadIn = 1000;

// The spans of "KEY on" to "KEY off" in `transcript` (lines "hh:mm:ss.mmm EVENT"), in order; one
// still keyed at the end is left out.
std::vector<Span> of(const std::vector<std::string>& transcript);

// How long the thread was held by blocking work begun in [from, to): each speech from its key to
// its release, each file's lead-in from its key to its start, and a second more for each, as a
// one-second timer held over it loses up to its next tick too.
std::int64_t blockedWithin(const std::vector<Span>& spans, std::int64_t from, std::int64_t to);

}  // namespace key_spans

/*
 * Turns a transcript's KEY on and KEY off lines into ordered spans, noting each span's first PLAY
 * and any SPEAK just after its key, then sums how long those spans held the thread.
 */
#include "sweep/key_spans.h"

#include "core/text.h"
#include "sweep/station_day.h"

namespace key_spans {

std::vector<Span> of(const std::vector<std::string>& transcript) {
    std::vector<Span> spans;
    bool open = false;
    for (const auto& l : transcript) {
        const std::int64_t t = station_day::msOf(l);
        const std::string e = station_day::event(l);
        if (e == "KEY on" && !open) {
            spans.push_back({t, t});
            open = true;
        } else if (e == "KEY off" && open) {
            spans.back().off = t;
            open = false;
        } else if (open && startsWith(e, "PLAY ") && spans.back().firstPlay < 0) {
            spans.back().firstPlay = t;
        } else if (open && startsWith(e, "SPEAK ") && t - spans.back().on <= kSpeechAfterKey) {
            spans.back().speech = true;
        }
    }
    if (open) spans.pop_back();
    return spans;
}

std::int64_t blockedWithin(const std::vector<Span>& spans, std::int64_t from, std::int64_t to) {
    constexpr std::int64_t kTick = 1000;
    std::int64_t blocked = 0;
    for (const Span& s : spans) {
        if (s.on < from || s.on >= to) continue;
        // A speech span keyed at 1000 and released at 3500 adds 2500 plus kTick, 3500 in all.
        if (s.speech) blocked += s.off - s.on + kTick;
        else if (s.firstPlay >= 0 && s.firstPlay - s.on <= kLeadIn) blocked += s.firstPlay - s.on + kTick;
    }
    return blocked;
}

}  // namespace key_spans

#include "sweep/beacon_periods.h"

#include "core/text.h"
#include "sweep/key_spans.h"

namespace beacon_periods {

namespace {

using station_day::clockText;
using station_day::Command;

// A button's speech goes out in its click's handler, which blocking speech may hold.
constexpr std::int64_t kButtonHeldAtMost = 30'000;
// A period is whole seconds of its timer: each airing comes in a tick, within the loop's steps of
// its phase, so only what held the clock or what a turn waited for moves it by more.
constexpr std::int64_t kSlack = 200;
// A station transmission that ends this close before an airing is one the beacon waited for.
constexpr std::int64_t kTakenUpWithin = 1'500;

struct Beacon {
    const char* name;
    const char* ticked;   // its schedule's box and period in the weather window's settings
    const char* period;
    const char* text;     // how its speech begins
};
const Beacon kBeacons[] = {{"weather conditions beacon", "STOPCLOCK1", "BEACONPERIOD1", "The local weather conditions"},
                           {"weather forecast beacon", "STOPCLOCK2", "BEACONPERIOD2", "The local weather forecast"}};

// The longest a turn waits for the station's transmission (a bulletin with its 2nd File).
constexpr std::int64_t kWaitedAtMost = 300'000;

// Parts of one transmission (a bulletin's file, its 2nd File, its end announcement) follow each
// other this close: a beacon waits for all of them.
constexpr std::int64_t kPartsApart = 3'000;

// How long before `t` the station's transmission that let go just before it began: what a beacon
// taken up at `t` may have waited.
std::int64_t waitedFor(const std::vector<key_spans::Span>& spans, std::int64_t t) {
    for (std::size_t k = spans.size(); k-- > 0;) {
        if (spans[k].off > t || spans[k].off < t - kTakenUpWithin) continue;
        std::size_t first = k;
        while (first > 0 && spans[first].on - spans[first - 1].off <= kPartsApart) --first;
        return t - spans[first].on;
    }
    return 0;
}

}  // namespace

std::vector<std::string> differences(const std::vector<std::string>& transcript, const std::vector<Command>& commands,
                                     const std::function<bool(std::int64_t, std::int64_t)>& keyUnseen) {
    std::vector<std::string> problems;
    const std::vector<key_spans::Span> spans = key_spans::of(transcript);
    const auto pressedJustBefore = [&](std::int64_t t) {
        for (const Command& c : commands)
            if (startsWith(c.line, "click Form114.") && c.ms <= t && c.ms >= t - kButtonHeldAtMost) return true;
        return false;
    };
    for (const Beacon& b : kBeacons) {
        const auto minutes = toNumber(station_day::setting("abcweather.ini", b.period));
        if (trim(station_day::setting("abcweather.ini", b.ticked)) != "1" || !minutes || *minutes <= 0) continue;
        const auto period = static_cast<std::int64_t>(*minutes * 60'000);
        const std::string begins = "\" \"" + std::string(b.text);
        std::int64_t last = -1;
        for (const auto& l : transcript) {
            const std::string e = station_day::event(l);
            if (!startsWith(e, "WAV ") || e.find(begins) == std::string::npos) continue;
            const std::int64_t t = station_day::msOf(l);
            if (pressedJustBefore(t)) continue;
            if (last >= 0 && !(keyUnseen && keyUnseen(last - kWaitedAtMost, t))) {
                const std::int64_t gap = t - last, earliest = -waitedFor(spans, last) - kSlack,
                                   latest = key_spans::blockedWithin(spans, last, t) + waitedFor(spans, t) + kSlack;
                bool fits = false;
                for (std::int64_t n = 1; n * period <= gap - earliest && !fits; ++n)
                    fits = gap - n * period >= earliest && gap - n * period <= latest;
                if (!fits)
                    problems.push_back("the " + std::string(b.name) + " at " + clockText(t) + " came " + std::to_string(gap / 1000) +
                                       " s after the one at " + clockText(last) + ": no whole number of its " +
                                       std::to_string(period / 60'000) + "-minute periods with the waits and holds between");
            }
            last = t;
        }
    }
    return problems;
}

}  // namespace beacon_periods

#include "sweep/settled_captions.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "core/text.h"

namespace settled_captions {

namespace {

using station_day::Command;
using station_day::setting;

constexpr std::int64_t kDayMs = 24 * 3600'000LL;
// How long blocking speech may hold the handler of a button clicked on the console.
constexpr std::int64_t kButtonHeldAtMost = 30'000;

// A stored option or check box as the settings are read: the words True and False, or a number
// that is true unless it is 0; a key the day leaves out takes the control's designed value.
bool stored(const std::string& file, const std::string& key, bool designed) {
    const std::string text = trim(setting(file, key));
    if (text.empty()) return designed;
    if (equalsNoCase(text, "True")) return true;
    if (equalsNoCase(text, "False")) return false;
    const auto n = toNumber(text);
    return n ? *n != 0 : designed;
}

// Whether a profile entry (1 to 4) selects beacon set 2. Its "Set 1" option alone is read; the
// pair is loaded "Set 1" first, so a stored "Set 2" clears it.
bool entrySelectsSet2(int entry) {
    const std::string first = "OPTION" + std::to_string(2 * entry - 1), second = "OPTION" + std::to_string(2 * entry);
    return !(stored("profiles.ini", first, true) && !stored("profiles.ini", second, false));
}

// The moments (ms from the day's start) at which the weekly schedule applies profile entries up
// to `until`: each entry's day box for the weekday ticked and an hour and minute of two digits
// each, from second 15 of that minute (its tick applies the entry whatever the profile write
// did; 16 and 17 only repeat it); in one tick entry 4 first and entry 1 last.
struct Applied {
    std::int64_t ms;
    int entry;
};
std::vector<Applied> scheduledProfiles(std::int64_t until) {
    static const char* const weekdays[] = {"SUN", "MON", "TUE", "WED", "THUR", "FRI", "SAT"};
    constexpr int kFirstWeekday = 4;   // the day starts on a Thursday (weekday 5, index 4)
    std::vector<Applied> out;
    const std::int64_t days = (until + station_day::kStartMs) / kDayMs + 1;
    for (std::int64_t d = 0; d < days; ++d)
        for (int entry = 4; entry >= 1; --entry) {
            const std::string s = entry == 1 ? "" : std::to_string(entry);
            if (trim(setting("profiles.ini", weekdays[(kFirstWeekday + d) % 7] + s)) != "1") continue;
            for (const char* x : {"", "x"}) {
                const std::string hour = setting("profiles.ini", "HOUR" + s + x), mins = setting("profiles.ini", "MINS" + s + x);
                if (hour.size() != 2 || mins.size() != 2 || !isNumeric(hour) || !isNumeric(mins)) continue;
                const std::int64_t t = d * kDayMs + (std::stoll(hour) * 60 + std::stoll(mins)) * 60'000 + 15'000 -
                                       station_day::kStartMs;
                if (t >= 0 && t <= until) out.push_back({t, entry});
            }
        }
    return out;
}

// Where a command clicks BUTTON (as "click FORM.CONTROL").
bool clicks(const Command& c, const std::string& button) { return c.line == "click " + button; }

}  // namespace

const std::vector<std::string>& captions() {
    static const std::vector<std::string> all = {"Form1.Label1", "Form1.PTT",   "Form1.PTT2",  "Form3.PTT",
                                                 "Form3.PTT2",   "Form22.PTT1", "Form22.RFUser", "Form22.PTT",
                                                 "Form24.PTT",   "Form23.PTT",  "Form3.Option4"};
    return all;
}

std::vector<SetChange> activeSets(const std::vector<Command>& commands, std::int64_t until,
                                  const std::function<bool(std::int64_t)>& profileWriteMayFail) {
    // The idents window's stored choice: Option4 is read after Option3, so a stored "Set 2" stands.
    std::vector<SetChange> out = {{0, 0, stored("identabc.ini", "Option4", false), false, "the idents window's settings"}};
    struct Apply {
        std::int64_t ms;
        int entry;
        bool scheduled;
    };
    std::vector<Apply> applies;
    for (const Applied& a : scheduledProfiles(until)) applies.push_back({a.ms, a.entry, true});
    for (const Command& c : commands)
        for (int entry = 1; entry <= 4; ++entry)
            if (c.ms <= until && clicks(c, station_day::profileApplyButtons()[entry - 1])) applies.push_back({c.ms, entry, false});
    std::stable_sort(applies.begin(), applies.end(), [](const Apply& a, const Apply& b) { return a.ms < b.ms; });
    for (const Apply& a : applies) {
        char why[120];
        std::snprintf(why, sizeof why, "profile entry %d %s at %s", a.entry, a.scheduled ? "scheduled" : "applied by its button",
                      station_day::clockText(a.ms).c_str());
        // The schedule's tick in its second 15 applies the entry whatever the profile write did;
        // a button's handler, held by blocking speech, may run some seconds after the click, and
        // a failing profile write ends it before the set.
        out.push_back({a.ms, a.ms + (a.scheduled ? 1000 : kButtonHeldAtMost), entrySelectsSet2(a.entry),
                       !a.scheduled && profileWriteMayFail(a.ms), why});
    }
    return out;
}

bool maybeActive(const std::vector<SetChange>& changes, bool set2, std::int64_t from, std::int64_t to) {
    // The sets the day may have had at `t`: each change decides from its latest moment on, and
    // leaves either set possible from its first moment (or for good, where it may not have gone
    // through).
    const auto possibleAt = [&](std::int64_t t) {
        unsigned mask = 0;
        for (const SetChange& c : changes) {
            if (c.from > t) break;
            const unsigned bit = c.set2 ? 2u : 1u;
            mask = (t < c.by || c.mayNotHave) ? (mask | bit) : bit;
        }
        return mask;
    };
    const unsigned wanted = set2 ? 2u : 1u;
    if (possibleAt(from) & wanted) return true;
    for (const SetChange& c : changes)
        for (std::int64_t edge : {c.from, c.by})
            if (edge > from && edge <= to && (possibleAt(edge) & wanted)) return true;
    return false;
}

std::vector<Expected> expectedAtReport(const std::vector<Command>& commandsIn, std::int64_t settleStart,
                                       std::int64_t report, const std::function<bool(std::int64_t)>& profileWriteMayFail) {
    std::vector<Command> commands = commandsIn;
    std::stable_sort(commands.begin(), commands.end(), [](const Command& a, const Command& b) { return a.ms < b.ms; });

    // The Internet-audio state: each `rx` is one event; a news bulletin's start marks the next one
    // to be swallowed. The scheduled starts fall in quiet spans, so nothing the sweep sends comes
    // in the same second.
    std::vector<std::pair<std::int64_t, std::string>> internet;   // (moment, "rx on|off" or "start")
    for (const char* start : {station_day::kBulletinStart, station_day::kBulletinAgain, station_day::kBulletinWith2nd})
        if (station_day::at(start) < settleStart) internet.emplace_back(station_day::at(start), "start");
    for (const Command& c : commands) {
        if (c.line == "rx on" || c.line == "rx off") internet.emplace_back(c.ms, c.line);
        for (const auto& play : station_day::newsPlayButtons())
            if (clicks(c, play)) internet.emplace_back(c.ms, "start");
    }
    std::stable_sort(internet.begin(), internet.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    internet.emplace_back(settleStart, "rx off");   // the settling's own, after every command
    bool swallowNext = false;
    std::string ptt1 = "IP  TX  OFF";   // its design text
    std::string lastPainted = "the design text";
    for (const auto& [ms, what] : internet) {
        if (what == "start") {
            swallowNext = true;
        } else if (swallowNext) {
            swallowNext = false;
        } else {
            ptt1 = what == "rx on" ? "IP  TX  ON" : "IP  TX  OFF";
            lastPainted = "the \"" + what + "\" at " + station_day::clockText(ms);
        }
    }

    // The active beacon set at the report, as the changes up to it leave it.
    bool set2 = false, open = false;
    std::string setWhy;
    for (const SetChange& c : activeSets(commands, report, profileWriteMayFail)) {
        const bool stillComing = c.by > report;   // its second running into the report
        if ((c.mayNotHave || stillComing) && set2 == c.set2) continue;
        open = (c.mayNotHave || stillComing) && (open || set2 != c.set2);
        set2 = c.set2;
        setWhy = c.why;
    }

    const std::string idle = "while nothing is keyed";
    std::vector<Expected> out = {
        {"Form1.Label1", {"0"}, "the player's time left is 0 with no file on the air", true},
        {"Form1.PTT", {"PTT OFF"}, "the player's driver paints it from the transmitter " + idle, true},
        {"Form1.PTT2", {"STOP"}, "the player's play state reads STOP while its time left is 0", true},
        {"Form3.PTT", {"PTT OFF"}, "the idents window paints it from the transmitter every 100 ms " + idle, true},
        {"Form3.PTT2", {"      "}, "the idents window's receive indicator is six blanks once a free tick finds no signal", false},
        {"Form22.PTT1", {ptt1}, "the Internet-audio state as " + lastPainted + " painted it (an event after a bulletin's start is swallowed)", false},
        {"Form22.RFUser", {"RX  Standby"}, "the courtesy window's RF state with no carrier", false},
        {"Form22.PTT", {"PTT OFF"}, "the player's driver paints it " + idle + " and no carrier keys a repeater", true},
        {"Form24.PTT", {"PTT OFF"}, "the player's driver paints the news player's " + idle, true},
        {"Form23.PTT", {"PTT OFF"}, "the player's driver paints the DTMF player's " + idle, true},
    };
    Expected set{"Form3.Option4", {set2 ? "True" : "False"}, "beacon set " + std::string(set2 ? "2" : "1") + " from " + setWhy, false};
    if (open) {
        set.values = {"True", "False"};
        set.rule = "either beacon set: " + setWhy + " may not have gone through";
    }
    out.push_back(set);
    return out;
}

}  // namespace settled_captions

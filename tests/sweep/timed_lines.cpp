#include "sweep/timed_lines.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "core/text.h"
#include "sweep/key_spans.h"
#include "soak/station_settings.h"
#include "sweep/schedule_checks.h"
#include "sweep/station_day.h"

namespace timed_lines {

namespace {
using station_day::at;
using station_day::clockText;
using station_day::event;
using station_day::msOf;

// A setting's text, or the program's designed text where the settings leave it.
std::string textOf(const std::string& file, const std::string& key, const std::string& designed) {
    const std::string v = station_day::setting(file, key);
    return v.empty() ? designed : v;
}

// The longer tail delay keeps the key after a file's end.
constexpr std::int64_t kLongestTail = 225;
// A held line comes in the loop's step after the work lets go, or the next.
constexpr std::int64_t kHeldSlack = 100;

bool matches(const Expected& x, const std::string& e) {
    if (x.ending.empty()) return e == x.line;
    return e.size() >= x.line.size() + x.ending.size() && startsWith(e, x.line) &&
           e.compare(e.size() - x.ending.size(), x.ending.size(), x.ending) == 0;
}
// Whether a write is owed at all: the node prints a state when it changes and a station's drop
// when it was connected, so "BUSY off" is owed where the node was busy just before, and a drop
// or a call where the station was or was not connected.
bool owed(const Expected& x, const std::vector<std::string>& transcript) {
    if (!x.ending.empty()) return true;
    const auto s = schedule_checks::stateAt(transcript, x.from - 1);
    const auto connected = [&](const std::string& call) {
        return std::find(s.connected.begin(), s.connected.end(), call) != s.connected.end();
    };
    if (x.line == "BUSY on" || x.line == "BUSY off") return s.busy != (x.line == "BUSY on");
    if (x.line == "LISTEN-ONLY on" || x.line == "LISTEN-ONLY off") return s.listenOnly != (x.line == "LISTEN-ONLY on");
    if (x.line == "LINK on" || x.line == "LINK off") return s.link != (x.line == "LINK on");
    if (startsWith(x.line, "DISCONNECT ") && x.line != "DISCONNECT-ALL") return connected(x.line.substr(11));
    if (startsWith(x.line, "CONNECT ")) return !connected(x.line.substr(8));
    // EchoLink's log shows a profile only as it changes: one already in force is written again
    // without a line.
    if (startsWith(x.line, "PROFILE ")) return s.profile != x.line.substr(8);
    return true;
}
}  // namespace

std::vector<Expected> expectedWithin(double hours) {
    std::vector<Expected> all;
    constexpr std::int64_t second = 1000;
    auto add = [&](const std::string& chain, const std::string& line, std::int64_t from, std::int64_t by,
                   const std::string& ending = "", bool once = true) { all.push_back({chain, line, ending, from, by, once}); };
    // A line a schedule's clock makes in its moment's second: its tick runs once the blocking
    // work over that moment lets go (the spoken notices of the idle watch's drop of everybody a
    // second before, say), and the line is made within a second of that.
    const auto inSecond = [&](const std::string& chain, const std::string& line, std::int64_t m, std::int64_t within = 1000,
                              const std::string& ending = "") {
        add(chain, line, m, m + within, ending);
        all.back().boundHeld = true;
    };
    // The weekly net: from its second 15 listed busy, listen-only, its station called; at its end
    // ten minutes on, its station dropped, listen-only lifted, listed not busy. Each write is made
    // in that second, once the work over it lets go.
    const std::int64_t netStart = at(station_day::kNetStart), netEnd = at(station_day::kNetEnd);
    const std::string net = station_day::kNetStation;
    for (const char* l : {"BUSY on", "LISTEN-ONLY on"}) inSecond("weekly net's start", l, netStart);
    inSecond("weekly net's start", "CONNECT " + net, netStart);
    inSecond("weekly net's end", "DISCONNECT " + net, netEnd);
    for (const char* l : {"LISTEN-ONLY off", "BUSY off"}) inSecond("weekly net's end", l, netEnd);
    // The daily disconnect lists the node busy and drops everybody in its second 15; the daily
    // connect calls its station and lists the node not busy in its.
    const std::int64_t disc = at(station_day::kDailyDisconnect), conn = at(station_day::kDailyConnect);
    inSecond("daily disconnect", "BUSY on", disc);
    inSecond("daily disconnect", "DISCONNECT-ALL", disc);
    inSecond("daily connect", std::string("CONNECT ") + station_day::kDailyStation, conn);
    inSecond("daily connect", "BUSY off", conn);
    // The silence takes the link down in its second 15, saying so in the chat with the clock
    // text, and brings it back in its end's, saying so in the chat and on the air.
    const std::int64_t off = at(station_day::kSilenceOn), on = at(station_day::kSilenceOff);
    inSecond("silence start", "LINK off", off);
    inSecond("silence start", "CHAT " + ::quoted(clockText(off) + "  <Silence Mode Enabled>"), off);
    inSecond("silence end", "LINK on", on);
    inSecond("silence end", "CHAT " + ::quoted(clockText(on) + "  <Silence Mode Disabled>"), on);
    // The spoken notice is queued: it waits for the air, behind whatever transmits then.
    add("silence end", "SPEAK \"Silence Mode Disabled . Link Enabled\"", on, on + 60 * second, "", false);
    // Each silence schedule acts on its own days: the second one, ticked for Fridays only, takes
    // nothing down and says nothing on this Thursday, whatever the first one's days say.
    for (const auto& [chain, clock, link, notice] :
         {std::tuple<const char*, const char*, const char*, const char*>{"silence 2's start (Fridays)", station_day::kSilence2On, "LINK off", "  <Silence Mode Enabled>"},
          {"silence 2's end (Fridays)", station_day::kSilence2Off, "LINK on", "  <Silence Mode Disabled>"}}) {
        const std::int64_t t = at(clock);
        for (int s = 0; s < 4; ++s) {
            all.push_back({chain, "CHAT " + ::quoted(clockText(t + s * second) + notice), "", t, t + 4 * second, true, true});
        }
        all.push_back({chain, link, "", t, t + 4 * second, true, true});
    }
    // The operator's timed connection calls its station in the button's handler; the one by DTMF
    // in its timer's tick a second after the code's handler. Each handler runs once the blocking
    // work before it lets go.
    const auto heldLine = [&](const std::string& chain, const std::string& line, std::int64_t from, std::int64_t delay) {
        add(chain, line, from, from + kHeldSlack);
        all.back().held = true;
        all.back().delay = delay;
    };
    const std::string timed = std::string("CONNECT ") + station_day::kTimedStation;
    heldLine("operator's timed connection", timed, at(station_day::kTimedByButton), 0);
    heldLine("timed connection by DTMF", timed, at(station_day::kTimedByDtmf) + second, second);
    // The profile change selects its profile in its second 15.
    const std::int64_t profile = at(station_day::kProfileChange);
    inSecond("profile change", "PROFILE \"Evening\"", profile);
    // The bulletin at 08:00: warned at 07:59:00 (the chat line with the clock text, then the
    // settings' warning text rendered and played), listed busy and everybody dropped at its
    // start, its file played, and once the file of two minutes has ended the listing lifted and
    // the end announcement (the news end text, whole) rendered.
    const std::string warning = textOf("newsabc.ini", "WARNDISC", "1 minute warning. Auto Disconnect for local news.");
    const std::string endText = textOf("newsabc.ini", "WARNEND", "End of local news. Link : On.");
    // A bulletin's warning 75 s before its start, and its start: listed busy, everybody dropped,
    // its file played.
    const auto warnedAndStarted = [&](const std::string& name, std::int64_t start, const std::string& file) {
        const std::int64_t warned = start - 75 * second;
        inSecond(name + "'s warning", "CHAT " + ::quoted(clockText(warned) + "  <1> Minute Warning Auto Disconnect for Local News/WX."),
                 warned);
        inSecond(name + "'s warning", "WAV \"", warned, second, "\" " + ::quoted(warning));
        inSecond(name, "BUSY on", start);
        inSecond(name, "DISCONNECT-ALL", start);
        inSecond(name, "PLAY \"", start, 2 * second, "/" + file + "\" vol=0");
    };
    // Its end: the listing lifted and the end announcement (the news end text, whole) rendered.
    const auto endedAt = [&](const std::string& name, std::int64_t ended, const std::string& file, std::int64_t fileMs) {
        add(name + "'s end", "BUSY off", ended, ended + 2 * second);
        all.back().afterFile = file, all.back().fileMs = fileMs;
        add(name + "'s end", "WAV \"", ended, ended + 2 * second, "\" " + ::quoted(endText));
        all.back().afterFile = file, all.back().fileMs = fileMs;
    };
    const std::int64_t bulletin = at(station_day::kBulletinStart);
    warnedAndStarted("bulletin 08:00", bulletin, "news.wav");
    endedAt("bulletin 08:00", bulletin + 120 * second, "/news.wav", 120 * second);
    // Set 3 at 10:15, warned at 10:14:00 as its set's first start time: its file of a minute, then
    // its 2nd File as soon as that has ended, and only once both have played the listing lifted
    // and the end announcement rendered.
    const std::int64_t third = at(station_day::kBulletinWith2nd), second2nd = third + 60 * second;
    warnedAndStarted("bulletin 10:15", third, "news3.wav");
    add("bulletin 10:15's 2nd File", "PLAY \"", second2nd, second2nd + 2 * second, "/news4.wav\" vol=0");
    all.back().afterFile = "/news3.wav", all.back().fileMs = 60 * second;
    endedAt("bulletin 10:15", second2nd + 60 * second, "/news4.wav", 60 * second);
    const auto end = static_cast<std::int64_t>(hours * 3600'000.0) - 600'000;
    all.erase(std::remove_if(all.begin(), all.end(), [&](const Expected& x) { return x.by > end; }), all.end());
    return all;
}

std::int64_t threadFreeFrom(const std::vector<std::string>& transcript, std::int64_t m, bool workBegunThenHolds) {
    const std::vector<key_spans::Span> spans = key_spans::of(transcript);
    std::vector<std::int64_t> plays, cues;
    for (const auto& l : transcript) {
        const std::string e = event(l);
        if (startsWith(e, "PLAY ")) plays.push_back(msOf(l));
        else if (e == "STOP") cues.push_back(msOf(l));
    }
    // Once held, the work queued meanwhile runs first as the hold lets go.
    bool begunThenHolds = workBegunThenHolds;
    for (int held = 0; held < 16; ++held) {
        const std::int64_t before = m;
        for (const key_spans::Span& s : spans) {
            if (s.on > m || (s.on == m && !begunThenHolds) || s.off <= m) continue;
            if (s.speech || (s.firstPlay >= 0 && s.off - m <= kLongestTail)) m = s.off;
        }
        for (std::int64_t p : plays) {
            if (p <= m || p > m + key_spans::kLeadIn) continue;
            std::int64_t began = -1;
            for (const key_spans::Span& s : spans)
                if (s.on < p && s.on >= p - key_spans::kLeadIn) began = std::max(began, s.on);
            for (std::int64_t c : cues)
                if (c < p && c >= p - key_spans::kLeadIn) began = std::max(began, c);
            if (began >= 0 && (began < m || (began == m && begunThenHolds))) m = p;
        }
        if (m == before) break;
        begunThenHolds = true;
    }
    return m;
}

std::int64_t fileMsOf(const std::string& path) {
    const auto named = [&](const std::string& name) {
        return path.size() >= name.size() + 1 && path.compare(path.size() - name.size() - 1, std::string::npos, "/" + name) == 0;
    };
    for (const auto& [name, seconds] : station_settings::soundFiles())
        if (named(name)) return static_cast<std::int64_t>(seconds * 1000.0);
    for (const auto& [name, ms] : {std::pair<const char*, std::int64_t>{"news.wav", 120'000}, {"long.wav", 200'000},
                                   {"news3.wav", 60'000}, {"news4.wav", 60'000}})
        if (named(name)) return ms;
    return -1;
}

namespace {
// A PLAY line's file path, "" for another line.
std::string playedPath(const std::string& e) {
    if (!startsWith(e, "PLAY \"")) return "";
    const auto close = e.find('"', 6);
    return close == std::string::npos ? "" : e.substr(6, close - 6);
}
}  // namespace

std::vector<Expected> takenOver(const std::vector<Expected>& expected, const std::vector<std::string>& transcript) {
    // A file that took the player and whose length is not known (a rendered speech) may end up to
    // this long after its start.
    constexpr std::int64_t kUnknownLongest = 120'000;
    // The file's start on the air (its PLAY) lies a lead-in or so before its nominal end less its length.
    constexpr std::int64_t kStartLook = 10'000;
    std::vector<Expected> out = expected;
    for (Expected& x : out) {
        if (x.afterFile.empty()) continue;
        // The chain's own file: its latest start before it would end played whole.
        std::int64_t start = -1;
        std::string playing;
        for (const auto& l : transcript) {
            const std::int64_t t = msOf(l);
            if (t > x.from) break;
            const std::string path = playedPath(event(l));
            if (t >= x.from - x.fileMs - kStartLook && path.size() >= x.afterFile.size() &&
                path.compare(path.size() - x.afterFile.size(), std::string::npos, x.afterFile) == 0)
                start = t, playing = path;
        }
        if (start < 0) continue;
        std::int64_t length = x.fileMs;
        bool taken = false;
        for (const auto& l : transcript) {
            const std::int64_t t = msOf(l);
            if (t <= start) continue;
            if (length >= 0 && t >= start + length) break;
            if (length < 0 && t > start + kUnknownLongest) break;
            const std::string path = playedPath(event(l));
            // The same file playing on after a break takes nothing.
            if (path.empty() || path == playing) continue;
            taken = true;
            start = t, playing = path, length = fileMsOf(path);
        }
        if (!taken) continue;
        const std::int64_t slack = x.by - x.from;
        if (length >= 0) {
            x.from = start + length - kHeldSlack;
            x.by = start + length + slack;
        } else {
            x.from = start;
            x.by = start + kUnknownLongest + slack;
        }
    }
    return out;
}

std::vector<Expected> heldBy(const std::vector<Expected>& expected, const std::vector<std::string>& transcript) {
    std::vector<Expected> out = expected;
    for (Expected& x : out) {
        if (x.boundHeld) {
            x.by = threadFreeFrom(transcript, threadFreeFrom(transcript, x.from, true), true) + (x.by - x.from);
            continue;
        }
        if (!x.held) continue;
        // Work begun in the handler's very moment may have come after it or before.
        const std::int64_t slack = x.by - x.from, due = x.from - x.delay;
        x.from = threadFreeFrom(transcript, due, false) + x.delay;
        x.by = threadFreeFrom(transcript, threadFreeFrom(transcript, due, true) + x.delay, true) + slack;
    }
    return out;
}

std::vector<std::string> differences(const std::vector<Expected>& expected, const std::vector<std::string>& transcript,
                                     const std::vector<bool>& judgedFully,
                                     const std::function<bool(std::int64_t, const std::string&)>& explained) {
    std::vector<std::string> out;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const Expected& x = expected[k];
        std::vector<std::int64_t> early, inTime, after;
        // A line another rule may have made in the chain's own moment may be the chain's too:
        // it makes the chain's line where no other does, and is never one too many.
        std::int64_t inTimeAndExplained = -1;
        for (const auto& l : transcript) {
            const std::int64_t t = msOf(l);
            if (t < x.from - kEarlyLook || t > x.by + kAgainLook) continue;
            if (!matches(x, event(l))) continue;
            if (explained(t, event(l))) {
                if (t >= x.from && t <= x.by && inTimeAndExplained < 0) inTimeAndExplained = t;
                continue;
            }
            (t < x.from ? early : t <= x.by ? inTime : after).push_back(t);
        }
        // (A line another rule explains is never the making of a line that must not be made.)
        if (inTime.empty() && inTimeAndExplained >= 0 && !x.never) inTime.push_back(inTimeAndExplained);
        const std::string what = x.chain + "'s " + x.line + (x.ending.empty() ? "" : "..." + x.ending);
        if (x.never) {
            if (!inTime.empty())
                out.push_back(what + " was made at " + clockText(inTime.front()) + ", though its schedule's days leave this day out");
            continue;
        }
        if (!early.empty()) out.push_back(what + " came early, at " + clockText(early.front()) + ", before " + clockText(x.from));
        if (k >= judgedFully.size() || !judgedFully[k] || !owed(x, transcript)) continue;
        if (inTime.empty())
            out.push_back(what + (after.empty() ? " was never made" : " came late, at " + clockText(after.front())) +
                          " (due from " + clockText(x.from) + " by " + clockText(x.by) + ")");
        else if (x.once && inTime.size() + after.size() > 1)
            out.push_back(what + " was made " + std::to_string(inTime.size() + after.size()) + " times from " + clockText(x.from));
    }
    return out;
}

}  // namespace timed_lines

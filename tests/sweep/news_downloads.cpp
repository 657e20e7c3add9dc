/*
 * Turns the day's maronewsmp3d.ini settings into the news fetches due, seeds and reads back the
 * four target files, and checks a finished run against both. dueWithin and oldFiles state what
 * should happen, writeOldFiles prepares the data folder before the run and readLeft collects it
 * after. differences takes all three and returns one readable line per mismatch, empty when the
 * day kept its schedule. Timing is measured from second 02 of the scheduled minute, delayed by any
 * transmission holding it.
 */
#include "sweep/news_downloads.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/text.h"
#include "sweep/station_day.h"

namespace news_downloads {

namespace {
namespace fs = std::filesystem;
using station_day::clockText;
using station_day::event;
using station_day::msOf;

// A schedule matches in seconds 02 to 07 of its minute.
constexpr std::int64_t kFirstSecond = 2000;
// A fetch is on time from its due moment up to, but not including, six seconds later: due at
// 08:20:02 with the station silent, a fetch at 08:20:08 is late.
constexpr std::int64_t kWindow = 6000;

std::string readWhole(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Pads a one-digit value, so 8 becomes 08; an empty setting stays empty and its schedule is
// skipped.
std::string two(const std::string& v) { return v.size() == 1 ? "0" + v : v; }

// When the transmission under way at `ms` ends (its speech may block the loop), or `ms` when the
// station is not transmitting then.
std::int64_t transmissionHolding(const std::vector<std::string>& transcript, std::int64_t ms) {
    bool keyed = false;
    // Reads the transcript in time order: the first line past ms met while unkeyed means nothing
    // held ms. Keyed at 08:20:01 and released at 08:20:04, a due moment of 08:20:02 moves to
    // 08:20:04.
    for (const auto& line : transcript) {
        const std::int64_t t = msOf(line);
        const std::string e = event(line);
        if (t > ms && !keyed) return ms;
        if (e == "KEY on") keyed = true;
        else if (e == "KEY off") {
            if (t > ms) return t;
            keyed = false;
        }
    }
    // Still keyed at the end, or no line past ms at all, leaves ms unchanged.
    return ms;
}
}  // namespace

std::vector<Due> dueWithin(double hours) {
    std::vector<Due> out;
    // Drops the last ten minutes of the span: for 24 hours the end is 85,800,000 ms, which is
    // 23:50.
    const auto end = static_cast<std::int64_t>(hours * 3600'000.0) - 600'000;
    const std::string file = "maronewsmp3d.ini";
    auto value = [&](const std::string& key) { return station_day::setting(file, key); };
    // Schedule 1 fetches slots 1 and 2, schedule 2 slots 3 and 4; the day is a Thursday.
    const char* urlKeys[] = {"TXTURL11", "TXTURL22", "TXTURL33", "TEXT1"};
    for (int schedule = 1; schedule <= 2; ++schedule) {
        // Schedule 2 reads the same keys with an x suffix: THURx, HOURx, MINSx.
        const std::string x = schedule == 1 ? "" : "x";
        if (value("THUR" + x) != "1") continue;
        const std::string hh = two(value("HOUR" + x)), mm = two(value("MINS" + x));
        if (hh.empty() || mm.empty()) continue;
        const std::int64_t at = station_day::at(hh + ":" + mm + ":00") + kFirstSecond;
        if (at < 0 || at > end) continue;
        // Slots 2s-1 and 2s share the schedule's moment; an unticked slot is still listed so
        // differences can check it stays unfetched.
        for (int slot = 2 * schedule - 1; slot <= 2 * schedule; ++slot)
            out.push_back({slot, value(urlKeys[slot - 1]), "News" + std::to_string(slot) + ".mp3", at,
                           value("CHECK" + std::to_string(slot)) == "1"});
    }
    return out;
}

const std::map<std::string, std::string>& oldFiles() {
    // Slot 2's file is not there at all: a failed fetch leaves it so.
    static const std::map<std::string, std::string> files = {
        {"News1.mp3", "last week's bulletin, slot one\n"},
        {"News3.mp3", "last week's bulletin, slot three \xc3\xa9t\xc3\xa9\n"},
        {"News4.mp3", "last week's weather, slot four\n"}};
    return files;
}

void writeOldFiles(const std::string& data) {
    for (const auto& [name, text] : oldFiles()) {
        std::ofstream out(data + "/" + name, std::ios::binary);
        out << text;
    }
}

Left readLeft(const std::string& data) {
    Left left;
    for (int slot = 1; slot <= 4; ++slot) {
        const std::string name = "News" + std::to_string(slot) + ".mp3";
        if (fs::exists(data + "/" + name)) left.files[name] = readWhole(data + "/" + name);
    }
    std::error_code ec;
    // With an error code, a missing folder yields no entries instead of throwing.
    for (const auto& e : fs::directory_iterator(data, ec)) {
        const std::string name = e.path().filename().string();
        // Any other News name containing .mp3 and longer than the nine characters of News1.mp3 is
        // taken as partial, for example News3.mp3.part.
        if (startsWith(name, "News") && name.find(".mp3") != std::string::npos && name.size() > 9 &&
            !left.files.count(name))
            left.partial.push_back(name);
    }
    return left;
}

std::vector<std::string> differences(const std::vector<Due>& due, const std::vector<std::string>& transcript,
                                     const Left& left) {
    std::vector<std::string> out;
    // Each DOWNLOAD line of the day, taken by the fetch it answers for.
    std::vector<bool> accounted(transcript.size(), false);
    for (const Due& d : due) {
        const std::string what = "the download of slot " + std::to_string(d.slot) + " due at " + clockText(d.at);
        std::vector<std::size_t> lines;
        for (std::size_t i = 0; i < transcript.size(); ++i)
            if (startsWith(event(transcript[i]), "DOWNLOAD " + ::quoted(d.url) + " ")) lines.push_back(i);
        // An unticked slot's lines are reported here but left unaccounted; the later
        // unscheduled-download scan skips them by address, so each is reported once.
        if (!d.ticked) {
            for (std::size_t i : lines) out.push_back("slot " + std::to_string(d.slot) + " is not ticked but was fetched: " + transcript[i]);
            continue;
        }
        if (lines.empty()) {
            out.push_back(what + " was never fetched");
            continue;
        }
        for (std::size_t i : lines) accounted[i] = true;
        // Timing, failure and logging are then judged on the first fetch only.
        if (lines.size() > 1)
            out.push_back(what + " was fetched " + std::to_string(lines.size()) + " times, again at " +
                          clockText(msOf(transcript[lines[1]])));
        const std::int64_t t = msOf(transcript[lines.front()]);
        const std::int64_t latest = transmissionHolding(transcript, d.at) + kWindow;
        // substr(0, 12) is the line's hh:mm:ss.mmm clock.
        if (t < d.at) out.push_back(what + " was fetched early, at " + transcript[lines.front()].substr(0, 12));
        else if (t >= latest)
            out.push_back(what + " was fetched late, at " + transcript[lines.front()].substr(0, 12) + " (by " + clockText(latest) + ")");
        const std::string e = event(transcript[lines.front()]);
        // Nothing leaves the machine in virtual time: each fetch fails, and says so.
        if (e.size() < 7 || e.substr(e.size() - 7) != " failed") {
            out.push_back(what + " did not fail, with nothing to fetch it from: " + e);
            continue;
        }
        // Logged at the fetch, naming the address and the file kept.
        const bool logged = std::any_of(transcript.begin(), transcript.end(), [&](const std::string& l) {
            const std::int64_t lt = msOf(l);
            const std::string le = event(l);
            return lt >= d.at && lt <= t && startsWith(le, "LOG ") && le.find(d.url) != std::string::npos &&
                   le.find(d.file + " is kept") != std::string::npos;
        });
        if (!logged) out.push_back(what + " failed at " + clockText(t) + " with no line of the error log naming " + d.url + " and " + d.file + " kept");
    }
    for (std::size_t i = 0; i < transcript.size(); ++i)
        if (!accounted[i] && startsWith(event(transcript[i]), "DOWNLOAD ") &&
            std::none_of(due.begin(), due.end(), [&](const Due& d) { return !d.ticked && startsWith(event(transcript[i]), "DOWNLOAD " + ::quoted(d.url) + " "); }))
            out.push_back("a download nobody scheduled: " + transcript[i]);
    // Every file as the day found it: a failed fetch keeps the old one whole, and leaves nothing
    // half-written beside it.
    for (int slot = 1; slot <= 4; ++slot) {
        const std::string name = "News" + std::to_string(slot) + ".mp3";
        const auto before = oldFiles().find(name);
        const auto now = left.files.find(name);
        // A file absent both before and after is no difference; a file present before must match
        // its seeded content byte for byte.
        if (before == oldFiles().end() && now != left.files.end())
            out.push_back(name + " was not there and is now (" + std::to_string(now->second.size()) + " bytes)");
        else if (before != oldFiles().end() && now == left.files.end())
            out.push_back(name + " is gone");
        else if (before != oldFiles().end() && now->second != before->second)
            out.push_back(name + " was not kept whole: " + std::to_string(now->second.size()) + " bytes, not the " +
                          std::to_string(before->second.size()) + " it had");
    }
    for (const auto& p : left.partial) out.push_back("a partial file was left beside the news files: " + p);
    return out;
}

}  // namespace news_downloads

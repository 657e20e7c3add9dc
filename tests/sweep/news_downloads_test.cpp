// The sweep's account of the day's news downloads, checked without the program: a fetch early,
// late, twice, unlogged or not kept is found; the day as the settings want it passes.
#include <gtest/gtest.h>

#include "core/text.h"
#include "sweep/news_downloads.h"
#include "sweep/station_day.h"

namespace {

// Appends .016 to hh:mm:ss, giving the 12-character clock the sweep reads before the event.
std::string line(const std::string& clock, const std::string& event) { return clock + ".016 " + event; }

std::string fetch(const news_downloads::Due& d) {
    return "DOWNLOAD " + ::quoted(d.url) + " " + ::quoted("/data/" + d.file) + " failed";
}
// The log names both the address and the kept file, which is what differences looks for in a LOG
// line.
std::string logOf(const news_downloads::Due& d) {
    return "LOG " + ::quoted("News download of " + d.url + " failed (network unreachable); /data/" + d.file + " is kept ");
}

// The day's fetches as the settings want them, `late` ms after each ticked slot's moment.
std::vector<std::string> day(const std::vector<news_downloads::Due>& due, std::int64_t late = 0) {
    // Each ticked slot's log goes before its fetch at the same clock, so the log falls within the
    // due-to-fetch range.
    std::vector<std::string> out;
    for (const auto& d : due) {
        if (!d.ticked) continue;
        const std::string clock = station_day::clockText(d.at + late);
        out.push_back(line(clock, logOf(d)));
        out.push_back(line(clock, fetch(d)));
    }
    return out;
}

// The files exactly as seeded, with nothing partial, so only the transcript can differ.
news_downloads::Left kept() { return {news_downloads::oldFiles(), {}}; }

TEST(SweepNewsDownloads, TheSettingsScheduleBothRunsOnTheThursdayAndTheDayAsScheduledPasses) {
    const auto due = news_downloads::dueWithin(24);
    ASSERT_EQ(due.size(), 4u);
    EXPECT_EQ(station_day::clockText(due[0].at), "08:20:02");
    EXPECT_EQ(station_day::clockText(due[2].at), "09:25:02");
    EXPECT_FALSE(due[3].ticked);
    EXPECT_EQ(news_downloads::differences(due, day(due), kept()), std::vector<std::string>{});
    // Five seconds late still lands at 08:20:07, before the six-second window closes.
    EXPECT_EQ(news_downloads::differences(due, day(due, 5000), kept()), std::vector<std::string>{});
}

TEST(SweepNewsDownloads, EachStationErrorIsFound) {
    const auto due = news_downloads::dueWithin(24);
    // Each row breaks one thing in an otherwise correct day; only the first difference is checked,
    // so the break must be the earliest one reported.
    const struct {
        const char* what;
        std::vector<std::string> transcript;
        news_downloads::Left left;
        const char* found;
    } rows[] = {
        {"a minute late", day(due, 60'000), kept(), "late"},
        {"a second early", [&] { auto t = day(due); t[0] = line("08:20:01", logOf(due[0])); t[1] = line("08:20:01", fetch(due[0])); return t; }(), kept(), "early"},
        {"twice", [&] { auto t = day(due); t.insert(t.begin() + 2, line("08:20:03", fetch(due[0]))); return t; }(), kept(), "2 times"},
        {"never", [&] { auto t = day(due); t.erase(t.begin(), t.begin() + 2); return t; }(), kept(), "never fetched"},
        {"not logged", [&] { auto t = day(due); t.erase(t.begin()); return t; }(), kept(), "no line of the error log"},
        {"the unticked slot", [&] { auto t = day(due); t.push_back(line("09:25:02", fetch(due[3]))); return t; }(), kept(), "not ticked"},
        {"the old file emptied", day(due), [] { auto l = kept(); l.files["News1.mp3"] = ""; return l; }(), "not kept whole"},
        {"a file where there was none", day(due), [] { auto l = kept(); l.files["News2.mp3"] = "x"; return l; }(), "was not there"},
        {"a partial file", day(due), [] { auto l = kept(); l.partial = {"News3.mp3.part"}; return l; }(), "partial"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // In the early row slot 1's log moves too, so its log check also fails, but the early
        // message comes first.
        const auto found = news_downloads::differences(due, r.transcript, r.left);
        ASSERT_FALSE(found.empty());
        EXPECT_NE(found.front().find(r.found), std::string::npos) << found.front();
    }
}

}  // namespace

/*
 * Runs the program for real against two local servers to check one news schedule end to end. It
 * seeds four old news files, serves a fresh random bulletin, writes settings due at second 02 of
 * the coming minute, lets the program run past it, then reads its output lines and the data
 * folder. Slot 1 should fetch the bulletin, slots 2 and 3 should fail, log and keep their old
 * files, and slot 4 is unticked. Each mismatch becomes one line of the returned list, empty when
 * all went as required.
 */
#include "sweep/real_time_downloads.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>

#include "core/text.h"
#include "e2e/program_run.h"
#include "platform/local_servers.h"
#include "support/station_fixture.h"

namespace real_time_downloads {

namespace {
namespace fs = std::filesystem;

// Seconds of the day of a transcript line ("hh:mm:ss.mmm ..."), -1 without a clock.
double secondsOf(const std::string& line) {
    // Fields are read from fixed positions, so 14:37:02.250 gives 52622.25 seconds.
    if (line.size() < 13 || line[2] != ':') return -1;
    return std::atoi(line.substr(0, 2).c_str()) * 3600.0 + std::atoi(line.substr(3, 2).c_str()) * 60.0 +
           std::atof(line.substr(6, 6).c_str());
}
std::string eventOf(const std::string& line) { return line.size() > 13 ? line.substr(13) : ""; }

std::string two(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}
}  // namespace

std::vector<std::string> run(const std::string& program) {
    std::vector<std::string> problems;
    TempFolder t;
    fs::create_directories(t.file("config"));
    fs::create_directories(t.file("data"));
    fs::create_directories(t.file("served"));
    fs::create_directories(t.file("runtime"));
    // The new bulletin: 300 kB no two runs share, beyond ASCII.
    std::string fresh(300'000, '\0');
    std::mt19937 rng(std::random_device{}());
    for (char& c : fresh) c = static_cast<char>(rng() & 0xff);
    t.write("served/bulletin.mp3", fresh);
    const std::string old1 = "last week's bulletin\n", old2 = "slot two's old file\n", old3 = "slot three's old file\n",
                      old4 = "slot four's old file\n";
    t.write("data/News1.mp3", old1);
    t.write("data/News2.mp3", old2);
    t.write("data/News3.mp3", old3);
    t.write("data/News4.mp3", old4);
    LocalServer folder(folderServerScript(), {t.file("served")});
    LocalServer http(httpServerScript(), {});
    // If either server fails to start, the run returns at once with both servers' problem text
    // joined.
    if (!folder.started() || !http.started()) return {"a local server did not start: " + folder.problem() + http.problem()};
    // Slots 1, 2 and 4 use the folder server and slot 3 the second one; slot 4's query string
    // keeps its address apart from slot 1's, so their DOWNLOAD lines are counted separately.
    const std::string base = "http://127.0.0.1:" + std::to_string(folder.port());
    const std::string urls[] = {base + "/bulletin.mp3", base + "/missing.mp3",
                                "http://127.0.0.1:" + std::to_string(http.port()) + "/truncated",
                                base + "/bulletin.mp3?slot4"};
    // The coming minute whose second 02 is at least a second away, every day of the week ticked.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // At second 30 the wait is 32 s, landing on second 02 of the next minute; at second 0 it is 2
    // s, this minute's second 02; from second 1 on, the next minute's is used.
    const int wait = local.tm_sec < 1 ? 2 - local.tm_sec : 62 - local.tm_sec;
    std::time_t dueAt = now + wait;
    std::tm due{};
    localtime_r(&dueAt, &due);
    std::string ini = "[SETTINGS]\n";
    // Every weekday of both schedules is enabled, so the check runs on any day, and both schedules
    // share the due minute.
    for (const char* day : {"SUN", "MON", "TUE", "WED", "THUR", "FRI", "SAT"}) ini += std::string(day) + "=1\n" + day + "x=1\n";
    ini += "HOUR=" + two(due.tm_hour) + "\nMINS=" + two(due.tm_min) + "\nHOURx=" + two(due.tm_hour) + "\nMINSx=" +
           two(due.tm_min) + "\nCHECK1=1\nCHECK2=1\nCHECK3=1\nCHECK4=0\nTXTURL11=" + urls[0] + "\nTXTURL22=" + urls[1] +
           "\nTXTURL33=" + urls[2] + "\nTEXT1=" + urls[3] + "\n";
    t.write("config/maronewsmp3d.ini", ini);
    // No clock announcements: the run must not depend on the time of day.
    t.write("config/identabc.ini", "[SETTINGS]\nONHOUR=0\nQUARTERHOUR=0\nHALFHOUR=0\n");
    ProgramRun r;
    r.program = program;
    r.args = {"--headless", "--config", t.file("config"), "--data", t.file("data")};
    r.env = {{"XDG_RUNTIME_DIR", t.file("runtime")}, {"TMPDIR", t.path()}, {"MVSMALL_AUDIO_SINK", "fakesink sync=true"}};
    // The input asks the program to wait until 20 s past the due second and then quit; the timeout
    // allows 70 s beyond that.
    r.input = "wait " + std::to_string(wait + 20) + "\nquit\n";
    r.timeoutSeconds = wait + 90;
    const ProgramResult res = runProgram(r);
    if (res.timedOut) problems.push_back("the real-time run did not end");
    const double first = due.tm_hour * 3600.0 + due.tm_min * 60.0 + 2.0;
    const std::string files[] = {t.file("data/News1.mp3"), t.file("data/News2.mp3"), t.file("data/News3.mp3"),
                                 t.file("data/News4.mp3")};
    for (int slot = 1; slot <= 4; ++slot) {
        const std::string what = "in real time, slot " + std::to_string(slot) + "'s download due at " + two(due.tm_hour) + ":" +
                                 two(due.tm_min) + ":02";
        std::vector<std::string> lines;
        for (const auto& l : res.out)
            if (startsWith(eventOf(l), "DOWNLOAD " + ::quoted(urls[slot - 1]) + " ")) lines.push_back(l);
        if (slot == 4) {
            if (!lines.empty()) problems.push_back(what + " was fetched, not ticked: " + lines.front());
            continue;
        }
        // A count other than one is reported, but the checks go on with the first line if there is
        // one.
        if (lines.size() != 1) {
            problems.push_back(what + " was fetched " + std::to_string(lines.size()) + " times");
            if (lines.empty()) continue;
        }
        // The DOWNLOAD line comes as the fetch ends: it started no sooner than second 02, and the
        // run starts by second 07; each fetch here takes well under a second or two.
        const double at = secondsOf(lines.front());
        // Ten seconds past second 02 are allowed: due at 52622, a DOWNLOAD line at 52633 is out of
        // its seconds.
        if (at < first || at > first + 5.0 + 5.0)
            problems.push_back(what + " ended at " + lines.front().substr(0, 12) + ", not in its seconds");
        const bool ok = lines.front().size() > 3 && lines.front().substr(lines.front().size() - 3) == " ok";
        if (slot == 1 && !ok) problems.push_back(what + " failed: " + lines.front());
        if (slot != 1 && ok) problems.push_back(what + " did not fail: " + lines.front());
        if (slot != 1) {
            const bool logged = std::any_of(res.out.begin(), res.out.end(), [&](const std::string& l) {
                return startsWith(eventOf(l), "LOG ") && l.find(urls[slot - 1]) != std::string::npos &&
                       l.find(files[slot - 1] + " is kept") != std::string::npos;
            });
            if (!logged) problems.push_back(what + " failed with no line of the error log naming it and its file kept");
        }
    }
    // Slot 1 must now hold exactly the served bytes; slots 2 to 4 must hold their old text
    // unchanged.
    const std::string kept[] = {fresh, old2, old3, old4};
    for (int slot = 1; slot <= 4; ++slot) {
        // A missing file reads as (gone), which matches none of the expected contents, so it is
        // reported as 6 bytes.
        const std::string now = fs::exists(files[slot - 1]) ? t.read("data/News" + std::to_string(slot) + ".mp3") : "(gone)";
        if (now != kept[slot - 1])
            problems.push_back("in real time, News" + std::to_string(slot) + ".mp3 holds " + std::to_string(now.size()) +
                               " bytes, not the " + std::to_string(kept[slot - 1].size()) + (slot == 1 ? " served" : " it had"));
    }
    // Any name in the data folder containing .part counts as a leftover partial file.
    for (const auto& e : fs::directory_iterator(t.file("data")))
        if (e.path().filename().string().find(".part") != std::string::npos)
            problems.push_back("in real time, a partial file was left: " + e.path().filename().string());
    return problems;
}

}  // namespace real_time_downloads

#pragma once
// A station day for the real program's console: the soak's settings set with bulletins (one with
// its 2nd File), a weekly net, the daily disconnect and connect, timed connections, the silence
// scheduler, a profile change and the weather beacons inside the first hours, a dated net after
// midnight, and a seeded stream of what the outside world and the operator do. Each item is one
// console command at a time of the day; the sweep adds its failures between them.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace station_day {

// The day starts at 07:58:00 on Thursday 10 December 2026.
constexpr const char* kStart = "2026-12-10 07:58:00";
constexpr std::int64_t kStartMs = (7 * 60 + 58) * 60'000;

// The whole day: from 07:58 to 07:58 the next morning, midnight included.
constexpr double kDayHours = 24.0;

// A time of day ("hh:mm:ss") as milliseconds from the day's start; an hour from 24 on is the
// next day's ("24:30:00" is half past midnight).
std::int64_t at(const std::string& clock);

// A transcript line's moment as milliseconds from the day's start (-1 for a line without a
// clock); its event, after the clock; and a moment as the clock text "hh:mm:ss" (from 24 on,
// the next day's).
std::int64_t msOf(const std::string& line);
std::string event(const std::string& line);
std::string clockText(std::int64_t ms);

// The program's transcript with its clock times past midnight made those of the next day
// ("00:30:15.000" after "23:59:59.000" reads "24:30:15.000"), so that they keep their order.
std::vector<std::string> unwrapped(const std::vector<std::string>& lines);

// What the Parts promise around the day's fixed moments, for the checks.
constexpr const char* kBulletinStart = "08:00:15";   // news set 1, its file news.wav
constexpr const char* kNetStart = "09:00:15";        // W9NET, busy and listen-only, ten minutes
constexpr const char* kNetEnd = "09:10:15";
constexpr const char* kNetStation = "W9NET";
constexpr const char* kCwCallsign = "N0CALL";            // what the CW idents send
constexpr const char* kProfileChange = "09:50:15";   // profile "Evening" and beacon set 2, seconds 15 to 17
// The operator's timed connection (W5TTT for an idle minute, listed busy two seconds after).
constexpr const char* kTimedStation = "W5TTT";
constexpr const char* kTimedByButton = "08:30:00";
// A timed connection's end comes after its idle minute, which the station's own
// transmissions (the stay-connected stations called back with their bell, idents, beacons)
// lengthen: seven and a half minutes at the most on this day.
constexpr std::int64_t kTimedLongest = 450'000;
// The alternate control line (DTR) switched on by DTMF, then a signal that starts its run-on.
constexpr const char* kAlternateControl = "08:45:00";
constexpr const char* kAlternateSignal = "08:45:05";
// A timed connection by DTMF "21": connected a second after, listed busy two seconds after.
constexpr const char* kTimedByDtmf = "09:15:00";
// Announcements silenced with the link taken down, and back, seconds 15 to 18 of each minute.
constexpr const char* kSilenceOn = "09:40:15";
constexpr const char* kSilenceOff = "09:44:15";
// The second silence schedule, on Fridays only: on this Thursday it never acts.
constexpr const char* kSilence2On = "10:20:15";
constexpr const char* kSilence2Off = "10:22:15";
// Each day's disconnect (busy listed, everybody dropped) and connect (K2XYZ, listed not busy).
constexpr const char* kDailyDisconnect = "09:30:15";
constexpr const char* kDailyConnect = "09:35:15";
constexpr const char* kDailyStation = "K2XYZ";
// News set 1's second slot (its file of two minutes), and set 3 followed by its 2nd File (one
// minute each), listed busy from start to end.
constexpr const char* kBulletinAgain = "10:00:15";
constexpr const char* kBulletinWith2nd = "10:15:15";
// The dated net of set 2 (its window opened at the start of the day), ten minutes after midnight.
constexpr const char* kDatedNetStart = "24:30:15";
constexpr const char* kDatedNetEnd = "24:40:15";
constexpr const char* kDatedNetStation = "W8DAT";
// The news downloads' addresses, slots 1 to 4 (slot 4 not ticked): schedule 1 at 08:20 (seconds
// 02 to 07), schedule 2 at 09:25.
constexpr const char* kDownloadUrls[] = {"http://news.example.com/audio/bulletin.mp3",
                                         "gopher://news.example.com/bulletin2.mp3",
                                         "ftp://ftp.news.example.com/news/bulletin3.mp3",
                                         "https://news.example.com/audio/weather.mp3"};
// The window of set 2's nets, opened at the start of the day so that its clocks run; opening it
// lists its controls on the console.
constexpr const char* kSet2NetWindow = "Form117";

struct Command {
    std::int64_t ms;       // from the day's start
    std::string line;      // a console command
};

// Writes the settings files and the sound files the day uses into `config` and `data`.
void prepare(const std::string& config, const std::string& data, const std::string& weatherFolder);

// The value the day's settings give KEY (matched without regard to case) in settings FILE, ""
// when they leave it to the program's default. Paths in it name "@DATA@" and "@WEATHER@".
std::string setting(const std::string& file, const std::string& key);

// The operator's buttons that start a news set's bulletin (each runs the bulletin's start, which
// marks it for the courtesy window), and the profile entries' apply-now buttons, entry 1 first.
const std::vector<std::string>& newsPlayButtons();
const std::vector<std::string>& profileApplyButtons();

// The outside world and the operator over `hours` from the start, drawn from `seed`; nothing in
// the `quiet` spans (ms from the start, pairs), where a check needs the station to itself.
std::vector<Command> traffic(std::uint32_t seed, double hours, const std::string& data,
                             const std::vector<std::pair<std::int64_t, std::int64_t>>& quiet);

// What the day does at its fixed moments, whatever the seed: the timed connections, the alternate
// control line; the schedules (bulletin, net, silence, profile) come from the settings.
std::vector<Command> fixedItems();

// The operator's buttons the traffic presses, as FORM.CONTROL.
const std::vector<std::string>& operatorButtons();

// The console input: the commands in time order, each after a wait until its clock time (past
// midnight, a plain wait up to the new day first), then `tail`.
std::string script(std::vector<Command> commands, const std::string& tail);

}  // namespace station_day

// The number of connected stations and the anti-kerchunker, each held once by the window that
// reads it and painted on its label from there, through the whole station in virtual time. Each
// count is the node's count as of its window's last 100 ms reading, so a behaviour that asks it
// between two readings sees what the sysop sees, not the node's count of the moment; the rows put
// a connect or a disconnect in that gap to tell the two apart.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "linkcontrol/connect_control_window.h"
#include "speech/courtesy_window.h"
#include "support/timed_rows.h"
#include "weather/weather_test_support.h"

namespace {
// Milliseconds from 10:00:05.000.
struct CountRow {
    const char* name;
    std::vector<std::pair<const char*, const char*>> settings;   // file, [SETTINGS] lines
    // "open courtesy|control|weather" (the window is created if it is not yet, and its reading
    // timer starts then), "connect CALL", "disconnect CALL", "carrier on|off".
    std::vector<TimedEvent> events;
    // The courtesy window's count, the connect-control window's count and the anti-kerchunker
    // (Y / N), blank-separated; "-" for a window not open.
    std::vector<TimedLook> looks;
    std::vector<std::pair<const char*, int>> lines;   // transcript line (prefix), times seen by the end
};

void apply(weathertest::WeatherStation& ws, const std::string& what) {
    Station& s = ws.s;
    const auto blank = what.find(' ');
    const std::string verb = what.substr(0, blank), arg = what.substr(blank + 1);
    // A window's creation does work of its own before its timers start, so each reading timer is
    // restarted as its window opens, to tick at whole intervals from that moment.
    const auto restart = [](Timer& t) {
        if (!t.enabled()) return;
        t.disable();
        t.enable();
    };
    if (verb == "open") {
        if (arg == "courtesy") restart(s.app().form22().Timer2);
        if (arg == "control") restart(s.app().form4().Timer13);
        if (arg == "weather") restart(s.app().form114().Beacon2);
    }
    if (verb == "connect") s.node().stationConnects(arg);
    if (verb == "disconnect") s.node().stationDisconnects(arg);
    if (verb == "carrier") s.node().setCarrier(arg == "on");
}

std::string held(App& app) {
    std::string out = app.exists("Form22") ? std::to_string(app.form22().connectedCount()) : "-";
    out += " " + (app.exists("Form4") ? std::to_string(app.form4().connectedCount()) : "-");
    out += app.exists("Form22") ? (app.form22().kerchunkPassed() ? " Y" : " N") : " -";
    return out;
}

// The labels as the sysop sees them, in the same form; "?" where the two kerchunker displays
// disagree with each other.
std::string shown(App& app) {
    std::string out = app.exists("Form22") ? app.form22().HowManyConnected.caption() : "-";
    out += " " + (app.exists("Form4") ? app.form4().HowManyConnected.caption() : "-");
    if (!app.exists("Form22")) return out + " -";
    const Form22& c = app.form22();
    const std::string label = c.OK2Kerchunk.caption(), box = c.Kerchunk.text();
    if (label == "Yes" && box == "Clear to Send") return out + " Y";
    if (label == "No" && box == "Kerchunker Set") return out + " N";
    return out + " ?";
}

void PrintTo(const CountRow& row, std::ostream* os) { *os << row.name; }

class HeldCounts : public ::testing::TestWithParam<CountRow> {};

TEST_P(HeldCounts, EachReaderAsksItsWindowsLastReadingAndTheLabelAgrees) {
    const CountRow& row = GetParam();
    weathertest::WeatherStation ws("2026-12-10 10:00:05");
    Station& s = ws.s;
    ws.forecast("metar.txt");
    for (const auto& [file, lines] : row.settings) s.writeSettings(file, std::string("[SETTINGS]\n") + lines);
    // A connect or disconnect notice would hold the thread and so move every reading after it.
    s.set("Form3.ConDisc", "0");
    for (const TimedEvent& e : row.events) {
        const std::string what = e.what;
        s.loop().post([&ws, what] { apply(ws, what); }, e.ms);
    }
    lookInTurn(s, row.looks, held, shown);
    for (const auto& [line, times] : row.lines) EXPECT_EQ(s.transcript().count(line), times) << line;
}

constexpr const char* kCourtesy = Form22::kSettingsFile;
constexpr const char* kControl = Form4::kSettingsFile;
constexpr const char* kWeather = "abcweather.ini";
// The no-station notice on, and a hang time off the readings' tenths: a carrier from +1008 to
// +7008 passes the anti-kerchunker at +6016, and the courtesy check, ticking every 450 ms from then,
// takes it at +7376, between the courtesy window's readings at +7312 and +7408.
constexpr const char* kNotice = "NOCON=1\nHANGTIME=450\n";
// The idle disconnect after a minute, with HOME1 the home station: it runs out at +60000, between
// the connect-control window's readings at +59952 and +60048.
constexpr const char* kIdle = "STOPCLOCK17=1\nBEACONPERIOD17=1\nTEXT5=HOME1\n";
// The forecast beacon every minute, quiet while a station is connected: its clock starts with the
// window at +48 and its turn comes at +60048, between the courtesy window's readings at +60000 and
// +60112.
constexpr const char* kForecast = "STOPCLOCK2=1\nBEACONPERIOD2=1\nCHECK3=1\n";
// It is rendered to a file and played.
constexpr const char* kForecastAired = "PLAY";

// The loop runs on a 16 ms grain, so events are put on it and every tick comes at the first grain
// at or after its time: the courtesy window's reading at +1008, +1104, +1200, ...; the connect-
// control window's, opened at +48, at +1056, +1152, +1248, ... An event and a tick at the same
// grain: the event comes first.
INSTANTIATE_TEST_SUITE_P(
    Rows, HeldCounts,
    ::testing::Values(
        CountRow{"each_count_follows_its_own_windows_reading",
                 {},
                 {{0, "open courtesy"}, {48, "open control"}, {1024, "connect W1ABC"}, {2128, "disconnect W1ABC"}},
                 {{1030, "0 0 N"}, {1060, "0 1 N"}, {1110, "1 1 N"}, {2130, "1 1 N"}, {2170, "1 0 N"}, {2220, "0 0 N"}},
                 {}},
        // The RF courtesy: a station that connected after the courtesy window's last reading is
        // not yet counted, so the no-station notice goes; one that left is still counted.
        CountRow{"the_notice_goes_for_a_station_the_courtesy_window_has_not_counted",
                 {{kCourtesy, kNotice}},
                 {{0, "open courtesy"}, {1008, "carrier on"}, {7008, "carrier off"}, {7328, "connect W1ABC"}},
                 {{5990, "0 - N"}, {6050, "0 - Y"}, {7340, "0 - Y"}, {7420, "1 - N"}},
                 {{"CW \"S\"", 1}, {"PLAY", 0}}},
        CountRow{"the_tone_goes_for_a_station_the_courtesy_window_still_counts",
                 {{kCourtesy, kNotice}},
                 {{0, "open courtesy"}, {496, "connect W1ABC"}, {1008, "carrier on"}, {7008, "carrier off"},
                  {7328, "disconnect W1ABC"}},
                 {{7340, "1 - Y"}, {9000, "0 - N"}},
                 {{"CW \"S\"", 0}, {"PLAY", 1}}},
        // The weather's "No TX When Station Connected" asks the courtesy window's count.
        CountRow{"the_weather_speaks_for_a_station_the_courtesy_window_has_not_counted",
                 {{kWeather, kForecast}},
                 {{0, "open courtesy"}, {48, "open weather"}, {60016, "connect W1ABC"}},
                 {{60030, "0 - N"}, {90000, "1 - N"}},
                 {{kForecastAired, 1}}},
        CountRow{"the_weather_keeps_quiet_for_a_station_the_courtesy_window_still_counts",
                 {{kWeather, kForecast}},
                 {{0, "open courtesy"}, {48, "open weather"}, {496, "connect W1ABC"}, {60016, "disconnect W1ABC"}},
                 {{60030, "1 - N"}, {60120, "0 - N"}},
                 {{kForecastAired, 0}}},
        // The idle disconnect leaves the home station alone while its own window counts it alone.
        CountRow{"the_home_station_stays_while_its_window_counts_it_alone",
                 {{kControl, kIdle}},
                 {{0, "open courtesy"}, {48, "open control"}, {496, "connect HOME1"}, {59968, "connect W2ABC"}},
                 {{59960, "1 1 N"}, {59990, "1 1 N"}, {60010, "2 1 N"}, {60060, "2 2 N"}},
                 {{"DISCONNECT-ALL", 0}}},
        CountRow{"everybody_goes_while_its_window_still_counts_two",
                 {{kControl, kIdle}},
                 {{0, "open courtesy"}, {48, "open control"}, {496, "connect HOME1"}, {592, "connect W2ABC"},
                  {59968, "disconnect W2ABC"}},
                 {{59990, "2 2 N"}, {60120, "0 0 N"}},
                 {{"DISCONNECT-ALL", 1}}},
        // The anti-kerchunker: a carrier shorter than its time earns nothing; a long one passes it
        // when it ticks, and the courtesy after the carrier's fall takes it.
        CountRow{"a_kerchunk_earns_nothing_and_a_long_over_one_tone",
                 {},
                 {{0, "open courtesy"}, {1008, "carrier on"}, {3008, "carrier off"}, {8000, "carrier on"},
                  {14112, "carrier off"}},
                 {{5990, "0 - N"}, {6050, "0 - N"}, {12990, "0 - N"}, {13040, "0 - Y"}, {14100, "0 - Y"},
                  {16000, "0 - N"}},
                 {{"PLAY", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace

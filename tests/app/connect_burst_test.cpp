// Twenty thousand stations connecting at once, each announced on the air: every notice lets pending
// events run, so without a bound each next connect ran inside the one before until the stack ran
// out. The station speaks every notice in turn, in the order the stations came. In virtual time,
// where a spoken notice takes a moment of the clock rather than seconds of the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "support/station_fixture.h"

TEST(ConnectBurst, EveryStationOfABurstIsAnnouncedInTurn) {
    StationOptions o;
    o.createStartupWindows = true;
    o.settingsFiles = {{"identabc.ini", "[SETTINGS]\nONHOUR=0\nHALFHOUR=0\nQUARTERHOUR=0\n"}};
    Station s(o);
    s.advance(1);
    const int burst = 20000;
    auto call = [](int k) { return "W" + std::to_string(k % 10) + "C" + std::to_string(10000 + k); };
    for (int k = 0; k < burst; ++k) {
        s.node().stationConnects(call(k), "", "");
        s.node().stationDisconnects(call(k));
    }
    s.advance(1);
    std::vector<std::string> announced;
    for (const std::string& line : s.transcript().lines())
        if (startsWith(line, "SPEAK \"") && line.find("Connected") != std::string::npos) announced.push_back(line);
    ASSERT_EQ(announced.size(), static_cast<size_t>(burst)) << "every station is announced";
    // Spelled letter by letter: "W 3 C 1 0 0 0 3  , Connected".
    auto spelled = [&](int k) {
        std::string s;
        for (char c : call(k)) s += std::string(1, c) + " ";
        return "SPEAK \"" + s + " , Connected\"";
    };
    for (int k = 0; k < burst; ++k) ASSERT_EQ(announced[static_cast<size_t>(k)], spelled(k)) << "in turn, at " << k;
}

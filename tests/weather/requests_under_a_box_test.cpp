// In station time: the sysop's weather report finds no conditions file and says so in a box; a
// DTMF request for the same report made while that box is open is not the sysop's: its failure
// goes to the error log alone, and no second box waits for anybody.
#include <gtest/gtest.h>

#include <string>

#include "core/event_loop.h"
#include "support/station_fixture.h"

TEST(WeatherRequestUnderTheSysopsBox, ADtmfRequestLogsAndAsksNobody) {
    TempFolder files;
    StationOptions o;
    o.createStartupWindows = true;
    o.settingsFiles = {{"abcweather.ini", "[SETTINGS]\nDTMFCON=**1\nWHEREISFILE=" + files.file("missing.csv") + "\n"}};
    Station s(o);
    int boxesUnder = -1;
    s.dialogs->whileOpen = [&s, &boxesUnder] {
        s.dialogs->whileOpen = nullptr;   // a box opened under this one is answered at once
        EventLoop::ModalWait box(s.loop());
        const size_t before = s.dialogs->shown.size();
        s.node().receiveDtmf("**1");
        s.advance(10);
        boxesUnder = static_cast<int>(s.dialogs->shown.size() - before);
        box.answered();
    };
    s.click("Form114.cmdParse");   // the sysop's conditions report
    ASSERT_GE(boxesUnder, 0) << "the sysop's report showed no box";
    EXPECT_EQ(boxesUnder, 0) << "the DTMF request under the sysop's box asked the sysop";
    // Both requests logged the missing file.
    EXPECT_EQ(s.transcript().count("LOG"), 2);
}

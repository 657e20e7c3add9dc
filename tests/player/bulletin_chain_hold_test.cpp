// A news bulletin's chain is the station's own transmission from its file to its end, the gap
// between the file and its 2nd File included: a beacon due in that gap waits for the chain's end.
#include <gtest/gtest.h>

#include "../beacons/beacon_test_support.h"
#include "../news/news_test_support.h"

using newstest::NewsStation;

TEST(BulletinChain, ABeaconDueBetweenTheFileAndItsSecondFileWaitsForTheEndOfTheChain) {
    // Audio File 3 with a weather 2nd File; announcements off, so the weather report waits its
    // three seconds after the file, with the key already up, and is then given up.
    NewsStation ns({{"Text7x", "@three.mp3"}, {"CHECK1", "1"}, {"PLAY2ND", "1"}, {"OPTION11", "True"}});
    Station& s = ns.s;
    markSet2Beacons(s);
    ns.idents().Check1.setValue(1);
    ns.idents().Option4.setValue(true);
    Form110& set = s.app().form110();
    set.StopClock1.operatorClick();
    s.click("Form24.Command13");
    for (int i = 0; i < 2000 && (ns.player().Label1.caption() != "0" || s.node().keyed()); ++i)
        s.advance(0.1);
    ASSERT_EQ(ns.news().ferrin2, 0) << "the chain has not reached its 2nd File";
    ASSERT_FALSE(s.node().keyed());

    set.BeaconSeconds1.setCaption("1");   // the beacon falls due now, in the gap
    s.advance(1.5);
    EXPECT_EQ(ns.news().ferrin2, 0);
    EXPECT_TRUE(timesOf(s.transcript(), "DTMF-OUT").empty()) << "the beacon went out inside the bulletin's chain";
    for (int i = 0; i < 600 && timesOf(s.transcript(), "DTMF-OUT").empty(); ++i) s.advance(0.5);
    EXPECT_EQ(ns.news().ferrin2, 2);
    EXPECT_EQ(timesOf(s.transcript(), "DTMF-OUT").size(), 1u) << "the waiting beacon follows the chain's end";
}

// The connect-control window's buttons, quit prompt and closing.
#include "beacons/profile_window.h"
#include "link_station.h"
#include "nets/net_set2_window.h"

TEST(ConnectControlWindow, ButtonsListBusyEndListenOnlyAndToggleStations) {
    Station s;
    // The settings give call slots 1 and 4, one in lower case, and two group calls that both hold
    // W1ABC in some spelling.
    Form4& f = openConnectControl(s, "CALL1=w1abc\nCALL4=K2XYZ\nGROUPCALL2=N3OTH\nGROUPCALL3=W1ABC\n");
    f.EchoLink().ListenOnly(true);
    // Cleared after opening, so only the link actions of the clicks below are compared.
    s.transcript().clear();
    s.click("Form4.Command21");
    EXPECT_EQ(f.ListBusy, "1");
    s.click("Form4.Command22");
    EXPECT_EQ(f.ListBusy, "0");
    // Listen-only was switched on just above; this click yields the "LISTEN-ONLY off" action.
    s.click("Form4.Command18");
    s.click("Form4.Command7");            // Call1, in capitals
    s.click("Form4.Command10");           // Call4
    s.advance(1);
    s.click("Form4.Command3");            // group 1: only N3OTH is not connected yet
    s.advance(1);
    s.click("Form4.Command4");
    // A second click on Command10 turns K2XYZ back off, the last action in the expected list.
    s.click("Form4.Command10");
    // linkActions keeps just the link actions from the transcript, in the order they happened.
    EXPECT_EQ(linkActions(s.transcript()),
              (std::vector<std::string>{"BUSY on", "BUSY off", "LISTEN-ONLY off", "CONNECT W1ABC", "CONNECT K2XYZ",
                                        "CONNECT N3OTH", "DISCONNECT N3OTH", "DISCONNECT W1ABC",
                                        "DISCONNECT K2XYZ"}));
}

TEST(ConnectControlWindow, ShowsOtherWindowsAndHidesItself) {
    Station s;
    Form4& f = openConnectControl(s);
    f.Show();
    // Command16 hides the window; Command1 shows the profile window.
    s.click("Form4.Command16");
    EXPECT_FALSE(f.visible());
    s.click("Form4.Command1");
    EXPECT_TRUE(s.app().form123().visible());
    s.click("Form4.Command25");
    Form117* first = &s.app().form117();
    s.click("Form4.Command25");
    // The second Command25 click brings back the same Form117 object, not a new one.
    EXPECT_EQ(&s.app().form117(), first);
    EXPECT_TRUE(first->visible());
}

TEST(ConnectControlWindow, TheQuitPromptEndsTheProgramOnlyOnYesWithoutSaving) {
    Station s;
    Form4& f = openConnectControl(s);
    // Busy and transmitter are set first so the Yes path's release of both can be seen.
    f.EchoLink().Busy(true);
    f.EchoLink().KeyTransmitter(true);
    // The answer is queued before the close request, which shows the prompt and takes it.
    s.dialogs->answer(MsgAnswer::No);
    s.app().act([&] { f.closeRequest(); });
    ASSERT_EQ(s.dialogs->shown.size(), 1u);
    EXPECT_EQ(s.dialogs->shown[0].title, "Exit Program");
    EXPECT_EQ(s.dialogs->shown[0].text, "Quit MaroTTS - Are You Sure ? Remember To Save Any Changes  ");
    EXPECT_FALSE(s.app().ended());
    // After No the program keeps running: its clock display still advances.
    s.advance(1.5);
    EXPECT_EQ(f.ShowTime.caption(), "12:00:01");

    s.dialogs->answer(MsgAnswer::Yes);
    s.app().act([&] { f.closeRequest(); });
    EXPECT_TRUE(s.app().ended());
    EXPECT_FALSE(s.node().keyed());
    EXPECT_FALSE(s.node().busy());
    EXPECT_EQ(s.transcript().lines().back(), "EXIT");
    // The Yes path ends without saving: the settings file reads as empty.
    EXPECT_EQ(s.readSettings(Form4::kSettingsFile), "");
}

TEST(ConnectControlWindow, EchoLinkClosingReleasesTheTransmitterAndBusyListingAndEnds) {
    Station s;
    Form4& f = openConnectControl(s);
    f.EchoLink().Busy(true);
    // Closing the node alone is enough: after a one-second step the app has ended, busy is
    // released and EXIT is written exactly once.
    s.node().close();
    s.advance(1);
    EXPECT_TRUE(s.app().ended());
    EXPECT_FALSE(s.node().busy());
    EXPECT_EQ(s.transcript().count("EXIT"), 1);
}

TEST(ConnectControlWindow, AnEchoLinkThatStopsAnsweringIsLoggedOnceAndNothingBreaks) {
    Station s;
    Form4& f = openConnectControl(s, "STOPCLOCK17=1\nBEACONPERIOD17=1\nTEXT5=HOME1\nCHECK1=0\nBEACONPERIOD=5\n");
    s.node().setUnreachable(true);
    // 150 seconds of an EchoLink that does not answer.
    s.advance(150);
    // The busy display reads EchoLink every tick: one line for the whole outage. The idle
    // disconnect acts once a run-out, a whole period apart, and each one lost says so: two here.
    EXPECT_EQ(s.transcript().count("LOG \"Form4 busy display"), 1);
    EXPECT_EQ(s.transcript().count("LOG \"Form4 idle disconnect"), 2);
    s.click("Form4.Command21");
    // A click during the outage is logged once with its button name, and ListBusy is still set in
    // the window.
    EXPECT_EQ(s.transcript().count("LOG \"Form4 Command21 (List as Busy) <-- EchoLink is not answering \""), 1);
    EXPECT_EQ(f.ListBusy, "1");
    s.node().setUnreachable(false);
    // Once EchoLink answers again, one second brings the busy label back to the true state.
    s.advance(1);
    EXPECT_EQ(f.Label43.caption(), "Listed Not Busy");
}

// What the console's "dtmf" and "wait 5" do, with every start-up window in place.
TEST(ConnectControlWindow, TheConnectCodeConnectsItsStationWithTheWholeStationRunning) {
    Station fresh;
    // The settings are written before the start-up windows are created, so Form4 reads them when
    // it is built: DTMF1=101 connects CALL1's W1ABC, and TEXT2X=21 connects TEXT1X's K2XYZ.
    fresh.writeSettings(Form4::kSettingsFile, "[SETTINGS]\nDTMF1=101\nCALL1=W1ABC\nTEXT1X=K2XYZ\nTEXT2X=21\n");
    fresh.app().act([&] { fresh.app().createStartupWindows(); });
    fresh.node().receiveDtmf("101");
    fresh.advance(5);
    // Exactly one connect each: the code must act once, not again on later ticks.
    EXPECT_EQ(fresh.transcript().count("CONNECT W1ABC"), 1);
    fresh.node().receiveDtmf("21");
    fresh.advance(5);
    EXPECT_EQ(fresh.transcript().count("CONNECT K2XYZ"), 1);
}

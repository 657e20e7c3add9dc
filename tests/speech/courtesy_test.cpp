/*
 * Drives the courtesy window (Form22) and the control-line settings of the idents window (Form3)
 * through a simulated Station in virtual time. The tests check what the node sends in Morse, what
 * the player is handed, which serial lines go up and which captions change. Each test builds its
 * own Station and sets options directly on the window controls. It then feeds carrier or
 * Internet-audio edges to the node and advances the clock past the timer under test. The settings
 * tests write and read mvcourtesy.ini in the Station's settings folder.
 */
#include "core/settings.h"
#include "news/news_player_window.h"
#include "player/player_window.h"
#include "speech/courtesy_window.h"
#include "speech/idents_window.h"
#include "speech_support.h"
#include "support/test_wav.h"

namespace {
// Sets Option1 and Option2 to opposite values so that only one courtesy mode is chosen: true
// selects the Morse letter and false the tone file. It returns the window so a test can set more
// options on it.
Form22& courtesy(Station& s, bool cw) {
    Form22& c = s.app().form22();
    c.Option1.setValue(cw);
    c.Option2.setValue(!cw);
    return c;
}

// A local over: the carrier rises, stays `seconds`, and falls.
void rfOver(Station& s, double seconds) {
    // The carrier length is the virtual time between the two edges, so tests choose it against the
    // anti-kerchunk wait (5000 ms by default) to decide whether the over earns a courtesy.
    s.node().setCarrier(true);
    s.advance(seconds);
    s.node().setCarrier(false);
}
}  // namespace

// Each block uses a fresh Station, so each mode's first over is checked with no state carried
// over. In letter mode the over ends with the letter I. In tone mode nothing is sent in Morse;
// instead the player gets IP.wav with the window's volume, and its ferrin is set to 1.
TEST(Courtesy, AnInternetOverGetsTheLetterOrTheToneWhenItEnds) {
    {
        Station s;
        courtesy(s, true);
        s.node().setInternetAudio(true);
        s.advance(3);
        EXPECT_EQ(s.app().form22().PTT1.text(), "IP  TX  ON");
        EXPECT_TRUE(s.node().cwSent().empty());
        s.node().setInternetAudio(false);
        // The short advance lets the end-of-over event run before the checks read its results.
        s.advance(0.1);
        EXPECT_EQ(s.node().cwSent(), std::vector<std::string>{"I"});
        EXPECT_EQ(s.app().form22().PTT1.text(), "IP  TX  OFF");
    }
    {
        Station s;
        courtesy(s, false);
        s.node().setInternetAudio(true);
        s.advance(3);
        s.node().setInternetAudio(false);
        s.advance(0.1);
        EXPECT_TRUE(s.node().cwSent().empty());
        EXPECT_EQ(s.app().form1().txtFile.text(), s.dataFile("IP.wav"));
        EXPECT_EQ(s.app().form1().TempVolSet.text(), "-1540");
        EXPECT_EQ(s.app().form1().ferrin, 1);
    }
}

// HangTime 2000 delays the courtesy after the carrier falls. At +0.05 s nothing has gone out; at
// +2.05 s a single K has gone and OK2Kerchunk is back to No. The further 10 s shows that no later
// tick repeats it.
TEST(Courtesy, TheRfCourtesyFollowsTheHangTimeAfterALongEnoughCarrier) {
    Station s;
    Form22& c = courtesy(s, true);
    c.HangTime.setText("2000");
    rfOver(s, 6);
    // Six seconds exceeds the 5000 ms wait, so the over is marked as earning a courtesy while the
    // hang time is still running.
    EXPECT_EQ(c.OK2Kerchunk.caption(), "Yes");
    EXPECT_EQ(c.Kerchunk.text(), "Clear to Send");
    s.advance(0.05);
    EXPECT_TRUE(s.node().cwSent().empty());
    s.advance(2);
    EXPECT_EQ(s.node().cwSent(), std::vector<std::string>{"K"});
    EXPECT_EQ(c.OK2Kerchunk.caption(), "No");
    s.advance(10);
    EXPECT_EQ(s.node().cwSent().size(), 1u);
}

// A 2 s carrier is under the default 5000 ms wait, so nothing is played and OK2Kerchunk stays No.
// The 6 s over that follows then plays RF.wav, counted once among the transcript's PLAY lines.
TEST(Courtesy, AKerchunkBelowTheAntiKerchunkerTimeGetsNothing) {
    Station s;
    Form22& c = courtesy(s, false);
    rfOver(s, 2);
    s.advance(10);
    EXPECT_EQ(c.OK2Kerchunk.caption(), "No");
    EXPECT_FALSE(s.transcript().contains("PLAY"));
    // The next real over earns exactly one tone.
    rfOver(s, 6);
    s.advance(2);
    EXPECT_EQ(s.app().form1().txtFile.text(), s.dataFile("RF.wav"));
    EXPECT_EQ(s.transcript().count("PLAY " + ::quoted(s.dataFile("RF.wav"))), 1);
    EXPECT_TRUE(s.node().cwSent().empty());
}

// Runs once per mode with NoCon set. In letter mode S follows K; in tone mode S is sent instead of
// the tone, and no PLAY line appears in either case.
TEST(Courtesy, NoStationNoticeFollowsTheLetterOrReplacesTheTone) {
    for (bool cw : {true, false}) {
        Station s;
        Form22& c = courtesy(s, cw);
        c.NoCon.setValue(1);
        rfOver(s, 6);
        s.advance(2);
        EXPECT_EQ(s.node().cwSent(), cw ? (std::vector<std::string>{"K", "S"}) : std::vector<std::string>{"S"});
        EXPECT_FALSE(s.transcript().contains("PLAY"));
    }
}

// A 12 s test file is put on the air through TXFile, and an Internet over and an RF over both end
// while it plays. Neither IP.wav nor RF.wav is played, and txtFile keeps the long file. The switch
// to letter mode afterwards shows the Morse courtesy still goes out while the file holds the
// player.
TEST(Courtesy, ToneIsSkippedWhileAFileIsOnTheAirButTheLetterStillGoes) {
    Station s;
    courtesy(s, false);
    const std::string file = writeTestWav(s.dataFile("long.wav"), 12);
    s.app().form1().txtFile.setText(file);
    s.app().act([&] { s.app().form1().TXFile(); });
    s.node().setInternetAudio(true);
    s.advance(1);
    s.node().setInternetAudio(false);
    rfOver(s, 6);
    s.advance(2);
    EXPECT_EQ(s.app().form1().txtFile.text(), file);   // no tone took the player
    EXPECT_FALSE(s.transcript().contains("PLAY " + ::quoted(s.dataFile("IP.wav"))));
    EXPECT_FALSE(s.transcript().contains("PLAY " + ::quoted(s.dataFile("RF.wav"))));

    courtesy(s, true);
    s.node().setInternetAudio(true);
    s.advance(1);
    s.node().setInternetAudio(false);
    s.advance(0.1);
    EXPECT_EQ(s.node().cwSent(), std::vector<std::string>{"I"});
}

// Setting ferrin to 1 on the news window marks a bulletin as started. The next Internet-audio rise
// is consumed, so the over caption stays OFF and ferrin is reset to 0.
TEST(Courtesy, TheFirstRxOfANewsBulletinIsSwallowed) {
    Station s;
    courtesy(s, true);
    s.app().form24().ferrin = 1;
    s.node().setInternetAudio(true);
    s.advance(1);
    EXPECT_EQ(s.app().form22().PTT1.text(), "IP  TX  OFF");
    EXPECT_EQ(s.app().form24().ferrin, 0);
}

// Option6 selects repeater mode: a carrier shows Receiving RF, raises RTS and sets only this
// window's PTT caption. The 0.2 s before the carrier lets the option take effect on a tick.
// Option7 then selects link mode, where a new carrier leaves RTS low.
TEST(Courtesy, RepeaterModeKeysThePttLineWhileRfIsReceived) {
    Station s;
    Form3& idents = s.app().form3();
    Form22& c = s.app().form22();
    c.Option6.setValue(true);
    s.advance(0.2);
    s.node().setCarrier(true);
    s.advance(0.5);
    EXPECT_EQ(c.RFUser.text(), "Receiving  RF");
    EXPECT_EQ(c.PTT.caption(), "PTT ON");
    EXPECT_TRUE(s.node().rts());
    EXPECT_EQ(idents.PTT.caption(), "PTT OFF");
    EXPECT_EQ(s.app().form1().PTT.caption(), "PTT OFF");
    s.node().setCarrier(false);
    s.advance(0.5);
    EXPECT_EQ(c.RFUser.text(), "RX  Standby");
    EXPECT_FALSE(s.node().rts());

    // As a link the node does not key on local RF.
    c.Option7.setValue(true);
    s.node().setCarrier(true);
    s.advance(0.5);
    EXPECT_FALSE(s.node().rts());
}

// DTR and Check5 set on the idents window appear as UseDTR on the courtesy window after 0.2 s, and
// UseRTS becomes checked. The carrier then raises DTR and shows Repeater ON; dropping the carrier
// clears both.
TEST(Courtesy, DuplexKeyingFollowsTheRfAndTheChosenLine) {
    Station s;
    Form3& idents = s.app().form3();
    idents.DTR.setValue(true);
    idents.Check5.setValue(1);
    s.advance(0.2);
    EXPECT_TRUE(s.app().form22().UseDTR.value());
    EXPECT_TRUE(idents.UseRTS.value());
    s.node().setCarrier(true);
    s.advance(0.5);
    EXPECT_EQ(idents.Label43.caption(), "Repeater ON");
    EXPECT_TRUE(s.node().dtr());
    s.node().setCarrier(false);
    s.advance(0.5);
    EXPECT_EQ(idents.Label43.caption(), "");
    EXPECT_FALSE(s.node().dtr());
}

// With FanPeriod 1 and DelayPeriod 3, a 2 s transmission ends before the delay, so DTR stays low,
// while a 6 s one passes the delay and starts the fan. After the transmitter drops, DTR is still
// high at 50 s and low by 65 s, which brackets the run-on that FanPeriod 1 gives.
TEST(ControlLines, TheFanStartsAfterItsDelayAndRunsOnForItsPeriod) {
    Station s;
    Form3& f = s.app().form3();
    f.FanPeriod.setText("1");
    f.DelayPeriod.setText("3");
    f.FanCTRL.setValue(1);
    f.DelayCTRL.setValue(1);

    putLongFileOnAir(s);   // a short transmission never starts the fan
    s.advance(2);
    ASSERT_TRUE(s.node().keyed());
    stopFileOnAir(s);
    s.advance(5);
    EXPECT_FALSE(s.node().dtr());

    putLongFileOnAir(s);
    s.advance(6);
    EXPECT_TRUE(s.node().dtr());
    EXPECT_EQ(f.FanOnOff.caption(), "Fan ON");
    stopFileOnAir(s);
    ASSERT_FALSE(s.node().keyed());
    s.advance(50);
    EXPECT_TRUE(s.node().dtr());
    s.advance(15);
    EXPECT_FALSE(s.node().dtr());
    EXPECT_EQ(f.FanOnOff.caption(), "Fan OFF");
}

// Within about a second, FanCTRL2 clears DelayCTRL and disables FanCTRL, so the alternate control
// and the fan never run together.
TEST(ControlLines, FanAndAlternateControlExcludeEachOther) {
    Station s;
    Form3& f = s.app().form3();
    f.FanCTRL2.setValue(1);
    f.DelayCTRL.setValue(1);
    s.advance(1.1);
    EXPECT_EQ(f.DelayCTRL.value(), 0);
    EXPECT_FALSE(f.FanCTRL.enabled());
    f.Check4.setValue(1);
    s.advance(3);
    EXPECT_TRUE(s.node().dtr());   // permanent on holds the control line
}

// The first block checks a fresh Station's defaults, with the timer intervals following their text
// fields; an empty KerchunkWait is replaced by 3000 and the Kerchunker timer follows it. The
// second block writes every key before the window is first reached and confirms that HANGTIME sets
// KickBackCheck. It then saves with Command13 and expects each key written back with its loaded
// value.
TEST(CourtesySettings, EveryKeyRoundTripsAndAFirstStartTakesTheDefaults) {
    {
        Station s;
        Form22& c = s.app().form22();
        EXPECT_EQ(c.CourtesyID.text(), "K");
        EXPECT_EQ(c.KerchunkWait.text(), "5000");
        EXPECT_EQ(c.Kerchunker.interval(), 5000);
        EXPECT_EQ(c.KickBackCheck.interval(), 500);
        EXPECT_TRUE(c.Option2.value());
        EXPECT_TRUE(c.Option5.value());
        EXPECT_TRUE(c.Option7.value());
        EXPECT_TRUE(c.Option9.value());
        EXPECT_EQ(c.V1.value(), -1540);
        EXPECT_EQ(s.app().form1().V1.value(), -1540);
        EXPECT_EQ(c.caption(), "MVSmall    N0CALL-L   v1.0.0   MaroCurtesy");
        c.KerchunkWait.setText("");
        EXPECT_EQ(c.KerchunkWait.text(), "3000");
        EXPECT_EQ(c.Kerchunker.interval(), 3000);
    }
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"COURTESYID", "T"}, {"IPCOURTESY", "E"}, {"HANGTIME", "750"}, {"KERCHUNKWAIT", "2500"},
        {"RFTONE", "/srv/rf.mp3"}, {"INETTONE", "/srv/ip.mp3"}, {"VOLSET", "-800"}, {"OPTION1", "True"},
        {"OPTION2", "False"}, {"CHECK1", "0"}, {"NOSTATIONCON", "Nobody is here"}, {"NOCON", "1"},
        {"OPTION3", "False"}, {"OPTION4", "True"}, {"OPTION5", "False"}, {"OPTION6", "True"},
        {"OPTION7", "False"}, {"OPTION8", "True"}, {"OPTION9", "False"}, {"TEXT11", "N"}, {"LEFT", "450"},
        {"TOP", "600"}};
    Station s;
    std::string text = "[SETTINGS]\n";
    for (const auto& [k, v] : keys) text += k + "=" + v + "\n";
    s.writeSettings("mvcourtesy.ini", text);
    Form22& c = s.app().form22();
    EXPECT_EQ(c.KickBackCheck.interval(), 750);
    // Deleting the file first means any key read back must come from the save, not from the file
    // written above.
    std::remove(s.settingsFile("mvcourtesy.ini").c_str());
    c.Command13.click();
    const SettingsFile saved(s.settingsFile("mvcourtesy.ini"));
    for (const auto& [k, v] : keys) EXPECT_EQ(saved.read(k, "<missing>"), v) << k;
}

// Closing the window with the transmitter keyed ends the program and unkeys the node. The settings
// file reads back empty, so this path writes no settings, unlike the node close below.
TEST(CourtesyWindow, ClosingTheFrameEndsTheProgramWithTheLinesReleased) {
    Station s;
    Form22& c = s.app().form22();
    s.app().act([&] { c.EchoLink().KeyTransmitter(true); });
    s.app().act([&] { c.closeRequest(); });
    EXPECT_TRUE(s.app().ended());
    EXPECT_FALSE(s.node().keyed());
    EXPECT_EQ(s.readSettings("mvcourtesy.ini"), "");
}

// Closing the node's connection ends the program within a second and saves the changed CourtesyID.
TEST(CourtesyWindow, EchoLinkClosingSavesTheSettings) {
    Station s;
    s.app().form22().CourtesyID.setText("Q");
    s.node().close();
    s.advance(1);
    EXPECT_TRUE(s.app().ended());
    EXPECT_NE(s.readSettings("mvcourtesy.ini").find("COURTESYID=Q"), std::string::npos);
}

// Command1 opens the tone file dialog. A cancel keeps a name that is already in RFTone without any
// message. A cancel with RFTone empty shows the error dialog and leaves the field empty, and an
// answered dialog stores the chosen path.
TEST(CourtesyWindow, EmptyToneChoiceIsReportedAndKeepsTheOldFile) {
    Station s;
    Form22& c = s.app().form22();
    const std::string before = c.RFTone.text();
    c.Command1.click();   // cancelled: the dialog leaves the name it opened with
    EXPECT_EQ(c.RFTone.text(), before);
    EXPECT_TRUE(s.dialogs->shown.empty());
    c.RFTone.setText("");
    c.Command1.click();   // cancelled with no name to keep
    EXPECT_EQ(c.RFTone.text(), "");
    ASSERT_EQ(s.dialogs->shown.size(), 1u);
    EXPECT_EQ(s.dialogs->shown[0].title, "Error No File selected");
    s.dialogs->answerFile("/srv/new.wav");
    c.Command1.click();
    EXPECT_EQ(c.RFTone.text(), "/srv/new.wav");
}

// One plain call and one -L node both count, raising the caption from 0 to 2 within 0.3 s.
TEST(Courtesy, ConnectedCountIsPublishedAsText) {
    Station s;
    Form22& c = s.app().form22();
    EXPECT_EQ(c.HowManyConnected.caption(), "0");
    s.node().stationConnects("W1ABC");
    s.node().stationConnects("W2ABC-L");
    s.advance(0.3);
    EXPECT_EQ(c.HowManyConnected.caption(), "2");
}

// A 1.5 s receiving signal starts an alternate-control run with FanPeriod 1. DTR is still up 2 s
// after the signal ends and down within the next 60 s. When the run ends, FanCTRL2 is cleared and
// FanOffMessage is spoken exactly once.
TEST(ControlLines, AnAlternateControlRunEndsOnceWithItsMessage) {
    Station s;
    Form3& f = s.app().form3();
    f.FanPeriod.setText("1");
    f.FanOffMessage.setText("Fan off");
    f.FanCTRL2.setValue(1);
    s.node().setReceivingSignal(true);
    s.advance(1.5);
    s.node().setReceivingSignal(false);
    s.advance(2);
    EXPECT_TRUE(s.node().dtr());
    s.advance(60);
    EXPECT_FALSE(s.node().dtr());
    EXPECT_EQ(f.FanCTRL2.value(), 0);
    EXPECT_EQ(s.speech->spoken, std::vector<std::string>{"Fan off"});
}

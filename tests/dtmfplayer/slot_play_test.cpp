// DTMF commands and the Play and Stop buttons: which slots a digit string plays, what each kind
// of location hands over, and what a listener's request for an empty slot does.
#include "dtmf_player_support.h"

namespace {
// Each test gets a fresh PlayerStation. SetUp replaces the window's startPlayer, so a hand-over is
// only recorded and nothing is played, until a test sets startPlayer again.
struct SlotPlay : ::testing::Test {
    PlayerStation p;
    // The reference is declared after p so that p is built first; it binds to the window inside
    // that station.
    Form23& w = p.w;
    // Each hand-over to the player: the file and the volume its request boxes held.
    std::vector<std::pair<std::string, std::string>> handed;
    void SetUp() override {
        // Reads the player's two request boxes at the moment of the hand-over, so each entry keeps
        // what that request held even if the boxes change later.
        w.startPlayer = [this](Form1& player, WhoAsks) { handed.push_back({player.txtFile.text(), player.TempVolSet.text()}); };
    }
    std::string lastFile() const { return handed.empty() ? "<none>" : handed.back().first; }
};
}  // namespace

TEST_F(SlotPlay, AudioSlotGoesToThePlayerWithTheWindowsVolume) {
    const std::string file = p.s.dataFile("news.wav");
    p.slot(4, "123", file);
    w.V1.setValue(-900);
    p.dtmf("123");
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].first, file);
    // The slider value -900 reaches the player as the text "-900" in TempVolSet.
    EXPECT_EQ(handed[0].second, "-900");
    EXPECT_EQ(w.Text1.text(), "Playing Audio File");
    EXPECT_EQ(w.TempText, file);
    EXPECT_EQ(p.logLines(), 0);
}

// A code matches only as an exact string: a trailing space counts, case counts ("12A" plays
// nothing, "12a" plays slot 6), a prefix or a longer string never matches, and slot 7's empty code
// never plays even for empty digits.
TEST_F(SlotPlay, OnlyAWholeEqualCodeMatches) {
    p.slot(4, "123", "/four.wav");
    p.slot(5, "123 ", "/five.wav");
    p.slot(6, "12a", "/six.wav");
    p.slot(7, "", "/seven.wav");
    const struct {
        const char* digits;
        const char* played;
    } cases[] = {
        {"123", "/four.wav"}, {"123 ", "/five.wav"}, {"12A", "<none>"}, {"12a", "/six.wav"},
        {"12", "<none>"}, {"1234", "<none>"}, {"", "<none>"},   // an empty code never matches
    };
    for (const auto& c : cases) {
        // Cleared for each case, so lastFile and the size check see only this digit string.
        handed.clear();
        p.dtmf(c.digits);
        EXPECT_EQ(lastFile(), c.played) << '"' << c.digits << '"';
        EXPECT_LE(handed.size(), 1u);
    }
}

TEST_F(SlotPlay, AWrongCodeDoesNothingButTheVolumeFollowsVolSet) {
    p.slot(1, "11", "/one.wav");
    w.Text1.setText("before");
    w.VolSet.setText("-700");   // as an earlier slider move would leave it
    p.dtmf("99");
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(w.Text1.text(), "before");
    EXPECT_TRUE(p.spoken().empty());
    // VolSet's -700 is applied to the slider even though no slot matched.
    EXPECT_EQ(w.V1.value(), -700);
}

TEST_F(SlotPlay, EverySlotWithTheCodePlaysInSlotOrder) {
    p.slot(2, "55", "/first.wav");
    p.slot(9, "55", "/second.wav");
    p.dtmf("55");
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0].first, "/first.wav");
    EXPECT_EQ(handed[1].first, "/second.wav");
    // With two slots playing, TempText is left holding the later one, slot 9's file.
    EXPECT_EQ(w.TempText, "/second.wav");
}

TEST_F(SlotPlay, ListenersRequestForAnEmptySlotIsLoggedAndNothingIsTransmitted) {
    p.slot(3, "30", "");
    p.dtmf("30");
    EXPECT_TRUE(handed.empty());
    EXPECT_TRUE(p.s.dialogs->fileDialogs.empty());
    EXPECT_TRUE(p.s.dialogs->shown.empty());
    // The log line names the slot, 3 here; no file dialog is opened and no message is shown.
    EXPECT_TRUE(p.s.transcript().contains("LOG \"DTMF player slot 3 has no file location; nothing is played"));
}

TEST_F(SlotPlay, TheSysopsPlayOfAnEmptySlotLeavesThePlayerToAskForAFile) {
    w.Text1.setText("");
    p.s.click("Form23.Command29");   // slot 1, empty
    ASSERT_EQ(handed.size(), 1u);
    // The sysop's click still hands over, with an empty file box, and writes no log line.
    EXPECT_EQ(handed[0].first, "");
    EXPECT_EQ(w.Text1.text(), "Playing Audio File");
    EXPECT_EQ(p.logLines(), 0);
}

TEST_F(SlotPlay, KindIsReadFromTheLocationsText) {
    const std::string txt = p.s.dataFile("note.txt");
    p.s.dataFolder().write("note.txt", "hello");
    p.s.webText->bodies["https://example.org/a"] = "page";
    const struct {
        std::string location;
        const char* kind;
    } cases[] = {
        {txt, "text"},
        {"/x/NOTE.TXT", "audio"},
        {"http://example.org/list.txt", "text"},   // ends in txt: read as a file, which it is not
        {"https://example.org/a", "web"},
        {"HTTP://example.org/a", "audio"},
        {" http://example.org/a", "audio"},
        {"/x/song.mp3", "audio"},
    };
    // Each case clears the hand-overs, the shown messages and Text1, so the kind is judged from
    // this click alone.
    for (const auto& c : cases) {
        handed.clear();
        p.s.dialogs->shown.clear();
        w.Text1.setText("");
        w.location(12).setText(c.location);
        p.s.click("Form23.Command12");
        // The kind is judged from what the click did: handed over unchanged means audio, "Stand
        // By" in Text1 means web, and the file's text or a shown message means text. The cases
        // show that only a lowercase "txt" ending counts, that this ending wins over an http
        // prefix, and that only an exact lowercase http or https prefix is read as web.
        const std::string kind = lastFile() == c.location                         ? "audio"
                                 : w.Text1.text() == "Stand By"                 ? "web"
                                 : w.Text1.text() == "hello" || !p.s.dialogs->shown.empty() ? "text"
                                                                                 : "?";
        EXPECT_EQ(kind, c.kind) << c.location;
        EXPECT_EQ(w.TempText, c.location);
    }
}

TEST_F(SlotPlay, PlayButtonsPlayTheirOwnSlotWhateverItsCode) {
    // Every slot gets its own file, so a button wired to the wrong slot fails at that k.
    for (int k = 1; k <= 20; ++k) w.location(k).setText("/slot" + std::to_string(k) + ".wav");
    for (int k = 1; k <= 20; ++k) {
        p.s.click("Form23." + Form23::playButtonName(k));
        EXPECT_EQ(lastFile(), "/slot" + std::to_string(k) + ".wav") << k;
    }
    // Unlike a DTMF command, a Play click does not set the slider from VolSet afterwards.
    w.VolSet.setText("-300");
    p.s.click("Form23.Command7");
    // The slider stays at its starting 0 after this click.
    EXPECT_EQ(w.V1.value(), 0);
}

TEST_F(SlotPlay, StopPlayStopsThePlayerAndLeavesAWebReadingGoing) {
    p.s.webText->bodies["http://example.org/n"] = "The news";
    p.slot(1, "1", "http://example.org/n");
    p.dtmf("1");
    p.player.showTimeLeft(5);
    p.s.click("Form23.Command1");
    // Stopping leaves a web reading going: Text1 keeps "Stand By", and 8 seconds later both
    // phrases have been spoken.
    EXPECT_EQ(w.Text1.text(), "Stand By");
    p.s.advance(8);
    EXPECT_EQ(p.spoken(), (std::vector<std::string>{"Stand By", "The news"}));
    // Stop while a file is on the air: the player stops it and releases the transmitter.
    p.s.dataFolder().write("long.wav", "audio");
    const std::string file = p.s.dataFile("long.wav");
    p.s.audio->setLength(file, 30);
    // From here startPlayer calls the player's TXFile for real, so a 30 s file keys the node until
    // Stop.
    w.startPlayer = [](Form1& player, WhoAsks who) { player.TXFile(who); };
    w.location(2).setText(file);
    p.s.click("Form23.Command28");
    p.s.advance(2);
    EXPECT_TRUE(p.s.node().keyed());
    p.s.click("Form23.Command1");
    EXPECT_FALSE(p.s.node().keyed());
    EXPECT_EQ(p.player.Label1.caption(), "0");
}

TEST(SlotPlayOnTheAir, ADtmfCodePutsItsFileOnTheAirAndTheWindowNeverCutsATransmission) {
    PlayerStation p;
    p.s.dataFolder().write("club.wav", "audio");
    const std::string file = p.s.dataFile("club.wav");
    p.s.audio->setLength(file, 20);
    p.slot(9, "909", file);
    p.w.V1.setValue(-900);
    p.dtmf("909");
    p.s.advance(2);
    EXPECT_TRUE(p.s.transcript().contains("PLAY \"" + file + "\" vol=-900"));
    EXPECT_TRUE(p.s.node().keyed());

    // The player's window created later, mid-transmission, leaves the transmitter keyed.
    p.s.app().form23().unload();
    // Unloading and then asking for the window again creates it anew while the 20 s file is still
    // on the air.
    p.s.app().form23();
    EXPECT_TRUE(p.s.node().keyed());
}

TEST(SlotPlayOnTheAir, AFileThePlayerCannotPlayIsToldToTheSysopAtPlayAndLoggedForDtmf) {
    PlayerStation p;
    p.s.dataFolder().write("broken.wav", "audio");
    const std::string broken = p.s.dataFile("broken.wav");
    // The length -1 makes the file one the player cannot measure.
    p.s.audio->setLength(broken, -1);   // a file the player cannot measure
    p.slot(3, "33", broken);
    p.dtmf("33");
    EXPECT_TRUE(p.s.dialogs->shown.empty());
    EXPECT_TRUE(p.s.transcript().contains("LOG \"" + broken + " <-- Audio File not found Please Check and Try Again \""));
    p.s.advance(2);

    p.s.click("Form23.Command27");
    ASSERT_EQ(p.s.dialogs->shown.size(), 1u);
    EXPECT_EQ(p.s.dialogs->shown[0].title, "Error");
    EXPECT_EQ(p.s.dialogs->shown[0].text, "Audio File not found Please Check and Try Again");
    // The same empty slot from the button asks for a file; by DTMF it asks nobody.
    p.slot(3, "33", "");
    p.dtmf("33");
    EXPECT_TRUE(p.s.dialogs->fileDialogs.empty());
    p.s.dialogs->answerFile(broken);
    p.s.click("Form23.Command27");
    EXPECT_EQ(p.s.dialogs->fileDialogs.size(), 1u);
    // The answered file is the broken one, so the click opens one file dialog and shows a second
    // message.
    EXPECT_EQ(p.s.dialogs->shown.size(), 2u);
}

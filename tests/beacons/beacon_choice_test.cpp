// One beacon of a set: static, serial and random choice, the busy test, and how each kind of
// beacon goes on the air.
#include <set>

#include "beacon_test_support.h"
#include "core/text.h"
#include "shell/error_log_window.h"
#include "support/test_wav.h"

namespace {
// Announcements off: a spoken beacon is still handed to the speak-now request (its TempText),
// but nothing keys the transmitter between the beacons of a test.
Form111& quietSet1(Station& s) {
    // Both idents-window switches are set before the set is handed back, so no test in this file
    // can send a beacon with announcements still on.
    s.app().form3().Check1.setValue(1);
    s.app().form3().Option3.setValue(true);
    return s.app().form111();
}

// Sends one beacon of set 1 and gives what was handed to the speak-now request ("-" for nothing).
std::string sendOne(Station& s, BeaconSetWindow& set) {
    // "-" can never be a beacon text, so it tells "nothing was handed on" apart from "" for an
    // empty slot that was handed on.
    set.TempText = "-";
    // Sends run through app().act like the other direct RandomGreeting calls here, except in the
    // failure test, where the exception has to reach EXPECT_THROW itself.
    s.app().act([&] { set.RandomGreeting(); });
    return set.TempText;
}

// The order matters: Re Set reads the range copies, which only the one-second timer refreshes.
// Clicking it before the 2.5 virtual seconds pass would start the counter from the old copies, not
// from the typed From.
void useSerialRange(Station& s, BeaconSetWindow& set, const std::string& from, const std::string& to) {
    set.Serial.setValue(true);
    set.Text22.operatorType(from);
    set.Text23.operatorType(to);
    s.advance(2.5);        // the one-second timer copies the range; the start-up reset is over
    set.Command14.click(); // Re Set: the counter starts at From
}
}  // namespace

// nameSlots fills slot k with "slot k", so each expectation shows which slot went out. The static
// choice sends the selected slot's text as it stands: an emptied Text7 still goes out as "", and
// with no option selected nothing is sent.
TEST(BeaconChoice, StaticSendsTheSelectedSlotEvenWhenItIsEmpty) {
    Station s;
    Form111& set = quietSet1(s);
    nameSlots(set);
    set.Option7.setValue(true);
    EXPECT_EQ(sendOne(s, set), "slot 7");
    set.Text7.setText("");
    EXPECT_EQ(sendOne(s, set), "") << "an empty slot reaches the speech request as an empty text";
    set.Option7.setValue(false);
    EXPECT_EQ(sendOne(s, set), "-") << "no slot selected: nothing is sent";
}

// Each case gives From, To and the sends expected in order. 3..5 repeats. If To is below From (5,
// 3), the counter runs up to slot 20 and wraps back to From. A To past the last slot (25) ends at
// 20 as well. A From past the last slot (25) sends nothing.
TEST(BeaconChoice, SerialRunsThroughItsRangeAndStartsAgain) {
    struct Case {
        const char* from;
        const char* to;
        std::vector<std::string> sent;
    };
    // 5..20 is sixteen sends, and the seventeenth shows the wrap back to 5.
    std::vector<std::string> fiveToTwenty;
    for (int k = 5; k <= 20; ++k) fiveToTwenty.push_back("slot " + std::to_string(k));
    fiveToTwenty.push_back("slot 5");
    std::vector<std::string> oneToTwenty;
    for (int k = 1; k <= 20; ++k) oneToTwenty.push_back("slot " + std::to_string(k));
    oneToTwenty.push_back("slot 1");
    const std::vector<Case> cases = {
        {"3", "5", {"slot 3", "slot 4", "slot 5", "slot 3", "slot 4", "slot 5", "slot 3"}},
        {"5", "3", fiveToTwenty},
        {"1", "25", oneToTwenty},
        {"25", "30", {"-", "-", "-"}},
    };
    // Each case gets a fresh Station, so no counter or range copy carries over from the case
    // before.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("From ") + c.from + " To " + c.to);
        Station s;
        Form111& set = quietSet1(s);
        nameSlots(set);
        useSerialRange(s, set, c.from, c.to);
        for (const auto& expected : c.sent) {
            EXPECT_EQ(sendOne(s, set), expected);
            // One virtual second between sends lets the timer tick between beacons, and the
            // counter has to come through those ticks unchanged.
            s.advance(1);
        }
    }
}

// The serial counter does not skip an emptied slot: slot 4 goes out as "". NextNo shows the slot
// to be sent next, and after slot 5 it reads 6 (To + 1), which the next send turns back to From. A
// StartNo caption spoiled by hand is rewritten to "3" from the range copies.
TEST(BeaconChoice, SerialSkipsNothingOverEmptySlotsAndShowsItsCounter) {
    Station s;
    Form111& set = quietSet1(s);
    nameSlots(set);
    set.Text4.setText("");
    useSerialRange(s, set, "3", "5");
    EXPECT_EQ(sendOne(s, set), "slot 3");
    EXPECT_EQ(set.NextNo.caption(), "4");
    EXPECT_TRUE(set.Option3.value()) << "the static choice follows the slot last sent";
    EXPECT_EQ(sendOne(s, set), "");
    EXPECT_EQ(sendOne(s, set), "slot 5");
    EXPECT_EQ(set.NextNo.caption(), "6");
    set.StartNo.setCaption("x");
    EXPECT_EQ(sendOne(s, set), "slot 3");
    EXPECT_EQ(set.StartNo.caption(), "3");
    EXPECT_EQ(set.NextNo.caption(), "4");
}

// A random draw comes from 1..MaxRand, here 1..3, and an emptied slot is not drawn again: drawing
// 2 sends "". Every draw also selects that slot's static option.
TEST(BeaconChoice, RandomStaysWithinTheMaximumOverEmptySlots) {
    Station s;
    Form111& set = quietSet1(s);
    nameSlots(set);
    set.Text2.setText("");
    set.StopClock0.setValue(true);
    set.MaxRand.setText("3");
    // The fixed seed makes the 200 draws the same on every run, so the check at the end that 1, 2
    // and 3 all came up cannot fail by chance.
    set.seedRandom(12345);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        const std::string sent = sendOne(s, set);
        const int k = set.theRandomNumber;
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 3);
        EXPECT_EQ(sent, k == 2 ? "" : "slot " + std::to_string(k));
        EXPECT_TRUE(set.slotOption(k).value());
        drawn.insert(k);
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
}

// With no slots named, only theRandomNumber is compared. Thirty draws from seed 7 must repeat
// exactly, and seed 8 must give a different sequence.
TEST(BeaconChoice, OneSeedGivesOneSequence) {
    auto draws = [](std::uint32_t seed) {
        Station s;
        Form111& set = quietSet1(s);
        set.StopClock0.setValue(true);
        set.seedRandom(seed);
        std::vector<int> out;
        for (int i = 0; i < 30; ++i) {
            s.app().act([&] { set.RandomGreeting(); });
            out.push_back(set.theRandomNumber);
        }
        return out;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

// Each send clamps MaxRand into 1..20, whatever beacon type is chosen. "25" becomes "20", while
// "0", "00" and "" all become "1". The second half shows what follows: with MaxRand "0" clamped to
// 1, random choice always sends slot 1.
TEST(BeaconChoice, TheRandomMaximumIsClampedOnEverySend) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"25", "20"}, {"20", "20"}, {"7", "7"}, {"0", "1"}, {"00", "1"}, {"", "1"}};
    for (const auto& [typed, clamped] : cases) {
        SCOPED_TRACE("MaxRand \"" + typed + "\"");
        Station s;
        Form111& set = quietSet1(s);
        set.MaxRand.setText(typed);
        sendOne(s, set);   // static type: the clamp runs all the same
        EXPECT_EQ(set.MaxRand.text(), clamped);
    }
    Station s;
    Form111& set = quietSet1(s);
    nameSlots(set);
    set.StopClock0.setValue(true);
    set.MaxRand.setText("0");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(sendOne(s, set), "slot 1");
}

// Each of four busy causes blocks the send. The serial counter stays at From ("2"), so a blocked
// beacon uses up no slot.
TEST(BeaconChoice, ABusyLinkSendsNothingAndLeavesTheCounter) {
    struct Case {
        const char* what;
        std::function<void(Station&)> makeBusy;
    };
    const std::vector<Case> cases = {
        {"activity", [](Station& s) { s.node().setActivity(true); }},
        {"receiving signal", [](Station& s) { s.node().setReceivingSignal(true); }},
        {"carrier", [](Station& s) { s.node().setCarrier(true); }},
        {"the Morse on the air", [](Station& s) {
             s.app().form3().CWCallsign.setText("N0CALL");
             s.app().form3().SendCW.click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Station s;
        Form111& set = quietSet1(s);
        nameSlots(set);
        useSerialRange(s, set, "2", "4");
        c.makeBusy(s);
        EXPECT_EQ(sendOne(s, set), "-");
        EXPECT_EQ(set.NextNo.caption(), "2");
    }
}

// A slot ending in .wav or .mp3 goes to the player (form1.txtFile) and is not spoken. "ID.WAV"
// does not match those endings, so it is spoken as text and the player keeps the previous file.
// Each advance(2) lets the file on the air finish before the next beacon.
TEST(BeaconChoice, AudioFilesGoToThePlayerAndOtherTextIsSpoken) {
    Station s;
    Form111& set = quietSet1(s);   // announcements off: audio files still go out
    const std::string id = writeTestWav(s.dataFile("id.wav"));
    const std::string news = writeTestWav(s.dataFile("news.mp3"));   // the player's kind of file, by name
    const std::string upper = writeTestWav(s.dataFile("ID.WAV"));
    set.Text1.setText(id);
    set.Text2.setText(news);
    set.Text3.setText(upper);
    set.Text4.setText("Welcome to the node");
    // Each file ends before the next beacon: one sent while the station is on the air is dropped.
    set.Option1.setValue(true);
    sendOne(s, set);
    EXPECT_EQ(s.app().form1().txtFile.text(), id);
    EXPECT_EQ(sendOne(s, set), "-") << "the first file is on the air";
    s.advance(2);
    set.Option2.setValue(true);
    sendOne(s, set);
    EXPECT_EQ(s.app().form1().txtFile.text(), news);
    s.advance(2);
    set.Option3.setValue(true);
    EXPECT_EQ(sendOne(s, set), upper) << "the ending is compared case-sensitively";
    EXPECT_EQ(s.app().form1().txtFile.text(), news);
    set.Option4.setValue(true);
    EXPECT_EQ(sendOne(s, set), "Welcome to the node");
}

// Beacon text files are read as the DTMF player reads its text files: any line ends, and the old
// Windows code page where the file is not UTF-8.
TEST(BeaconChoice, ATextFileIsSpokenAsOneTextWithItsLinesJoinedByABlank) {
    // Set 1 and set 2 both read slot 5 from each file. CR, LF and CRLF each end a line, a blank
    // line adds no second blank, an empty file is spoken as "", and the spoken text is also shown
    // in Text24.
    Station s;
    Form111& set1 = quietSet1(s);
    Form110& set2 = s.app().form110();
    const struct {
        const char* file;
        const char* content;
        const char* spoken;
    } files[] = {
        {"mixed.txt", "Welcome to\r\nthe link\nof the club", "Welcome to the link of the club"},
        {"cr.txt", "Welcome to\rthe link\r\rof the club\r", "Welcome to the link of the club"},
        {"cp1252.txt", "Caf\xE9 \x93open\x94", "Caf\xC3\xA9 \xE2\x80\x9Copen\xE2\x80\x9D"},
        {"empty.txt", "", ""},
    };
    // All files are written before either set reads them, so every read below finds its file.
    for (const auto& f : files) s.dataFolder().write(f.file, f.content);
    // set1.TempText is reset even while set 2 sends, because set 2 also hands text files to set
    // 1's speech request.
    for (BeaconSetWindow* set : std::vector<BeaconSetWindow*>{&set1, &set2}) {
        for (const auto& f : files) {
            SCOPED_TRACE(set->name() + " " + f.file);
            set->Text5.setText(s.dataFile(f.file));
            set->Option5.setValue(true);
            set1.TempText = "-";
            s.app().act([&] { set->RandomGreeting(); });
            EXPECT_EQ(set1.TempText, f.spoken) << "both sets speak text files through set 1";
            EXPECT_EQ(set->Text24.text(), f.spoken);
        }
    }
    // Every file exists, so no read creates the error window Form120.
    EXPECT_FALSE(s.app().exists("Form120"));
}

// Set 1 tries once, set 2 once, then set 1 again: three attempts and exactly three log lines. Both
// sets log the same line. The attempts also show Form120 and leave the line in set2.Tempmessage.
TEST(BeaconChoice, AMissingTextFileIsLoggedOncePerAttemptInEitherSet) {
    Station s;
    Form111& set1 = quietSet1(s);
    Form110& set2 = s.app().form110();
    const std::string missing = s.dataFile("gone.txt");
    for (BeaconSetWindow* set : std::vector<BeaconSetWindow*>{&set1, &set2}) {
        set->Text1.setText(missing);
        s.app().act([&] { set->RandomGreeting(); });
    }
    s.app().act([&] { set1.RandomGreeting(); });
    const std::string line = missing + " <-- Beacons 1 File not found Please Check ";
    EXPECT_EQ(s.transcript().count("LOG " + ::quoted(line)), 3);
    EXPECT_TRUE(s.app().form120().visible());
    EXPECT_EQ(set2.Tempmessage, line);
}

// markSet2Beacons sets up the string "*55". With announcements off the speech request drops the
// text, yet the string still goes out. Test button Command61 sends it a second time. A carrier
// stops the beacon and the string with it, and set 1 never sends one.
TEST(BeaconChoice, Set2SendsItsDtmfStringAfterEveryBeaconHandedOn) {
    Station s;
    markSet2Beacons(s, "*55");
    s.app().form3().Check1.setValue(1);
    Form110& set = s.app().form110();
    s.app().act([&] { set.RandomGreeting(); });   // the speech request drops the text
    EXPECT_EQ(s.node().dtmfSent(), (std::vector<std::string>{"*55"}));
    EXPECT_TRUE(s.app().form128().Option6.value());
    set.Command61.click();                          // a test button too
    EXPECT_EQ(s.node().dtmfSent().size(), 2u);
    s.node().setCarrier(true);
    s.app().act([&] { set.RandomGreeting(); });   // stopped by the busy test: no string
    EXPECT_EQ(s.node().dtmfSent().size(), 2u);

    s.app().act([&] { s.app().form111().RandomGreeting(); });
    EXPECT_EQ(s.node().dtmfSent().size(), 2u) << "set 1 sends no string";
}

// Four setups that must not send a string: no settings file, ticked with an empty string, CHECK6
// at 2, and unticked.
TEST(BeaconChoice, Set2SendsNoDtmfUnlessTickedWithAString) {
    const std::vector<std::string> files = {"", "[SETTINGS]\nCHECK6=1\nTEXT11=\n", "[SETTINGS]\nCHECK6=2\nTEXT11=123\n",
                                            "[SETTINGS]\nCHECK6=0\nTEXT11=123\n"};
    for (const auto& file : files) {
        SCOPED_TRACE(file);
        Station s;
        if (!file.empty()) s.writeSettings("senddtmf.ini", file);
        s.app().form3().Check1.setValue(1);
        s.app().act([&] { s.app().form110().RandomGreeting(); });
        EXPECT_TRUE(s.node().dtmfSent().empty());
    }
}

// With EchoLink unreachable, set 1 takes the failed busy test as busy and returns quietly. Set 2
// lets EchoLinkError out. Both are called directly, without act, so the exception can reach
// EXPECT_THROW.
TEST(BeaconChoice, Set1SkipsFailuresWhileSet2PassesThemOn) {
    Station s;
    Form111& set1 = quietSet1(s);
    Form110& set2 = s.app().form110();
    s.node().setUnreachable(true);
    set1.TempText = "-";
    EXPECT_NO_THROW(set1.RandomGreeting());
    EXPECT_EQ(set1.TempText, "-") << "a busy test that cannot be read counts as busy";
    EXPECT_THROW(set2.RandomGreeting(), EchoLinkError);
}

// Set 2 speaks through the idents window: the text goes into its TextField, and the player gets
// the idents' wav file and volume.
TEST(BeaconChoice, Set2SpeaksThroughItsOwnRequest) {
    Station s;
    Form3& idents = s.app().form3();
    idents.wavfile.setText(s.dataFile("speech.wav"));
    idents.VolSet.setText("-450");
    Form110& set = s.app().form110();
    set.Text1.setText("Set two calling");
    s.app().act([&] { set.RandomGreeting(); });
    EXPECT_EQ(set.TempText, "Set two calling");
    EXPECT_EQ(idents.TextField.text(), "Set two calling");
    EXPECT_EQ(s.app().form1().txtFile.text(), s.dataFile("speech.wav"));
    EXPECT_EQ(s.app().form1().TempVolSet.text(), "-450");
}

// Run 0 turns announcements off and run 1 makes the link busy with a receiving signal. The field
// values are taken before TestTTW, so any write to them would show up.
TEST(BeaconChoice, Set2SpeechIsDroppedWhileAnnouncementsAreOffOrTheLinkIsBusy) {
    for (int busy = 0; busy < 2; ++busy) {
        Station s;
        Form3& idents = s.app().form3();
        if (busy)
            s.node().setReceivingSignal(true);
        else
            idents.Check1.setValue(1);
        Form110& set = s.app().form110();
        const std::string field = idents.TextField.text(), file = s.app().form1().txtFile.text();
        set.TempText = "dropped";
        s.app().act([&] { set.TestTTW(); });
        EXPECT_EQ(idents.TextField.text(), field);
        EXPECT_EQ(s.app().form1().txtFile.text(), file);
    }
}

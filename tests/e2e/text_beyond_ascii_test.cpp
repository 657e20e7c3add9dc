// Text as sysops and listeners write it, through the real program in station time: stored values,
// the boxes, greetings and presets are cut by characters, never in the middle of a letter; the
// chat filter matches letters beyond ASCII whatever their case; a private message EchoLink took is
// logged even when a later step fails; one stray byte spoils one letter, not the line; values the
// Windows station stored in its code page are text; a text without blanks is cut at a character;
// the chat display's bound counts characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/characters.h"
#include "core/text.h"
#include "e2e/run_binary.h"

namespace {

std::string repeated(const std::string& piece, int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s += piece;
    return s;
}

std::string eventOf(const std::string& line) { return line.size() > 13 ? line.substr(13) : ""; }

// The console's answers to `get`, in order.
std::vector<std::string> answers(const BinaryRun& run) {
    std::vector<std::string> out;
    for (const auto& l : run.out)
        if (startsWith(l, "= ")) out.push_back(l.substr(2));
    return out;
}

std::vector<std::string> eventsStarting(const BinaryRun& run, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : run.out)
        if (startsWith(eventOf(l), prefix)) out.push_back(eventOf(l));
    return out;
}

std::string all(const BinaryRun& run) {
    std::string s;
    for (const auto& l : run.out) s += l + "\n";
    return s;
}

}  // namespace

TEST(TextBeyondAscii, StoredValuesAreCutToTheirLengthInCharacters) {
    const std::string accents = repeated("é", 300), umlauts = "a" + repeated("ü", 300);
    const std::string russian = repeated("Привет ", 50);
    const struct {
        const char* what;
        const char* file;
        std::string lines;
        const char* control;
        std::string value;
    } rows[] = {
        {"a preset text, 255 characters", "textmessage.ini", "TEXT7=" + accents + "\n", "Form116.Text7",
         firstCharacters(accents, 255)},
        {"a chat filter word, 264 characters", "messagebox.ini", "FILTERTEXT6=" + umlauts + "\n", "Messages.FilterText6",
         firstCharacters(umlauts, 264)},
        {"a Text Changer replacement, 255 characters", "marodtmfhelpMP3.ini", "TextRep2b=" + russian + "\n",
         "Form23.TextRep2b", firstCharacters(rtrim(russian), 255)},
        {"a greeting, 160 characters in its box", "marogreeting.ini", "TEXTTXMESSAGE3=" + accents + "\n",
         "Form10.TextTXMessage3", firstCharacters(accents, 160)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        TempFolder folder;
        const std::string lines = r.lines;
        const auto run = runHeadlessWithSettings(folder, {{r.file, lines.c_str()}}, std::string("get ") + r.control + "\n",
                                                 "12:00:00");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto got = answers(run);
        ASSERT_EQ(got.size(), 1u) << all(run);
        EXPECT_TRUE(isUtf8(got[0]));
        EXPECT_EQ(characterCount(got[0]), characterCount(r.value));
        EXPECT_EQ(got[0], r.value);
    }
}

// The stored preset goes into the chat whole: 255 letters, none of them broken.
TEST(TextBeyondAscii, AStoredPresetIsSentInWholeLetters) {
    TempFolder folder;
    const std::string accents = repeated("é", 300);
    const std::string lines = "TEXT7=" + accents + "\n";
    const auto run = runHeadlessWithSettings(folder, {{"textmessage.ini", lines.c_str()}}, "click Form116.Command7\n",
                                             "12:00:00");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto chats = eventsStarting(run, "CHAT ");
    ASSERT_EQ(chats.size(), 1u) << all(run);
    EXPECT_TRUE(endsWith(chats[0], firstCharacters(accents, 255) + "\"")) << chats[0];
    EXPECT_TRUE(isUtf8(chats[0])) << chats[0];
}

// The operator's typed greeting is cut by the box at 160 characters, not bytes: a greeting of 174
// characters keeps 160 of them, and the chat line is whole UTF-8.
TEST(TextBeyondAscii, ATypedGreetingKeepsItsBoxsLengthInCharacters) {
    TempFolder folder;
    const std::string typed = "Bienvenue à tous, ça va très bien " + repeated("é", 140);
    ASSERT_EQ(characterCount(typed), 174u);
    const auto run = runHeadlessWithSettings(folder, {},
                                             "set Form10.Option3 True\nset Form10.TextTXMessage3 " + typed +
                                                 "\nget Form10.TextTXMessage3\nconnect W1ABC José\nwait 10\n",
                                             "12:00:00");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto got = answers(run);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], firstCharacters(typed, 160));
    const auto chats = eventsStarting(run, "CHAT \"Hello ");
    ASSERT_EQ(chats.size(), 1u) << all(run);
    EXPECT_EQ(chats[0], "CHAT \"Hello José " + firstCharacters(typed, 160) + "\"");
}

// The filter upper-cases the line and the word with every letter's own capital: "übel" stops
// "ÜBEL", "Grüße" stops "GRÜßE", "été" stops "ÉTÉ"; a line without them is still spoken.
TEST(TextBeyondAscii, TheChatFilterMatchesLettersBeyondAsciiInEitherCase) {
    TempFolder folder;
    const auto run = runHeadlessWithSettings(
        folder,
        {{"identabc.ini", "SAYTEXT=1\n"}, {"messagebox.ini", "CHECK3=0\nFILTERTEXT6=übel\nFILTERTEXT7=Grüße\nFILTERTEXT8=été\n"}},
        "chat W1ABC>das ist ÜBEL\nwait 20\nchat W1ABC>viele GRÜßE\nwait 20\nchat W1ABC>un ÉTÉ chaud\nwait 20\n"
        "chat W1ABC>alles gut\nwait 20\n",
        "12:00:00");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string out = all(run);
    for (const char* filtered : {"ÜBEL", "GRÜßE", "ÉTÉ"}) EXPECT_EQ(out.find(filtered), std::string::npos) << filtered << "\n" << out;
    bool spoken = false;
    for (const auto& wav : eventsStarting(run, "WAV ")) spoken = spoken || wav.find("alles gut") != std::string::npos;
    EXPECT_TRUE(spoken) << out;
}

// EchoLink took the private message; the display step after it fails. The message is logged once,
// its box is emptied, and a second Send does not send it again.
TEST(TextBeyondAscii, APrivateMessageEchoLinkTookIsLoggedWhateverFailsAfter) {
    TempFolder folder;
    const auto run = runHeadlessWithSettings(folder, {},
                                             "set Messages.Text1 w1abc\nset Messages.Text2 hello there\n"
                                             "fail LocalNode 1\nclick Messages.Command2\nwait 1\n"
                                             "get Messages.Text2\nget Messages.TextTX\nget Messages.Text3\n"
                                             "click Messages.Command2\nwait 1\n",
                                             "21:05:00");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int sent = 0;
    for (const auto& chat : eventsStarting(run, "CHAT ")) sent += chat.find("hello there") != std::string::npos;
    EXPECT_EQ(sent, 1) << all(run);
    const auto got = answers(run);
    ASSERT_EQ(got.size(), 3u) << all(run);
    EXPECT_EQ(got[0], "");
    EXPECT_EQ(got[1], "");
    EXPECT_NE(got[2].find("Message Sent To -> W1ABC 21:05 > hello there"), std::string::npos) << got[2];
}

namespace {
// The text of each WAV line: what was spoken.
std::vector<std::string> spokenTexts(const BinaryRun& run) {
    std::vector<std::string> out;
    for (const auto& wav : eventsStarting(run, "WAV ")) {
        const size_t at = wav.find("\" \"");
        if (at != std::string::npos) out.push_back(wav.substr(at + 3, wav.size() - at - 4));
    }
    return out;
}

bool everyLineIsText(const BinaryRun& run) {
    for (const auto& l : run.out)
        if (!isUtf8(l)) return false;
    return true;
}
}  // namespace

// A text file marked as UTF-8 with one byte of the old code page in it ("°" as B0): the stray
// byte is one replacement mark, every other letter stands; the text-file slot and the beacon's
// text file share the reader. A file without the mark that is mostly UTF-8 reads the same; one
// in the old code page alone is converted from it.
TEST(TextBeyondAscii, OneStrayByteInATextFileSpoilsOneLetter) {
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        const char* what;
        std::string bytes;
        std::string text;
    } files[] = {
        {"marked UTF-8 with one stray byte", bom + "Grüße aus Köln, 25\xB0 Grad", "Grüße aus Köln, 25\xEF\xBF\xBD Grad"},
        {"marked, the stray byte alone beyond ASCII", bom + "Heute 25\xB0 Grad", "Heute 25\xEF\xBF\xBD Grad"},
        {"unmarked UTF-8 with one stray byte", "Grüße aus Köln, 25\xB0 Grad", "Grüße aus Köln, 25\xEF\xBF\xBD Grad"},
        {"the old code page", "Gr\xFC\xDF" "e aus K\xF6ln, 25\xB0 Grad", "Grüße aus Köln, 25° Grad"},
    };
    for (const auto& f : files) {
        const struct {
            const char* where;
            const char* file;
            const char* lines;
            const char* input;
            const char* box;
        } players[] = {
            {"a text-file slot played by DTMF", "marodtmfhelpMP3.ini", "TEXT21=@RUN@/spoken.txt\nTEXT43=11\n",
             "wait 5\ndtmf 11\nwait 1\nget Form23.Text1\n", "Form23.Text1"},
            {"a beacon text file tested from its slot", "beaconabc.ini", "TEXT1=@RUN@/spoken.txt\n",
             "click Form111.Command61\nwait 5\nget Form111.Text24\n", "Form111.Text24"},
        };
        for (const auto& p : players) {
            SCOPED_TRACE(std::string(f.what) + ", " + p.where);
            TempFolder folder;
            folder.write("spoken.txt", f.bytes);
            const auto run = runHeadlessWithSettings(folder, {{p.file, p.lines}}, p.input, "12:00:00");
            ASSERT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(spokenTexts(run), std::vector<std::string>{f.text}) << all(run);
            EXPECT_EQ(answers(run), std::vector<std::string>{f.text});
        }
    }
}

// A chat line with a stray byte is UTF-8 all the same: the filter upper-cases its letters and
// stops "übel" by "ÜBEL"; another such line is displayed and spoken with one replacement mark in
// the stray byte's place; a line in the old code page is converted. Whatever reaches the
// display, the speech and the logs is valid UTF-8.
TEST(TextBeyondAscii, AChatLineWithAStrayByteIsFilteredDisplayedAndSpokenAsText) {
    const struct {
        const char* what;
        std::string line;
        std::string shown;   // empty: filtered, neither displayed nor spoken
    } rows[] = {
        {"a filtered word beside a stray byte", "W2ABC>das ist übel \xFF", ""},
        {"the filtered word in capitals, the stray byte first", "W2ABC>\xFF DAS IST ÜBEL", ""},
        {"no filtered word", "W2ABC>Grüße aus Köln \xFF", "Grüße aus Köln \xEF\xBF\xBD"},
        {"the old code page", "W2ABC>Gr\xFC\xDF" "e aus K\xF6ln", "Grüße aus Köln"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        TempFolder folder;
        const auto run = runHeadlessWithSettings(
            folder, {{"identabc.ini", "SAYTEXT=1\n"}, {"messagebox.ini", "CHECK3=0\nFILTERTEXT6=ÜBEL\n"}},
            "chat " + r.line + "\nwait 20\nget Messages.RTB\n", "12:00:00");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(everyLineIsText(run)) << all(run);
        const auto got = answers(run);
        ASSERT_EQ(got.size(), 1u) << all(run);
        const auto spoken = spokenTexts(run);
        if (r.shown.empty()) {
            EXPECT_EQ(got[0], "") << all(run);
            EXPECT_TRUE(spoken.empty()) << all(run);
        } else {
            EXPECT_NE(got[0].find(r.shown), std::string::npos) << got[0];
            EXPECT_EQ(spoken, std::vector<std::string>{"Message from W2ABC " + r.shown}) << all(run);
        }
    }
}

// Presets and beacon texts the Windows station stored in its code page are text: shown, sent
// and spoken as the letters they are, and written back as UTF-8 by a save.
TEST(TextBeyondAscii, ValuesStoredInTheWindowsCodePageAreText) {
    const std::string stored = "Gr\xFC\xDF" "e an alle, 25\xB0" "C", text = "Grüße an alle, 25°C";
    {
        SCOPED_TRACE("a preset text, shown, sent and saved");
        TempFolder folder;
        const std::string lines = "TEXT1=" + stored + "\n";
        const auto run = runHeadlessWithSettings(folder, {{"textmessage.ini", lines.c_str()}},
                                                 "get Form116.Text1\nclick Form116.Command1\nclick Form116.Command12\n",
                                                 "10:00:00");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(answers(run), std::vector<std::string>{text});
        const auto chats = eventsStarting(run, "CHAT ");
        ASSERT_EQ(chats.size(), 1u) << all(run);
        EXPECT_TRUE(endsWith(chats[0], ">" + text + "\"")) << chats[0];
        EXPECT_NE(folder.read("config/textmessage.ini").find("TEXT1=" + text + "\n"), std::string::npos)
            << folder.read("config/textmessage.ini");
    }
    {
        SCOPED_TRACE("a beacon text, spoken");
        TempFolder folder;
        const std::string lines = "TEXT21=" + stored + "\n";
        const auto run = runHeadlessWithSettings(folder, {{"beaconabc.ini", lines.c_str()}}, "click Form111.Command4\nwait 10\n",
                                                 "10:00:00");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto spoken = spokenTexts(run);
        ASSERT_EQ(spoken.size(), 1u) << all(run);
        EXPECT_NE(spoken[0].find(text), std::string::npos) << spoken[0];
    }
}

// The chat display keeps its bound of 65,536 characters in characters: of 100 lines of 990
// two-byte letters it keeps as many whole lines as fit in 65,536 characters, not in as many
// bytes.
TEST(TextBeyondAscii, TheChatDisplaysBoundCountsCharacters) {
    TempFolder folder;
    std::string input;
    for (int k = 0; k < 100; ++k) input += "chat W1ABC>" + repeated("é", 990) + "\n";
    const auto run = runHeadlessWithSettings(folder, {}, input + "wait 1\nget Messages.RTB\n", "12:00:00");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto got = answers(run);
    ASSERT_EQ(got.size(), 1u);
    // The display's text, each line followed by CR LF (shown as "\r\n" on the console's one line).
    const std::string shown = replaceAll(got[0], "\\r\\n", "\r\n");
    size_t kept = 0, lines = 0, longest = 0;
    for (size_t from = 0; from < shown.size();) {
        const size_t end = shown.find("\r\n", from);
        ASSERT_NE(end, std::string::npos);
        const size_t n = characterCount(std::string_view(shown).substr(from, end + 2 - from));
        kept += n;
        longest = std::max(longest, n);
        ++lines;
        from = end + 2;
    }
    EXPECT_LE(kept, 65536u);
    EXPECT_GT(kept + longest, 65536u) << lines << " lines kept";
}

// Every language is spoken: a long text written without blanks (Japanese) is cut at a character
// where no blank is in reach of the bound, so its words are spoken and not only what came before
// its first blank: a remote chat line at 300 characters, the weather window's full warning at
// the DTMF player's 2000. Two warnings stand at the edge of that bound: 2000 characters are
// spoken whole, 2001 are cut, at the blank in reach.
TEST(TextBeyondAscii, ALongTextWithoutBlanksIsCutAtACharacter) {
    const std::string kana = "あいうえおかきくけこ";
    const std::string warningHead = "RADREGION:01Central County\r\n:1 -->\r\nWarningType:Severe Thunderstorm Warning\r\n"
                                    "WarningDate:4:15 am EDT\r\nWarningDesc:Hail\r\n"
                                    "WarningSum:Until 5 pm EDT tonight. Hail up to one inch*Move indoors. \r\n";
    // The full warning speaks "The local weather warning  . " (29 characters), the message, and
    // " . EchoLink node. Link : On" (27): `chars` characters in all.
    const auto spokenWarning = [&](size_t chars) {
        return "The local weather warning  . " + firstCharacters(repeated(kana, 300), chars - 29 - 27) +
               " . EchoLink node. Link : On";
    };
    const auto warningFile = [&](size_t chars) {
        return warningHead + "WarningMsg:" + firstCharacters(repeated(kana, 300), chars - 29 - 27) + "\r\n";
    };
    const auto cutLog = [](const std::string& what, size_t kept, size_t of, const std::string& text) {
        return "LOG \"" + what + " too long to speak, cut to its first " + std::to_string(kept) + " of " + std::to_string(of) +
               " characters: " + firstCharacters(text, 40) + "... \"";
    };
    const std::vector<SettingsFile> weather = {{"abcweather.ini", "WHEREISFILE3=@RUN@/warning.txt\n"}};
    const std::string fullWarning = "wait 2\ndtmf **5\nwait 300\n";
    const struct {
        const char* what;
        std::vector<SettingsFile> settings;
        std::string file;   // warning.txt
        std::string input;
        std::string spoken;
        std::string logged;   // the cut's log line, after its time; empty: not cut
    } rows[] = {
        {"a chat line of 400 Japanese characters", {{"identabc.ini", "SAYTEXT=1\n"}}, "",
         "chat JA1ABC>" + repeated(kana, 40) + "\nwait 120\n", "Message from JA1ABC " + firstCharacters(repeated(kana, 40), 293),
         cutLog("Chat line", 300, 407, "JA1ABC>" + repeated(kana, 40))},
        {"a full warning of 2556 characters", weather, warningFile(2556), fullWarning,
         firstCharacters(spokenWarning(2556), 2000), cutLog("Weather report", 2000, 2556, spokenWarning(2556))},
        {"a full warning of 2000 characters", weather, warningFile(2000), fullWarning, spokenWarning(2000), ""},
        {"a full warning of 2001 characters", weather, warningFile(2001), fullWarning,
         firstCharacters(spokenWarning(2001), 1998), cutLog("Weather report", 1998, 2001, spokenWarning(2001))},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        TempFolder folder;
        if (!r.file.empty()) folder.write("warning.txt", r.file);
        const auto run = runHeadlessWithSettings(folder, r.settings, r.input, "15:05:50");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(spokenTexts(run), std::vector<std::string>{r.spoken}) << all(run);
        std::vector<std::string> cuts;
        for (const auto& line : eventsStarting(run, "LOG "))
            if (line.find("too long to speak") != std::string::npos) cuts.push_back(line);
        EXPECT_EQ(cuts, r.logged.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.logged});
    }
}

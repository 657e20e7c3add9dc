// Text as sysops and listeners write it, through the real program in station time: stored values,
// the boxes, greetings and presets are cut by characters, never in the middle of a letter; the
// chat filter matches letters beyond ASCII whatever their case; a private message EchoLink took is
// logged even when a later step fails.
#include <gtest/gtest.h>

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

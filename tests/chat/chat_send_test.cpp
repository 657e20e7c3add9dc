/*
 * Checks sending from the chat window: a line from TextTX by Enter or the Send button, a private
 * message from Text2, what stays in place when EchoLink does not answer, and the buttons that
 * switch the pane and the window size. SendFixture fixes the clock and the callsign so stamps read
 * "(21:05)". enter() presses key 13 and expects the handler to zero it, so the key is swallowed.
 */
#include "chat/chat_window.h"
#include "support/station_fixture.h"

namespace {
struct SendFixture : ::testing::Test {
    Station s{{"2026-12-10 21:05:00", "N0CALL-L"}};
    Messages& chat = s.app().messages();
    const std::vector<std::string>& sent() { return s.node().chatSent(); }
    void enter() {
        int key = 13;
        chat.TextTX_KeyPress(key);
        EXPECT_EQ(key, 0);
    }
};
}  // namespace

// A stamped line is sent as "(21:05) >text" and shown under the node's own callsign and colour,
// with ":)" as a picture. TextTX is emptied and Frame5 reads "Connected".
TEST_F(SendFixture, StampedLineIsSentAndShownAsTheNodesOwn) {
    chat.TextTX.setText("good evening :)");
    enter();
    EXPECT_EQ(sent(), std::vector<std::string>{"(21:05) >good evening :)"});
    ASSERT_EQ(chat.RTB.lines().size(), 1u);
    EXPECT_EQ(chat.RTB.lines()[0].sender, "N0CALL-L> ");
    EXPECT_EQ(chat.RTB.lines()[0].senderColor, ChatDisplay::kOwnColor);
    EXPECT_EQ(chat.RTB.lines()[0].pieces.back().icon, 0);
    EXPECT_EQ(chat.TextTX.text(), "");
    EXPECT_EQ(chat.Frame5.caption(), "Connected");
    EXPECT_TRUE(s.transcript().contains("CHAT \"(21:05) >good evening :)\""));
}

// An empty unstamped line is sent as "" and not shown, while a stamped one is shown. A line
// starting with "." is sent but never shown, stamped or not. A leading blank makes it an ordinary
// line. TextTX is always emptied.
TEST_F(SendFixture, EmptyAndDotLines) {
    struct Case {
        int stamp;
        std::string text;
        std::string sentLine;
        bool shown;
    };
    const std::vector<Case> cases = {
        {0, "", "", false},
        {1, "", "(21:05) >", true},
        {0, ".list", ".list", false},
        {1, ".list", "(21:05) >.list", false},
        {0, " .list", " .list", true},
    };
    for (const auto& c : cases) {
        chat.RTB.clear();
        chat.Check1.setValue(c.stamp);
        chat.TextTX.setText(c.text);
        s.click("Messages.Send");
        EXPECT_EQ(sent().back(), c.sentLine);
        EXPECT_EQ(chat.RTB.lines().size(), c.shown ? 1u : 0u) << "'" << c.text << "' stamp " << c.stamp;
        EXPECT_EQ(chat.TextTX.text(), "");
    }
}

// Enter in Text2 sends ":W1ABC~text" with the call upper-cased. The message is then logged with
// the time, both entry boxes are emptied, and one line is shown.
TEST_F(SendFixture, PrivateMessageIsSentThenLogged) {
    chat.Check1.setValue(0);
    chat.Text1.setText("w1abc");
    chat.Text2.setText("see you at 9");
    chat.TextTX.setText("half typed");
    int key = 13;
    chat.Text2_KeyPress(key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(sent(), std::vector<std::string>{":W1ABC~see you at 9"});
    EXPECT_EQ(chat.Text1.text(), "W1ABC");
    EXPECT_EQ(chat.Text2.text(), "");
    EXPECT_EQ(chat.TextTX.text(), "");
    EXPECT_EQ(chat.Text3.text(), "Message Sent To -> W1ABC 21:05 > see you at 9\r\n");
    EXPECT_EQ(chat.RTB.lines().size(), 1u);
}

// When EchoLink does not answer, nothing is logged as sent and both typed texts stay. The error
// log line names the button that was clicked.
TEST_F(SendFixture, LineThatCannotBeSentStaysAndIsLogged) {
    chat.Text1.setText("w1abc");
    chat.Text2.setText("hello");
    s.node().setUnreachable(true);
    s.click("Messages.Command2");
    EXPECT_EQ(chat.Text3.text(), "");             // nothing is logged as sent
    EXPECT_EQ(chat.Text2.text(), "hello");
    EXPECT_TRUE(chat.RTB.lines().empty());
    chat.TextTX.setText("typed line");
    s.click("Messages.Send");
    EXPECT_EQ(chat.TextTX.text(), "typed line");
    EXPECT_TRUE(s.transcript().contains("LOG \"Messages Command2 (Send) <-- EchoLink is not answering \""));
    EXPECT_TRUE(s.transcript().contains("LOG \"Messages Send <-- EchoLink is not answering \""));
}

// Command3 pressed twice brings back the full-height display. Command39 switches between extended
// and normal size. A close request leaves the window loaded.
TEST_F(SendFixture, WindowButtonsSwitchPaneAndSize) {
    s.click("Messages.Command3");
    s.click("Messages.Command3");
    EXPECT_EQ(chat.Command3.caption(), "Show Private Message");
    EXPECT_TRUE(chat.ClearRX.visible());
    EXPECT_EQ(chat.RTB.geometry.height, Messages::kDisplayTall);
    s.click("Messages.Command39");
    EXPECT_EQ(chat.Width, Messages::kExtendedWidth);
    s.click("Messages.Command39");
    EXPECT_EQ(chat.Command39.caption(), "Show Extra");
    EXPECT_EQ(chat.Width, Messages::kNormalWidth);
    EXPECT_EQ(chat.Height, Messages::kNormalHeight);
    chat.closeRequest();
    EXPECT_FALSE(chat.unloaded());
}

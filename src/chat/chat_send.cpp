// The sending side of the chat window: the sysop's lines and private messages.
#include "chat/chat_time.h"
#include "chat/chat_window.h"
#include "core/text.h"
#include "echolink/echolink_app.h"

namespace {
// Runs its action as it goes out of scope, by a failure as well as by the end.
template <class F>
struct WhenLeft {
    F f;
    ~WhenLeft() { f(); }
};
template <class F>
WhenLeft(F) -> WhenLeft<F>;
}  // namespace

void Messages::TXText() {
    sendTextTX();
    // EchoLink has taken the line: whatever fails in showing it, the box is emptied, so the next
    // Send never sends it a second time.
    const WhenLeft emptied{[this] { TextTX.setText(""); }};
    TXText2();
}

void Messages::sendTextTX() {
    if (Check1.value() == 1) {
        StampedText = "(" + chatTime(now()) + ") >" + TextTX.text();
        EchoLink().SendChatText(StampedText);
    } else {
        EchoLink().SendChatText(TextTX.text());
    }
}

void Messages::TXText2() {
    if (!startsWith(TextTX.text(), ".")) {
        if (Check1.value() == 1) TextTX.setText(StampedText);
        if (!TextTX.text().empty()) {
            AddChatLine(EchoLink().LocalNode().NodeCallsign + "> ", TextTX.text());
            TextTX.setText("");
        }
        Frame5.setCaption("Connected");
    }
    if (Check5.value() == 1) Show();
    RTB.caretToEnd();
}

void Messages::TextTX_KeyPress(int& keyAscii) {
    if (keyAscii != 13) return;
    keyAscii = 0;
    TXText();
}

void Messages::Text2_KeyPress(int& keyAscii) {
    if (keyAscii != 13) return;
    keyAscii = 0;
    SendPrivate();
}

void Messages::SendPrivate() {
    Text1.setText(ucase(Text1.text()));
    const std::string time = chatTime(now());
    const std::string target = Text1.text(), message = Text2.text();
    TextTX.setText(":" + target + "~" + message);
    sendTextTX();
    // Logged and its box emptied once EchoLink has taken it, before a later step can fail: the log
    // never shows a message that was not sent, nor misses one that was, and a second Send does not
    // send it again.
    Text3.appendToLog("Message Sent To -> " + target + " " + time + " > " + message + "\r\n");
    Text2.setText("");
    const WhenLeft emptied{[this] { TextTX.setText(""); }};
    TXText2();
}

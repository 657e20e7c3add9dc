/*
 * Keeps the error window's log: each appended message brings the window up and adds one dated,
 * timed line.
 */
#include "shell/error_log_window.h"

#include "core/datetime.h"
#include "core/text.h"

Form120::Form120(FormHost& host) : Form(host, "Form120", "Error Messages") {
    Text1.multiLine = true;
    Text1.foreColor = 0xFF;  // red text on the tooltip background
    Command1.onClick([this] { Hide(); });
    declareLayout();
}

void Form120::Append(const std::string& message) {
    Show();
    // One clock reading feeds both date and time, so a line cannot straddle midnight.
    const LocalMs t = now();
    Text1.appendToLog(shortDate(t) + " " + timeText(t) + " --> " + message + "\r\n");
}

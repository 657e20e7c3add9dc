#include "weather/full_warning_window.h"

#include "core/text.h"
#include "weather/weather_window.h"

Form122::Form122(FormHost& host) : WarningParserWindow(host, "Form122", "C:\\wxex\\data\\warning.txt") {}

std::string Form122::cutAfterTag(const std::string& joined) {
    hasMessage_ = instr(joined, "WarningMsg:") > 0;
    return fromCharacter(joined, instr(joined, "WarningMsg:") + 11);
}

// A message with no ":" and no ". " splits into no item 1, which the rule of the file's marker
// reads as no warning. The file still carries a warning message: its text is spoken.
bool Form122::messageWithoutItems() const {
    return fileWasRead() && hasMessage_ && !hasField(1) && !trim(editParse.text()).empty();
}

// The message may carry markup; its brackets and marks are blanked so that only words are spoken.
const ParserWindow::Replacements& Form122::replacements() const {
    static const Replacements list = {{"/pre", " "},          {"<", " "},
                                      {">", " "},             {"!", " "},
                                      {"T -Storms", " Thunder Storms "}, {"T-Storms", " Thunder Storms "},
                                      {"WarningType:", ":"},  {"WarningDesc:", ":"},
                                      {"WarningDate:", ":"},  {"WarningSum:", ":"},
                                      {"*", ":"},             {" am", " A M"},
                                      {". ", ":"}};
    return list;
}

void Form122::SortForcast() {
    splitIntoList();
    kept_ = keepSixFields();
    Form114& w = weather();
    const bool wholeText = messageWithoutItems();
    if (noWarningInForce() && !wholeText) {
        w.Text5.setText(noWarningsText(w));
    } else if (w.Check4.value() == 1 || wholeText) {
        w.Text5.setText(w.StartMessage3.text() + " . " + editParse.text() + " . " + w.EndMessage3.text());
    } else {
        w.Text5.setText(shortWarningSentence(w, kept_));
    }
}

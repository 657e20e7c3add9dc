/*
 * Reads one weather file into editParse, splits editParse into lstParse, and leaves the spoken
 * sentence to each derived window's SortForcast. GetForcastFile asks the derived window for its
 * path, its cut at the start tag and its replacement list. SortForcast must run after it, because
 * it splits whatever GetForcastFile left in editParse. fileWasRead_ is the state the two share: it
 * tells SortForcast whether editParse holds this run's file. The Parse and File buttons are manual
 * tools; Parse splits with "," by default and numbers each item.
 */
#include "weather/parser_window.h"

#include "app/app.h"
#include "core/step.h"
#include "core/text.h"
#include "platform/dialogs.h"
#include "weather/read_csv.h"
#include "weather/weather_requests.h"
#include "weather/weather_window.h"

ParserWindow::ParserWindow(FormHost& host, std::string name, std::string fileBoxDesignText)
    : Form(host, std::move(name), "CSV Parsing Demo") {
    WhereIsFile2.setText(fileBoxDesignText);
    // The button passes WhoAsks::Sysop to fileMissing; beacon callers leave the default,
    // WhoAsks::Unattended.
    Command1.onClick([this] {
        GetForcastFile(WhoAsks::Sysop);
        SortForcast();
    });
    cmdParse.onClick([this] { cmdParse_Click(); });
    GetcsvFile.onClick([this] { GetcsvFile_Click(); });
    declareLayout();
}

void ParserWindow::load() {
    createEchoLink();
    setCaption(app().windowCaption("      Weather"));
    // The design-time path given to the constructor is run through mapPath once the window loads.
    WhereIsFile2.setText(app().mapPath(WhereIsFile2.text()));
}

Form114& ParserWindow::weather() { return app().form114(); }

// A start below 1 is raised to 1, so the whole text comes back; fromCharacter("abc", 0) gives
// "abc".
std::string fromCharacter(const std::string& text, long s) { return mid(text, s < 1 ? 1 : s); }

void ParserWindow::GetForcastFile(WhoAsks who) {
    // editParse is emptied and the flag dropped before anything can fail. A missing file then
    // leaves no earlier text to split, and fileWasRead() is false.
    step([&] { editParse.setText(""); });
    fileWasRead_ = false;
    const std::string path = sourcePath();
    const weather::WeatherText file = weather::joinedLinesOf(path);
    if (!file.read) {
        fileMissing(file.named(path), who);
        return;
    }
    // fileFound runs even when the read reported a problem, before that problem is logged.
    fileFound();
    if (!file.problem.empty()) LogError(path + " <-- " + file.problem + " ");
    std::string text = cutAfterTag(file.text);
    // The pairs are applied in list order, each over the whole text, so a later pair sees what
    // earlier ones wrote. In Form115 "Icon:x" becomes ". ", and the final pair turns that ". "
    // into ":".
    for (const auto& [from, to] : replacements()) text = replaceAll(text, from, to);
    editParse.setText(text);
    fileWasRead_ = true;
}

void ParserWindow::splitIntoList() {
    lstParse.clear();
    Text2.setText("");
    // ":" is the default because the replacement lists turn the file's separators into ":".
    if (editDelimit.text().empty()) editDelimit.setText(":");
    if (editQuote.text().empty()) editQuote.setText("\"");
    // A field too long for the splitter still gives the listeners what can be read of it.
    std::string refused;
    // An overflow does not throw here: the readable prefix is split and the error text comes back
    // in refused.
    lstParse.setItems(ReadCSV::ParseCSVAsFarAsReadable(editParse.text(), editDelimit.text(), editQuote.text(), &refused));
    if (!refused.empty())
        LogError(sourcePath() + " <-- " + refused + "; only its first " + std::to_string(ReadCSV::kMostSplitBytes) +
                 " bytes are split ");
}

// Out of range, including a negative n, gives an empty string rather than an error.
std::string ParserWindow::field(int n) const { return hasField(n) ? lstParse.item(n) : std::string(); }

void ParserWindow::cmdParse_Click() {
    lstParse.clear();
    if (editDelimit.text().empty()) editDelimit.setText(",");
    if (editQuote.text().empty()) editQuote.setText("\"");
    std::vector<std::string> fields;
    try {
        // This path uses ParseCSV directly, so a too-long text raises OverflowError. The list
        // stays cleared and only the dialog is shown.
        fields = ReadCSV::ParseCSV(editParse.text(), editDelimit.text(), editQuote.text());
    } catch (const ReadCSV::OverflowError&) {
        app().dialogs().messageBox(App::kProductName, "The text is too long to split.", MsgButtons::Ok,
                                   MsgIcon::Exclamation);
        return;
    }
    // Items read "0 -> a", "1 -> b": the number is the list count before each add.
    for (const auto& f : fields) lstParse.addItem(std::to_string(lstParse.listCount()) + " -> " + f);
}

void ParserWindow::GetcsvFile_Click() {
    const std::string name = pickedFileName(app().dialogs(), WhereIsFile2.text(), "*.txt|*.txt", WhereIsFile2.text());
    // An empty name means nothing was picked; the path box keeps its old text.
    if (!name.empty()) {
        WhereIsFile2.setText(name);
    } else {
        app().dialogs().messageBox("Error No File selected", " You must select a txt file", MsgButtons::Ok,
                                   MsgIcon::Information);
    }
}

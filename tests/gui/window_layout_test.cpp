// What the operator sees: every caption stands beside the box it names, what is typed beside a
// caption is saved under that box's key, and every window fits a 1280 by 800 screen with nothing
// cut off. A picture of each window lands in the build folder to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include "core/settings.h"
#include "gui_support.h"
#include "layout_support.h"

using namespace layout_check;

namespace {

// One expected pairing: the window's name, the caption text exactly as the table spells it (inner
// runs of spaces included), and the name of the control the caption should stand beside.
struct Named {
    std::string window, text, box;
};

// Caption text -> the control it names, window by window.
std::vector<Named> namedBoxes() {
    // One box may have two captions: Text6 on Form1 is named by both "Mins    For " and
    // "Milliseconds". One caption text may also name several boxes, such as Form114's three "File
    // Location" rows, so the box name, not the text alone, tells the entries apart.
    std::vector<Named> t = {
        {"Form1", "Time Left :", "Text1"},       {"Form1", "Time Used :", "Text2"},
        {"Form1", "Length :", "Text3"},          {"Form1", "Every", "BeaconPeriod8"},
        {"Form1", "Mins    For ", "Text6"},      {"Form1", "Milliseconds", "Text6"},
        {"Form3", "ID Every", "BeaconPeriod6"},
        {"Form3", "Turn ID Off After", "VoicePeriod"},
        {"Form3", " CW Callsign Long ID", "CWCallsignLong"},
        {"Form3", "Send Long ID every              Idents", "LongID"},
        {"Form3", "ID Every               Minutes", "BeaconPeriod7"},
        {"Form3", "Plus           Seconds", "PlusSeconds"},
        {"Form3", "Delay Increments 0 to 9", "TTSPeriod"},
        {"Form3", "Toggle Stay Con 1", "EnableAutoConnect"},
        {"Form3", "Toggle Stay Con 2", "DisableAutoConnect"},
        {"Form22", "Parrot Enabled Message", "ParrotEnabled"},
        {"Form22", "RF CW ID", "CourtesyID"},
        {"Form22", "Internet CW ID", "IPCourtesy"},
        {"Form22", "Anti-Kerchunker", "KerchunkWait"},
        {"Form22", "HangTime Before ID ", "HangTime"},
        {"Form22", "RF Audio ID", "RFTone"},
        {"Form22", "Internet Audio ID", "InetTone"},
        {"Form22", "No Station Connected TTS", "NoStationCon"},
        {"Form4", "Node                                Con", "Text1x"},
        {"Form4", "On for            Mins     Dis Con", "DelayPeriod"},
        {"Form4", "Disable All DTMF     Re-Enable after           Mins", "BeaconPeriod"},
    };
    // Form3's four "Call" captions name four different boxes, ConnectStation1 to ConnectStation4.
    for (int k = 1; k <= 4; ++k)
        t.push_back({"Form3", "Call", "ConnectStation" + std::to_string(k)});
    // Form4 rows 1 to 8, for example "Call 3" naming Call3 and "DTMF 3" naming DTMF3.
    for (int k = 1; k <= 8; ++k) {
        t.push_back({"Form4", "Call " + std::to_string(k), "Call" + std::to_string(k)});
        t.push_back({"Form4", "DTMF " + std::to_string(k), "DTMF" + std::to_string(k)});
    }
    // One caption text shared by four boxes on Form4.
    for (const char* d : {"DiscMins1", "DiscMins2", "DiscMins3", "DiscMins4"})
        t.push_back({"Form4", "Disconnect Net / Callsign after", d});
    // Appends the brace list after the generated rows; each entry is checked on its own, so its
    // place in the vector only decides the order of checking.
    t.insert(t.end(), {
        {"Form23", "Set Web URL data collection delay before play to", "Text2"},
        {"Form23", "Volume", "V1"},
        {"Form126", "Node Call", "Text2"},
        {"Form126", "Message", "Text3"},
        {"Form10", "From 1 to", "MaxRand"},
        {"Form10", "Set Delay Seconds", "BeaconPeriodDelay"},
        {"Form10", "\"Call - Name\"", "TextTXMessage9"},
        {"Form114", "File Location", "WhereIsFile"},
        {"Form114", "Start of Current Conditions", "StartMessage"},
        {"Form114", "End of Current Conditions", "EndMessage"},
        {"Form114", "Conditions", "DTMFCon"},
        {"Form114", "Temp", "PlayTemp"},
        {"Form114", "File Location", "WhereIsFile2"},
        {"Form114", "Start of Weather  Forecast", "StartMessage2"},
        {"Form114", "End of Weather Forecast", "EndMessage2"},
        {"Form114", "File Location", "WhereIsFile3"},
        {"Form114", "Start of Weather Warning", "StartMessage3"},
        {"Form114", "End of Weather Warning", "EndMessage3"},
        {"Form114", "Text Info", "Text9"},
        {"Form114", "Check every", "BeaconPeriod4"},
        {"Form24", "Time Left", "Label2"},
        {"Form24", "Time Used", "Label3"},
        {"Form24", "Length", "Label4"},
        {"Form24", "Volume", "V1"},
        {"Form117", "Disconnect Net Callsign After", "DiscMins2"},
        {"Form117", "Enter Date", "Text3"},
    });
    // The four parser windows share the same three captions and box names, so this loop adds 12
    // entries.
    for (const char* parser : {"Form115", "Form121", "Form113", "Form122"}) {
        t.push_back({parser, "File Location", "WhereIsFile2"});
        t.push_back({parser, "Delimiter", "editDelimit"});
        t.push_back({parser, "Quotes", "editQuote"});
    }
    // The first greeting box has no number: k == 1 gives "TextTXMessage", k == 2 gives
    // "TextTXMessage2", up to "TextTXMessage8".
    for (int k = 1; k <= 8; ++k)
        t.push_back({"Form10", "Hello \"Name\"", k == 1 ? "TextTXMessage" : "TextTXMessage" + std::to_string(k)});
    // Row 2's disconnect caption is left out here because Form117 spells that one with a capital
    // "After"; it is in the literal list above as DiscMins2.
    for (int k = 1; k <= 5; ++k) {
        t.push_back({"Form117", "Connect Net Call", "NetCall" + std::to_string(k)});
        if (k != 2) t.push_back({"Form117", "Disconnect Net Callsign after", "DiscMins" + std::to_string(k)});
    }
    // Form111 and Form110 each get the same 22 entries: captions "1" to "20" naming Option1 to
    // Option20, plus the From and To boxes.
    for (const char* set : {"Form111", "Form110"}) {
        // A slot's number ends its row, after the option that picks the slot for the static beacon.
        for (int k = 1; k <= 20; ++k) t.push_back({set, std::to_string(k), "Option" + std::to_string(k)});
        // "From No," with a comma and "To No." with a full stop are kept as the windows spell
        // them.
        t.push_back({set, "From No,", "Text22"});
        t.push_back({set, "To No.", "Text23"});
    }
    return t;
}

// The operator types beside a caption and presses the window's save button.
struct TypedAndSaved {
    // One typing scenario: the caption that leads to the box, the text to type, the button to
    // press, the settings file the save writes, and the key expected in it. Keys are upper-case
    // forms of box names, so Text22 is read as TEXT22.
    std::string window, text, typed, saveButton, file, key;
};

// Example: typing 3 beside "From No," on Form111 and pressing Command1 must leave 3 under TEXT22
// in beaconabc.ini.
const TypedAndSaved kTypedAndSaved[] = {
    {"Form111", "From No,", "3", "Command1", "beaconabc.ini", "TEXT22"},
    {"Form110", "To No.", "7", "Command1", "beaconabc2.ini", "TEXT23"},
    {"Form1", "Every", "9", "Command11", "MP3_PlayerABC.ini", "BEACONPERIOD8"},
    {"Form1", "Mins    For ", "250", "Command11", "MP3_PlayerABC.ini", "TEXT6"},
    {"Form3", "Turn ID Off After", "12", "Command6", "identabc.ini", "VOICEPERIOD"},
    {"Form3", "Delay Increments 0 to 9", "3", "SaveDataNow", "identabc.ini", "TTSPERIOD"},
    {"Form22", "Anti-Kerchunker", "4000", "Command13", "mvcourtesy.ini", "KERCHUNKWAIT"},
    {"Form22", "HangTime Before ID ", "700", "Command13", "mvcourtesy.ini", "HANGTIME"},
    {"Form4", "Node                                Con", "W1ABC", "Command14", "dtmfctrl.ini", "TEXT1X"},
    {"Form4", "DTMF 3", "33", "Command14", "dtmfctrl.ini", "DTMF3"},
    {"Form23", "Set Web URL data collection delay before play to", "7", "Command5", "marodtmfhelpMP3.ini", "TEXT2"},
    {"Form10", "Set Delay Seconds", "5", "Command2", "marogreeting.ini", "BEACONPERIODDELAY"},
    {"Form10", "\"Call - Name\"", "Hi there", "Command2", "marogreeting.ini", "TEXTTXMESSAGE9"},
    {"Form114", "Text Info", "Quiet tonight", "Command1", "abcweather.ini", "TEXT9"},
    {"Form114", "Check every", "7", "Command1", "abcweather.ini", "BEACONPERIOD4"},
    {"Form117", "Disconnect Net Callsign After", "45", "Command2", "netscheduler2.ini", "DISCMINS2"},
    {"Form117", "Enter Date", "25/12/2026", "Command2", "netscheduler2.ini", "TEXT3"},
};

// The window keeps the control out of view for now (the control or an area holding it is hidden):
// its captions are checked where the window shows that area (areas_on_demand_test.cpp).
bool hiddenForNow(const Control& c) {
    // Walks from the control up through container() until it is null; an invisible control
    // anywhere in that chain counts as hidden, even when the control itself is visible.
    for (const Control* k = &c; k; k = k->container())
        if (!k->visible()) return true;
    return false;
}

// Returns null when the form has no control of that name, so callers can assert on it instead of
// dereferencing a missing control.
QWidget* widgetOf(FormView& view, Form& form, const std::string& control) {
    Control* c = form.findControl(control);
    return c ? view.widgetFor(*c) : nullptr;
}

}  // namespace

// For each table entry: show its window, find the widget of the named box, find a shown caption
// with the table's text for that box, and require sideBySide to report nothing, an empty string
// being a pass.
TEST(WindowLayout, EachCaptionInTheTableNamesTheBoxBesideIt) {
    ViewedStation v;
    for (const Named& n : namedBoxes()) {
        // Puts the window, caption and box into the message of any failure raised in this
        // iteration.
        SCOPED_TRACE(n.window + ": \"" + n.text + "\" -> " + n.box);
        Form& form = v.form(n.window);
        FormView* view = v.show(form);
        ASSERT_NE(view, nullptr);
        QWidget* box = widgetOf(*view, form, n.box);
        ASSERT_NE(box, nullptr);
        const QLabel* label = captionOf(view, n.text, box);
        // ASSERT ends the whole test at the first missing caption, so later entries go unchecked
        // until it is found.
        ASSERT_NE(label, nullptr) << "no shown caption names the box";
        EXPECT_EQ(sideBySide(view, label, box), "");
    }
}

// Reads the captions each window declares in its own layout, so a caption added to a layout is
// checked without a new table entry.
TEST(WindowLayout, EveryDeclaredCaptionStandsBesideTheBoxItNames) {
    ViewedStation v;
    // The start-up windows are built first, through the app's act, so each window is checked as it
    // stands after start-up.
    v.s.app().act([&] { v.s.app().createStartupWindows(); });
    for (const std::string& name : allWindows()) {
        Form& form = v.form(name);
        FormView* view = v.show(form);
        ASSERT_NE(view, nullptr);
        for (const WindowLayout::Caption& c : form.layout().captions()) {
            SCOPED_TRACE(name + ": \"" + c.text + "\" -> " + c.box->name());
            // Done before the hidden skip: even a box kept out of view for now must not be
            // declared outside the view.
            EXPECT_FALSE(form.layout().isOutsideView(*c.box));
            // Boxes that are hidden, or sit in a hidden area, are skipped for the side-by-side
            // check only.
            if (hiddenForNow(*c.box)) continue;
            QWidget* box = view->widgetFor(*c.box);
            const QLabel* label = captionOf(view, c.text, box);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(sideBySide(view, label, box), "");
        }
    }
}

// Each scenario builds its own ViewedStation, so a value saved in one scenario is never read back
// in another.
TEST(WindowLayout, WhatIsTypedBesideACaptionIsSavedUnderThatBoxsKey) {
    for (const TypedAndSaved& t : kTypedAndSaved) {
        SCOPED_TRACE(t.window + ": beside \"" + t.text + "\" -> " + t.key);
        ViewedStation v;
        Form& form = v.form(t.window);
        FormView* view = v.show(form);
        ASSERT_NE(view, nullptr);
        // The box is found from the caption text alone, not from a box name, so this also checks
        // that the caption leads to the box whose key is read; qobject_cast yields null when that
        // widget is not a QLineEdit.
        auto* box = qobject_cast<QLineEdit*>(boxBeside(view, t.text));
        ASSERT_NE(box, nullptr) << "no one box beside the caption";
        // Selecting all makes the typed keys replace what the box held instead of being added to
        // it.
        box->selectAll();
        QTest::keyClicks(box, QString::fromStdString(t.typed));
        // Settling after the typing and again after the click lets pending work run before the
        // next step reads its result.
        v.settle();
        auto* save = qobject_cast<QPushButton*>(widgetOf(*view, form, t.saveButton));
        ASSERT_NE(save, nullptr);
        save->click();
        v.settle();
        // "(missing)" is the value read returns when the key is absent, so a save that wrote
        // nothing fails with a readable value.
        EXPECT_EQ(SettingsFile(v.s.settingsFile(t.file)).read(t.key, "(missing)"), t.typed);
    }
}

// A window that declares its layout declares all of it: nothing is left to flow below its rows.
TEST(WindowLayout, AWindowWithDeclaredRowsPlacesEveryControl) {
    ViewedStation v;
    v.s.app().act([&] { v.s.app().createStartupWindows(); });
    for (const std::string& name : allWindows()) {
        Form& form = v.form(name);
        const WindowLayout& l = form.layout();
        // Windows with no declared blocks are skipped; the rule binds only windows that declare
        // rows.
        if (l.blocks().empty()) continue;
        for (Control* c : form.controls()) {
            // A control passes if it is a tab page, placed in a row, or declared outside or below
            // the view; ADD_FAILURE does not stop the loop, so every unplaced control of every
            // window is reported.
            if (c->kind() == ControlKind::TabPage || l.placed(*c) || l.isOutsideView(*c) || l.isBelowView(*c)) continue;
            ADD_FAILURE() << name << "." << c->name() << " has no place in the window's rows";
        }
    }
}

// Each window as the operator first sees it on a 1280 by 800 screen: whole on the screen, every
// control inside the window (what is taller than the screen scrolls), and a picture to look at.
TEST(WindowLayout, EveryWindowFitsTheScreenWithNothingCutOff) {
    ViewedStation v;
    v.s.app().act([&] { v.s.app().createStartupWindows(); });
    // mkpath creates the pictures folder and any missing parents and succeeds when it already
    // exists.
    QDir().mkpath(MVSMALL_GUI_PICTURES);
    for (const std::string& name : allWindows()) {
        SCOPED_TRACE(name);
        FormView* view = v.show(v.form(name));
        ASSERT_NE(view, nullptr);
        const QRect screen = view->screen()->geometry();
        // On any screen size other than 1280 by 800 the test stops instead of judging the fit.
        ASSERT_EQ(screen.size(), QSize(1280, 800));
        // The frame geometry includes the window frame, so the whole window, title bar included,
        // must lie on the screen; a failure prints its position and size.
        EXPECT_TRUE(screen.contains(view->frameGeometry()))
            << view->frameGeometry().x() << "," << view->frameGeometry().y() << " "
            << view->frameGeometry().width() << "x" << view->frameGeometry().height();
        // Every page of every tab strip, each in turn.
        std::vector<std::pair<QTabWidget*, int>> pages = {{nullptr, 0}};
        // The first entry, {nullptr, 0}, stands for the window as first shown; one entry per page
        // of each tab widget follows, so two tab widgets with 3 and 2 pages give 6 entries in all.
        for (QTabWidget* tabs : view->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i) pages.emplace_back(tabs, i);
        for (const auto& [tabs, i] : pages) {
            QString picture = QString::fromStdString(name);
            if (tabs) {
                // After switching the page, processEvents lets the new page lay out before it is
                // checked and grabbed.
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                // The picture name gains the tab widget's object name and the page number counted
                // from 1, so index 0 ends in "-1".
                picture += QStringLiteral("-%1-%2").arg(tabs->objectName()).arg(i + 1);
            }
            // Each cut-off control is reported separately, and the picture is still taken
            // afterwards.
            for (const std::string& cut : cutOff(view)) ADD_FAILURE() << picture.toStdString() << " cut off: " << cut;
            const QPixmap shot = view->grab();
            ASSERT_FALSE(shot.isNull());
            // The macro is joined to the literal by string-literal concatenation, so
            // MVSMALL_GUI_PICTURES must expand to a string literal.
            const QString file = QStringLiteral(MVSMALL_GUI_PICTURES "/%1.png").arg(picture);
            EXPECT_TRUE(shot.save(file)) << file.toStdString();
        }
    }
}

// The connect-control window's toggles and its timed connection's start and stop have no caption
// and are drawn at the ends of their rows as the profile window's apply-now buttons are, big enough
// to see and reach (they were 9-pixel squares); the error log runs its lines on under a horizontal
// scroll bar.
TEST(WindowLayout, ButtonsWithoutCaptionAndTheErrorLogsScrollBar) {
    ViewedStation v;
    Form& profiles = v.form("Form123");
    FormView* profileView = v.show(profiles);
    ASSERT_NE(profileView, nullptr);
    // The apply-now button's size is the reference that each caption-less button on Form4 must
    // match within 2 pixels.
    const QSize applyNow = profileView->widgetFor(*profiles.findControl("Command3"))->size();
    // The reference itself must be at least 20 pixels high, so matching it means the buttons are
    // big enough to see.
    ASSERT_GE(applyNow.height(), 20);
    Form& form4 = v.form("Form4");
    FormView* view = v.show(form4);
    ASSERT_NE(view, nullptr);
    const struct {
        const char* button;
        const char* before;   // the box the button follows on its row
    } squares[] = {{"Command23", "Text2x"}, {"Command24", "Text3x"}, {"Command7", "DTMF1"}, {"Command15", "DTMF8"}};
    for (const auto& sq : squares) {
        SCOPED_TRACE(sq.button);
        QWidget* button = view->widgetFor(*form4.findControl(sq.button));
        QWidget* before = view->widgetFor(*form4.findControl(sq.before));
        // Brought into view before measuring, so a button in a scrolled-away part of the window is
        // measured as shown.
        bringIntoView(button);
        EXPECT_NEAR(button->width(), applyNow.width(), 2);
        EXPECT_NEAR(button->height(), applyNow.height(), 2);
        // Both rectangles go through onWindow with the same view, so they are compared in one
        // frame even when the widgets have different parents.
        const QRect b = onWindow(button, view), box = onWindow(before, view);
        // The button must start right of the box's right edge, not overlap it.
        EXPECT_GT(b.left(), box.right());
        // The button counts as on the box's row when its vertical centre falls between the box's
        // top and bottom.
        EXPECT_TRUE(b.center().y() >= box.top() && b.center().y() <= box.bottom()) << "not on the box's row";
        // With no caption, the tooltip is the only text that says what the button does.
        EXPECT_FALSE(button->toolTip().isEmpty());
        EXPECT_EQ(qobject_cast<QPushButton*>(button)->text(), "") << "a clipped caption";
    }
    Form& log = v.form("Form120");
    FormView* logView = v.show(log);
    ASSERT_NE(logView, nullptr);
    auto* text = qobject_cast<QPlainTextEdit*>(logView->widgetFor(*log.findControl("Text1")));
    ASSERT_NE(text, nullptr);
    // With no wrapping and the bar always on, a long log line runs on and is reached by scrolling
    // sideways.
    EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

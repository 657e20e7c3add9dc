// The widgets and the models in step both ways: what the operator does through a widget reaches
// the model and runs its handler on the loop; what the model changes shows, one control at a time.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include "core/characters.h"
#include "core/text.h"
#include "gui_support.h"

namespace {
// A window with one of each control, its handler recording what it saw.
struct TestWindow : Form {
    // The filters are set before any input reaches the boxes: Text1 keeps only digits, Text2
    // upper-cases and stops at four characters. The handler joins both boxes with "/" so that one
    // string shows both filters at work.
    explicit TestWindow(FormHost& host) : Form(host, "TestWindow", "Test window") {
        Text1.numberOnly = true;
        Text2.upperCase = true;
        Text2.maxLength = 4;
        Notes.multiLine = true;
        Command1.onClick([this] { pressedWith = Text1.text() + "/" + Text2.text(); });
        List1.setItems({"one", "two", "three"});
        Combo1.setItems({"red", "green"});
    }
    Label Label1{*this, "Label1", "Frequency"};
    TextBox Text1{*this, "Text1"};
    TextBox Text2{*this, "Text2"};
    TextBox Notes{*this, "Notes"};
    // The starting value 2 is shown by the widget as partly checked, which the tick test checks
    // before its click.
    CheckBox Check1{*this, "Check1", "Greyed", 2};
    // Option1 and Option2 share the group "g", and Option1 starts selected, so choosing Option2
    // has to clear Option1 in both the model and the widgets.
    OptionButton Option1{*this, "Option1", "g", "First", true};
    OptionButton Option2{*this, "Option2", "g", "Second"};
    CommandButton Command1{*this, "Command1", "Go"};
    ListBox List1{*this, "List1"};
    ComboBox Combo1{*this, "Combo1"};
    // Range 0 to 10, starting at 3, so setting the widget to 7 is a change the model can be seen
    // to take.
    Slider Slider1{*this, "Slider1", 0, 10, 3};
    ProgressBar Progress1{*this, "Progress1"};
    // Members are built in declaration order, so Tabs must come before the pages that take it,
    // Page2 before Frame1, and Frame1 before Label2; reordering them would hand over references to
    // objects not yet built.
    TabStrip Tabs{*this, "Tabs"};
    TabPage Page1{Tabs, "Page1", "General"};
    TabPage Page2{Tabs, "Page2", "More"};
    // Frame1 sits on the second page and Label2 inside Frame1, which is why the tab-page test
    // makes tab 1 current before it watches the label's painting.
    Frame Frame1{*this, "Frame1", "Group", &Page2};
    Label Label2{*this, "Label2", "Inside", &Frame1};
    // Stays empty until Command1's handler runs, so the tests use it to tell whether a click, or a
    // change made by code, reached the handler.
    std::string pressedWith;
};

// Looks up the Qt widget the view made for a model control and casts it to the class the test
// expects. A missing widget or a wrong class records a non-fatal failure naming the control and
// returns null.
template <class W>
W* widget(FormView* view, const Control& c) {
    auto* w = qobject_cast<W*>(view->widgetFor(c));
    EXPECT_NE(w, nullptr) << c.name();
    return w;
}
}  // namespace

// Every test gets a fresh station and window; w is declared after v because it is built from v's
// app. SetUp stops the test if no view comes back.
class GuiBinding : public ::testing::Test {
protected:
    ViewedStation v;
    TestWindow w{v.s.app()};
    FormView* view = nullptr;
    void SetUp() override {
        view = v.show(w);
        ASSERT_NE(view, nullptr);
    }
    // The unload goes through act, so it runs as a turn of the app, like every other model change
    // in these tests.
    void TearDown() override { v.s.app().act([&] { w.unload(); }); }
};

TEST_F(GuiBinding, TypingAndPressingRunTheHandlerWithTheBoxesFiltered) {
    QTest::keyClicks(widget<QLineEdit>(view, w.Text1), "14a5");
    v.settle();
    QTest::keyClicks(widget<QLineEdit>(view, w.Text2), "ab-cdef");
    v.settle();
    // The click only queues the handler on the loop; the settle two lines on runs it. From "14a5"
    // the number filter keeps "145", and "ab-cdef" upper-cased and cut to four gives "AB-C".
    QTest::mouseClick(widget<QPushButton>(view, w.Command1), Qt::LeftButton);
    EXPECT_EQ(w.pressedWith, "") << "the handler runs on the loop, not inside the widget's event";
    v.settle();
    EXPECT_EQ(w.pressedWith, "145/AB-C");
    EXPECT_EQ(widget<QLineEdit>(view, w.Text2)->text(), "AB-C");
}

// The box's length is the model's, in characters: letters of two bytes are kept four of them,
// upper-cased with their own capitals ("ß" is "SS").
TEST_F(GuiBinding, ABoxKeepsItsLengthInCharactersWhateverTheLetters) {
    // "ééééé" is five letters of two bytes each, so a cap counted in bytes would keep only two of
    // them; the model keeps four, "ÉÉÉÉ". "straße" gives "STRA".
    for (const char* typed : {"ééééé", "straße"}) {
        SCOPED_TRACE(typed);
        auto* box = widget<QLineEdit>(view, w.Text2);
        // The box is cleared and settled so that the second word also starts from an empty model.
        box->clear();
        v.settle();
        // Key by key, each with its letter, as a keyboard beyond ASCII types them.
        for (const QChar c : QString::fromUtf8(typed))
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        v.settle();
        // The expectation is built with ucase and firstCharacters, and the model and the widget
        // must both agree with it.
        const std::string kept = firstCharacters(ucase(typed), 4);
        EXPECT_EQ(w.Text2.text(), kept);
        EXPECT_EQ(box->text().toStdString(), kept);
    }
}

TEST_F(GuiBinding, TicksOptionsListsSlidersAndTabsReachTheModel) {
    // A click on a partly checked box moves it to checked, and the model reads 1.
    auto* check = widget<QCheckBox>(view, w.Check1);
    EXPECT_EQ(check->checkState(), Qt::PartiallyChecked);
    QTest::mouseClick(check, Qt::LeftButton);
    v.settle();
    EXPECT_EQ(w.Check1.value(), 1);
    EXPECT_EQ(check->checkState(), Qt::Checked);

    QTest::mouseClick(widget<QRadioButton>(view, w.Option2), Qt::LeftButton);
    v.settle();
    EXPECT_TRUE(w.Option2.value());
    EXPECT_FALSE(w.Option1.value());
    EXPECT_FALSE(widget<QRadioButton>(view, w.Option1)->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(view, w.Option2)->isChecked());

    // These values are set on the widgets directly rather than with the mouse; one settle carries
    // all four into the model.
    widget<QListWidget>(view, w.List1)->setCurrentRow(2);
    widget<QSlider>(view, w.Slider1)->setValue(7);
    widget<QTabWidget>(view, w.Tabs)->setCurrentIndex(1);
    auto* combo = widget<QComboBox>(view, w.Combo1);
    // The combo has a line edit, so it is editable; "blue" is not among its items and still
    // becomes the model's text.
    QTest::keyClicks(combo->lineEdit(), "blue");
    v.settle();
    EXPECT_EQ(w.List1.listIndex(), 2);
    EXPECT_EQ(w.Slider1.value(), 7);
    EXPECT_EQ(w.Tabs.currentTab(), 1);
    EXPECT_EQ(w.Combo1.text(), "blue");
}

// The app's act runs the model changes but draws nothing, so two captions in one turn leave the
// old text and no repaint. repaintChanged then draws only the last caption, once. A second call
// draws nothing, because nothing has changed since.
TEST_F(GuiBinding, AModelChangeRepaintsThatControlOnlyOnceATurn) {
    auto* label = widget<QLabel>(view, w.Label1);
    auto before = view->repaints();
    v.s.app().act([&] {
        w.Label1.setCaption("Frequency 145.000");
        w.Label1.setCaption("Frequency 145.500");
    });
    EXPECT_EQ(label->text(), "Frequency") << "drawn once the turn's work has run";
    EXPECT_EQ(view->repaints(), before);
    v.view.repaintChanged();
    EXPECT_EQ(label->text(), "Frequency 145.500");
    EXPECT_EQ(view->repaints(), before + 1);
    v.view.repaintChanged();
    EXPECT_EQ(view->repaints(), before + 1) << "nothing changed since";

    // Each check follows v.act at once, without repaintChanged, so v.act also draws what the turn
    // changed.
    v.act([&] { w.Label1.setBackColor(0xFF); });   // &HBBGGRR: red
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(label->autoFillBackground());
    // A back colour of -1 turns the fill off and returns the window colour to the application
    // palette's.
    v.act([&] {
        w.Label1.setBackColor(-1);
        w.Label1.setForeColor(0xFF0000);   // blue
    });
    EXPECT_FALSE(label->autoFillBackground());
    EXPECT_EQ(label->palette().color(QPalette::Window), QApplication::palette(label).color(QPalette::Window));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    v.act([&] {
        w.Text1.setText("42");
        w.Check1.setValue(0);
        w.List1.addItem("four");
        w.Progress1.setValue(50);
        w.Command1.setVisible(false);
        w.Option1.setEnabled(false);
        w.setCaption("Renamed");
    });
    EXPECT_EQ(widget<QLineEdit>(view, w.Text1)->text(), "42");
    EXPECT_EQ(widget<QCheckBox>(view, w.Check1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(widget<QListWidget>(view, w.List1)->count(), 4);
    // The widget's scale is ten times the model's, so 50 shows as 500.
    EXPECT_EQ(widget<QProgressBar>(view, w.Progress1)->value(), 500);
    EXPECT_TRUE(widget<QPushButton>(view, w.Command1)->isHidden());
    EXPECT_FALSE(widget<QRadioButton>(view, w.Option1)->isEnabled());
    EXPECT_EQ(view->windowTitle(), "Renamed");
    // None of these changes made by code runs Command1's handler.
    EXPECT_EQ(w.pressedWith, "") << "a change made by code presses nothing";
}

// While the window is hidden its changes are kept but not drawn. Showing it again returns the same
// view, drawn with all three changes.
TEST_F(GuiBinding, AWindowOutOfViewIsDrawnWholeWhenItShowsAgain) {
    v.act([&] { w.Hide(); });
    ASSERT_TRUE(view->isHidden());
    const auto before = view->repaints();
    v.act([&] {
        w.Label1.setCaption("Changed while hidden");
        w.Text1.setText("7");
        w.List1.addItem("four");
    });
    EXPECT_EQ(view->repaints(), before) << "nothing is drawn for a window out of view";
    EXPECT_EQ(widget<QLabel>(view, w.Label1)->text(), "Frequency");

    EXPECT_EQ(v.show(w), view);
    EXPECT_FALSE(view->isHidden());
    EXPECT_EQ(widget<QLabel>(view, w.Label1)->text(), "Changed while hidden");
    EXPECT_EQ(widget<QLineEdit>(view, w.Text1)->text(), "7");
    EXPECT_EQ(widget<QListWidget>(view, w.List1)->count(), 4);

    // Hidden and shown within one turn: what changed meanwhile shows all the same.
    v.act([&] {
        w.Hide();
        w.Label1.setCaption("Within one turn");
        w.Show();
    });
    EXPECT_EQ(widget<QLabel>(view, w.Label1)->text(), "Within one turn");
}

namespace {
// Where a widget is painted, united.
struct PaintedArea : QObject {
    // Every paint event's rectangle is added to area. Returning false lets the paint go on to the
    // widget.
    explicit PaintedArea(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) area |= static_cast<QPaintEvent*>(e)->rect();
        return false;
    }
    QRect area;
};
}  // namespace

// The tab is chosen and settled before the filter is installed, so only the paints caused by the
// next caption change are counted.
TEST_F(GuiBinding, ALabelChangingOnATabPageRepaintsItsOwnPlaceAndAGrowingPageStillGetsItsRoom) {
    auto* tabs = widget<QTabWidget>(view, w.Tabs);
    auto* label = widget<QLabel>(view, w.Label2);
    v.act([&] {
        w.Tabs.setCurrentTab(1);
        w.Label2.setCaption("12:00:00");
    });
    v.settle();
    const PaintedArea painted(tabs);
    v.act([&] { w.Label2.setCaption("12:00:01"); });
    v.settle();
    EXPECT_EQ(label->text(), "12:00:01");
    EXPECT_FALSE(painted.area.contains(tabs->rect())) << "the whole tab widget was repainted for one label";
    EXPECT_TRUE(painted.area.intersects(QRect(label->mapTo(tabs, QPoint()), label->size())))
        << "the label's own place was not repainted";

    // Six repeats make a caption long enough to wrap, and after a settle the label must be at
    // least as tall as heightForWidth asks for its width.
    const QString words = QString("a caption long enough to need more lines than one ").repeated(6);
    v.act([&] { w.Label2.setCaption(words.toStdString()); });
    v.settle();
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "the label was not given its room";
}

// close() only asks the window; the unload happens on the loop at the next settle, and after it
// the view is gone.
TEST_F(GuiBinding, ClosingTheFrameAsksTheWindowWhichUnloadsByDefault) {
    view->close();
    EXPECT_FALSE(w.unloaded()) << "the window decides, on the loop";
    v.settle();
    EXPECT_TRUE(w.unloaded());
    EXPECT_EQ(v.view.viewOf(w), nullptr);
}

// A Return in the widget reaches the model as "\r\n", and "\r\n" set by code shows in the widget
// as a plain line break.
TEST_F(GuiBinding, AMultiLineBoxKeepsItsLinesWithCarriageReturns) {
    auto* notes = widget<QPlainTextEdit>(view, w.Notes);
    QTest::keyClicks(notes, "a");
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, "b");
    v.settle();
    EXPECT_EQ(w.Notes.text(), "a\r\nb");
    v.act([&] { w.Notes.setText("one\r\ntwo"); });
    EXPECT_EQ(notes->toPlainText(), "one\ntwo");
}

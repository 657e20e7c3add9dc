// Qt's dialogs, the tray and the loop on Qt's thread.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>

#include "gui/box_modality.h"
#include "gui/loop_driver.h"
#include "gui/qt_dialogs.h"
#include "gui_support.h"

// Each "description|pattern" pair becomes one Qt filter, and pairs are joined by ";;". The ";"
// between patterns becomes a space, "*.*" becomes "*", a description without parentheses gets its
// patterns appended, and an empty filter stays empty.
TEST(GuiDialogs, FileFiltersInQtsForm) {
    const struct {
        const char* given;
        const char* qt;
    } cases[] = {
        {"Audio (*.wav;*.mp3)|*.wav;*.mp3", "Audio (*.wav *.mp3)"},
        {"Wave (*.wav)|*.wav|All Files (*.*)|*.*", "Wave (*.wav);;All Files (*)"},
        {"Text|*.txt", "Text (*.txt)"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(qtFileFilter(c.given).toStdString(), c.qt) << c.given;
}

// messageBox waits in its own loop. The zero-delay timer fires inside that loop, finds the open
// box, records what it shows and clicks No. YesNoCancel gives three buttons.
TEST(GuiDialogs, AMessageBoxShowsTitleTextAndButtonsAndReturnsTheAnswer) {
    QtDialogs dialogs;
    QString seenTitle, seenText;
    int buttons = 0;
    QTimer::singleShot(0, [&] {
        // The station's box, open without Qt's modality (the simulator panel acts under it).
        auto* box = qobject_cast<QMessageBox*>(BoxModality::innermost());
        ASSERT_NE(box, nullptr);
        seenTitle = box->windowTitle();
        seenText = box->text();
        buttons = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(dialogs.messageBox("Player", "Stop the file?", MsgButtons::YesNoCancel, MsgIcon::Question),
              MsgAnswer::No);
    EXPECT_EQ(seenTitle, "Player");
    EXPECT_EQ(seenText, "Stop the file?");
    EXPECT_EQ(buttons, 3);
}

// The window the picker was opened from is deleted while the picker waits (its window closed under
// it): the picker belongs to no window, so it is not deleted under its own loop, and its cancel
// comes back as no file.
TEST(GuiDialogs, APickerOutlivesTheWindowItWasOpenedFrom) {
    // The window is deleted from the timer while openFile is waiting. The inner timer looks for
    // the picker only after that delete has run, and rejects it.
    auto* from = new QWidget;
    from->show();
    QApplication::setActiveWindow(from);
    QtDialogs dialogs;
    bool picked = false;
    QTimer::singleShot(0, [&] {
        delete from;
        QTimer::singleShot(0, [&] {
            auto* picker = qobject_cast<QDialog*>(BoxModality::innermost());
            ASSERT_NE(picker, nullptr);
            picked = true;
            picker->reject();
        });
    });
    EXPECT_EQ(dialogs.openFile("Open", "Audio|*.wav"), std::nullopt);
    EXPECT_TRUE(picked);
}

// Only DoubleClick and Context restore; a single click, a middle click and an unknown reason do
// not.
TEST(GuiTray, OnlyADoubleClickOrTheRightButtonRestores) {
    const struct {
        QSystemTrayIcon::ActivationReason reason;
        bool restores;
    } cases[] = {
        {QSystemTrayIcon::Trigger, false},     {QSystemTrayIcon::DoubleClick, true},
        {QSystemTrayIcon::Context, true},      {QSystemTrayIcon::MiddleClick, false},
        {QSystemTrayIcon::Unknown, false},
    };
    for (const auto& c : cases) EXPECT_EQ(trayActivationRestores(c.reason), c.restores) << c.reason;
}

// Without a tray, add fails and nothing shows, then the test is skipped. Otherwise activated is
// emitted by hand: Trigger counts no click and DoubleClick counts one, as in the table above.
TEST(GuiTray, TheIconShowsItsTipAndPassesItsClick) {
    QtTray tray;
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        EXPECT_FALSE(tray.available());
        EXPECT_FALSE(tray.add("MVSmall"));
        EXPECT_FALSE(tray.shown());
        GTEST_SKIP() << "this desktop has no system tray (the offscreen platform never has one)";
    }
    int clicks = 0;
    tray.onClick([&] { ++clicks; });
    ASSERT_TRUE(tray.add("MVSmall"));
    EXPECT_TRUE(tray.shown());
    EXPECT_EQ(tray.icon()->toolTip(), "MVSmall");
    emit tray.icon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(clicks, 0);
    emit tray.icon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(clicks, 1);
    tray.remove();
    EXPECT_FALSE(tray.shown());
}

// With the driver in place, work posted to the station's loop runs from Qt's processEvents; up to
// ten rounds are allowed.
TEST(GuiLoop, WorkPostedToTheLoopRunsFromQtsEventLoop) {
    ViewedStation v;
    LoopDriver driver(v.s.app(), {});
    bool ran = false;
    v.s.loop().post([&] { ran = true; });
    for (int i = 0; i < 10 && !ran; ++i) QApplication::processEvents();
    EXPECT_TRUE(ran);
}

// The Qt call is queued before the handler runs. doEvents inside the handler runs it, so the
// handler sees qtRan already true.
TEST(GuiLoop, DoEventsLetsQtsPendingEventsRun) {
    ViewedStation v;
    LoopDriver driver(v.s.app(), {});
    bool qtRan = false, seenInHandler = false;
    QMetaObject::invokeMethod(qApp, [&] { qtRan = true; }, Qt::QueuedConnection);
    v.s.loop().post([&] {
        v.s.loop().doEvents();
        seenInHandler = qtRan;
    });
    v.s.app().act([&] { v.s.loop().processDue(); });
    EXPECT_TRUE(seenInHandler);
}

// The callback given to the driver is called once the program ends, here through endProgram posted
// on the loop.
TEST(GuiLoop, TheEndOfTheProgramIsReported) {
    ViewedStation v;
    bool ended = false;
    LoopDriver driver(v.s.app(), [&] { ended = true; });
    v.s.loop().post([&] { v.s.app().endProgram(); });
    for (int i = 0; i < 10 && !ended; ++i) QApplication::processEvents();
    EXPECT_TRUE(ended);
}

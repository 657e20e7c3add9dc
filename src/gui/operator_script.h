#pragma once
// Steps that an outside test asks the running program to take as the operator would:
// `MVSMALL_GUI_STEPS="press Form5.Command14; close Form22"`. Clicks, keys and the desktop's
// requests go through the X server (its test extension, as a real mouse and keyboard), so a box
// the station holds open keeps them from its windows as it keeps the sysop's hand. Steps:
//   press FORM.CONTROL   a mouse click at the control's centre, on whatever part of it lies there
//                        (the page a list or a multi-line box draws on), its tab page brought to
//                        the front and the window scrolled to it first, as the operator would; a
//                        window covered there is brought to the front first
//   tab FORM.CONTROL     the Tab key pressed in the window until the control has the keyboard
//                        focus, then the space bar: the way to a control with no place on screen.
//                        Sent to the window's widgets, not through the X server: it is for a
//                        control that no mouse reaches, and a row that uses it has no box open
//   close FORM           the window's close request, sent to it as the desktop sends it when its
//                        frame's close box is clicked
//   raise FORM           the desktop asked to bring the window (or `panel`) to the front, as a
//                        task bar or Alt+Tab asks
//   key NAME             a key pressed where the keyboard's focus is ("Escape", "Return", "Tab",
//                        "space", "ctrl+a", or one character)
//   press-box CAPTION    a mouse click on the button of that caption in the box or file picker
//                        the station has open
//   press-panel CAPTION  a mouse click on the simulator panel's button or tick box of that caption
//   type-panel NAME TEXT a click in the simulator panel's box of that object name, all it holds
//                        selected, and the text typed on the keyboard
//   close-panel          the simulator panel's close request, as its frame sends it
//   expect-window FORM   waits until the window is on screen
//   expect-closed FORM   waits until the window is off the screen (closed, unloaded or hidden)
//   expect-panel TEXT    waits until a line of the panel's on-air log holds the text
//   expect-whole FORM    waits until the window (or `panel`) is on screen in the desktop's frame
//                        and lies whole, frame and all, in the screen's free area
//   expect-drawn FORM    waits until the screen shows the window (or `panel`, or `box`: the box or
//                        file picker the station has open) drawn: on top at its middle, and its
//                        inside, as a capture of the screen holds it, in many colours (a window
//                        left undrawn shows one)
//   expect-colour FORM.CONTROL RRGGBB   waits until the screen shows the control (its tab page
//                        brought to the front) on top, and half of it or more in that colour; with
//                        !RRGGBB, until almost none of it (under a twentieth) is in that colour
// Each step waits until its control can be reached. One that cannot be reached (its window never
// shows, its control stays hidden, disabled or out of the mouse's reach, the name is unknown)
// fails the run: `ERROR step not taken: STEP: WHY` on standard error, no later step, and the
// program ends with status 1.
#include <QObject>
#include <QPoint>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "gui/x_screen.h"

class Form;
class FormView;
class GuiSession;
class QWidget;

class OperatorScript : public QObject {
public:
    OperatorScript(GuiSession& session, const std::string& steps);
    // The steps from the environment, or nothing to do.
    static std::string fromEnvironment();

private:
    enum class Outcome { Taken, Waiting, Failed };
    struct Target {
        FormView* view = nullptr;
        QWidget* widget = nullptr;   // the window itself where no control is named
    };
    void next();
    void fail(const std::string& step);
    Outcome take(const std::string& step);
    Outcome press(const std::string& formControl);
    Outcome tabTo(const std::string& formControl);
    Outcome expectWhole(const std::string& form);
    Outcome panelStep(const std::string& verb, const std::string& rest);
    Outcome typeInPanel(const std::string& rest);
    Outcome pressInBox(const std::string& caption);
    Outcome expectDrawn(const std::string& what);
    Outcome expectColour(const std::string& rest);
    // A click at the widget's point through the X server, once its window is on top there.
    Outcome clickOn(QWidget* widget, QPoint at);
    // The window named by a step: a station window, `panel`, or (with `box` allowed) the box open.
    Outcome windowNamed(const std::string& name, QWidget*& window, bool boxAllowed);
    // The window's view and the control's widget, or why they cannot be had (yet).
    Outcome find(const std::string& formControl, Target& target);
    QWidget* panelButton(const std::string& caption) const;

    GuiSession& session_;
    std::vector<std::string> steps_;
    size_t at_ = 0;
    int waited_ = 0;
    std::string why_;   // what keeps the current step from being taken
    bool boxClicked_ = false;   // type-panel: the box was clicked, the typing waits for its focus
    QWidget* settlingWidget_ = nullptr;   // where the last click was to go, to see it stand still
    QPoint settlingAt_;
    std::unique_ptr<XScreen> x_;   // only for a run that has steps to take
    XScreen& screen_;
    QTimer timer_;
};

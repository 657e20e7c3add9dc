/*
 * Carries out a window's state changes and reports each to its FormHost, which supplies the loop,
 * clock, EchoLink objects and error log. Caption, visibility and position changes call
 * formChanged, and unload stops the window's timers and drops its EchoLink object. Work from any
 * thread reaches the window through postToWindow, which checks on the loop that the window still
 * lives and is still loaded. Operator actions run under the loop's handler markers, and a
 * CallFailed thrown from them is logged under the window's name and, for a control, the control's
 * name and caption.
 */
#include "core/form.h"

#include <stdexcept>

#include "core/datetime.h"
#include "core/event_loop.h"
#include "core/text.h"

Form::Form(FormHost& host, std::string name, std::string caption)
    : host_(host), name_(std::move(name)), caption_(std::move(caption)) {}

Form::~Form() = default;

void Form::setCaption(const std::string& c) {
    if (c == caption_) return;
    caption_ = c;
    host_.formChanged(*this);
}

// formShown follows even when the window was already visible, so the host can bring it to the
// front; formChanged is sent only when visibility actually changes.
void Form::Show() {
    if (!visible_) {
        visible_ = true;
        host_.formChanged(*this);
    }
    host_.formShown(*this);
}

void Form::Hide() {
    if (!visible_) return;
    visible_ = false;
    host_.formChanged(*this);
}

void Form::Move(int left, int top) {
    Left = left;
    Top = top;
    host_.formChanged(*this);
}

void Form::unload() {
    if (unloaded_) return;
    // Timers are only disabled here, not removed: they stay registered, so findTimer still finds
    // them after unload.
    for (Timer* t : timers_) t->disable();
    echoLink_.reset();
    visible_ = false;
    unloaded_ = true;
    host_.formChanged(*this);
}

EchoLinkApp& Form::EchoLink() {
    if (!echoLink_) throw std::runtime_error(name_ + " has no EchoLink object");
    return *echoLink_;
}

void Form::createEchoLink() { echoLink_ = host_.newEchoLink(name_); }

EventLoop& Form::loop() const { return host_.loop(); }
Clock& Form::clock() const { return host_.loop().clock(); }
LocalMs Form::now() const { return clock().now(); }

void Form::postToWindow(std::function<void()> work, WhoAsks who) {
    // Only a weak reference to life_ goes into the lambda; if the Form is destroyed first, life_
    // goes with it and the lambda sees it expired before it touches this.
    std::weak_ptr<int> alive = life_;
    auto onlyIfThere = [this, alive, work = std::move(work)] {
        if (alive.expired() || unloaded_) return;
        EventLoop::WindowHandler mine(loop(), *this);
        work();
    };
    if (who == WhoAsks::Sysop)
        loop().postSysopAction(std::move(onlyIfThere));
    else
        loop().post(std::move(onlyIfThere));
}
std::string Form::timeNow() const { return timeText(now()); }

namespace {
// "Command1 (Play)": the control, and the caption the operator saw on it where it has one of its own.
std::string operatorSees(const Control& c) {
    std::string caption;
    if (c.kind() == ControlKind::CommandButton) caption = static_cast<const CommandButton&>(c).caption();
    if (c.kind() == ControlKind::CheckBox) caption = static_cast<const CheckBox&>(c).caption();
    if (c.kind() == ControlKind::OptionButton) caption = static_cast<const OptionButton&>(c).caption();
    caption = trim(caption);
    // A caption that is blank or equals the control's name adds nothing, so a Command1 captioned
    // "Command1" is logged as just Command1.
    if (caption.empty() || caption == c.name()) return c.name();
    return c.name() + " (" + caption + ")";
}
}  // namespace

std::string Form::operatorNames(const Control& control) const { return name_ + " " + operatorSees(control); }

void Form::asOperator(const Control& control, const std::function<void()>& action) {
    EventLoop::NamedHandler named(loop(), name_ + "." + control.name());
    EventLoop::WindowHandler mine(loop(), *this);
    // Only CallFailed is caught and logged; any other exception passes on to the caller.
    try {
        action();
    } catch (const CallFailed& e) {
        reportFailure(operatorNames(control), e);
    }
}

void Form::asOperator(const std::string& what, const std::function<void()>& action) {
    EventLoop::WindowHandler mine(loop(), *this);
    try {
        action();
    } catch (const CallFailed& e) {
        reportFailure(name_ + " " + what, e);
    }
}

void Form::reportFailure(const std::string& what, const std::exception& e) {
    LogError(what + " <-- " + e.what() + " ");
}

Control* Form::findControl(const std::string& name) const {
    for (Control* c : controls_)
        if (equalsNoCase(c->name(), name)) return c;
    return nullptr;
}

Timer* Form::findTimer(const std::string& name) const {
    for (Timer* t : timers_)
        if (equalsNoCase(t->name(), name)) return t;
    return nullptr;
}

#include "gui/box_modality.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>

#include "gui/form_view.h"

std::vector<QWidget*> BoxModality::open_;

namespace {
bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// The widget a shortcut or any other object belongs to.
const QWidget* widgetOf(const QObject* o) {
    for (; o; o = o->parent())
        if (o->isWidgetType()) return static_cast<const QWidget*>(o);
    return nullptr;
}

bool within(const QWidget* w, const QWidget* box) {
    for (; w; w = w->parentWidget())
        if (w == box) return true;
    return false;
}
}  // namespace

BoxModality::BoxModality(QWidget& box) : box_(box) {
    if (open_.empty()) qApp->installEventFilter(this);
    open_.push_back(&box_);
}

BoxModality::~BoxModality() {
    open_.erase(std::remove(open_.begin(), open_.end(), &box_), open_.end());
    // The filter is the first box's; a box inside it leaves it in place.
    if (open_.empty()) qApp->removeEventFilter(this);
}

QWidget* BoxModality::innermost() {
    for (auto box = open_.rbegin(); box != open_.rend(); ++box)
        if ((*box)->isVisible()) return *box;
    return nullptr;
}

bool BoxModality::holdsBack(const QWidget* target) {
    // A box answered is hidden at once, before its loop gives way: a click that follows the answer
    // closely reaches its window.
    std::vector<const QWidget*> shown;
    for (const QWidget* box : open_)
        if (box->isVisible()) shown.push_back(box);
    if (shown.empty() || !target) return false;
    if (within(target, shown.back())) return false;
    if (dynamic_cast<const FormView*>(target->window())) return true;
    // An outer box waits for the inner one to be answered first.
    return std::any_of(shown.begin(), shown.end() - 1, [&](const QWidget* box) { return within(target, box); });
}

bool BoxModality::eventFilter(QObject* watched, QEvent* event) {
    if (!isInput(event->type()) || !holdsBack(widgetOf(watched))) return false;
    // A click on a window under the box brings the box to the front, where it waits.
    if (event->type() == QEvent::MouseButtonPress)
        if (QWidget* box = innermost()) {
            box->raise();
            box->activateWindow();
        }
    return true;
}

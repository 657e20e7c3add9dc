#pragma once
// While the station asks the sysop something (a message box, a file picker), its own windows take
// no clicks or keys, as with any modal box; the simulator panel stands for the outside world (the
// node and the stations on the air, other programs in truth) and goes on taking them. Qt's own
// modality would block the panel too, so the station's boxes are shown without it and this keeps
// the station's windows still instead. A window's close request still goes through: a handler
// whose window is closed under its box ends where it would go on.
#include <QObject>
#include <vector>

class QWidget;

class BoxModality : public QObject {
public:
    // `box` is open from now until this ends; the innermost open box alone takes input.
    explicit BoxModality(QWidget& box);
    ~BoxModality() override;
    BoxModality(const BoxModality&) = delete;
    BoxModality& operator=(const BoxModality&) = delete;

    // Whether input sent to `target` is held back while boxes are open.
    static bool holdsBack(const QWidget* target);
    // The box that takes input now, or nullptr when none is on screen.
    static QWidget* innermost();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& box_;
    static std::vector<QWidget*> open_;
};

#pragma once
// The X server as an operator at the keyboard and a camera on the screen see it, through a
// connection of its own: input made by the server's test extension (as a real mouse and keyboard
// make it, so a modal box holds it back as it would a hand), the desktop's own requests (raise a
// window, close it from its frame) and captures of the root window, which is what the screen
// shows. Used by the operator script only.
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

class XScreen {
public:
    // Nothing works (ok() false) where the windows are not on an X server, or unless `connect`.
    explicit XScreen(bool connect);
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;
    bool ok() const;

    // The mouse moved to the point on the screen and its left button clicked there.
    void click(QPoint global);
    // A key pressed and released, as named: "Escape", "Return", "Tab", "space", "ctrl+a" or one
    // character. False for a name no key on the keyboard gives.
    bool key(const QString& name);
    // The text typed a character at a time. False if a character has no key.
    bool type(const QString& text);
    // The desktop asked to bring the window to the front (a task bar's or Alt+Tab's request).
    void raise(const QWidget& window);
    // The window's close request, as the desktop sends it when its frame's close box is clicked.
    void requestClose(const QWidget& window);
    // Whether the window's desktop frame is the topmost at that point of the screen.
    bool topmostAt(const QWidget& window, QPoint global);
    // How many different colours the screen shows in the area (a window drawn black shows one).
    int coloursIn(QRect global);
    // The share (0 to 1) of the area the screen shows in the colour 0xRRGGBB.
    double shareIn(QRect global, std::uint32_t rgb);

private:
    bool eachPixel(QRect global, const std::function<void(std::uint32_t)>& see);
    struct Connection;
    std::unique_ptr<Connection> x_;
};

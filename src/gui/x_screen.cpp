/*
 * Drives the X server the way an operator and a camera would, through a private xcb connection.
 * The constructor opens it and reads the screen size and keyboard map once; every method returns
 * early when that failed. key and type turn names into keysyms, find the keycode and needed Shift
 * in the map, and send test-extension presses; click does the same for the pointer. raise and
 * requestClose send the desktop's client messages, topmostAt compares the window under a point
 * with the window's frame, and eachPixel reads the root window's image for coloursIn and shareIn.
 */
#include "gui/x_screen.h"

#include <QWidget>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <unordered_set>
#include <vector>

namespace {
constexpr std::uint32_t kShiftKeysym = 0xffe1, kControlKeysym = 0xffe3;

// Gives the five named keys their keysyms, or uses a single character with a code from 0x20 to
// 0xff as its own keysym ("a" gives 0x61). Anything else, such as "F1", gives 0, which key()
// reports as false.
std::uint32_t namedKeysym(const QString& name) {
    if (name == "Escape") return 0xff1b;
    if (name == "Return") return 0xff0d;
    if (name == "Tab") return 0xff09;
    if (name == "space") return 0x20;
    if (name == "BackSpace") return 0xff08;
    if (name.size() == 1 && name[0].unicode() >= 0x20 && name[0].unicode() <= 0xff) return name[0].unicode();
    return 0;
}

// Owns one xcb reply, which is malloc-ed, and frees it when the scope ends, including on early
// returns. A null reply is harmless because free(nullptr) does nothing.
template <typename Reply>
struct Freed {
    Reply* r;
    ~Freed() { std::free(r); }
};
}  // namespace

struct XScreen::Connection {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    int width = 0, height = 0;
    // The keyboard map as a flat table: one row per keycode starting at minKeycode,
    // keysymsPerKeycode entries per row.
    xcb_keycode_t minKeycode = 0;
    int keysymsPerKeycode = 0;
    std::vector<xcb_keysym_t> keysyms;

    // Interns the atom with a blocking round trip, creating it if it does not exist yet. Returns 0
    // when no reply comes.
    xcb_atom_t atom(const char* name) {
        Freed<xcb_intern_atom_reply_t> r{
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr)};
        return r.r ? r.r->atom : 0;
    }

    void readKeyboard() {
        const xcb_setup_t* setup = xcb_get_setup(c);
        minKeycode = setup->min_keycode;
        // The whole keycode range, e.g. 8 to 255 gives 248 keycodes. If no mapping reply comes,
        // keysyms stays empty and keysymsPerKeycode stays 0, so keycodeFor finds no key and every
        // key() call fails.
        const int count = setup->max_keycode - setup->min_keycode + 1;
        Freed<xcb_get_keyboard_mapping_reply_t> m{xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<std::uint8_t>(count)), nullptr)};
        if (!m.r) return;
        keysymsPerKeycode = m.r->keysyms_per_keycode;
        const xcb_keysym_t* k = xcb_get_keyboard_mapping_keysyms(m.r);
        keysyms.assign(k, k + xcb_get_keyboard_mapping_keysyms_length(m.r));
    }

    // The key that gives the keysym, and whether Shift is held for it; 0 if none does.
    xcb_keycode_t keycodeFor(std::uint32_t keysym, bool& shifted) const {
        // Column 0 is searched across all keycodes before column 1, so an unshifted key wins.
        // Example: minKeycode 8, 4 per keycode, match at index 41: column 1, keycode 8 + 41/4 =
        // 18, Shift held.
        for (int column = 0; column < 2 && column < keysymsPerKeycode; ++column)
            for (size_t i = column; i < keysyms.size(); i += keysymsPerKeycode)
                if (keysyms[i] == keysym) {
                    shifted = column == 1;
                    return static_cast<xcb_keycode_t>(minKeycode + i / keysymsPerKeycode);
                }
        return 0;
    }

    void fake(std::uint8_t type, std::uint8_t detail, std::int16_t x = 0, std::int16_t y = 0) {
        // Only motion names the root window, which makes x and y absolute screen coordinates. For
        // keys and buttons, detail is the keycode or button number.
        xcb_test_fake_input(c, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root : XCB_NONE, x, y, 0);
    }

    bool press(std::uint32_t keysym, bool control) {
        bool shifted = false;
        const xcb_keycode_t code = keycodeFor(keysym, shifted);
        bool unused = false;
        // All three keycodes are looked up before any event is sent, so a missing key or modifier
        // returns false without leaving a key held down.
        const xcb_keycode_t shift = keycodeFor(kShiftKeysym, unused), ctrl = keycodeFor(kControlKeysym, unused);
        if (!code || (shifted && !shift) || (control && !ctrl)) return false;
        // Modifiers go down before the key and come up in reverse order, so they are held around
        // it. A single flush then sends all of the events.
        if (control) fake(XCB_KEY_PRESS, ctrl);
        if (shifted) fake(XCB_KEY_PRESS, shift);
        fake(XCB_KEY_PRESS, code);
        fake(XCB_KEY_RELEASE, code);
        if (shifted) fake(XCB_KEY_RELEASE, shift);
        if (control) fake(XCB_KEY_RELEASE, ctrl);
        xcb_flush(c);
        return true;
    }

    // The window's ancestor that is a child of the root: the desktop's frame around it.
    xcb_window_t topLevelOf(xcb_window_t w) {
        // Climbs parent by parent and stops at the window whose parent is the root. The limit of
        // 16 levels bounds the walk; hitting it, or a failed query, gives 0.
        for (int depth = 0; w && depth < 16; ++depth) {
            Freed<xcb_query_tree_reply_t> t{xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr)};
            if (!t.r) return 0;
            if (t.r->parent == root || t.r->parent == XCB_NONE) return w;
            w = t.r->parent;
        }
        return 0;
    }

    void sendToRoot(xcb_window_t window, xcb_atom_t type, std::uint32_t d0, std::uint32_t d1 = 0) {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = window;
        e.type = type;
        e.data.data32[0] = d0;
        e.data.data32[1] = d1;
        // Sent to the root with the substructure masks so the window manager receives it as a
        // request.
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&e));
        xcb_flush(c);
    }
};

// With connect false, or when xcb_connect (which uses DISPLAY) fails, x_ stays null and ok() is
// false. Only the first screen of the setup is used.
XScreen::XScreen(bool connect) {
    if (!connect) return;
    auto x = std::make_unique<Connection>();
    x->c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x->c) != 0) {
        xcb_disconnect(x->c);
        return;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x->c)).data;
    x->root = screen->root;
    x->width = screen->width_in_pixels;
    x->height = screen->height_in_pixels;
    x->readKeyboard();
    // x_ is set only after the setup is complete, so ok() being true means the root, the size and
    // the keyboard map are all filled in.
    x_ = std::move(x);
}

XScreen::~XScreen() {
    if (x_) xcb_disconnect(x_->c);
}

bool XScreen::ok() const { return x_ != nullptr; }

void XScreen::click(QPoint global) {
    if (!x_) return;
    // The pointer moves first so that the button-1 press and release land at that point.
    x_->fake(XCB_MOTION_NOTIFY, 0, static_cast<std::int16_t>(global.x()), static_cast<std::int16_t>(global.y()));
    x_->fake(XCB_BUTTON_PRESS, 1);
    x_->fake(XCB_BUTTON_RELEASE, 1);
    xcb_flush(x_->c);
}

bool XScreen::key(const QString& name) {
    if (!x_) return false;
    // "ctrl+A" strips the prefix to "A", keysym 0x41. That keysym sits in a Shift column, so
    // Control and Shift are both held.
    if (name.startsWith("ctrl+")) {
        const std::uint32_t k = namedKeysym(name.mid(5));
        return k && x_->press(k, true);
    }
    const std::uint32_t k = namedKeysym(name);
    return k && x_->press(k, false);
}

// Stops at the first character that has no key; the characters before it have already been typed.
// Empty text returns true.
bool XScreen::type(const QString& text) {
    for (const QChar ch : text)
        if (!key(QString(ch))) return false;
    return true;
}

void XScreen::raise(const QWidget& window) {
    // The message carries source 2 in its first word and the current time in its second.
    if (!x_) return;
    // Source 2: a pager or task bar, which the desktop obeys at once.
    x_->sendToRoot(static_cast<xcb_window_t>(window.winId()), x_->atom("_NET_ACTIVE_WINDOW"), 2, XCB_CURRENT_TIME);
}

void XScreen::requestClose(const QWidget& window) {
    if (!x_) return;
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = static_cast<xcb_window_t>(window.winId());
    e.type = x_->atom("WM_PROTOCOLS");
    e.data.data32[0] = x_->atom("WM_DELETE_WINDOW");
    e.data.data32[1] = XCB_CURRENT_TIME;
    // Sent straight to the window with no event mask, the way the desktop delivers
    // WM_DELETE_WINDOW, so the application handles it as a click on the frame's close box.
    xcb_send_event(x_->c, 0, e.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    xcb_flush(x_->c);
}

bool XScreen::topmostAt(const QWidget& window, QPoint global) {
    if (!x_) return false;
    // Translating root to root yields the root's child under the point, which is the topmost frame
    // there. That child is then compared with the window's own frame.
    Freed<xcb_translate_coordinates_reply_t> at{xcb_translate_coordinates_reply(
        x_->c,
        xcb_translate_coordinates(x_->c, x_->root, x_->root, static_cast<std::int16_t>(global.x()),
                                  static_cast<std::int16_t>(global.y())),
        nullptr)};
    if (!at.r || at.r->child == XCB_NONE) return false;
    return at.r->child == x_->topLevelOf(static_cast<xcb_window_t>(window.winId()));
}

// Each pixel of the area as the screen shows it, 0xRRGGBB; false where it cannot be captured.
bool XScreen::eachPixel(QRect global, const std::function<void(std::uint32_t)>& see) {
    if (!x_) return false;
    // The area is clipped to the screen; an area lying wholly off the screen returns false.
    const QRect area = global.intersected(QRect(0, 0, x_->width, x_->height));
    if (area.isEmpty()) return false;
    Freed<xcb_get_image_reply_t> image{xcb_get_image_reply(
        x_->c,
        xcb_get_image(x_->c, XCB_IMAGE_FORMAT_Z_PIXMAP, x_->root, static_cast<std::int16_t>(area.x()),
                      static_cast<std::int16_t>(area.y()), static_cast<std::uint16_t>(area.width()),
                      static_cast<std::uint16_t>(area.height()), ~0u),
        nullptr)};
    if (!image.r) return false;
    const int bytes = xcb_get_image_data_length(image.r);
    const std::uint8_t* data = xcb_get_image_data(image.r);
    // Bytes per pixel and per line are worked out from the reply length: a 10 x 2 area of 80 bytes
    // gives 4 and 40, which also covers any row padding. Fewer than 3 bytes per pixel returns
    // false.
    const int perPixel = bytes / (area.width() * area.height());
    if (perPixel < 3) return false;
    const int perLine = bytes / area.height();
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const std::uint8_t* p = data + y * perLine + x * perPixel;
            // The first byte becomes the lowest of the three colour bytes.
            see(p[0] | (p[1] << 8) | (p[2] << 16));
        }
    return true;
}

int XScreen::coloursIn(QRect global) {
    std::unordered_set<std::uint32_t> colours;
    // A failed capture gives 0, while any captured area shows at least one colour.
    if (!eachPixel(global, [&](std::uint32_t c) { colours.insert(c); })) return 0;
    return static_cast<int>(colours.size());
}

double XScreen::shareIn(QRect global, std::uint32_t rgb) {
    long all = 0, in = 0;
    if (!eachPixel(global, [&](std::uint32_t c) {
            ++all;
            if (c == rgb) ++in;
        }))
        return 0;
    // After a successful capture, all is at least 1, since the clipped area is not empty.
    return all ? static_cast<double>(in) / static_cast<double>(all) : 0;
}

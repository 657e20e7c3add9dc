#include "gui/gui_main.h"

#include <QApplication>
#include <QSocketNotifier>
#include <xcb/xcb.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/ending_signals.h"
#include "echolink/forced_release.h"
#include "app/headless/console.h"
#include "app/standard_output.h"
#include "gui/gui_session.h"
#include "gui/operator_script.h"
#include "gui/qt_dialogs.h"
#include "platform/linux_services.h"

namespace {
std::string environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Qt's X platform ends the process when its display cannot be opened, so the display is tried
// first: a stale DISPLAY (an old ssh session's) is said plainly and the station runs headless.
// The trial's connection is held until Qt has its own: an X server resets when its last client
// leaves, and a connection made during that reset is refused, which Qt would answer by ending.
xcb_connection_t* displayTrial = nullptr;

bool xDisplayOpens(const std::string& display) {
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(c) != 0) {
        xcb_disconnect(c);
        return false;
    }
    displayTrial = c;
    return true;
}

void releaseDisplayTrial() {
    if (displayTrial) xcb_disconnect(displayTrial);
    displayTrial = nullptr;
}
}  // namespace

bool guiDisplayAvailable() {
    const std::string platform = environment("QT_QPA_PLATFORM");
    // Another platform named by the sysop, or a Wayland session, is Qt's to open.
    if (!platform.empty() && platform != "xcb") return true;
    if (platform.empty() && !environment("WAYLAND_DISPLAY").empty()) return true;
    const std::string display = environment("DISPLAY");
    if (display.empty() && platform.empty()) return false;
    if (!display.empty() && xDisplayOpens(display)) return true;
    std::cerr << ("ERROR the display " + (display.empty() ? std::string("(none named)") : display) +
                  " cannot be opened (no X server there takes this program): the program runs headless\n")
              << std::flush;
    return false;
}

namespace {
// The console's options, read after Qt has taken its own (-platform, -display, ...).
std::optional<AppOptions> readOptions(int argc, char** argv) {
    std::string error;
    const auto o = parseConsoleOptions(argc, argv, error);
    if (o && o->virtualStart) error = "--virtual-time runs only with --headless";
    if (!o || o->virtualStart) {
        std::cerr << ("ERROR " + error + "\n") << usageText() << std::flush;
        return std::nullopt;
    }
    AppOptions options;
    options.folders = o->folders;
    options.callsign = o->callsign;
    options.keepTranscript = false;   // printed as it comes; nobody reads it back
    return options;
}
}  // namespace

int runGuiMain(int argc, char** argv) {
    // Before Qt starts its threads, so every thread leaves the signals to the loop.
    const int signalFd = takeEndingSignals();
    setForcedEndRelease(releaseHeldOnAir);
    StandardOutput output;
    QApplication qt(argc, argv);
    releaseDisplayTrial();
    QApplication::setQuitOnLastWindowClosed(false);   // the program ends when the station ends

    std::optional<AppOptions> read = readOptions(argc, argv);
    if (!read) return 2;
    if (!foldersUsable(read->folders)) return 1;
    AppOptions options = *read;
    auto clock = std::make_shared<RealClock>();
    options.clock = clock;
    Services services;
    services.audio = makeGStreamerAudio();
    services.speech = makeEspeakSpeech(*services.audio, *clock, endSignalArrived);
    services.transfer = makeCurlTransfer();
    services.webText = makeWebPageText();
    services.shell = makeDesktopShell();
    auto dialogs = std::make_unique<QtDialogs>();
    QtDialogs* boxes = dialogs.get();
    services.dialogs = std::move(dialogs);
    auto tray = std::make_unique<QtTray>();
    QtTray* trayIcon = tray.get();
    services.tray = std::move(tray);

    App app(options, std::move(services));
    boxes->setLoop(&app.loop());
    trayIcon->setDispatch([&app](std::function<void()> click) { app.loop().postSysopAction(std::move(click)); });
    app.transcript().onLine([](const std::string& line) { std::cout << line << '\n' << std::flush; });

    // A signal ends the program as EchoLink closing does, through the loop, before anything queued.
    std::unique_ptr<QSocketNotifier> signalNotifier;
    if (signalFd >= 0) {
        signalNotifier = std::make_unique<QSocketNotifier>(signalFd, QSocketNotifier::Read);
        QObject::connect(signalNotifier.get(), &QSocketNotifier::activated, [&app, signalFd] {
            if (readEndingSignal(signalFd) != 0) app.loop().postEnd([&app] { app.echoLinkClosing(); });
        });
    }

    // Not quit(): Qt would first ask every window to close, and a window's close belongs to the
    // station (most refuse it, some end the program their own way).
    GuiSession session(app, [] { QCoreApplication::exit(0); });
    OperatorScript script(session, OperatorScript::fromEnvironment());
    const int qtStatus = QApplication::exec();
    return qtStatus != 0 ? qtStatus : app.exitStatus();
}

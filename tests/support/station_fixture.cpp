/*
 * Builds one whole station for a test: an App on a virtual clock, a test double for each service,
 * and three temporary folders for settings, data and home. TempFolder makes a unique directory
 * under the system temp path and removes it, with everything in it, when destroyed. Station parses
 * the start time, shares one VirtualClock with the App and the doubles, hands each double to the
 * App while keeping a raw pointer for the test, and writes the settings files before the App is
 * built. set, click and advance run inside the App's act; get reads the control directly.
 */
#include "support/station_fixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include "platform/linux_services.h"

TempFolder::TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "mvsmall-test-XXXXXX").string();
    // mkdtemp swaps the trailing XXXXXX in place for a unique suffix and creates the directory, so
    // the name must be edited through data() rather than copied.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ec);
}

void TempFolder::write(const std::string& name, const std::string& content) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out << content;
}

std::string TempFolder::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Station::Station(StationOptions options) {
    auto start = parseDateTime(options.start);
    if (!start) throw std::invalid_argument("bad start time " + options.start);
    clock_ = std::make_shared<VirtualClock>(*start);
    AppOptions o;
    o.clock = clock_;
    o.virtualStart = *start;
    o.folders.config = config_.path();
    o.folders.data = data_.path();
    o.folders.home = home_.path();
    o.callsign = options.callsign;
    Services s;
    auto a = std::make_unique<VirtualAudioService>(*clock_);
    // The raw pointer is taken before the move, since `a` is empty afterwards.
    audio = a.get();
    s.audio = std::move(a);
    auto sp = std::make_unique<RecordingSpeech>(*clock_);
    speech = sp.get();
    s.speech = std::move(sp);
    auto d = std::make_unique<ScriptedDialogs>();
    dialogs = d.get();
    s.dialogs = std::move(d);
    auto sh = std::make_unique<RecordingShell>();
    shell = sh.get();
    s.shell = std::move(sh);
    auto tr = std::make_unique<FakeTray>(true);
    tray = tr.get();
    s.tray = std::move(tr);
    if (options.realTransfers) {
        // With real transfers the `transfer` member stays null.
        s.transfer = makeCurlTransfer(options.transferLimits);
    } else {
        auto t = std::make_unique<OfflineTransfer>();
        transfer = t.get();
        s.transfer = std::move(t);
    }
    // Written before the App is constructed, so the files are on disk when it starts.
    for (const auto& [name, content] : options.settingsFiles) config_.write(name, content);
    auto w = std::make_unique<OfflineTransfer>();
    webText = w.get();
    s.webText = std::move(w);
    app_ = std::make_unique<App>(std::move(o), std::move(s));
    if (options.createStartupWindows) app_->act([&] { app_->createStartupWindows(); });
}

// Members go in reverse order, so app_ is destroyed before the clock and the folders it was given.
Station::~Station() = default;

void Station::advance(double seconds) {
    // Rounds to the nearest millisecond: 1.2345 s gives 1234.5 + 0.5, cast to 1235.
    app_->act([&] { app_->loop().runFor(static_cast<std::int64_t>(seconds * 1000.0 + 0.5)); });
}

Control& Station::control(const std::string& formControl) {
    // Splits at the first dot: "Form4.Check5" gives window "Form4" and control "Check5"; any later
    // dots stay in the control name.
    const auto dot = formControl.find('.');
    if (dot == std::string::npos) throw std::invalid_argument("expected FORM.CONTROL: " + formControl);
    Form* f = app_->formByName(formControl.substr(0, dot));
    if (!f) throw std::invalid_argument("no window " + formControl);
    Control* c = f->findControl(formControl.substr(dot + 1));
    if (!c) throw std::invalid_argument("no control " + formControl);
    return *c;
}

// As the console and the window do: a call EchoLink does not take ends the action with a line
// naming the window and the control.
void Station::set(const std::string& formControl, const std::string& value) {
    app_->act([&] {
        Control& c = control(formControl);
        c.owner().asOperator(c, [&] { c.operatorSet(value); });
    });
}

void Station::click(const std::string& formControl) {
    app_->act([&] {
        Control& c = control(formControl);
        c.owner().asOperator(c, [&] { c.operatorClick(); });
    });
}

// Unlike set and click, this read is not wrapped in act.
std::string Station::get(const std::string& formControl) { return control(formControl).valueText(); }

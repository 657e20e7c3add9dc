/*
 * Builds and owns the station's running parts: the clock chosen from the options, the loop and
 * transcript on that clock, the simulated node, and the tool windows, each made on first request
 * and listed in creation order. The constructor wires the loop's failure, notice and end handlers
 * so problems reach LogError, which strips passwords before writing the transcript and the
 * error-log window. Ending goes through endProgram, which releases the transmitter once, records
 * EXIT and throws ProgramEnded for act to catch. Unloaded windows are parked in a graveyard and
 * destroyed only when no handler is on the stack.
 */
#include "app/app.h"

#include <algorithm>

#include "app/ending_signals.h"
#include "app/recording_services.h"
#include "core/address_text.h"
#include "core/datetime.h"
#include "platform/wav_file.h"
#include "core/step.h"
#include "core/text.h"
#include "beacons/beacon_set1_window.h"
#include "beacons/beacon_set2_window.h"
#include "beacons/dtmf_before_after_window.h"
#include "beacons/profile_window.h"
#include "chat/chat_window.h"
#include "chat/greetings_window.h"
#include "chat/preset_texts_window.h"
#include "chat/sysop_messages_window.h"
#include "dtmfplayer/dtmf_player_window.h"
#include "linkcontrol/connect_control_window.h"
#include "nets/net_set2_window.h"
#include "news/news_download_window.h"
#include "news/news_player_window.h"
#include "player/player_window.h"
#include "shell/about_window.h"
#include "shell/error_log_window.h"
#include "shell/launcher_window.h"
#include "shell/update_prompt_window.h"
#include "speech/courtesy_window.h"
#include "speech/idents_window.h"
#include "weather/forecast_parser_window.h"
#include "weather/full_warning_window.h"
#include "weather/warning_parser_window.h"
#include "weather/warning_summary_window.h"
#include "weather/weather_window.h"

namespace {
// An explicit clock wins, then a virtual start, and a real clock otherwise.
std::shared_ptr<Clock> makeClock(const AppOptions& o) {
    if (o.clock) return o.clock;
    if (o.virtualStart) return std::make_shared<VirtualClock>(*o.virtualStart);
    return std::make_shared<RealClock>();
}
}  // namespace

// loop_, transcript_ and onAir_ take *clock_, so clock_ must stay declared before them.
App::App(AppOptions options, Services services)
    : options_(std::move(options)),
      clock_(makeClock(options_)),
      loop_(*clock_),
      transcript_(*clock_),
      node_(loop_, transcript_, options_.callsign),
      services_(std::move(services)) {
    transcript_.keepLines(options_.keepTranscript);
    ensureFolder(options_.folders.config);
    ensureFolder(options_.folders.data);
    // Logged once the loop runs, when the transcript has its readers.
    stepOr([&] { installSoundFiles(options_.folders.data); }, [&](const std::string& reason) {
        loop_.post([this, reason] {
            LogError("The data folder " + options_.folders.data + " could not be filled with the program's sounds: " +
                     reason + " ");
        });
    });
    recordToTranscript(services_, transcript_);
    // The application's own node handle, not wrapped by NodeDecisions::deciding as the windows'
    // handles are; decisions_ is attached to it instead.
    echoLink_ = node_.newApp();
    decisions_.attach(echoLink_, [this](const std::string& line) { LogError(line); });
    loop_.setFailureHandler([this](const std::string& what) { LogError("Internal error in " + what + " "); });
    loop_.setNoticeHandler([this](const std::string& line) { LogError(line); });
    loop_.setEndedHandler([this] { ended_ = true; });
    // An end signal ends the program at the first work handed out after it, before that work.
    loop_.setBeforeWork([this] { endOnEndSignal(); });
    // insert fails for a path already in the set, so each damaged settings file is reported once
    // however often it is read.
    SettingsFile::setDamageReporter([this](const std::string& path, const std::string& damage) {
        if (!damagedSettings_.insert(path).second) return;
        LogError(path + " " + damage + " <-- Settings kept as they are and not saved over ");
    });
}

App::~App() {
    // The reporter is cleared first, so no later report reaches this destroyed object.
    SettingsFile::setDamageReporter(nullptr);
    // Windows go before the services and the node they use.
    graveyard_.clear();
    form5_.reset();
    form14_.reset();
    form150_.reset();
    form1_.reset();
    form3_.reset();
    form22_.reset();
    form4_.reset();
    form111_.reset();
    form110_.reset();
    form123_.reset();
    form128_.reset();
    form23_.reset();
    messages_.reset();
    form116_.reset();
    form126_.reset();
    form10_.reset();
    form114_.reset();
    form115_.reset();
    form121_.reset();
    form113_.reset();
    form122_.reset();
    form24_.reset();
    form13_.reset();
    form117_.reset();
    form120_.reset();
}

// Every window lives in the application object, which is its host.
App& Form::app() const { return static_cast<App&>(host()); }

std::string App::settingsPath(const std::string& fileName) const { return joinPath(options_.folders.config, fileName); }

void App::LogError(const std::string& message) {
    // Every line passes here, so no address's password reaches the log or the transcript.
    const std::string line = withoutPasswords(message);
    transcript_.record("LOG " + quoted(line));
    // form120() creates the error-log window if it does not exist yet.
    form120().Append(line);
}

void App::controlChanged(Control& control) {
    if (view_) view_->controlChanged(control);
}

void App::formChanged(Form& form) {
    if (view_) view_->formChanged(form);
}

void App::formShown(Form& form) {
    if (view_) view_->formShown(form);
}

std::string App::versionText() {
    return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." + std::to_string(kVersionRevision);
}

std::string App::windowCaption(const std::string& suffix) {
    std::string call;
    step([&] { call = echoLink_->LocalNode().NodeCallsign; });
    // Example: callsign N0CALL-L and no suffix give "MVSmall    N0CALL-L   v1.0.0".
    return std::string(kProductName) + "    " + call + "   v" + versionText() + suffix;
}

template <class T>
T& App::window(std::unique_ptr<T>& slot) {
    // An unloaded window leaves the creation list and its slot, so a fresh one is made below.
    if (slot && slot->unloaded()) {
        creationOrder_.erase(std::remove(creationOrder_.begin(), creationOrder_.end(), slot.get()), creationOrder_.end());
        graveyard_.push_back(std::move(slot));  // its handler may still be on the stack
    }
    if (!slot) {
        slot = std::make_unique<T>(*this);
        // Listed before load, so the window is already counted as existing while its load runs.
        creationOrder_.push_back(slot.get());
        slot->load();
    }
    // Only at depth zero can no handler of a buried window still be running.
    if (loop_.depth() == 0) buryUnloaded();
    return *slot;
}

void App::buryUnloaded() { graveyard_.clear(); }

Form5& App::form5() { return window(form5_); }
Form14& App::form14() { return window(form14_); }
Form150& App::form150() { return window(form150_); }
Form1& App::form1() { return window(form1_); }
Form3& App::form3() { return window(form3_); }
Form22& App::form22() { return window(form22_); }
Form4& App::form4() { return window(form4_); }
Form111& App::form111() { return window(form111_); }
Form110& App::form110() { return window(form110_); }
Form123& App::form123() { return window(form123_); }
Form128& App::form128() { return window(form128_); }
Form23& App::form23() { return window(form23_); }
Messages& App::messages() { return window(messages_); }
Form116& App::form116() { return window(form116_); }
Form126& App::form126() { return window(form126_); }
Form10& App::form10() { return window(form10_); }
Form114& App::form114() { return window(form114_); }
Form115& App::form115() { return window(form115_); }
Form121& App::form121() { return window(form121_); }
Form113& App::form113() { return window(form113_); }
Form122& App::form122() { return window(form122_); }
Form24& App::form24() { return window(form24_); }
Form13& App::form13() { return window(form13_); }
Form117& App::form117() { return window(form117_); }
Form120& App::form120() { return window(form120_); }

// Names match case-insensitively; asking for a known name creates and loads that window as a side
// effect.
Form* App::formByName(const std::string& name) {
    if (equalsNoCase(name, "Form5")) return &form5();
    if (equalsNoCase(name, "Form14")) return &form14();
    if (equalsNoCase(name, "Form150")) return &form150();
    if (equalsNoCase(name, "Form1")) return &form1();
    if (equalsNoCase(name, "Form3")) return &form3();
    if (equalsNoCase(name, "Form22")) return &form22();
    if (equalsNoCase(name, "Form4")) return &form4();
    if (equalsNoCase(name, "Form111")) return &form111();
    if (equalsNoCase(name, "Form110")) return &form110();
    if (equalsNoCase(name, "Form123")) return &form123();
    if (equalsNoCase(name, "Form128")) return &form128();
    if (equalsNoCase(name, "Form23")) return &form23();
    if (equalsNoCase(name, "Messages")) return &messages();
    if (equalsNoCase(name, "Form116")) return &form116();
    if (equalsNoCase(name, "Form126")) return &form126();
    if (equalsNoCase(name, "Form10")) return &form10();
    if (equalsNoCase(name, "Form114")) return &form114();
    if (equalsNoCase(name, "Form115")) return &form115();
    if (equalsNoCase(name, "Form121")) return &form121();
    if (equalsNoCase(name, "Form113")) return &form113();
    if (equalsNoCase(name, "Form122")) return &form122();
    if (equalsNoCase(name, "Form24")) return &form24();
    if (equalsNoCase(name, "Form13")) return &form13();
    if (equalsNoCase(name, "Form117")) return &form117();
    if (equalsNoCase(name, "Form120")) return &form120();
    return nullptr;
}

const std::vector<std::string>& App::windowNames() {
    static const std::vector<std::string> names = {
        "Form5",    "Form14",  "Form150", "Form1",   "Form3",   "Form22",  "Form4",   "Form111", "Form110",
        "Form123",  "Form128", "Form23",  "Messages", "Form116", "Form126", "Form10",  "Form114", "Form115",
        "Form121",  "Form113", "Form122", "Form24",  "Form13",  "Form117", "Form120"};
    return names;
}

// creationOrder_ may still hold an unloaded window until its slot is next asked for, so it is
// filtered here.
std::vector<Form*> App::existingForms() const {
    std::vector<Form*> out;
    for (Form* f : creationOrder_)
        if (!f->unloaded()) out.push_back(f);
    return out;
}

bool App::exists(std::string_view name) const {
    for (Form* f : creationOrder_)
        if (!f->unloaded() && equalsNoCase(f->name(), name)) return true;
    return false;
}

const std::vector<std::string>& App::startupOrder() {
    static const std::vector<std::string> order = {"Form1",   "Form3",   "Form4",   "Form10",  "Form13",  "Form14",
                                                    "Form22",  "Form23",  "Form24",  "Form113", "Form110", "Form111",
                                                    "Form114", "Form115", "Form116", "Form121", "Form123", "Messages"};
    return order;
}

void App::createStartupWindows() {
    // formByName is called only to create and load each window; its result is dropped.
    for (const auto& name : startupOrder()) formByName(name);
}

bool App::releaseTransmitter() {
    const auto unreleased = [](const std::string&) {};
    // A failed release is reported only through the return value; the lines are lowered and the
    // node told either way.
    const bool released = stepOr([&] { echoLink_->KeyTransmitter(false); }, unreleased);
    raisedLines_.lowerAll(*echoLink_);
    node_.stationEnded();
    return released;
}

void App::settingsSaved(bool ok) {
    if (!ok) ++failedSaves_;
}

// The first call releases and records EXIT; a later call, with ended_ already set, only quits and
// throws, so EXIT is recorded once.
void App::endProgram() {
    if (!ended_) {
        if (!releaseTransmitter())
            step([&] { LogError("EchoLink did not answer: the transmitter could not be released as the program ends "); });
        ended_ = true;
        transcript_.record("EXIT");
    }
    loop_.quit();
    throw ProgramEnded{};
}

void App::echoLinkClosing() {
    // Set before the duties run, so endOnEndSignal, called before each piece of work handed out
    // meanwhile, does not start the closing again.
    closing_ = true;
    if (!ended_) {
        // A copy, since a window's duties may create or bury windows and change creationOrder_
        // while it is walked.
        const std::vector<Form*> windows = existingForms();
        for (Form* f : windows) step([&] { f->closingDuties(); });
    }
    endProgram();
}

void App::endOnEndSignal() {
    if (!closing_ && (endSignalArrived() || loop_.ending())) echoLinkClosing();
}

// The delay is cut into slices of at most 10 ms, checking for an end before each. Example: 25 ms
// sleeps 10, 10, then 5. A zero or negative ms returns at once.
void App::blockingDelay(std::int64_t ms) {
    // Looked at every few milliseconds: a signal inside a key-up delay never lets the file start.
    constexpr std::int64_t kLook = 10;
    Clock& c = loop_.clock();
    const std::int64_t end = c.tickCount() + ms;
    for (std::int64_t left = ms; left > 0; left = end - c.tickCount()) {
        if (endSignalArrived() || loop_.ending()) return;
        c.sleepFor(std::min(left, kLook));
    }
}

// Once the program has ended, actions are skipped; ProgramEnded marks it ended, and any other
// exception passes to the caller.
void App::act(const std::function<void()>& action) {
    if (ended_) return;
    try {
        action();
    } catch (const ProgramEnded&) {
        ended_ = true;
    }
}

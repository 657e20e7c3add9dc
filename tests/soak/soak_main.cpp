// A week on the air in a minute: a whole station with every schedule switched on runs through
// days of virtual time under a seeded random stream of what the outside world does, while its
// invariants are checked all along. The seed also draws the station (its start day, its
// schedules, its nets, profiles and download, the moment the sysop restarts it: day_plan.h),
// and at the end every item that fell due is looked for on the air (expectations.h).
//
//   mvsmall_soak [--days D] [--hours H] [--seed N] [--runs R] [--quiet] [--show-log] [--by-kind]
//                [--transcript] [--inject-stuck-key]
//
// The short form (no flag) runs one day; `--days 7` is the long form. A failing run prints
// its seed; `--seed N` replays it, `--transcript` prints what went on the air.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/timer.h"
#include "echolink/morse_timing.h"
#include "linkcontrol/connect_control_window.h"
#include "nets/net_set2_window.h"
#include "shell/launcher_window.h"
#include "beacons/beacon_set1_window.h"
#include "beacons/beacon_set2_window.h"
#include "player/player_window.h"
#include "speech/courtesy_window.h"
#include "speech/idents_window.h"
#include "weather/weather_window.h"
#include "platform/local_servers.h"
#include "soak/air_overlaps.h"
#include "soak/day_plan.h"
#include "soak/expectations.h"
#include "soak/idle_watch_mirror.h"
#include "soak/kind_report.h"
#include "soak/on_air_record.h"
#include "soak/resident_memory.h"
#include "soak/station_settings.h"
#include "support/station_fixture.h"
#include "support/transcript_fields.h"

#ifndef MVSMALL_SOAK_SHORT_HOURS
#define MVSMALL_SOAK_SHORT_HOURS 24.0   // one whole day: every daily schedule comes round once
#endif

namespace {

constexpr std::int64_t kDriverTickMs = 16;   // the PTT driver's tick (the finest timer interval)
constexpr const char* kStopPlayerCode = "#00";
// The connect-control window's home station and its DTMF-use codes, as the settings set has them.
constexpr const char* kHomeCall = "HOME1";
constexpr const char* kDtmfUseOn = "*30*";
constexpr const char* kDtmfUseOff = "*31*";

// What the beacons say (the beacon sets' extra beacons, the weather beacons): a transmission
// these replace before its end has been cut by a beacon.
const std::vector<std::string> kBeaconTexts = {"N0CALL beacon", "Second set beacon", "The local weather"};

const std::vector<std::string> kValidDtmf = {"#99", "###1", "###0", "###3", "#18", "#71", "#70", "#55", "*11*",
                                             "*10*", "101", "102", "103", "73", "#", "*", "0", kStopPlayerCode,
                                             "#61", "#62"};   // the profiles' codes
const std::vector<std::string> kStations = {"W1ABC", "K2XYZ", "W1STAY", "K2STAY-R", "HOME1", "G4AAA-R",
                                            "*IRELAND*", "N3OTH-L", " w5low ", "VE3XYZ"};
const std::vector<std::string> kChatLines = {
    "W1ABC>hello from the far end",
    "K2XYZ>",
    ">no callsign",
    "no separator at all",
    "N0CALL-L>our own echo",
    "G4AAA-R>#99",
    "W1ABC>a>b>c",
    "W1ABC>\t\x01\x7f control characters",
    "VE3XYZ>\xc3\xa9t\xc3\xa9 \xe2\x82\xac utf-8",
    "W1ABC>\xff\xfe broken utf-8",
    "W1ABC><b>markup</b> &amp; entities",
    "W1ABC>" + std::string(4000, 'x'),
    "   >   ",
};

struct Options {
    double hours = MVSMALL_SOAK_SHORT_HOURS;
    std::uint32_t seed = 0;
    bool seedGiven = false;
    int runs = 1;
    bool quiet = false;
    bool showLog = false;         // print the distinct error-log lines at the end
    bool injectStuckKey = false;  // stop the player's driver and key the transmitter: the run must fail
    bool byKind = false;          // print each run's account by kind, not only the sum
    bool transcript = false;      // print what went on the air
};

struct Figures {
    std::int64_t events = 0, keyed = 0, spoken = 0, played = 0, cw = 0, dtmf = 0, chats = 0, connects = 0,
                 overs = 0, carriers = 0, unreachable = 0, readBacks = 0, logLines = 0, bulletins = 0, stops = 0;
    std::int64_t keyedMs = 0;
    // What met a CW ident's Morse while it was sent (meetTheMorse): the courtesy tone due after a
    // carrier of five seconds or more (the ident sent within half a second of its end), an Internet
    // over's end, a station's connect in the ident's own step, a listener's file asked for, and an
    // ident sent in a file's break.
    std::int64_t morseMetCarrierEnds = 0, morseMetOverEnds = 0, morseMetConnects = 0, morseMetFiles = 0,
                 morseMetBreaks = 0;
    // The scripted draws of their own: a station that came while the daily disconnect's drop of
    // everybody was owed; outages drawn over an idle run-out, and the idle run-outs that failed
    // (their error-log lines, a random outage's too).
    std::int64_t cameWhileDropOwed = 0, idleOutagesDrawn = 0, idleRunOutsInDrawn = 0, idleRunOutsAway = 0;
};

class Soak {
public:
    Soak(const Options& o, std::uint32_t seed, const std::string& serverUrl)
        : options_(o), seed_(seed), rng_(seed), plan_(soak::drawPlan(rng_, "@DATA@", serverUrl)),
          timedRng_(seed ^ 0x5eed71u), meetRng_(seed ^ 0xc0de71u), idleRng_(seed ^ 0x1d1e74u) {
        soak::drawTimedConnection(plan_, timedRng_);
        std::mt19937 dailyRng(seed ^ 0xda11u);
        soak::drawDailyDisconnect(plan_, dailyRng);
        std::mt19937 downloadRng(seed ^ 0xd0a1u);
        soak::drawDownloadFailure(plan_, downloadRng);
        s_ = std::make_unique<Station>(stationOptions(plan_.startText));
        dataFolder_ = s_->dataFolder().path();
        resolveDataFolder();
        writeSettings();
        start();
    }

    // Runs the whole period; returns whether every invariant held and everything due aired or
    // was lost for a reason.
    bool run() {
        const std::int64_t endMs = static_cast<std::int64_t>(options_.hours * 3600'000.0);
        scheduleNextEvent(0);
        scheduleTimedConnection(0);
        scheduleAroundTheDailyDisconnect(endMs);
        if (options_.injectStuckKey)
            agenda_.emplace(30 * 60'000, [this] {
                // A player whose driver stops: the next key stays down with nothing on the air.
                s_->app().form1().Timer3.disable();
                s_->app().form4().EchoLink().KeyTransmitter(true);
            });
        agenda_.emplace(kDayMs, [this] { dailyReadBack(); });
        const std::int64_t restartMs = plan_.restartAt - plan_.start;
        if (restartMs < endMs - 3600'000) agenda_.emplace(restartMs, [this] { saveExitAndRestart(); });
        while (failures_.empty()) {
            const auto next = agenda_.begin();
            const std::int64_t due = std::min(next->first, endMs);
            advanceTo(due);
            if (due >= endMs || !failures_.empty()) break;
            auto work = std::move(next->second);
            agenda_.erase(next);
            s_->app().act(work);
            if (s_->app().ended() && !exiting_) fail("the program ended unasked");
        }
        // A run of whole days ends where the next day's read-back would have measured.
        if (nowMs_ % kDayMs == 0 && residentByDay_.size() < static_cast<std::size_t>(nowMs_ / kDayMs))
            residentByDay_.push_back(stationKilobytes());
        const LocalMs end = s_->clock().now();
        runs_.back().to = end;
        oldNewsKept("at the end");
        if (failures_.empty()) judgeWhatAired(end);
        if (failures_.empty()) settle();
        if (failures_.empty()) readBack("at the end");
        return failures_.empty();
    }

    const std::vector<std::string>& failures() const { return failures_; }
    const Figures& figures() const { return figures_; }
    const std::set<std::string>& logLines() const { return logLines_; }
    // The station's resident memory at the end of each whole day, in kilobytes.
    const std::vector<long>& residentByDay() const { return residentByDay_; }
    std::uint32_t seed() const { return seed_; }
    const soak::KindReport& byKind() const { return byKind_; }
    const soak::DayPlan& plan() const { return plan_; }

private:
    static constexpr std::int64_t kDayMs = 86'400'000;

    static StationOptions stationOptions(const std::string& startText) {
        StationOptions o;
        o.start = startText;
        o.realTransfers = true;   // the news download goes to the local stand-in through libcurl
        return o;
    }

    void resolveDataFolder() {
        for (std::string* path : {&plan_.newsFile, &plan_.thirdFile, &plan_.secondFile, &plan_.file2})
            *path = replaceAll(*path, "@DATA@", dataFolder_);
    }

    // Brings the station up: its windows in start-up order, the net window of set 2 that the
    // sysop keeps open, and the soak's own watch and clock beside them.
    void start() {
        Station& s = *s_;
        std::vector<std::pair<std::string, double>> sounds = station_settings::soundFiles();
        sounds.insert(sounds.end(), plan_.soundLengths.begin(), plan_.soundLengths.end());
        for (const auto& [name, seconds] : sounds) {
            if (stations_.empty()) s.dataFolder().write(name, "RIFF");
            s.audio->setLength(dataFolder_ + "/" + name, seconds);
        }
        // Each start has a data folder of its own, where the download writes.
        if (plan_.downloadFails) s.dataFolder().write("News1.mp3", soak::kOldNews);
        // The windows in start-up order, each of those whose periods the model counts just after
        // a clock of the soak's own.
        soak::RunSegment run;
        run.from = s.clock().now();
        identsClockStep_ = beaconTickStep_ = cueStep_ = codeStep_ = -1;
        clockStep_.clear();
        runs_.push_back(run);
        s.app().act([&] {
            for (const std::string& name : App::startupOrder()) {
                startClock(name);
                s.app().formByName(name);
            }
            s.app().form117();
            // The mirror hears the station's CW ident timer tick, as it reads whether it is on the stack.
            // It hears the voice ident's and the timed beacon's timers tick too, to tell whether a
            // station's coming or going raised later in the same step came after them.
            for (const auto& [timer, schedule] : {std::pair<Timer*, const char*>{&s.app().form3().Beacon6, "voice ident"},
                                                  std::pair<Timer*, const char*>{&s.app().form3().Beacon1, "idents window's timed beacon"}}) {
                timer->setHandler([this, schedule = schedule, tick = timer->handler()] {
                    tickStep_[schedule] = s_->clock().tickCount();
                    // Ticked after a cue in its own step: inside pending events run before the cued
                    // file's lead-in began.
                    if (cueStep_ == s_->clock().tickCount()) runs_.back().tickedBeforeACuesLeadIn[schedule].push_back(now());
                    // Ticking after the node raised a station's coming or going in this step, inside
                    // the pending events the event's handler let run: what that event holds comes after.
                    if (s_->clock().tickCount() == stationEventStep_) runs_.back().tickedBeforeAStationChanged[schedule].push_back(now());
                    if (std::string(schedule) == "voice ident") {
                        tick();
                        return;
                    }
                    beaconTickStep_ = s_->clock().tickCount();
                    auto& held = runs_.back().timedBeaconsHandlerHeldTheClock;
                    if (!held.empty() && held.back().tickedNext == 0) held.back().tickedNext = now();
                    beaconHandler_ = soak::RunSegment::BeaconHandlerHeld{now(), {}, 0};
                    tick();
                    // The soak's clock ticked while this handler was on the stack: the timer's
                    // next tick, set as it began, was held there.
                    if (!beaconHandler_.inside.empty()) runs_.back().timedBeaconsHandlerHeldTheClock.push_back(std::move(beaconHandler_));
                    beaconHandler_ = {};
                });
            }
            // It hears the one-second clock begin its tick, where a second of its stand-in waited for it.
            Timer& clock = s.app().form3().Timer1;
            clock.setHandler([this, tick = clock.handler()] {
                if (idents_) idents_->stationClockTicked();
                tick();
            });
            Timer& cw = s.app().form3().Beacon7;
            cw.setHandler([this, tick = cw.handler()] {
                tickStep_["CW ident"] = s_->clock().tickCount();
                if (idents_) idents_->stationCwTicked();
                // Inside the voice ident's own pending events, before its speech: that speech holds
                // only its next tick, as it holds the soak's clock's.
                if (s_->app().form3().Beacon6.running()) runs_.back().cwTickedInsideTheVoiceIdent.push_back(now());
                // A station's event the node raised earlier in this step runs in the pending events
                // of a handler before the idents window's timers; its own handler may let them tick
                // before it keys or waits for the Morse, so this tick came before that hold.
                if (s_->clock().tickCount() == stationEventStep_) runs_.back().cwTickedBeforeTheStepsFirstLine.push_back(now());
                tick();
            });
        });
        s.node().shuffleEvents(seed_);
        // The soak reads each line as it comes and keeps none, nor do the stand-ins keep what was
        // asked of them, so the memory it reports is the station's own.
        s.transcript().keepLines(false);
        s.speech->remembers = s.shell->remembers = s.webText->remembers = false;
        if (s.transfer) s.transfer->remembers = false;
        s.transcript().onLine([this](const std::string& line) { onLine(line); });
        s.node().onIncoming([this](const std::string& line) {
            if (line.rfind("CONNECTED ", 0) != 0 && line.rfind("DISCONNECTED ", 0) != 0) return;
            stationEventStep_ = s_->clock().tickCount();
            // Raised by a handler after those timers had ticked in this step and returned (a drop
            // the one-second scheduler made as a hold let go), its event is queued behind them.
            for (const char* schedule : {"voice ident", "idents window's timed beacon"})
                if (tickedAndReturned(schedule)) runs_.back().tickedBeforeAStationChanged[schedule].push_back(now());
            // Raised while the timed connection's start had yet to write its busy listing: the
            // event was queued before that timer ticked, and a handler that lets pending events
            // run ahead of it in its step runs the event, and what it holds, first.
            if (const Timer& listing = s_->app().form4().Timer11; listing.armed() && !listing.running())
                runs_.back().stationRaisedBeforeTheBusyListing.push_back(now());
            // The soak's clock beside the idents window ticked and the station's timed beacon has
            // not ticked since: blocking work holds that tick, and the late step that lets it go
            // runs this event first. The soak's clock may have taken its own late tick in this very
            // step, before an action of the soak's that came due in the hold (a station it brings).
            if (s_->app().form3().Beacon1.enabled() && identsClockStep_ >= 0 && beaconTickStep_ < identsClockStep_)
                runs_.back().stationChangedWithTheBeaconsTickOwed.push_back(now());
        });
        s.node().onKeyRequest([this](bool key) {
            if (key && idents_) idents_->keyRequested();
        });
        watch_ = std::make_unique<Timer>(s.loop(), "soak-watch", 1, [this] { check(); });
    }

    // The periods are counted on a clock of the soak's own: a one-second timer created just before
    // each window whose schedules the model counts, so it ticks in the same round as the window's
    // timers and loses what the thread's blocking work takes from every timer, but never waits
    // for a handler of that window still on the stack (created before it, it may tick inside the
    // handler's own "let pending events run"). A schedule's own timer that stops or skips is then
    // missed, never followed. A tick is taken for the whole second it fell in, counted from the
    // start, and kept with the moment it ran.
    void startClock(const std::string& window) {
        static const std::set<std::string> counted = {"Form3", "Form111", "Form110", "Form114"};
        if (!counted.count(window)) return;
        clocks_.push_back(std::make_unique<Timer>(s_->loop(), "soak-clock-" + window, 1000, [this, window] { tick(window); }));
        // The idents run on a phase the one-second clock (and with the idle watch drawn, the watch
        // and what starts them again) gives: the soak keeps that on clocks of its own too.
        if (window == "Form3")
            idents_ = std::make_unique<soak::IdleWatchMirror>(
                s_->loop(), s_->node(), plan_.idleWatch, plan_.voiceIdentText, [this](const char* clock) { tick(clock); },
                [this](LocalMs at, bool insideTheCwTick, bool beforeTheCwTick) {
                    runs_.back().identsStopped.push_back(at);
                    if (insideTheCwTick) runs_.back().cwStoppedInItsTick.push_back(at);
                    if (beforeTheCwTick) runs_.back().cwStoppedBeforeItsTick.push_back(at);
                },
                // Inside the clock's "let pending events run": the clock on the stack, and another
                // handler on top of it.
                [this] {
                    using Clock = soak::IdleWatchMirror::Clock;
                    if (!s_->app().form3().Timer1.running()) return Clock::Idle;
                    return s_->loop().currentHandler() == "Form3.Timer1" ? Clock::Running : Clock::LettingEventsRun;
                },
                [this] { return s_->app().form3().Beacon7.running(); },
                [this] {
                    const Form3& idents = s_->app().form3();
                    return !idents.Timer1.running() && (idents.Beacon6.running() || idents.Beacon7.running());
                });
    }
    void tick(const std::string& clock) {
        const LocalMs from = runs_.back().from, now = s_->clock().now();
        runs_.back().ticks[clock].push_back(from + (now - from) / 1000 * 1000, now);
        if (clock == "Form3") identsClockStep_ = s_->clock().tickCount();
        clockStep_[clock] = s_->clock().tickCount();
        if (clock == "Form3" && s_->app().form3().Beacon1.running()) beaconHandler_.inside.push_back(now);
    }

    // The sysop's Save / Exit in the middle of a day, and the station started again from what
    // it saved a little later.
    void saveExitAndRestart() {
        exiting_ = true;
        s_->app().act([&] { s_->app().form5().Command5.click(); });
        if (!s_->app().ended()) fail("Save / Exit did not end the program");
        const LocalMs exitAt = s_->clock().now();
        runs_.back().to = exitAt;
        record_.outside(soak::Outside::StationOff, true, exitAt);
        record_.stationsGone(exitAt);
        record_.nodeAfresh(exitAt);
        for (int k = 0; k < static_cast<int>(soak::Outside::Count); ++k)
            if (k != static_cast<int>(soak::Outside::StationOff))
                record_.outside(static_cast<soak::Outside>(k), false, exitAt);
        const std::string config = std::filesystem::path(s_->settingsFile("x")).parent_path().string();
        std::vector<std::pair<std::string, std::string>> saved;
        for (const auto& entry : std::filesystem::directory_iterator(config)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            saved.emplace_back(entry.path().filename().string(), text.str());
        }
        // Off for the pause from the moment it ended (Save / Exit takes its own time), started
        // again on a whole second, as a station starts.
        const LocalMs restartAt = (exitAt + plan_.restartPauseSeconds * 1000LL + 999) / 1000 * 1000;
        nowMs_ = restartAt - plan_.start;
        // The first station's folders hold the sound files the settings name: it stays, stopped.
        watch_.reset();
        clocks_.clear();
        idents_.reset();
        oldNewsKept("at the Save / Exit");
        stations_.push_back(std::move(s_));
        s_ = std::make_unique<Station>(stationOptions(dateTimeText(restartAt)));
        for (const auto& [name, text] : saved) s_->writeSettings(name, text);
        record_.outside(soak::Outside::StationOff, false, restartAt - 1);   // on again from its first instant
        exiting_ = false;
        start();
    }

    // A download that failed never replaces the file it was fetched for.
    void oldNewsKept(const char* when) {
        if (failures_.empty() && plan_.downloadFails && s_->dataFolder().read("News1.mp3") != soak::kOldNews)
            fail(std::string("the failed news download left News1.mp3 other than the older file the station had, ") + when);
    }

    static std::string dateTimeText(LocalMs t) {
        const CivilTime c = toCivil(t);
        char b[32];
        std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
        return b;
    }

    // The settings set as sysops' editors leave it: each file with LF, CR LF or CR line ends, a
    // byte-order mark or UTF-16, all of which must load alike; and the greetings file damaged
    // (a NUL byte at its head), which must load as defaults (greetings on) and never be written over.
    void writeSettings() {
        station_settings::writeAll(
            dataFolder_,
            [&](const std::string& name, const std::string& text) { s_->writeSettings(name, asEditorsLeaveIt(text, pick(4))); },
            plan_.overrides);
        damaged_ = std::string("\0[SETTINGS]\nTEXT1=Hello\n", 23);
        s_->writeSettings(kDamagedFile, damaged_);
    }
    static std::string asEditorsLeaveIt(const std::string& text, std::size_t how) {
        switch (how) {
            case 1: return "\xEF\xBB\xBF" + replaceAll(text, "\n", "\r\n");
            case 2: return replaceAll(text, "\n", "\r");
            case 3: {
                std::string wide = "\xFF\xFE";   // the set is ASCII: each byte one UTF-16 unit
                for (const char c : replaceAll(text, "\n", "\r\n")) {
                    wide += c;
                    wide += '\0';
                }
                return wide;
            }
            default: return text;
        }
    }

    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    std::int64_t between(std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng_);
    }

    void advanceTo(std::int64_t ms) {
        if (ms > nowMs_) {
            s_->advance(static_cast<double>(ms - nowMs_) / 1000.0);
            nowMs_ = ms;
        }
        if (s_->app().ended() && !exiting_) fail("the program ended unasked");
    }

    // ---- the outside world

    void scheduleNextEvent(std::int64_t after) {
        // About twenty events an hour, bunched now and then.
        const double meanMs = 180'000.0;
        const auto gap = static_cast<std::int64_t>(std::exponential_distribution<double>(1.0 / meanMs)(rng_));
        agenda_.emplace(after + std::max<std::int64_t>(gap, 50), [this] {
            randomEvent();
            scheduleNextEvent(nowMs_);
        });
    }

    void later(std::int64_t delayMs, std::function<void()> work) { agenda_.emplace(nowMs_ + delayMs, std::move(work)); }

    // A listener's timed connection now and then, drawn apart from the other events so that
    // those draw as they did: its start code, often its stop code a little before or after the
    // count would end, now and then its start again while it runs. A station without one gets the
    // codes too, which must do nothing there.
    void scheduleTimedConnection(std::int64_t after) {
        const auto timedBetween = [this](std::int64_t lo, std::int64_t hi) {
            return std::uniform_int_distribution<std::int64_t>(lo, hi)(timedRng_);
        };
        const auto gap = static_cast<std::int64_t>(std::exponential_distribution<double>(1.0 / (100 * 60'000.0))(timedRng_));
        agenda_.emplace(after + std::max<std::int64_t>(gap, 5'000), [this, timedBetween] {
            const soak::TimedConnection& t = plan_.timed;
            const std::string start = !t.startCode.empty() && timedBetween(0, 1) ? t.startCode : soak::kFixedTimedStartCode;
            dtmf(start);
            const std::string stop = t.stopCode.empty() ? "*40*" : t.stopCode;
            const std::int64_t roll = timedBetween(0, 99);
            if (roll < 45) later(timedBetween(20'000, t.minutes * 60'000 + 180'000), [this, stop] { dtmf(stop); });
            else if (roll < 55) later(timedBetween(5'000, 60'000), [this, start] { dtmf(start); });
            scheduleTimedConnection(nowMs_);
        });
    }

    // The first daily disconnect of the run that lies well inside it and clear of the restart, as
    // the offset from the start (-1 when none does).
    std::int64_t firstClearDailyDisconnect(std::int64_t endMs) const {
        CivilTime c = toCivil(plan_.start);
        c.hour = c.minute = c.second = c.millisecond = 0;
        const LocalMs first = fromCivil(c) + ((plan_.dailyDisconnect.hour * 60 + plan_.dailyDisconnect.minute) * 60 + 15) * 1000;
        for (LocalMs t = first; t - plan_.start + 10 * 60'000 <= endMs; t += kDayMs) {
            const std::int64_t at = t - plan_.start;
            if (at < 10 * 60'000) continue;
            if (plan_.restartAt != 0 && std::abs(t - plan_.restartAt) < 15 * 60'000) continue;
            return at;
        }
        return -1;
    }
    // A station connects at `at` (from the start) unless it is there already (`onlyWhileAway`:
    // and only while EchoLink does not answer).
    void stationComesAt(std::int64_t at, const std::string& call, bool onlyWhileAway = false) {
        agenda_.emplace(at, [this, call, onlyWhileAway] {
            SimulatedNode& node = s_->node();
            if ((onlyWhileAway && !node.unreachable()) || node.isConnected(trim(call))) return;
            if (onlyWhileAway) ++figures_.cameWhileDropOwed;
            node.stationConnects(trim(call), "Name", "10.0.0.1");
            record_.stationCame(ucase(trim(call)), now());
            said("station connects " + trim(call));
        });
    }
    // Around the first daily disconnect, drawn apart from the other events so that those draw as
    // they did. Where it drops one named station, that station comes a little before, so that it
    // is there to be dropped. Where it drops everybody, EchoLink goes away just before, so that its
    // drop is owed, and a station comes before EchoLink answers again: the owed drop is of those
    // connected when it was decided, and the one that came stays.
    void scheduleAroundTheDailyDisconnect(std::int64_t endMs) {
        const std::int64_t at = firstClearDailyDisconnect(endMs);
        if (at < 0) return;
        std::mt19937 own(seed_ ^ 0x0fedu);
        const auto ownBetween = [&own](std::int64_t lo, std::int64_t hi) { return std::uniform_int_distribution<std::int64_t>(lo, hi)(own); };
        if (!plan_.dailyDropsEveryone) {
            stationComesAt(at - ownBetween(20'000, 120'000), ucase(trim(plan_.dailyDisconnectCall)));
            return;
        }
        agenda_.emplace(at - ownBetween(3'000, 40'000), [this] {
            if (!s_->node().unreachable()) outside(soak::Outside::EchoLinkAway, true);
        });
        stationComesAt(at + ownBetween(3'000, 50'000), kStations[static_cast<std::size_t>(ownBetween(0, static_cast<std::int64_t>(kStations.size()) - 1))], true);
        agenda_.emplace(at + ownBetween(60'000, 150'000), [this] {
            if (s_->node().unreachable()) outside(soak::Outside::EchoLinkAway, false);
        });
    }

    LocalMs now() const { return s_->clock().now(); }
    // An event keyed inside the "let pending events run" of the idents window's first timer, in a
    // step where the soak's clock beside the window had ticked and the ident's or the timed
    // beacon's timer not yet (a station's coming, the end of Internet audio, raised by an action
    // of the soak's that came due in a hold and ran first as it let go): that timer waits for what
    // the event keys, so the soak hears which of them it holds.
    void keyedInsideTheIdentsFirstTimer() {
        Form3& idents = s_->app().form3();
        if (!idents.IDTimer.running() && !idents.Timer1.running()) return;
        const std::string handler = s_->loop().currentHandler();
        for (const Timer* own : std::initializer_list<const Timer*>{&idents.IDTimer, &idents.Timer1, &idents.Beacon6, &idents.Beacon7, &idents.Beacon1})
            if (handler == "Form3." + own->name()) return;   // the window's own work: its rules are its own
        for (const char* schedule : {"voice ident", "idents window's timed beacon"}) {
            const bool clockTicked = tickedInThisStep("Form3", clockStep_) ||
                                     (std::string(schedule) == "voice ident" && tickedInThisStep(soak::kIdentsClock, clockStep_));
            if (clockTicked && !tickedInThisStep(schedule, tickStep_)) runs_.back().keyedAheadOfItsTick[schedule].push_back(now());
        }
    }
    // Whether the timer or clock named has ticked in the loop's present step (`steps`: by name, the
    // step of its last tick).
    bool tickedInThisStep(const std::string& name, const std::map<std::string, std::int64_t>& steps) const {
        const auto step = steps.find(name);
        return step != steps.end() && step->second == s_->clock().tickCount();
    }
    // Whether the station's timer of `schedule` (an idents window's one) has ticked in the loop's
    // present step and returned.
    bool tickedAndReturned(const std::string& schedule) const {
        const auto step = tickStep_.find(schedule);
        if (step == tickStep_.end() || step->second != s_->clock().tickCount()) return false;
        const Form3& idents = s_->app().form3();
        const Timer& timer = schedule == "voice ident" ? idents.Beacon6 : schedule == "CW ident" ? idents.Beacon7 : idents.Beacon1;
        return !timer.running();
    }

    // The outside world's states go through here, so the record knows them as the node does.
    void outside(soak::Outside what, bool on) {
        // An end drawn before a Save / Exit and due after the restart ends nothing: the station
        // started again never saw it begin (the exit ended it in the record).
        if (!on && what != soak::Outside::Activity && !record_.outside(what).at(now())) return;
        SimulatedNode& node = s_->node();
        switch (what) {
            case soak::Outside::Carrier: node.setCarrier(on); break;
            case soak::Outside::Signal: node.setReceivingSignal(on); break;
            case soak::Outside::Activity: node.setActivity(on); break;
            case soak::Outside::InternetAudio: node.setInternetAudio(on); break;
            case soak::Outside::EchoLinkAway: node.setUnreachable(on); break;
            default: return;
        }
        // The node keeps one activity flag: Internet audio raises it, and any change of either sets
        // it, so the record keeps the flag as the node has it.
        if (what == soak::Outside::Activity || what == soak::Outside::InternetAudio)
            record_.outside(soak::Outside::Activity, node.activity(), now());
        if (what != soak::Outside::Activity) record_.outside(what, on, now());
        if (idents_) idents_->outsideChanged();
        if (what == soak::Outside::Carrier) (on ? carrierOnAt_ : carrierOffAt_) = now();
        static const char* names[] = {"carrier", "signal", "activity", "internet-audio", "echolink-away"};
        said(std::string(names[static_cast<int>(what)]) + (on ? " on" : " off"));
    }
    // What the soak did, in the transcript beside the air.
    void said(const std::string& what) const {
        if (options_.transcript)
            std::printf("%s %s   (soak: %s)\n", shortDate(now()).c_str(), stampText(now()).c_str(), what.c_str());
    }
    void dtmf(const std::string& digits, bool onTheLoop = false) {
        record_.dtmf(now(), digits, onTheLoop);
        // A code sent once the idents window's timers have taken their tick in this very step (a
        // hold let go inside a handler that let pending events run, and they ran there) comes
        // after them, however late that step.
        if (!onTheLoop)
            for (const char* schedule : {"voice ident", "CW ident", "idents window's timed beacon"})
                if (tickedAndReturned(schedule)) runs_.back().tickedBeforeACode[schedule].push_back(now());
        if (!onTheLoop) codeStep_ = s_->clock().tickCount();
        // The station's timers of that step that ticked before the code ran are not held by it.
        if (const auto beacon = tickStep_.find("idents window's timed beacon");
            onTheLoop && beacon != tickStep_.end() && beacon->second == s_->clock().tickCount())
            runs_.back().codesAfterTheTimedBeaconTicked.push_back(now());
        said("dtmf " + digits);
        if (digits == kStopPlayerCode) record_.stopAsked(now());
        // The DTMF player's code asks for its file afresh.
        if (const auto* keys = overridesOf("marodtmfhelpMP3.ini"); keys && valueOf(*keys, "TEXT43") == digits)
            record_.fileAsked(now(), replaceAll(valueOf(*keys, "TEXT21"), "@DATA@", dataFolder_));
        s_->node().receiveDtmf(digits);
    }

    void randomEvent() {
        ++figures_.events;
        SimulatedNode& node = s_->node();
        const std::size_t r = pick(100);
        if (r < 20) {          // DTMF, valid or not
            ++figures_.dtmf;
            dtmf(pick(2) ? kValidDtmf[pick(kValidDtmf.size())] : randomDigits());
        } else if (r < 35) {   // a station connects
            ++figures_.connects;
            const std::string& call = kStations[pick(kStations.size())];
            if (!node.isConnected(trim(call))) {
                node.stationConnects(trim(call), pick(2) ? "Name" : "", "10.0.0.1");
                record_.stationCame(ucase(trim(call)), now());
                said("station connects " + trim(call));
            }
        } else if (r < 47) {   // a station drops
            // A net's own station stays for its net, so that the net's end is what drops it.
            if (!node.stations().empty()) {
                const std::string call = node.stations()[pick(node.stations().size())].call;
                if (!plan_.isNetCall(ucase(call))) {
                    node.stationDisconnects(call);
                    record_.stationLeft(ucase(call), now());
                    said("station drops " + call);
                }
            }
        } else if (r < 60) {   // a chat line
            ++figures_.chats;
            const std::string& line = kChatLines[pick(kChatLines.size())];
            node.receiveChat(line);
            record_.chatReceived(now(), line);
        } else if (r < 75) {   // an Internet over
            if (!node.internetAudio()) {
                ++figures_.overs;
                outside(soak::Outside::InternetAudio, true);
                later(between(500, 90'000), [this] { outside(soak::Outside::InternetAudio, false); });
            }
        } else if (r < 90) {   // a local carrier: a kerchunk or an over
            if (!node.carrier()) {
                ++figures_.carriers;
                outside(soak::Outside::Carrier, true);
                outside(soak::Outside::Signal, true);
                later(pick(3) ? between(200, 1500) : between(2000, 45'000), [this] {
                    outside(soak::Outside::Carrier, false);
                    outside(soak::Outside::Signal, false);
                });
            }
        } else if (r < 94) {   // activity
            outside(soak::Outside::Activity, true);
            later(between(1000, 20'000), [this] { outside(soak::Outside::Activity, false); });
        } else if (r < 96) {   // EchoLink unreachable for a while
            if (!node.unreachable()) {
                ++figures_.unreachable;
                outside(soak::Outside::EchoLinkAway, true);
                later(between(5'000, 20 * 60'000), [this] { outside(soak::Outside::EchoLinkAway, false); });
            }
        } else if (r < 97) {   // the operator stops the player from one of the Stop buttons
            // (a button's failed EchoLink call is an error the log shows by design: not while EchoLink is away)
            if (node.unreachable()) return;
            ++figures_.stops;
            record_.stopAsked(now());
            said("the operator's Stop");
            const std::size_t which = pick(3);
            if (which == 0) s_->app().form111().Command5.click();
            else if (which == 1) s_->app().form110().Command5.click();
            else s_->app().form1().Command9.click();
        } else if (r < 98) {   // a long file on the air by DTMF, for beacons and breaks to meet
            dtmf("55*1");
            // Now and then a listener switches the profile while it plays, as waiting beacons meet a change of set.
            if (pick(2)) later(between(30'000, 300'000), [this] { dtmf(pick(2) ? "#61" : "#62"); });
        } else {               // the operator saves everything
            readBack("after an operator save");
        }
    }

    // Every item that fell due is looked for on the air; the account by kind is kept.
    void judgeWhatAired(LocalMs end) {
        const soak::Verdict verdict = soak::judge(plan_, runs_, record_, end);
        byKind_.add(verdict.items);
        if (options_.transcript)
            for (const soak::Outcome& o : verdict.items)
                if (!o.aired)
                    std::printf("%s %s   (soak: %s lost: %s)\n", shortDate(o.due).c_str(), stampText(o.due).c_str(),
                                soak::kindName(o.kind), o.reason.empty() ? "NO REASON" : o.reason.c_str());
        failures_.insert(failures_.end(), verdict.failures.begin(), verdict.failures.end());
    }

    std::string randomDigits() {
        static const std::string digits = "0123456789*#ABCD";
        std::string d;
        const std::size_t n = pick(10);
        for (std::size_t k = 0; k < n; ++k) d += digits[pick(digits.size())];
        return d;
    }

    // ---- the Morse meets other airtime
    //
    // At every other CW ident the station sends, the outside world does, in turn, one of the things
    // that would put something else on the air while the Morse goes: a local carrier on when the
    // next ident falls due, whose end lets the ident go just before its courtesy tone is due, an
    // Internet over that ends under the Morse (its courtesy follows at once), a station that
    // connects in the ident's own step (its notice), a listener's file asked for under it, and the
    // long file asked for a little before the next ident falls due, so that the ident waits for the
    // file's break and the break's end (a short one) comes under the Morse. What each must do then
    // (wait, or be dropped) the air's judge and the expectations hold it to. Drawn from a generator
    // of their own, so that the plan and the other events draw as they did, and posted on the
    // station's loop at their moment inside the Morse, as the node's own events come. None once
    // the run is over: the settling then only waits for the key to come off, and a long file asked
    // for there would hold it past that wait (day seed 2198, 01/01/2027 03:39:01.432, the long
    // file asked for under a CW ident four minutes into the settling).
    enum class Meeting { CarrierEnds, OverEnds, ConnectInItsStep, FileAsked, BreakEnds, Count };

    void meetTheMorse(const std::string& text) {
        if (settling_ || identsSent_++ % 2 != 0) return;
        const std::int64_t length = morse::sendingMs(text);
        const auto draw = [this](std::int64_t lo, std::int64_t hi) {
            return std::uniform_int_distribution<std::int64_t>(lo, std::max(lo, hi))(meetRng_);
        };
        const auto kind = static_cast<Meeting>(meetings_++ % static_cast<int>(Meeting::Count));
        SimulatedNode& node = s_->node();
        EventLoop& loop = s_->loop();
        switch (kind) {
            case Meeting::CarrierEnds: {
                // A carrier long enough to earn the courtesy tone (past the kerchunk filter), on
                // when the next ident falls due: the ident waits for it and goes out at its first
                // tick after the carrier's end, and the tone, half a second after that end, is
                // asked for under the Morse. Its end a little before a tick of the ident's phase.
                if (plan_.cwIdent <= 0) break;
                const std::int64_t off = plan_.cwIdent * 60'000LL + draw(0, 3) * 1000 - draw(20, 400);
                const std::int64_t on = off - draw(6'000, 20'000);
                loop.post([this, off, on] {
                    if (settling_ || s_->node().carrier()) return;
                    outside(soak::Outside::Carrier, true);
                    outside(soak::Outside::Signal, true);
                    s_->loop().post([this] {
                        outside(soak::Outside::Carrier, false);
                        outside(soak::Outside::Signal, false);
                    }, off - on);
                }, on);
                break;
            }
            case Meeting::OverEnds: {
                // Its end early enough that its courtesy (a tone at once, or a letter) falls
                // inside the Morse.
                const std::int64_t on = draw(0, 300), off = draw(on + 200, length - 800);
                loop.post([this, off, on] {
                    if (settling_ || s_->node().internetAudio()) return;
                    outside(soak::Outside::InternetAudio, true);
                    s_->loop().post([this] {
                        if (s_->node().sendingMorse()) ++figures_.morseMetOverEnds;
                        outside(soak::Outside::InternetAudio, false);
                    }, off - on);
                }, on);
                break;
            }
            case Meeting::ConnectInItsStep: {
                const std::string call = trim(kStations[draw(0, kStations.size() - 1)]);
                if (node.isConnected(call)) break;
                loop.post([this, call] {
                    SimulatedNode& n = s_->node();
                    if (settling_ || n.isConnected(call)) return;
                    if (n.sendingMorse()) ++figures_.morseMetConnects;
                    n.stationConnects(call, "Name", "10.0.0.1");
                    record_.stationCame(ucase(call), now(), true);
                    said("station connects " + call);
                    // A millisecond on at least: as the node's events come, after the ident's own
                    // handler, never inside its pending events.
                }, draw(1, 12));
                break;
            }
            case Meeting::FileAsked:
                loop.post([this] {
                    if (settling_) return;
                    if (s_->node().sendingMorse()) ++figures_.morseMetFiles;
                    dtmf("55*1", true);
                }, draw(0, length / 3));
                break;
            case Meeting::BreakEnds: {
                // The file's first break comes a break period after its start: the ident falls due
                // before it (a period after this one), waits, and goes out in the break.
                if (plan_.cwIdent <= 0) break;
                const std::int64_t breakPeriod = 60'000LL * std::max(1, toInt(playerSetting("BEACONPERIOD8", "5")));
                loop.post([this] {
                    if (!settling_) dtmf("55*1", true);
                }, plan_.cwIdent * 60'000LL - draw(10'000, breakPeriod - 10'000));
                break;
            }
            case Meeting::Count: break;
        }
    }

    // ---- an outage over the idle disconnect's run-out
    //
    // After an idle disconnect the soak sees (everybody dropped and the home station called back
    // in that moment), every other time a listener turns the connect-control window's DTMF use
    // off, so that no carrier loads the idle count again, and EchoLink goes away over the moment
    // the count runs out next, its minutes later; DTMF use comes back on after EchoLink answers.
    // That run-out fails, and the count starts again from full, as after any run-out. Drawn from a
    // generator of their own, so that the plan and the other events draw as they did, and put on
    // the soak's agenda, between the loop's steps, as the other outages and codes come (posted on
    // the loop, they left the soak's mirror of the CW ident a few seconds off the station's on day
    // seeds 566, 582 and 599, a case it does not follow).
    void outageOverTheIdleRunOut() {
        const auto draw = [this](std::int64_t lo, std::int64_t hi) { return std::uniform_int_distribution<std::int64_t>(lo, hi)(idleRng_); };
        if (draw(0, 1) == 0 || idleOutageDrawn_) return;
        const std::int64_t period = 60'000LL * std::max(1, toInt(controlSetting("BEACONPERIOD17", "5")));
        const std::int64_t off = draw(2'000, 20'000), away = period - draw(5'000, 60'000), back = period + draw(5'000, 150'000),
                           on = back + draw(2'000, 30'000);
        // A Save / Exit on the way starts the count afresh: no draw across it.
        const LocalMs t = now();
        if (plan_.restartAt != 0 && plan_.restartAt > t - 60'000 && plan_.restartAt < t + on + 60'000) return;
        idleOutageDrawn_ = true;
        const std::int64_t from = t - plan_.start;
        agenda_.emplace(from + off, [this] { dtmf(kDtmfUseOff); });
        auto ours = std::make_shared<bool>(false);
        agenda_.emplace(from + away, [this, ours] {
            if (s_->node().unreachable()) return;
            *ours = true;
            ++figures_.idleOutagesDrawn;
            idleOutageOn_ = true;
            outside(soak::Outside::EchoLinkAway, true);
        });
        agenda_.emplace(from + back, [this, ours] {
            idleOutageOn_ = false;
            if (*ours && s_->node().unreachable()) outside(soak::Outside::EchoLinkAway, false);
        });
        agenda_.emplace(from + on, [this] {
            dtmf(kDtmfUseOn);
            idleOutageDrawn_ = false;
        });
    }
    // The connect-control window's setting as the seed's station has it.
    std::string controlSetting(const std::string& key, const std::string& dflt) const {
        for (const auto* keys : {&plan_.overrides.at("dtmfctrl.ini"), &station_settings::settingsSet().at("dtmfctrl.ini")})
            for (const auto& [k, v] : *keys)
                if (k == key) return v;
        return dflt;
    }

    // The player's setting as the seed's station has it.
    const station_settings::Keys* overridesOf(const std::string& file) const {
        const auto it = plan_.overrides.find(file);
        return it == plan_.overrides.end() ? nullptr : &it->second;
    }
    static std::string valueOf(const station_settings::Keys& keys, const std::string& key) {
        for (const auto& [k, v] : keys)
            if (k == key) return v;
        return "";
    }
    std::string playerSetting(const std::string& key, const std::string& dflt) const {
        for (const auto* keys : {&plan_.overrides.at("MP3_PlayerABC.ini"), &station_settings::settingsSet().at("MP3_PlayerABC.ini")})
            for (const auto& [k, v] : *keys)
                if (k == key) return v;
        return dflt;
    }

    // ---- invariants

    void onLine(const std::string& stamped) {
        if (options_.transcript) std::printf("%s %s\n", shortDate(now()).c_str(), stamped.c_str());
        const std::string line = stamped.size() > 13 ? stamped.substr(13) : stamped;
        // Several windows hear a station's event, in no set order, and one that lets pending events
        // run may let the step's timers tick before the idents window's own handler keys for it.
        if (const std::int64_t step = s_->clock().tickCount(); step != lastLineStep_) {
            lastLineStep_ = step;
            if (idents_ && idents_->stationCwTickedInThisStep()) runs_.back().cwTickedBeforeTheStepsFirstLine.push_back(now());
        }
        // The key a code the soak sent answers with, in the code's own step: its change to the node
        // comes at once, but what it keys for that (the notice of a station it connects) may come
        // only after the step's late ticks have run, and a timer that had taken its tick and
        // returned by then counts on; that key holds none of it.
        if (codeStep_ == s_->clock().tickCount() && line == "KEY on") {
            codeStep_ = -1;
            for (const char* schedule : {"voice ident", "CW ident", "idents window's timed beacon"})
                if (tickedAndReturned(schedule)) runs_.back().tickedBeforeACode[schedule].push_back(now());
        }
        // A cue (the player stopped for a file that takes it, a connect bell) begins that file's
        // lead-in: the idents window's timers that ticked in this step before it were not held by it.
        if (line.rfind("STOP", 0) == 0) {
            cueStep_ = s_->clock().tickCount();
            for (const char* schedule : {"voice ident", "idents window's timed beacon"})
                if (const auto ticked = tickStep_.find(schedule); ticked != tickStep_.end() && ticked->second == cueStep_)
                    runs_.back().tickedBeforeACuesLeadIn[schedule].push_back(now());
        }
        record_.line(now(), line);
        overlaps_.line(now(), line);
        if (!overlaps_.overlap().empty()) fail("two items shared the air: " + overlaps_.overlap());
        if (line.rfind("KEY on", 0) == 0) {
            keyedInsideTheIdentsFirstTimer();
            ++figures_.keyed;
            keyedSince_ = s_->clock().tickCount();
        } else if (line.rfind("KEY off", 0) == 0) {
            if (keyedSince_ >= 0) figures_.keyedMs += s_->clock().tickCount() - keyedSince_;
            keyedSince_ = -1;
        } else if (line.rfind("SPEAK", 0) == 0) {
            ++figures_.spoken;
            if (idents_) idents_->speechSpoken(quotedField(line, 0));
        } else if (line.rfind("WAV", 0) == 0) {
            rendered_ = {quotedField(line, 0), quotedField(line, 1)};
            if (idents_) idents_->speechRendered(rendered_.text);
        } else if (line.rfind("PLAY", 0) == 0) {
            if (idents_) idents_->filePlayed();
            onPlay(quotedField(line, 0));
            ++figures_.played;
            if (line.find("news.mp3") != std::string::npos) ++figures_.bulletins;
        } else if (line.rfind("CW", 0) == 0) {
            if (idents_) idents_->morseSent();
            ++figures_.cw;
            const std::string text = quotedField(line, 0);
            if (!letters_.count(text)) {
                if (s_->app().form1().TempDelay == 1) ++figures_.morseMetBreaks;
                // The RF courtesy tone comes half a second after a carrier of five seconds or more.
                if (carrierOffAt_ >= 0 && now() - carrierOffAt_ < 500 && carrierOffAt_ - carrierOnAt_ >= 5000)
                    ++figures_.morseMetCarrierEnds;
                meetTheMorse(text);
            }
        } else if (line.rfind("DISCONNECT-ALL", 0) == 0) {
            lastDropOfEverybody_ = now();
            idleRunOutLine();
        } else if (line.rfind("CONNECT ", 0) == 0) {
            if (lastDropOfEverybody_ == now() && line.substr(8) == kHomeCall) outageOverTheIdleRunOut();
        } else if (line.rfind("LOG", 0) == 0) {
            if (line.find("\"Form4 idle disconnect <--") != std::string::npos) {
                idleRunOutLine();
                ++figures_.idleRunOutsAway;
                if (idleOutageOn_) ++figures_.idleRunOutsInDrawn;
            }
            ++figures_.logLines;
            logLines_.insert(line.substr(0, 160));
            if (line.find("Internal error") != std::string::npos) fail("internal failure in the error log: " + line);
        } else if (line.rfind("EXIT", 0) == 0) {
            if (!exiting_) fail("the program ended unasked");
        }
    }

    // A line the idle disconnect's timer made in its tick: the second it handed over there is where
    // its count runs again from.
    void idleRunOutLine() {
        const SecondTimer& idle = s_->app().form4().Timer14;
        if (idle.running()) runs_.back().idleRunOutSeconds[now()] = idle.lastSecond();
    }

    static bool isBeacon(const std::string& item) {
        return std::any_of(kBeaconTexts.begin(), kBeaconTexts.end(),
                           [&](const std::string& text) { return item.rfind(text, 0) == 0; });
    }

    // No transmission is replaced by a beacon before its end: a file (or rendered speech) that
    // still had time left at the watch's last look, with no stop asked for since it began, may
    // give way to a bulletin at its second 15, a connect bell or a reply, never to a beacon. A
    // file played again after a break, with nothing rendered meanwhile, is the same transmission.
    void onPlay(const std::string& path) {
        const bool resumed = path == onAir_.path && !rendered_.fresh();
        const std::string item = path == rendered_.path && rendered_.fresh() ? rendered_.text : path;
        rendered_ = {};
        if (resumed) return;
        const std::uint64_t stops = s_->app().form1().requestedStops();
        if (onAirLeft_ > 0.1 && stops == onAir_.stops && isBeacon(item))
            fail("a beacon (\"" + item.substr(0, 60) + "\") replaced \"" + onAir_.item.substr(0, 60) + "\" with " +
                 numberText(onAirLeft_) + " s of it left");
        onAir_ = {path, item, stops};
    }

    // Something on the air holds the key: a file with time left, a transmission break, local RF
    // on a repeater. Speech and the tail delays block the one thread while they hold the key, so
    // the watch never sees them except for an instant in a handler's "let pending events run",
    // which takes no time; the idents window's PTT label only mirrors the key, so it proves nothing.
    bool somethingHolds() {
        App& a = s_->app();
        Form1& player = a.form1();
        const auto left = toNumber(player.Label1.caption());
        if (!left || *left != 0) return true;
        // A break holds the key off; it stands for the key only while its own length runs (the
        // resume keys at its end), never longer.
        if (player.TempDelay == 1 && breakSince_ >= 0) {
            const auto ticks = toNumber(player.Text6.text());
            if (ticks && s_->clock().tickCount() - breakSince_ <= *ticks * kDriverTickMs + kDriverTickMs) return true;
        }
        // EchoLink keys the transmitter for the Morse it sends, for the Morse's own length.
        if (s_->node().sendingMorse()) return true;
        Form22& courtesy = a.form22();
        return courtesy.Option6.value() && courtesy.RFUser.text() == "Receiving  RF";
    }

    // The watch: a timer at the driver's own interval, created after every window, so in each
    // round it looks after the driver has had its turn.
    void check() {
        if (s_->app().ended() || checking_) return;
        checking_ = true;
        const std::int64_t now = s_->clock().tickCount();
        {
            const auto left = toNumber(s_->app().form1().Label1.caption());
            onAirLeft_ = left ? *left : 0;
        }
        if (s_->app().form1().TempDelay != 1) breakSince_ = -1;
        else if (breakSince_ < 0) breakSince_ = now;
        // While EchoLink does not answer, nobody can release its key: the count starts when it answers again.
        if (s_->node().keyed() && !s_->node().unreachable() && !somethingHolds()) {
            if (unheldSince_ < 0) unheldSince_ = now;
            else if (now - unheldSince_ > kDriverTickMs)
                fail("transmitter keyed with nothing holding it for " + std::to_string(now - unheldSince_) +
                     " ms");
        } else {
            unheldSince_ = -1;
        }
        checking_ = false;
    }

    void settle() {
        settling_ = true;
        SimulatedNode& node = s_->node();
        s_->app().act([&] {
            node.setUnreachable(false);
            node.setInternetAudio(false);
            node.setCarrier(false);
            node.setReceivingSignal(false);
            node.setActivity(false);
            // The control line that DTMF codes switched on (alternate control, permanent on) goes off.
            node.receiveDtmf("###0");
            if (s_->app().form3().Check4.value() == 1) node.receiveDtmf("###3");
        });
        // Schedules go on keying now and then; the key must come off, and both lines drop, within
        // a few minutes.
        for (int k = 0; k < 600; ++k) {
            advanceTo(nowMs_ + 1000);
            if (!failures_.empty()) return;
            if (!node.keyed() && !node.rts() && !node.dtr()) return;
        }
        std::string held;
        const char* names[] = {"duplex keying", "repeater keying", "control line"};
        for (int r = 0; r < 3; ++r)
            if (const auto line = s_->app().raisedLines().lineOf(static_cast<LineReason>(r)))
                held += std::string(" ") + names[r] + (*line == SerialLine::RTS ? " (RTS)" : " (DTR)");
        fail(std::string("still ") + (node.keyed() ? "keyed" : "a control line up") +
             " ten minutes after everything settled; held for:" + (held.empty() ? " nothing" : held));
    }

    // The process's resident memory less the heap the soak's own record of the air holds, which
    // grows with every line it keeps: what is left is the station's (and the soak's small fixed part).
    long stationKilobytes() const {
        const long all = residentKilobytes();
        std::size_t own = record_.heapBytes();
        for (const soak::RunSegment& run : runs_)
            for (const auto& [window, ticks] : run.ticks) own += ticks.heapBytes();
        return all < 0 ? all : all - static_cast<long>(own / 1024);
    }

    void dailyReadBack() {
        residentByDay_.push_back(stationKilobytes());
        readBack("on day " + std::to_string(nowMs_ / kDayMs));
        agenda_.emplace(nowMs_ + kDayMs, [this] { dailyReadBack(); });
    }

    static std::vector<std::string> keysOf(const std::string& path) {
        std::vector<std::string> keys;
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            const auto eq = line.find('=');
            if (eq != std::string::npos && !line.empty() && line[0] != '[') keys.push_back(line.substr(0, eq));
        }
        return keys;
    }

    // Keys another window rightly sets while it loads, so a fresh start does not show the saved value.
    static bool sharedAtLoad(const std::string& file, const std::string& key) {
        // The player's volume is the one the courtesy window (created later) hands it at its load.
        return file == "MP3_PlayerABC.ini" && ucase(key) == "VOLSET";
    }

    // Every window saves; a fresh station started from those files saves the same values again.
    void readBack(const std::string& when) {
        ++figures_.readBacks;
        s_->app().act([&] {
            for (Form* f : s_->app().existingForms()) f->SaveData();
        });
        {
            std::ifstream in(s_->settingsFile(kDamagedFile), std::ios::binary);
            const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (now != damaged_) fail("the damaged " + std::string(kDamagedFile) + " was written over " + when);
        }
        const std::string config = std::filesystem::path(s_->settingsFile("x")).parent_path().string();
        std::map<std::string, std::string> saved;
        for (const auto& entry : std::filesystem::directory_iterator(config)) {
            if (entry.path().extension() != ".ini") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            saved[entry.path().filename().string()] = text.str();
        }
        Station fresh({"2026-12-10 12:00:00", "N0CALL-L", false});
        for (const auto& [name, text] : saved) fresh.writeSettings(name, text);
        fresh.app().act([&] {
            fresh.app().createStartupWindows();
            for (Form* f : fresh.app().existingForms()) f->SaveData();
        });
        for (const auto& [name, text] : saved) {
            const SettingsFile before(s_->settingsFile(name));
            const SettingsFile after(fresh.settingsFile(name));
            for (const auto& key : keysOf(s_->settingsFile(name))) {
                if (sharedAtLoad(name, key)) continue;
                const std::string a = before.read(key, "<missing>", 100000);
                const std::string b = after.read(key, "<missing>", 100000);
                if (a != b)
                    fail("settings read back differently " + when + ": " + name + " " + key + " saved \"" + a +
                         "\", read back and saved again \"" + b + "\"");
            }
        }
    }

    // The texts the courtesy window sends in Morse: its letters after an over, its no-station letter.
    static std::set<std::string> courtesyLetters() {
        const station_settings::Keys& keys = station_settings::settingsSet().at("mvcourtesy.ini");
        const auto value = [&](const std::string& key, const std::string& dflt) {
            for (const auto& [k, v] : keys)
                if (k == key) return v;
            return dflt;
        };
        return {value("COURTESYID", "K"), value("IPCOURTESY", "I"), value("TEXT11", "S")};
    }

    void fail(const std::string& what) {
        // The first failure of a run tells; what follows from it would only repeat it.
        if (failures_.empty())
            failures_.push_back("day " + std::to_string(nowMs_ / kDayMs) + " " + timeText(s_->clock().now()) + ": " +
                                what);
    }

    const Options& options_;
    std::uint32_t seed_;
    std::mt19937 rng_;
    soak::DayPlan plan_;
    std::mt19937 timedRng_;   // the timed connection's own draws and events
    std::mt19937 meetRng_;    // the draws of what meets the Morse
    std::mt19937 idleRng_;    // the draws of an outage over the idle disconnect's run-out
    LocalMs lastDropOfEverybody_ = -1;   // the station's last DISCONNECT-ALL line
    bool idleOutageDrawn_ = false;       // one such draw under way
    bool idleOutageOn_ = false;          // and its outage on
    const std::set<std::string> letters_ = courtesyLetters();
    int identsSent_ = 0, meetings_ = 0;
    LocalMs carrierOnAt_ = -1, carrierOffAt_ = -1;   // the local carrier's last rise and fall
    std::unique_ptr<Station> s_;
    std::vector<std::unique_ptr<Station>> stations_;   // stopped ones, kept for their folders
    std::string dataFolder_;
    std::unique_ptr<Timer> watch_;
    std::vector<std::unique_ptr<Timer>> clocks_;   // the soak's own one-second clocks, one a window
    std::unique_ptr<soak::IdleWatchMirror> idents_;   // the idents' own clocks
    std::vector<soak::RunSegment> runs_;
    soak::OnAirRecord record_;
    soak::AirOverlaps overlaps_{record_.outside(soak::Outside::EchoLinkAway), courtesyLetters()};
    soak::KindReport byKind_;
    bool exiting_ = false;
    bool settling_ = false;   // the run is over: the soak only waits for the key to come off
    std::multimap<std::int64_t, std::function<void()>> agenda_;
    std::int64_t nowMs_ = 0;
    static constexpr const char* kDamagedFile = "marogreeting.ini";
    std::string damaged_;
    std::int64_t breakSince_ = -1;   // tick at which the running break began
    // The last speech rendered to a file and not yet played, and what the player transmits.
    struct Rendered {
        std::string path, text;
        bool fresh() const { return !path.empty(); }
    } rendered_;
    struct OnAir {
        std::string path, item;
        std::uint64_t stops = 0;   // the stops asked for when it began
    } onAir_;
    double onAirLeft_ = 0;   // its time left at the watch's last look
    std::int64_t unheldSince_ = -1;
    std::int64_t keyedSince_ = -1;
    std::int64_t lastLineStep_ = -1;   // the loop's step of the last line on the air
    std::int64_t stationEventStep_ = -1;   // the loop's step in which the node last raised a station's coming or going
    std::int64_t identsClockStep_ = -1;   // the loop's step of the last tick of the soak's clock beside the idents window
    soak::RunSegment::BeaconHandlerHeld beaconHandler_;   // the one on the stack, while it is
    std::int64_t beaconTickStep_ = -1;    // the same of the station's timer of the idents window's timed beacon
    std::int64_t codeStep_ = -1;          // the loop's step of the soak's last code, until a key in it
    std::int64_t cueStep_ = -1;           // the loop's step of the player's last stop (a cue)
    std::map<std::string, std::int64_t> tickStep_;   // by schedule: the loop's step of its timer's last tick (the idents window's)
    std::map<std::string, std::int64_t> clockStep_;   // by clock: the loop's step of the soak's clock's last tick
    bool checking_ = false;
    std::vector<std::string> failures_;
    std::set<std::string> logLines_;
    std::vector<long> residentByDay_;
    Figures figures_;
};

Options parse(int argc, char** argv) {
    Options o;
    if (const char* h = std::getenv("MVSMALL_SOAK_HOURS")) o.hours = std::atof(h);
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        auto value = [&]() -> std::string {
            if (k + 1 >= argc) {
                std::fprintf(stderr, "missing value after %s\n", a.c_str());
                std::exit(2);
            }
            return argv[++k];
        };
        if (a == "--days") o.hours = std::atof(value().c_str()) * 24.0;
        else if (a == "--hours") o.hours = std::atof(value().c_str());
        else if (a == "--seed") {
            o.seed = static_cast<std::uint32_t>(std::strtoul(value().c_str(), nullptr, 10));
            o.seedGiven = true;
        } else if (a == "--runs") o.runs = std::max(1, std::atoi(value().c_str()));
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--show-log") o.showLog = true;
        else if (a == "--inject-stuck-key") o.injectStuckKey = true;
        else if (a == "--by-kind") o.byKind = true;
        else if (a == "--transcript") o.transcript = true;
        else {
            std::fprintf(stderr, "usage: %s [--days D] [--hours H] [--seed N] [--runs R] [--quiet] [--show-log] "
                                 "[--by-kind] [--transcript] [--inject-stuck-key]\n", argv[0]);
            std::exit(2);
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    const std::uint32_t first = o.seedGiven ? o.seed : std::random_device{}();
    int failed = 0;
    // The news server the drawn downloads fetch from, on this machine only.
    LocalServer server(httpServerScript(), {});
    const std::string serverUrl = server.started() ? "http://127.0.0.1:" + std::to_string(server.port()) : "";
    if (!server.started()) std::printf("soak: no local news server (%s): the downloads are left out\n", server.problem().c_str());
    soak::KindReport total;
    for (int run = 0; run < o.runs; ++run) {
        const std::uint32_t seed = first + static_cast<std::uint32_t>(run);
        const auto started = std::chrono::steady_clock::now();
        Soak soak(o, seed, serverUrl);
        const bool ok = soak.run();
        total.add(soak.byKind());
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const Figures& f = soak.figures();
        if (!o.quiet || !ok) {
            std::printf("soak seed %u: %.1f h of station time in %.1f s wall: %s\n", seed, o.hours, wall,
                        ok ? "every invariant held" : "FAILED");
            std::printf("  %lld events (%lld DTMF, %lld connects, %lld chat lines, %lld Internet overs, %lld carriers, "
                        "%lld unreachable spells), %lld settings read-backs\n",
                        (long long)f.events, (long long)f.dtmf, (long long)f.connects, (long long)f.chats,
                        (long long)f.overs, (long long)f.carriers, (long long)f.unreachable, (long long)f.readBacks);
            std::printf("  %lld stops by the operator's buttons\n", (long long)f.stops);
            std::printf("  under a CW ident's Morse: %lld courtesy tones after a carrier, %lld over ends, %lld connects, "
                        "%lld files asked, %lld idents sent in a break\n",
                        (long long)f.morseMetCarrierEnds, (long long)f.morseMetOverEnds, (long long)f.morseMetConnects,
                        (long long)f.morseMetFiles, (long long)f.morseMetBreaks);
            std::printf("  while EchoLink was away: %lld stations came with a drop of everybody owed; %lld outages drawn "
                        "over an idle run-out, %lld run-outs failed in them (%lld in all)\n",
                        (long long)f.cameWhileDropOwed, (long long)f.idleOutagesDrawn, (long long)f.idleRunOutsInDrawn,
                        (long long)f.idleRunOutsAway);
            std::printf("  on the air: %lld keyings, %.1f min keyed, %lld files played (%lld news bulletins), "
                        "%lld texts spoken, %lld CW sends, %lld error-log lines\n",
                        (long long)f.keyed, f.keyedMs / 60000.0, (long long)f.played, (long long)f.bulletins,
                        (long long)f.spoken, (long long)f.cw, (long long)f.logLines);
            if (!soak.residentByDay().empty()) {
                std::printf("  resident memory at the end of each day:");
                for (const long kb : soak.residentByDay()) std::printf(" %.1f", kb / 1024.0);
                std::printf(" MiB\n");
            }
        }
        if ((o.byKind || (o.runs == 1 && !o.quiet)) && !soak.byKind().empty()) {
            std::printf("  from %s %s, restarted at %s, idle watch %s, long id %s; what fell due, by kind:\n",
                        shortDate(soak.plan().start).c_str(), timeText(soak.plan().start).c_str(),
                        timeText(soak.plan().restartAt).c_str(),
                        soak.plan().idleWatch > 0 ? (std::to_string(soak.plan().idleWatch) + " min").c_str() : "off",
                        soak.plan().longId ? "on" : "off");
            soak.byKind().print(stdout, "    ");
        }
        if (o.showLog)
            for (const auto& line : soak.logLines()) std::printf("  %s\n", line.c_str());
        if (!ok) {
            ++failed;
            const std::size_t shown = o.transcript ? soak.failures().size() : std::min<std::size_t>(soak.failures().size(), 12);
            for (std::size_t k = 0; k < shown; ++k) std::printf("  FAIL %s\n", soak.failures()[k].c_str());
            if (shown < soak.failures().size())
                std::printf("  ... %zu more (--transcript shows them all)\n", soak.failures().size() - shown);
            std::printf("  replay: %s --seed %u --hours %g%s\n", argv[0], seed, o.hours,
                        o.injectStuckKey ? " --inject-stuck-key" : "");
        }
        std::fflush(stdout);
    }
    if (o.runs > 1) {
        std::printf("soak: %d of %d seeds failed; what fell due over all of them, by kind:\n", failed, o.runs);
        total.print(stdout, "  ");
    }
    return failed == 0 ? 0 : 1;
}

#include "soak/expectations.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "core/datetime.h"
#include "core/text.h"
#include "echolink/morse_timing.h"
#include "support/time_sentence.h"

namespace soak {
namespace {

constexpr LocalMs kSecond = 1000;
constexpr LocalMs kGridStep = 16;   // the event loop runs what falls due together in steps this long
constexpr LocalMs kDay = 86'400'000;
// A waiting beacon goes out as soon as the station's own transmission ends; the station quiet
// for longer than any break means the transmission is over.
constexpr LocalMs kQuietAfterTransmission = 8000;
// The announcement switch changes at the moment its rule gives at the earliest, and up to this
// much later: a second handed over late, a five-second delay held by blocking speech.
constexpr LocalMs kAnnouncementsLate = 6000;

const char* const kNames[] = {"voice ident", "CW ident", "time announcement", "information announcement",
                              "set 1 timed beacon", "set 2 timed beacon", "set 1 information beacon",
                              "set 2 information beacon", "weather conditions beacon", "weather forecast beacon",
                              "weather warning beacon", "live-warning watcher", "one-minute news warning",
                              "news bulletin", "bulletin with 2nd File", "2nd File", "end announcement",
                              "net of set 1", "net of set 2", "dated net", "daily disconnect", "daily connect",
                              "silence begins", "silence ends", "profile", "news download", "net's end",
                              "idents window's timed beacon", "timed connection's connect",
                              "timed connection's end", "timed connection's stop"};
static_assert(sizeof kNames / sizeof kNames[0] == static_cast<int>(Kind::Count));

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }


struct Item {
    Kind kind;
    LocalMs due;
    LocalMs from, to;   // where its airing is looked for
    std::function<bool(const Aired&)> is;
    bool waiting = false;   // held by the station's own transmission
    bool held = false;      // its turn was taken (its set active), waiting or not
    bool overtaken = false; // a tick while it waited found a station talking: the turn is lost
    bool talkAtATick = false; // a station began or stopped talking in the very moment of a tick of its wait
    // The airing that ended its wait taken by another that says the same text, a tick of its wait
    // on through that one found a station talking.
    bool lostPastAnother = false;
    // No tick of its timer came after its wait before the program ended (a Save / Exit in the
    // middle of the wait): nothing took the turn up.
    bool untaken = false;
    LocalMs release = 0;    // when it is taken up: its due, or the first tick after the wait
    LocalMs moment = 0;     // when its timer's tick ran (the voice ident), or the tick that took up a waiting beacon
    LocalMs dueTick = 0;    // when the tick of its timer that found it due ran, where on record
    // A voice ident after the idle watch stopped the idents: a stop that came inside the ident's
    // own tick (its timer let the watch's tick run first and then counted on) leaves it 14 ticks
    // away, not 15, and its timer keeps that phase; the soak cannot see which from outside, so
    // its tick is one of two until the next start.
    bool tickBeforeToo = false;
    // A CW ident whose count ran one short after a stop (its own tick let the watch's stop run and
    // then counted on): due one tick sooner, where the next stop may come first.
    bool oneShort = false;
    std::string tag{};      // the net's callsign, the profile's name
    std::string airedText{};   // what it put on the air (a set's choice of beacon)
    Outcome outcome{};
    // An airing of its kind whose text is not the item's whole text (cut short, or with another
    // time): found when `is` finds none, it is a failure, not a loss.
    std::function<bool(const Aired&)> near{};
    std::string whole{};    // the whole text, for the failure line
};

class Model {
public:
    Model(const DayPlan& plan, const std::vector<RunSegment>& runs, OnAirRecord& record, LocalMs end)
        : plan_(plan), runs_(runs), rec_(record), end_(end) {
        buildSetTimeline();
        buildAnnouncementTimeline();
        buildBulletinChains();
        deriveHeldWeatherClocks();
        deriveHeldIdentsClocks();
        findIdleDisconnects();
    }

    Verdict judge() {
        periodic();
        clockSchedules();
        profilesByDtmf();
        timedConnects();
        std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.release < b.release; });
        // The bulletins and what follows them first: a spoken 2nd File is weather speech, which
        // the weather beacons must not take.
        const auto bulletin = [](const Item& i) { return i.kind == Kind::NewsBulletin || i.kind == Kind::ThirdBulletin; };
        for (Item& item : items_)
            if (bulletin(item)) settle(item);
        bulletinChains();
        for (Item& item : items_)
            if (!bulletin(item) && item.kind != Kind::SecondFile && item.kind != Kind::EndAnnouncement && item.kind != Kind::NetEnd)
                settle(item);
        settlingUndecided_ = true;
        for (std::size_t k : undecided_) settle(items_[k]);
        timedEndsAndStops();
        for (Item& item : items_)
            if (item.kind == Kind::NetEnd) netEnd(item);
        watcher();
        cwIdentTexts();
        bulletinStartsDropEverybody();
        busyListing();
        listenOnlyListing();
        for (int set = 1; set <= 2; ++set)
            if (plan_.choice[set] == DayPlan::Choice::Serial) serialOrder(set);
        unexpectedAirings();
        everyNodeLineAccounted();
        stayConnectedCalledBack();
        breakLengths();
        Verdict v;
        for (Item& item : items_) {
            if (!item.outcome.aired && item.outcome.reason.empty())
                fail(item.due, item.kind, "fell due and never went on the air, with no reason to lose it" + circumstances(item),
                     item.outcome.variant);
            if (!item.outcome.failure.empty()) fail(item.due, item.kind, item.outcome.failure, item.outcome.variant);
            v.items.push_back(item.outcome);
        }
        std::sort(failures_.begin(), failures_.end());
        for (auto& [at, text] : failures_) v.failures.push_back(text);
        return v;
    }

private:
    // ---- timelines the plan and the soak's own actions give

    void buildSetTimeline() {
        sets_.push_back({plan_.start, plan_.firstSet});
        forEachDay([&](LocalMs midnight, int weekday) {
            for (const ProfileEntry& e : plan_.profiles)
                if (e.at.on(weekday)) {
                    const LocalMs t = at(midnight, e.at, 15);
                    if (t > plan_.start && t < end_ && !stationOff(t)) sets_.push_back({profileLine(e.name, t), e.set});
                }
        });
        // A profile's code applies it at once; where EchoLink does not take the profile, the
        // handler logs that and ends before it selects the set. Its log line tells, since a code
        // about EchoLink's coming back or going away may find it either way.
        for (const Aired& d : rec_.dtmfSent())
            for (const ProfileEntry& e : plan_.profiles)
                if (d.text == e.code && !stationOff(d.at) && !profileRefused(e.name, d.at)) sets_.push_back({d.at, e.set});
        std::sort(sets_.begin(), sets_.end());
    }
    bool profileRefused(const std::string& name, LocalMs code) const {
        const LocalMs by = afterTheMorse(afterBlockingSpeech(code)) + 2 * kSecond;
        for (const Aired& l : rec_.logged())
            if (l.at >= code && l.at <= by && l.text == name + " <-- Profile could not be changed ") return true;
        return false;
    }
    // The profile's scheduler ticks after the windows created before it: what those do in its
    // second comes first, and so the set changes where the transcript shows the profile.
    LocalMs profileLine(const std::string& name, LocalMs t) const {
        for (const Aired& a : rec_.aired()) {
            if (a.at > t + 5 * kSecond) break;
            if (a.at >= t && a.verb == "PROFILE" && a.text == name) return a.at;
        }
        return t;
    }
    int activeSet(LocalMs t) const {
        int set = plan_.firstSet;
        for (const auto& [when, s] : sets_)
            if (when <= t) set = s;
        return set;
    }
    // Whether the active set was `set` at every moment of [from, to]; a change within a second
    // of `from` is not decided.
    bool setChangedWithin(LocalMs from, LocalMs to) const {
        for (const auto& [when, s] : sets_)
            if (when >= from && when <= to && s != activeSet(when - 1)) return true;
        return false;
    }

    void buildAnnouncementTimeline() {
        std::vector<std::pair<LocalMs, bool>> changes;   // (when, disabled)
        for (const Aired& d : rec_.dtmfSent()) {
            // The DTMF silence, as the scheduled one, enables announcements for its warning
            // (the warning ticked) and disables them five seconds later; a Save / Exit in those
            // five seconds ends the wait with the program, and the station starts again with
            // announcements as it saved them, enabled.
            if (d.text == "#71" && setting("identabc.ini", "CHECK2", "0") == "1") changes.push_back({d.at, false});
            if (d.text == "#71" && !off(d.at, d.at + 5 * kSecond)) changes.push_back({d.at + 5 * kSecond, true});
            if (d.text == "#70") changes.push_back({d.at, false});
        }
        forEachDay([&](LocalMs midnight, int weekday) {
            // With "Warn About Silence Mode" ticked the start enables announcements for its
            // warning, from its second 15, and silence begins five seconds later.
            if (plan_.silenceFrom.on(weekday) && setting("identabc.ini", "CHECK2", "0") == "1")
                changes.push_back({at(midnight, plan_.silenceFrom, 15), false});
            // A Save / Exit before its five-second timer ran (held by the warning's blocking speech,
            // it runs once that lets go) ends the wait with the program, as the DTMF silence's: the
            // station saved announcements enabled and starts again so. A start whose second 15 came
            // before the station was up (the second it starts in takes up no schedule) never ran,
            // though its five seconds would end after it.
            // A file keyed in the very moment the warning's speech lets go (a code's file) frees the
            // thread as it starts and holds the timer no longer (day seed 1496, 26/11/2026 23:30:19.674:
            // the 55*1 code's long file after "Silence Mode Enabled" played on to the Save / Exit at
            // 23:33:10; the station had saved announcements disabled and started again so).
            if (plan_.silenceFrom.on(weekday)) {
                const LocalMs t15 = at(midnight, plan_.silenceFrom, 15), begins = silenceBegins(t15);
                if (t15 > plan_.start && !off(t15 - 1, speechAloneOver(begins))) changes.push_back({begins, true});
            }
            if (plan_.silenceTo.on(weekday)) changes.push_back({at(midnight, plan_.silenceTo, 15), false});
        });
        std::sort(changes.begin(), changes.end());
        // The station starts with announcements enabled, as its settings have them; a silence
        // whose start came before it is not in force.
        for (const auto& [when, disabled] : changes)
            if (when >= plan_.start) announcementsOff_.set(disabled, when);
    }
    // The scheduler's first tick of the start minute (second 15) starts the five-second timer
    // that disables announcements: silence begins five seconds after that tick ran, not on the
    // whole second. The tick's moment is its chat line's, when the warning sent one; else the
    // scheduler's own, 10 ms into its second. Blocking speech may hold that tick for longer than
    // five seconds, and its line names its own second, so it is looked for up to the next minute
    // (day seed 2078, 29/02/2028 23:30:15: the disconnect-all code's notices held the tick to
    // 23:30:21.703; set 1's information beacon, waiting since second 20, went out at 25.674 with
    // announcements still enabled).
    LocalMs silenceBegins(LocalMs second15) const {
        const std::string line = timeText(second15) + "  <Silence Mode Enabled>";
        for (auto it = after(second15 - 1); it != rec_.aired().end() && it->at < second15 + 45 * kSecond; ++it)
            if (it->verb == "CHAT" && it->text == line) return it->at + 5 * kSecond;
        return second15 + 10 + 5 * kSecond;
    }
    bool announcementsOff(LocalMs from, LocalMs to) const { return announcementsOff_.during(from - kAnnouncementsLate, to); }
    // Whether announcements were surely disabled at `t`: disabled by a change that came at least
    // as late as a change may come before it, and enabled again only after it (an enabling
    // change never comes before the moment its rule gives).
    bool announcementsSurelyOff(LocalMs t) const {
        const LocalMs since = announcementsOff_.since(t);
        return since != kOpen && since <= t - kAnnouncementsLate && announcementsOff_.at(t + 1);
    }

    // A news bulletin's chain is the station's own transmission from its file on until it has
    // ended: through its 2nd File to its end announcement, so a beacon waits for all of it, the
    // gaps between the parts included. Read from the air: a bulletin's file played, and the key
    // coming off after the end announcement that follows it. A chain whose end announcement
    // never came is left to the file's own end.
    void buildBulletinChains() {
        const auto bulletinFile = [this](const Aired& a) {
            return a.verb == "PLAY" && (a.text == plan_.newsFile || a.text == plan_.file2 || a.text == plan_.thirdFile);
        };
        LocalMs began = kOpen;
        for (const Aired& a : rec_.aired()) {
            // A bulletin's file begins its chain (a chain cut short before its end
            // announcement leaves the next bulletin's to begin afresh).
            if (bulletinFile(a)) {
                began = a.at;
                continue;
            }
            if (began == kOpen || a.verb != "WAV" || !startsWith(a.text, "End of local")) continue;
            if (!off(began, a.at)) {
                chains_.set(true, began);
                chains_.set(false, keyOffFrom(a.at));
            }
            began = kOpen;
        }
    }
    bool inChain(LocalMs t) const { return chains_.at(t); }

    // A key of a settings file as the station reads it: the plan's value, else the settings
    // set's, else the window's default; keys matched without regard to case.
    std::string setting(const std::string& file, const std::string& key, const std::string& dflt) const {
        const auto find = [&](const station_settings::Keys& keys) -> const std::string* {
            for (const auto& [k, v] : keys)
                if (ucase(k) == ucase(key)) return &v;
            return nullptr;
        };
        if (const auto own = plan_.overrides.find(file); own != plan_.overrides.end())
            if (const std::string* v = find(own->second)) return *v;
        if (const auto set = station_settings::settingsSet().find(file); set != station_settings::settingsSet().end())
            if (const std::string* v = find(set->second)) return *v;
        return dflt;
    }

    // ---- questions about a moment

    bool stationOff(LocalMs t) const { return rec_.outside(Outside::StationOff).at(t); }
    // The second a restarted station starts in: its events are handled from its first instant,
    // its clocks take up seconds from the next whole one.
    bool startSecond(LocalMs t) const {
        for (std::size_t r = 1; r < runs_.size(); ++r)
            if (t >= runs_[r].from && t < runs_[r].from + kSecond) return true;
        return false;
    }
    // The step of the loop's shared timer grid in which what falls due at `t` runs. The grid is
    // counted from the tick count the station's run started on, not from the time of day: a run
    // started on an odd second has its steps 8 ms off the day's multiples of 16 ms.
    LocalMs loopStepOf(LocalMs t) const {
        LocalMs from = runs_.empty() ? 0 : runs_.front().from;
        for (const RunSegment& r : runs_)
            if (r.from <= t) from = r.from;
        return from + (t - from + kGridStep - 1) / kGridStep * kGridStep;
    }
    bool off(LocalMs from, LocalMs to) const { return rec_.outside(Outside::StationOff).during(from, to); }
    bool away(LocalMs from, LocalMs to) const { return rec_.outside(Outside::EchoLinkAway).during(from - 2 * kSecond, to); }
    bool talking(LocalMs from, LocalMs to) const {
        return rec_.outside(Outside::Carrier).during(from, to) || rec_.outside(Outside::Signal).during(from, to) ||
               rec_.outside(Outside::Activity).during(from, to);
    }
    bool internet(LocalMs from, LocalMs to) const { return rec_.outside(Outside::InternetAudio).during(from, to); }
    // What the node calls busy: a station talking on either side. Internet audio is activity, as
    // the node's one activity flag shows it (the record keeps that flag).
    bool linkBusy(LocalMs from, LocalMs to) const { return talking(from, to); }
    // On the air by a transmission that began before `t`: a tie is no reason, the schedule
    // created first goes first.
    bool ownBefore(LocalMs t) const {
        const LocalMs own = rec_.ownTransmission().since(t), key = rec_.keyed().since(t);
        return (own != kOpen && own < t) || (key != kOpen && key < t);
    }
    // When the key that holds `t` comes off (`t` when it is off), the run's end when it never
    // does: times the model adds margins to stay within the run.
    LocalMs keyOffFrom(LocalMs t) const { return std::min(rec_.keyed().freeFor(t, 1), end_); }
    // A spoken report's file leaves the air at its key's end, through its breaks (the file plays
    // on after each; the Morse sent in one keys the transmitter meanwhile).
    LocalMs spokenReportLeaves(LocalMs t) const {
        LocalMs e = keyOffFrom(t);
        for (int k = 0; k < 20 && e < end_ && (inBreak(e) || inBreak(e + 1)); ++k) e = keyOffFrom(rec_.breaks().freeFor(e + 1, 1));
        return e;
    }
    // In a break of the station's own transmission: the file plays on after it.
    bool inBreak(LocalMs t) const { return rec_.breaks().at(t); }
    bool ownAt(LocalMs t) const { return rec_.ownTransmission().at(t) || rec_.keyed().at(t); }
    // When the station's own transmission that holds `t` ends, waiting beacons after it included.
    LocalMs endOfTransmission(LocalMs t) const {
        LocalMs e = t;
        for (int k = 0; k < 50; ++k) {
            const LocalMs a = chains_.freeFor(rec_.ownTransmission().freeFor(e, kQuietAfterTransmission), 1);
            const LocalMs b = rec_.keyed().freeFor(a, kQuietAfterTransmission);
            if (b == e) break;
            e = b;
        }
        return std::min(e, end_);   // one still on the air when the run ended
    }
    // By when a turn waiting at `t` has surely been taken up: every one-second timer ticks in a
    // stretch of two seconds with the key off and nothing of the station's own transmission on
    // (a file's break, a bulletin's chain), and the first tick that finds the air free sends the
    // turn or loses it. Turns waiting together go one after another, each keyed in the gap the
    // one before it left, so shorter gaps join; a later transmission beyond a longer one is
    // another's. A transmission still on as the run ends leaves the turn waiting then.
    LocalMs waitTakenUpBy(LocalMs t) const {
        constexpr LocalMs kEveryTimerTicks = 2 * kSecond;
        LocalMs e = t;
        for (int k = 0; k < 100; ++k) {
            LocalMs n = e;
            for (const StateSpans* s : {&rec_.ownTransmission(), &rec_.keyed(), &rec_.breaks(), &chains_})
                n = std::max(n, s->freeFor(n, kEveryTimerTicks));
            if (n == e) break;
            e = n;
            if (e >= end_) break;   // kOpen too
        }
        return std::min(e, end_) + kEveryTimerTicks;
    }
    // The first moment from which the link is free for a second and a half (for the CW ident),
    // the run's end when it never is.
    LocalMs linkFree(LocalMs t) const { return std::min(linkFreeOrOpen(t), end_); }
    LocalMs linkFreeOrOpen(LocalMs t) const {
        LocalMs e = t;
        for (int k = 0; k < 100; ++k) {
            LocalMs n = e;
            for (const StateSpans* s : {&rec_.keyed(), &rec_.outside(Outside::Carrier), &rec_.outside(Outside::Signal),
                                        &rec_.outside(Outside::Activity), &rec_.outside(Outside::EchoLinkAway),
                                        &rec_.outside(Outside::InternetAudio)})
                n = std::max(n, s->freeFor(n, 1500));
            if (n == e) break;
            e = n;
        }
        return e;
    }

    // ---- the items

    template <typename F>
    void forEachDay(F f) const {
        CivilTime c = toCivil(plan_.start);
        c.hour = c.minute = c.second = c.millisecond = 0;
        for (LocalMs midnight = fromCivil(c); midnight < end_; midnight += kDay) f(midnight, weekday(midnight));
    }
    static LocalMs at(LocalMs midnight, const WeeklyTime& t, int second) {
        return midnight + ((t.hour * 60 + t.minute) * 60 + second) * kSecond;
    }

    Item& add(Kind kind, LocalMs due, LocalMs from, LocalMs to, std::function<bool(const Aired&)> is) {
        Item item{kind, due, from, to, std::move(is)};
        item.release = due;
        item.outcome.kind = kind;
        item.outcome.due = due;
        items_.push_back(std::move(item));
        return items_.back();
    }
    static std::function<bool(const Aired&)> wav(const std::string& text) {
        return [text](const Aired& a) { return a.verb == "WAV" && a.text == text; };
    }
    static std::function<bool(const Aired&)> verbText(const char* verb, const std::string& text) {
        return [verb = std::string(verb), text](const Aired& a) { return a.verb == verb && a.text == text; };
    }
    // One weather report by the start message the weather window puts before it, so that a
    // beacon is not counted as aired by another report's speech.
    static std::function<bool(const Aired&)> reportSpeech(const char* start) {
        return [start = std::string(start)](const Aired& a) { return a.verb == "WAV" && startsWith(a.text, start); };
    }
    static std::function<bool(const Aired&)> conditionsSpeech() { return reportSpeech("The local weather conditions"); }
    static std::function<bool(const Aired&)> forecastSpeech() { return reportSpeech("The local weather forecast"); }
    // The warning file's text, as the watcher and the warning beacon speak it.
    static std::function<bool(const Aired&)> warningSpeech() { return reportSpeech("The local weather warning"); }

    // One of the texts a set's choice may put on the air as its information beacon.
    bool isSlot(int set, const std::string& text) const {
        const auto& slots = plan_.slots[set];
        return std::find(slots.begin(), slots.end(), text) != slots.end();
    }
    // One of the texts the set holds, whether its choice may take it or not.
    bool holdsSlot(int set, const std::string& text) const {
        const auto& texts = plan_.slotTexts[set];
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    std::function<bool(const Aired&)> slotOf(int set) const {
        return [this, set](const Aired& a) { return a.verb == "WAV" && isSlot(set, a.text); };
    }

    // A beacon that waits for the station's own transmission: looked for until it has ended.
    // Turns that wait together go out in the order their timers tick after the end, so the
    // airings are handed out in that order. `ticks` are its timer's, none for the one-second
    // scheduler (10 ms after each second).
    void beacon(Kind kind, LocalMs due, std::function<bool(const Aired&)> is, const TickRecord* ticks = nullptr) {
        // It waits when its tick finds the station's own transmission on the air: begun before
        // the tick, in a break of a file (the file plays on after it), or keyed in its second by
        // a schedule that ticks before it (a timer's in the step its tick ran in; the one-second
        // scheduler's a few milliseconds on, or later when that second was handed over late); a
        // key in its second that is its own speech is no wait. A station talking at its tick
        // loses the turn before the transmission is asked about.
        const LocalMs tick = ticks ? tickMoment(ticks, due) : due + 10;
        const LocalMs keyInItsSecond =
            firstKeyIn(tick, ticks ? std::min(tickMoment(ticks, due) + kGridStep, due + kSecond) - 1 : due + kSecond - 1);
        const bool waits = !sentAsHandedOver(kind, due, ticks, is) &&
                           (ownBefore(tick) || inBreak(tick) || (inChain(tick) && chains_.since(tick) < tick) ||
                            (keyInItsSecond != kOpen && keyedBefore(keyInItsSecond, kind, is))) &&
                           !stationOff(due) && !surelyBusyAt(tickMoment(ticks, due), ticks);
        // One that does not wait airs in the tick that takes it up: a timer's within its step, the
        // one-second scheduler's in its own second, or the one handed over once the blocking
        // speech that held it let go; a second later is a schedule acting late.
        const LocalMs unheld = ticks ? tickMoment(ticks, due) + kSecond - 1 : std::max(due + kSecond - 1, afterBlockingSpeech(due + 10) + 500);
        Item& item = add(kind, due, due - 1500, waits ? endOfTransmission(due) + 2 * kSecond : unheld, std::move(is));
        item.waiting = waits;
        if (ticks) item.dueTick = tick;
        item.talkAtATick = maybeBusyAt(tickMoment(ticks, due), ticks);
        if (!waits) return;
        // A transmission keyed in its second by a schedule before it is what it waits for.
        const LocalMs firstWait = keyInItsSecond != kOpen ? std::max(due, keyInItsSecond) : due;
        struct Wait {
            LocalMs release = 0, moment = 0;
            bool overtaken = false, talk = false, untaken = false;
            LocalMs airedAt = kOpen;   // the airing of its text that ended the wait, if one did
        };
        // `passOver`: an airing of its text there is another's, a transmission it waits through.
        const auto waitThrough = [&](LocalMs passOver) {
            Wait w;
            w.talk = item.talkAtATick;
            LocalMs waitFrom = firstWait;
            for (int round = 0; round < 20; ++round) {
                // Its own airing, keyed in the instant the transmission before it let go, ends the
                // wait: the wait is not for the transmission it joins on to. Its own is one its
                // timer's tick put on the air; another schedule may say the same text in that instant.
                // Not, for the one-second scheduler, one a timer's turn of the same text took up in
                // that instant: a held timer fell due on its whole second, before the scheduler's
                // tick 10 ms in, so it keyed first and the scheduler's turn waits on through it.
                const auto ownAiring = [&](const Aired& a) {
                    return a.at != passOver && item.is(a) && inOwnStep(ticks, a.at) && (ticks || !timerTurnTakenUpAt(a, kind));
                };
                const LocalMs own = ownEnd(waitFrom), end = std::min(own, firstAiring(std::max(due, waitFrom) + 1, own, ownAiring));
                bool airedAtTheEnd = false;
                for (auto it = after(end - 1); it != rec_.aired().cend() && it->at == end; ++it) airedAtTheEnd = airedAtTheEnd || ownAiring(*it);
                w.airedAt = airedAtTheEnd ? end : kOpen;
                w.release = releasingTick(due, end, ticks, w.overtaken, w.talk, airedAtTheEnd);
                w.untaken = ticks && !airedAtTheEnd && ticks->lowerBound(end) == ticks->size();
                // Turns that wait together go out in the order their timers tick: one released
                // before it in that tick keys (in its timer's step; the scheduler's anywhere in its
                // second), and so does a schedule whose tick came between the end and its own (a
                // weather clock on the whole second before the scheduler's), and it waits again for
                // that transmission.
                const LocalMs stepEnd = ticks ? std::min(tickMoment(ticks, w.release) + kGridStep, w.release + kSecond) - 1
                                              : w.release / kSecond * kSecond + kSecond - 1;
                const LocalMs key = firstKeyIn(end + 1, stepEnd);
                w.moment = ticks ? tickMoment(ticks, w.release) : w.release;
                // A key before its own tick is another's, whatever it says (a set's timed and
                // information beacons may say the same).
                if (key == kOpen || w.overtaken || (key >= w.release && !keyedBefore(key, kind, item.is))) return w;
                waitFrom = key;
            }
            return w;
        };
        const Wait w = waitThrough(kOpen);
        item.release = w.release;
        // Its airing comes by the gap in which its timer surely ticked: from its due, or from the
        // tick that takes it up where that lies later (a transmission the key does not show held it).
        item.to = std::min(item.to, waitTakenUpBy(std::max(due, w.release)));
        item.moment = w.moment;
        item.overtaken = w.overtaken;
        item.talkAtATick = w.talk;
        item.untaken = w.untaken;
        // Where the airing that ended the wait was another's that says the same text (a set's
        // timed beacon waiting with its information beacon, both taken up in one step), this one
        // found that transmission on and waited on through it.
        if (w.airedAt != kOpen) item.lostPastAnother = waitThrough(w.airedAt).overtaken;
    }
    // Whether a turn of another schedule's timer that says the airing's text was taken up at its
    // very moment: due and sent in that tick, or waiting and released by it.
    bool timerTurnTakenUpAt(const Aired& a, Kind kind) const {
        for (const Item& other : items_)
            if (other.kind != kind && other.dueTick != 0 && other.due <= a.at && other.due > a.at - kDay && other.is(a) &&
                (other.waiting ? other.moment == a.at : other.dueTick == a.at))
                return true;
        return false;
    }
    // Whether a turn of the one-second scheduler went out as its second was handed over: blocking
    // speech keyed over the second held it, the scheduler took it up in the very instant that
    // speech let go (its key off), found the air free and keyed for its own text there. Its turn
    // never waited, though the speech was on the air at its second. Not where a timer's turn of
    // the same text fell due while the speech held the thread: the held timers tick in the order
    // they fell due, before the scheduler's second, so that airing may be theirs (28-day seed
    // 2953, 03/01/2032 23:30:20.674: set 2's information beacon, handed over as "Silence Mode
    // Enabled" ended, aired at once, and was kept waiting and lost to Internet audio at 22.309).
    bool sentAsHandedOver(Kind kind, LocalMs due, const TickRecord* ticks, const std::function<bool(const Aired&)>& is) const {
        if (ticks) return false;
        const LocalMs handedOver = heldUntil(due + 10);
        if (handedOver <= due + 10 || handedOver >= end_ || !airsAt(handedOver, is)) return false;
        for (const Item& other : items_)
            if (other.kind != kind && other.due >= due - kSecond && other.due <= handedOver && airsAt(handedOver, other.is))
                return false;
        return true;
    }
    // The first tick of its timer at or after `end` (the one-second scheduler's: 10 ms into each
    // second); every tick of the wait asks, at the moment it runs, whether a station talks, and
    // one that surely found it so ends the wait, lost.
    // `airedAtTheEnd`: its own airing came in the very moment the transmission let go. A tick that
    // blocking work held (the last file's tail) runs late in the step that work ends in, after
    // the key came off; one that aired there took the turn up, though its whole second lies before.
    // So does a tick on time in the step whose earlier timer (the player's driver) took the key off:
    // where a new turn of its schedule falls due in that tick, the one airing is both's.
    LocalMs releasingTick(LocalMs due, LocalMs end, const TickRecord* ticks, bool& overtaken, bool& undecided,
                          bool airedAtTheEnd = false) const {
        std::vector<std::pair<LocalMs, LocalMs>> after;   // (whole second, moment it ran)
        if (ticks) {
            // Up to the first tick from the end on, however late: blocking speech in that second
            // (a stop's reply) holds the timer, and the tick that takes the turn up comes later; a
            // chain of transmissions (speech, a notice keyed in the very gap) is waited through to
            // its last.
            for (std::size_t i = ticks->upperBound(due);
                 i < ticks->size() && ((*ticks)[i] <= end + kSecond || after.empty() || after.back().first < end); ++i)
                after.push_back({(*ticks)[i], ticks->moment(i)});
        } else {
            // A second the station's blocking speech or a file's lead-in held is handed over
            // late, once it lets go. (Not a tail: a key off within a tail's length of the tick may
            // be the file's own end, which the tick on time found still playing.)
            // The scheduler due 10 ms into its second runs in the loop's step that holds that
            // moment, after the player's driver, created before it, that turned a file's key off
            // in that very step.
            for (LocalMs t = due / kSecond * kSecond + kSecond; t <= end + kSecond; t += kSecond) {
                const LocalMs held = speechOrLeadInOver(t + 10);
                after.push_back({t, held == t + 10 ? loopStepOf(t + 10) : held});
            }
        }
        // A timer's tick is taken up on its whole second, the scheduler's at its moment.
        const auto taken = [ticks](const std::pair<LocalMs, LocalMs>& t) { return ticks ? t.first : t.second; };
        const auto release = std::find_if(after.begin(), after.end(), [&](const auto& t) {
            return taken(t) >= end || (ticks && airedAtTheEnd && t.second == end);
        });
        for (auto t = after.begin(); t != after.end() && t <= release; ++t) {
            // The scheduler's tick on time falls due 10 ms into its second and runs in that step
            // of the loop, or sooner, where the loop stops for something the soak does before the
            // step (the tick then runs first): either way it sees what the soak did before it fell
            // due, and nothing after.
            if (!ticks && t->second == loopStepOf(t->first + 10)) {
                if (busyAsTheSoakLeftIt(t->first + 10)) overtaken = true;
                continue;
            }
            if (surelyBusyAt(t->second, ticks)) overtaken = true;
            else if (maybeBusyAt(t->second, ticks)) undecided = true;
        }
        return release == after.end() ? end : taken(*release);
    }
    // The moment the tick of `ticks` on the whole second `second` ran (10 ms into it for the
    // one-second scheduler).
    static LocalMs tickMoment(const TickRecord* ticks, LocalMs second) {
        if (!ticks) return second + 10;
        const std::size_t i = ticks->lowerBound(second);
        return i < ticks->size() && (*ticks)[i] == second ? ticks->moment(i) : second;
    }
    // The first airing in [from, to] that `is` takes for the item (`to` when none is).
    LocalMs firstAiring(LocalMs from, LocalMs to, const std::function<bool(const Aired&)>& is) const {
        const auto& aired = rec_.aired();
        for (auto it = std::lower_bound(aired.begin(), aired.end(), from, [](const Aired& a, LocalMs v) { return a.at < v; });
             it != aired.end() && it->at <= to; ++it)
            if (is(*it)) return it->at;
        return to;
    }
    LocalMs firstKeyIn(LocalMs from, LocalMs to) const {
        const auto& spans = rec_.keyed().spans();
        const auto it = std::lower_bound(spans.begin(), spans.end(), from, [](const StateSpans::Span& s, LocalMs v) { return s.from < v; });
        return it != spans.end() && it->from <= to ? it->from : kOpen;
    }
    // Whether what keyed at `key`, in the tick that takes up a turn of `kind`, went before it:
    // neither the turn's own speech nor the speech of a clock of the weather window created after
    // its own (the window's clocks tick in creation order: conditions, forecast, warning), which
    // keys only once this turn has been taken (and kept quiet, when it did not air).
    bool keyedBefore(LocalMs key, Kind kind, const std::function<bool(const Aired&)>& is) const {
        if (airsAt(key, is)) return false;
        const auto weatherClock = [](Kind k) {
            return k == Kind::WeatherConditions ? 1 : k == Kind::WeatherForecast ? 2 : k == Kind::WeatherWarning ? 3 : 0;
        };
        const std::pair<Kind, std::function<bool(const Aired&)>> later[] = {
            {Kind::WeatherForecast, forecastSpeech()}, {Kind::WeatherWarning, warningSpeech()}};
        for (const auto& [k, speech] : later)
            if (weatherClock(kind) != 0 && weatherClock(k) > weatherClock(kind) && airsAt(key, speech)) return false;
        return true;
    }
    // Whether what keys at `key` is the item itself: its speech is rendered in that instant.
    bool airsAt(LocalMs key, const std::function<bool(const Aired&)>& is) const {
        const auto& aired = rec_.aired();
        for (auto it = std::lower_bound(aired.begin(), aired.end(), key, [](const Aired& a, LocalMs v) { return a.at < v; });
             it != aired.end() && it->at == key; ++it)
            if (is(*it)) return true;
        return false;
    }
    // Whether a tick found the link busy (a station talking, or EchoLink not answering, which
    // the busy test takes for talking): busy on both sides of it. A timer's tick is known to the
    // millisecond, and what the soak did in that very millisecond may come before or after it;
    // the one-second scheduler's is taken 10 ms into its second, somewhere in its 16 ms step.
    bool surelyBusyAt(LocalMs t, const TickRecord* ticks) const {
        return busyForATick(t - tickMargin(ticks)) && busyForATick(t + tickMargin(ticks));
    }
    // Whether a station talking began or ended in the very moment of a tick, so that which came
    // first cannot be told from the record: the soak's own action and a tick the thread gave
    // way to at once (a handler's wait ending) share their millisecond.
    bool maybeBusyAt(LocalMs t, const TickRecord* ticks) const {
        return busyForATick(t - tickMargin(ticks)) || busyForATick(t + tickMargin(ticks));
    }
    bool busyForATick(LocalMs at) const { return linkBusy(at, at) || rec_.outside(Outside::EchoLinkAway).at(at); }
    // Whether a station talked as the soak left it when a tick fell due at `due`: what it did in
    // the millisecond before is done by then (a carrier that dropped then is gone), what it does in
    // that very millisecond comes after the tick. The record's spans hold their last moment.
    bool busyAsTheSoakLeftIt(LocalMs due) const {
        for (Outside o : {Outside::Carrier, Outside::Signal, Outside::Activity, Outside::EchoLinkAway})
            if (rec_.outside(o).at(due - 1) && rec_.outside(o).at(due)) return true;
        return false;
    }
    static LocalMs tickMargin(const TickRecord* ticks) { return ticks ? 1 : 20; }
    // The end of the station's own transmission that holds `t`, joined across the breaks of a file.
    LocalMs ownThroughBreaks(LocalMs t) const { return ownJoined(t, false); }
    // When the station's own transmission holding `t` ends for good: a file's breaks are part
    // of it, and so are the chains that follow on.
    LocalMs ownEnd(LocalMs t) const { return ownJoined(t, true); }
    LocalMs ownJoined(LocalMs t, bool throughChains) const {
        LocalMs e = t;
        for (int k = 0; k < 50; ++k) {
            const LocalMs a = rec_.ownTransmission().freeFor(e, 1);
            LocalMs b = inBreak(a) ? rec_.breaks().freeFor(a, 1) : a;
            if (throughChains && b != kOpen && inChain(b)) b = chains_.freeFor(b, 1);
            if (b == e || b == kOpen) return std::min(b, end_);
            e = b;
        }
        return std::min(e, end_);
    }

    // The soak's own clock beside the window whose timer counts `schedule`, less the ticks a
    // handler ticking before that timer in the same step took away from it (below).
    const TickRecord* clockOf(const RunSegment& run, const std::string& schedule) const {
        if (const auto held = heldClocks_.find({&run, schedule}); held != heldClocks_.end()) return &held->second;
        return ownClockOf(run, schedule);
    }
    static const TickRecord* ownClockOf(const RunSegment& run, const std::string& schedule) {
        static const std::map<std::string, std::string> windowOf = {
            {"voice ident", kIdentsClock}, {"CW ident", kCwIdentClock}, {"idents window's timed beacon", "Form3"},
            {"set 1 timed beacon", "Form111"}, {"set 2 timed beacon", "Form110"},
            {"weather conditions", "Form114"}, {"weather forecast", "Form114"}, {"weather warning", "Form114"},
            {"warning watcher", "Form114"}};
        const auto window = windowOf.find(schedule);
        if (window == windowOf.end()) return nullptr;
        const TickRecord* clock = windowClock(run, window->second);
        // Without the idle watch the voice ident keeps the window's own phase.
        if (!clock && window->second == kIdentsClock) clock = windowClock(run, "Form3");
        return clock;
    }

    // The weather window's clocks tick in the order it creates them: conditions, forecast,
    // warning, watcher. One that speaks keys, waits 300 ms and starts the player before its
    // handler returns, so the clocks after it, due in the same step, tick only then: what they
    // meet (a station that began talking meanwhile) is met at the player's start. When that runs
    // past the next second, they take that tick late and skip the next one, which the soak's
    // clock, created before the window, does not. Which clock spoke and when its player started
    // are read from the air: a report's speech begun in a step of the soak's clock, and the next
    // file played.
    void deriveHeldWeatherClocks() {
        static const char* const order[] = {"weather conditions", "weather forecast", "weather warning", "warning watcher"};
        for (const RunSegment& run : runs_) {
            const TickRecord* own = ownClockOf(run, "weather conditions");
            if (!own) continue;
            std::set<LocalMs> skipped[4];          // by the clock that spoke: the seconds the clocks after it skip
            std::map<LocalMs, LocalMs> spokeIn[4];  // by the clock that spoke: its tick's second, its player's start
            const auto& aired = rec_.aired();
            for (auto it = after(run.from); it != aired.end() && it->at <= run.to; ++it) {
                const int spoke = conditionsSpeech()(*it) ? 0 : forecastSpeech()(*it) ? 1 : warningSpeech()(*it) ? 2 : -1;
                if (spoke < 0 || !inClockStep(*own, it->at)) continue;
                const auto play = std::find_if(it, aired.cend(), [](const Aired& a) { return a.verb == "PLAY"; });
                if (play != aired.cend()) spokeIn[spoke][it->at / kSecond * kSecond] = play->at;
                if (playerStartsInTheNextSecond(it)) skipped[spoke].insert((it->at / kSecond + 1) * kSecond);
            }
            for (int later = 1; later < 4; ++later) {
                TickRecord& held = heldClocks_[{&run, order[later]}];
                for (std::size_t i = 0; i < own->size(); ++i) {
                    const LocalMs second = (*own)[i];
                    LocalMs moment = own->moment(i);
                    bool skips = false;
                    for (int before = 0; before < later; ++before) {
                        skips = skips || skipped[before].count(second) > 0;
                        if (const auto p = spokeIn[before].find(second); p != spokeIn[before].end()) moment = std::max(moment, p->second);
                    }
                    if (!skips) held.push_back(second, moment);
                }
            }
        }
    }
    // The idents window's first timer lets pending events run before the ident and beacon
    // clocks tick. A station's event run there that keys and holds the thread (a connect
    // notice's blocking speech, its bell) past the next second holds those clocks, due in the
    // same step, until it returns: they take that tick late and skip the next one, which the
    // soak's clock, created before the window, does not. Read from the air: a key for a station's
    // event at the moment of a step of the soak's clock, the soak doing nothing then, and the
    // clock's next tick late.
    void deriveHeldIdentsClocks() {
        for (const RunSegment& run : runs_) {
            const TickRecord* window = windowClock(run, "Form3");
            const TickRecord* idents = ownClockOf(run, "voice ident");
            if (!window || !idents) continue;
            if (idents == window) {
                // One phase for all: the idle watch's timer comes first in each step and holds the three.
                const std::map<LocalMs, LocalMs> byAFile = heldByAFileAskedInTheStep(*window);
                const auto heldFor = [&](const char* schedule) {
                    std::map<LocalMs, LocalMs> held = heldByAStationsEvent(*window, tickedBeforeAStationChanged(run, schedule));
                    held.insert(byAFile.begin(), byAFile.end());
                    held.merge(heldByWhatTheSoakStartedAheadOfTheTick(*window, keyedAheadOfItsTick(run, schedule)));
                    held.merge(heldByACodeInALateStep(*window, tickedBeforeACode(run, schedule)));
                    return held;
                };
                const std::set<LocalMs> afterTheIdent = heldByTheIdentsSpeech(run, *window);
                const std::map<LocalMs, LocalMs> byABell =
                    heldByABellCuedInALateStep(*window, tickedBeforeACuesLeadIn(run, "idents window's timed beacon"));
                const std::map<LocalMs, LocalMs> byACalledStationsBell =
                    heldByABellCuedInALateStep(*window, tickedBeforeACuesLeadIn(run, "voice ident"), true);
                // A code the CW ident's own tick posted (its Morse drew the long file) runs after
                // the timers that ticked before it in that step. A timed beacon that ticked before
                // the ident, or runs the code in its own "let pending events run" and takes the
                // tick it held up as it returns, loses none (week 985, 20/12/2026 20:51:31.008, the
                // long file starting at 35.838). One still to tick after the ident is held by the
                // code's wait for the Morse as the timers after any code are, and loses one: while
                // the signal test has not moved the CW ident off the window's phase, both fall due
                // together and the ident's timer, created first, ticks first (week 995, 01/01/2028
                // 14:06:22.000: the long file started at 31.390, and the soak's count ran a tick
                // ahead until the timed beacon aired a second after it, 20:54:41). The soak hears
                // which came first, as it hears the timers tick before a station's coming or going.
                const auto postedByTheCwIdent = [&](LocalMs step) {
                    return rec_.codeOnTheLoopAt(step) && identRanFirst(step) && timedBeaconTickedBeforeTheCode(run, step);
                };
                for (const char* schedule : {"voice ident", "idents window's timed beacon"}) {
                    const bool ident = std::string(schedule) == "voice ident";
                    const std::map<LocalMs, LocalMs> held = heldFor(schedule);
                    if (held.empty() && (ident ? byACalledStationsBell.empty() : afterTheIdent.empty() && byABell.empty())) continue;
                    holdClock(run, schedule, *window, [&](LocalMs second) {
                        const auto h = held.find(second);
                        if (h != held.end() && !(ident ? identRanFirst(h->second) || caughtUpAsItLetGo(*window, second, h->second)
                                                       : postedByTheCwIdent(h->second)))
                            return true;
                        if (ident) return byACalledStationsBell.count(second) > 0;
                        return afterTheIdent.count(second) > 0 || byABell.count(second) > 0;
                    });
                }
                // The CW ident's own clock shares the window's step until the one-second clock's
                // signal test moves it: only a tick in the held step, or in the voice ident's (its
                // player starting after the CW ident's next tick), is taken away; on a phase of
                // its own the soak's clock is held as the station's timer is.
                const std::set<LocalMs> heldSteps = stepsHeld(heldFor("CW ident"));
                if (const TickRecord* cw = ownClockOf(run, "CW ident")) {
                    const std::set<LocalMs> pastTheCwTick = heldByTheIdentsSpeech(run, *cw, window);
                    holdClock(run, "CW ident", *cw, [&](LocalMs, LocalMs moment) {
                        return (heldSteps.count(moment) > 0 && !identRanFirst(moment) && !cwTickedBeforeTheHold(run, moment)) ||
                               pastTheCwTick.count(moment) > 0;
                    });
                }
                timedBeaconAfterTheIdentsSpeech(run, *window);
                beaconHeldByAChangeAsAHoldLetGo(run, *window);
                beaconsOwnHandlerHeldItsTicks(run, *window);
                continue;
            }
            // Under the idle watch the idents, the watch and the timed beacon each keep a phase of
            // their own. The first of them in a step lets the station's event run and holds those
            // after it in that step: the watch comes first, then the voice ident, the CW ident,
            // the one-second clock and the timed beacon, as the window creates them.
            const TickRecord* watch = windowClock(run, kIdleWatchClock);
            const auto with = [](const TickRecord* clock, LocalMs moment) { return clock && tickAt(*clock, moment); };
            std::map<LocalMs, LocalMs> identsHeld = heldByAStationsEvent(*idents, tickedBeforeAStationChanged(run, "voice ident"));
            identsHeld.merge(heldByWhatTheSoakStartedAheadOfTheTick(*idents, keyedAheadOfItsTick(run, "voice ident")));
            std::map<LocalMs, LocalMs> windowHeld =
                heldByAStationsEvent(*window, tickedBeforeAStationChanged(run, "idents window's timed beacon"));
            windowHeld.merge(heldByWhatTheSoakStartedAheadOfTheTick(*window, keyedAheadOfItsTick(run, "idents window's timed beacon")));
            windowHeld.merge(heldByAFileAskedInTheStep(*window));
            windowHeld.merge(heldByACodeInALateStep(*window, tickedBeforeACode(run, "idents window's timed beacon")));
            windowHeld.merge(heldByABellCuedInALateStep(*window, tickedBeforeACuesLeadIn(run, "idents window's timed beacon")));
            const std::set<LocalMs> afterTheIdent = heldByTheIdentsSpeech(run, *idents);
            // The idents' own clock may tick inside such a code's hold (the soak's stand-in is no
            // timer of the window's); the voice ident's timer waits for the hold and takes one late
            // tick as it lets go.
            const std::map<LocalMs, LocalMs> codeHolds = heldByACodeInALateStep(*window, tickedBeforeACode(run, "voice ident"));
            const auto insideACodesHold = [&](LocalMs moment) {
                for (const auto& [second, at] : codeHolds)
                    if (moment > at && moment < tickMoment(window, second) && with(watch, at)) return true;
                return false;
            };
            holdClock(run, "voice ident", *idents, [&](LocalMs second, LocalMs moment) {
                const auto h = identsHeld.find(second);
                return (h != identsHeld.end() && with(watch, h->second) && !identRanFirst(h->second) &&
                        !caughtUpAsItLetGo(*idents, second, h->second)) ||
                       insideACodesHold(moment);
            });
            const std::set<LocalMs> identsHeldSteps = stepsHeld(heldByAStationsEvent(*idents, tickedBeforeAStationChanged(run, "")));
            // Under the idle watch the idents' phase may lie late in the second: the ident's
            // handler holds the CW ident only when its player starts after the CW's next tick.
            if (const TickRecord* cw = ownClockOf(run, "CW ident")) {
                const std::set<LocalMs> pastTheCwTick = heldByTheIdentsSpeech(run, *cw, idents);
                holdClock(run, "CW ident", *cw, [&](LocalMs, LocalMs moment) {
                    return (identsHeldSteps.count(moment) > 0 && !identRanFirst(moment) && !cwTickedBeforeTheHold(run, moment)) ||
                           pastTheCwTick.count(moment) > 0;
                });
            }
            // A code posted on the loop (the CW ident's Morse drawing the long file) that ran once
            // the timed beacon's timer had ticked in that step holds none of it: the beacon set its
            // next tick on its phase before the code's file waited for the Morse, and takes it late
            // as the wait lets go, as the soak's clock does (day seed 1477, 01/09/2027 03:47:59.008
            // and 07:45:03.008: the long file waited to 03:48:03.838 and 07:45:07.838; the soak's
            // count ran two ticks behind, and the beacon's turn at 10:51:28, lost to a carrier, was
            // taken for 10:51:30 and reported never aired).
            const auto ranAfterTheBeaconTicked = [&](LocalMs step) {
                return rec_.codeOnTheLoopAt(step) && timedBeaconTickedBeforeTheCode(run, step);
            };
            holdClock(run, "idents window's timed beacon", *window, [&](LocalMs second) {
                const auto h = windowHeld.find(second);
                if (h != windowHeld.end() && (with(watch, h->second) || with(idents, h->second)) && !ranAfterTheBeaconTicked(h->second))
                    return true;
                // The ident's speech takes the next tick only from a clock that ticked before it, in
                // its step: one whose tick of that second the speech itself held (the ident due
                // first in a late step) took its one late tick after it and lost the other already.
                const std::size_t i = window->lowerBound(second - kSecond);
                return afterTheIdent.count(second) > 0 && i < window->size() && (*window)[i] == second - kSecond &&
                       with(idents, window->moment(i));
            });
            timedBeaconAfterTheIdentsSpeech(run, *idents);
            beaconHeldByAChangeAsAHoldLetGo(run, *window);
            beaconsOwnHandlerHeldItsTicks(run, *window);
        }
    }
    // The timed beacon's handler lets pending events run, and work that runs there (a late turn
    // of the one-second scheduler speaking what a notice queued) may hold it past its timer's next
    // tick, which was set as the handler began: the timer cannot tick while its handler is on the
    // stack, nor again in the pass of pending events that ran it, and once it may, it takes the one
    // tick that fell due meanwhile, however many seconds passed. The soak's clock, no timer of the
    // window's, ticked in there on time: its ticks from the handler's start up to the timer's next
    // tick are one tick of the beacon's, run then (28-day seed 2984, 31/05/2031 13:30:20.844: the
    // beacon ticked late as K2XYZ's drop notice let go, the scheduler spoke "at13 30" inside it to
    // 21.564, and set 2's timed beacon, due in the same pass, held the thread with its lead-in to
    // 22.014; the soak's count ran a tick ahead until its turn at 13:46:46 was reported never
    // aired, and the next taken for set 1's information beacon). The soak hears the timer tick.
    void beaconsOwnHandlerHeldItsTicks(const RunSegment& run, const TickRecord& window) {
        const char* const schedule = "idents window's timed beacon";
        const TickRecord* beacon = clockOf(run, schedule);
        if (run.timedBeaconsHandlerHeldTheClock.empty() || !beacon) return;
        std::set<LocalMs> dropped;
        std::map<LocalMs, LocalMs> movedTo;   // a tick's moment, where it runs instead
        for (const RunSegment::BeaconHandlerHeld& h : run.timedBeaconsHandlerHeldTheClock) {
            if (h.inside.empty() || h.tickedNext == 0) continue;
            std::vector<LocalMs> one;   // the soak's ticks that are the beacon's one
            for (std::size_t i = window.upperBound(h.began / kSecond * kSecond - kSecond); i < window.size() && window.moment(i) <= h.tickedNext; ++i)
                if (window.moment(i) > h.began) one.push_back(window.moment(i));
            if (one.empty()) continue;
            dropped.insert(one.begin(), one.end() - 1);
            movedTo[one.back()] = h.tickedNext;
        }
        TickRecord kept;
        for (std::size_t k = 0; k < beacon->size(); ++k) {
            const LocalMs moment = beacon->moment(k);
            if (dropped.count(moment)) continue;
            const auto moved = movedTo.find(moment);
            kept.push_back((*beacon)[k], moved != movedTo.end() ? moved->second : moment);
        }
        heldClocks_[{&run, schedule}] = std::move(kept);
    }

    // A station's coming or going the node raised while blocking work (a file's tail, the voice
    // ident's own lead-in) held the timed beacon's tick that the soak's clock, created before the
    // window, had taken in an earlier step: the late step as the hold lets go runs its event in
    // the "let pending events run" of a timer before the beacon's late tick. Where what it begins
    // there (its notice keyed, or its bell cued under the key already down, with no key of its
    // own) runs past the clock's next tick on its phase, the beacon takes that held tick only as
    // it returns and loses the one the soak's clock took on time. The soak hears whether the
    // station's timer had ticked since its clock did: a bell played under its notice's own key let
    // the timers tick on time (week 1103, 03/08/2025 08:47:30.206), a bell cued under another's key
    // held them to its tail's end (week 1106, 30/09/2028 21:25:39.158: W1STAY dropped as its bell's
    // tail let go; the soak's count ran a tick ahead until the timed beacon aired a second after
    // it, 02/10 20:57:29). So does a station brought as the voice ident's file starts after its
    // lead-in, the timers after the ident still to take their late ticks: its bell cued there
    // takes the player from the ident's file (day seed 1687, 01/12/2029 10:15:02.724: VE3XYZ came
    // as the ident's "N0CALL link" started, its bell's lead-in held the thread to 03.024; the
    // soak's count ran a tick ahead until the timed beacon aired a second after it, 10:30:08).
    void beaconHeldByAChangeAsAHoldLetGo(const RunSegment& run, const TickRecord& window) {
        const char* const schedule = "idents window's timed beacon";
        const auto& owed = run.stationChangedWithTheBeaconsTickOwed;
        const TickRecord* beacon = clockOf(run, schedule);
        if (owed.empty() || !beacon) return;
        const auto& cues = rec_.playerStops();
        // What the event began at `at` holds the thread past `next`: its notice keyed there (the
        // clock's late tick shows how long), or its bell cued there whose lead-in ends past it.
        const auto heldPast = [&](LocalMs at, LocalMs next, LocalMs clocksTick) {
            if (firstKeyIn(at, at) == at) return clocksTick >= next + kGridStep;
            if (!std::binary_search(cues.begin(), cues.end(), at)) return false;
            const auto bell = std::find_if(after(at), rec_.aired().cend(), [&](const Aired& a) {
                return a.verb == "PLAY" || a.at > at + kSecond;
            });
            return bell != rec_.aired().cend() && bell->verb == "PLAY" && endsWith(bell->text, "bell.wav") &&
                   bell->at >= next + kGridStep && clocksTick >= bell->at;
        };
        std::set<LocalMs> lost;   // the seconds of the soak's ticks the beacon lost
        for (const LocalMs at : owed) {
            const std::size_t i = window.lowerBound(at / kSecond * kSecond + kSecond);
            if (i == 0 || i >= window.size() || window.moment(i - 1) > at || window.moment(i) <= at) continue;
            if (!heldPast(at, nextOnPhase(window, i - 1), window.moment(i))) continue;
            if (window.moment(i - 1) < at) {
                lost.insert(window[i - 1]);
                continue;
            }
            // Only where that tick was late: on time, the event is the step's own and the beacon's
            // tick was never held (week 1106, 30/09/2028 07:01:09.008, W1ABC's connect as called).
            if (i < 2 || window.moment(i - 1) - window.moment(i - 2) <= kSecond + kGridStep) continue;
            // The soak's clock took its late tick in the event's own step, before it: the beacon's
            // tick owed since the hold began (its last before the event, wherever another hold put
            // it) is taken only as the event's work lets go, one with the soak's tick there (week
            // 1324, 04/09/2031 03:46:05.862: the stop-player code's long file waited for the CW
            // ident's Morse from 02.008, N3OTH-L came as it started and its bell began at 06.162;
            // the soak's count ran a tick ahead until the timed beacon aired a second after it,
            // 06:39:20).
            std::size_t k = beacon->lowerBound(window[i]);
            // A hold another rule took that tick for already (a code's reply sent in that step,
            // whose speech held the window's timers) loses no second one (28-day seed 3018,
            // 09/01/2027 14:48:23.150: the `103` code as a courtesy tone's tail let go dropped
            // *IRELAND*, its reply held the thread to 26.060; the soak's count ran a tick behind
            // until the beacon's turn, lost to Internet audio at 15:58:48, was looked for after it).
            if (k >= beacon->size() || (*beacon)[k] != window[i]) continue;
            while (k > 0 && beacon->moment(k - 1) > at) --k;
            if (k > 0) lost.insert((*beacon)[k - 1]);
        }
        if (lost.empty()) return;
        // By the second: the beacon's own record may have moved that tick's moment (to the voice
        // ident's player start, where the ident spoke in its step).
        TickRecord kept;
        for (std::size_t k = 0; k < beacon->size(); ++k)
            if (!lost.count((*beacon)[k])) kept.push_back((*beacon)[k], beacon->moment(k));
        heldClocks_[{&run, schedule}] = std::move(kept);
    }
    // The timed beacon's timer comes after the voice ident's: in a step where the ident spoke, it
    // ticks only once the ident's handler returns, as its player starts, and meets the link as it is
    // then (a carrier that came on in that very moment may have taken its turn).
    void timedBeaconAfterTheIdentsSpeech(const RunSegment& run, const TickRecord& idents) {
        const char* const schedule = "idents window's timed beacon";
        const TickRecord* beacon = clockOf(run, schedule);
        if (!beacon) return;
        std::map<LocalMs, LocalMs> playerStart;   // the tick's moment, where the player started
        eachVoiceIdentSpeech(run, idents, [&](auto it, std::size_t i) {
            const auto play = std::find_if(it, rec_.aired().cend(), [](const Aired& a) { return a.verb == "PLAY"; });
            if (i < idents.size() && play != rec_.aired().cend()) playerStart[idents.moment(i)] = play->at;
        });
        if (playerStart.empty()) return;
        TickRecord moved;
        for (std::size_t i = 0; i < beacon->size(); ++i) {
            const auto p = playerStart.find(beacon->moment(i));
            LocalMs moment = p != playerStart.end() ? std::max(p->first, p->second) : beacon->moment(i);
            if (i + 1 < beacon->size()) moment = std::min(moment, beacon->moment(i + 1));
            moved.push_back((*beacon)[i], moment);
        }
        heldClocks_[{&run, schedule}] = std::move(moved);
    }
    // A timer's next tick is set as its tick begins, so a tick whose own handler holds the thread
    // past that next tick finds it due as it returns and takes it at once: one catch-up tick. The
    // voice ident's timer comes first of those a held step's first timer held: as that hold lets
    // go (its file starts), it takes its late tick and lets pending events run, and an action the
    // soak took in that very moment (a station brought, a code) is run there. Where what that
    // keys holds the thread past the next tick on the clock's phase, the ident's timer takes the
    // catch-up tick as it returns, and the soak's clock, due a second after the held step, its one
    // late tick only then: the ident loses no tick to the hold. `second`: the soak's late tick
    // the hold would take away; `step`: the held step's moment.
    bool caughtUpAsItLetGo(const TickRecord& own, LocalMs second, LocalMs step) const {
        const std::size_t j = own.lowerBound(second);
        if (j == 0 || j >= own.size() || own[j] != second || own.moment(j - 1) != step) return false;
        const LocalMs returned = own.moment(j);
        const auto& aired = rec_.aired();
        auto it = after(step);
        while (it != aired.end() && it->at < returned && it->verb != "PLAY") ++it;
        if (it == aired.end() || it->at >= returned) return false;
        const LocalMs letGo = it->at;
        if (!soakActedAt(letGo)) return false;
        // What the soak's action asked for there is blocking work begun in that moment: a file
        // taking the player, speech.
        const auto& stops = rec_.playerStops();
        bool begun = std::binary_search(stops.begin(), stops.end(), letGo);
        for (++it; it != aired.end() && it->at == letGo; ++it)
            if (it->verb == "SPEAK" || it->verb == "WAV") begun = true;
        if (!begun) return false;
        LocalMs next = nextOnPhase(own, j - 1);
        while (next <= letGo) next += kSecond;
        return returned >= next;
    }
    // Whether the idents' timers ran ahead of the station's event in the held step at `step`: the
    // CW ident's Morse keyed at that very moment, before the event's notice, so its own timer took
    // that tick on time, and so did the voice ident's, which comes before it; both count on as the
    // soak's clock does.
    // Whether the CW ident's timer ticked in the held step at `step` before the station's event
    // keyed: each window hears the event in turn, in no set order, and one before the idents
    // window that lets pending events run lets the timers due in that step tick first. That tick
    // is the CW timer's own, and the late one as the hold lets go follows it.
    static bool cwTickedBeforeTheHold(const RunSegment& run, LocalMs step) {
        const auto& steps = run.cwTickedBeforeTheStepsFirstLine;
        return std::binary_search(steps.begin(), steps.end(), step);
    }
    // Whether the station's timer of the idents window's timed beacon had ticked in the step at
    // `step` when the soak's code posted on the loop ran there.
    static bool timedBeaconTickedBeforeTheCode(const RunSegment& run, LocalMs step) {
        const auto& codes = run.codesAfterTheTimedBeaconTicked;
        return std::find(codes.begin(), codes.end(), step) != codes.end();
    }
    bool identRanFirst(LocalMs step) const {
        for (auto it = after(step - 1); it != rec_.aired().end() && it->at == step; ++it)
            if (isCwIdent(*it)) return true;
        return false;
    }
    // The seconds (each with the moment of the step before it) that a station's event, run by the
    // first timer of a step of `own` and keying at the very moment it ran, held past: a step run at
    // the clock's own phase (as two seconds before, or in the first step of its second when the
    // tick two before was itself late; one the soak's own action woke runs that action's events
    // after the timers, and a late one runs with what held the thread before it), the soak doing
    // nothing then, and the clock's next tick late. Not for a schedule whose timer had ticked in
    // that step before the node raised the coming or going (`tickedFirst`): a drop of everybody
    // the one-second scheduler made as the hold let go, its event queued behind that timer.
    std::map<LocalMs, LocalMs> heldByAStationsEvent(const TickRecord& own, const std::vector<LocalMs>& tickedFirst) const {
        std::map<LocalMs, LocalMs> held;
        for (std::size_t i = 2; i + 1 < own.size(); ++i) {
            const LocalMs next = own[i + 1], phase = own.moment(i) - own[i];
            const bool ownPhase = phase == own.moment(i - 2) - own[i - 2] || phase < kGridStep;
            // Late on the clock's own phase, which under the idle watch lies anywhere in the second.
            const LocalMs onTime = std::max(next, own.moment(i) + kSecond);
            if ((!ownPhase && !eventCameInTheHold(own.moment(i))) || own.moment(i + 1) < onTime + kGridStep) continue;
            const LocalMs key = firstKeyIn(own.moment(i), own.moment(i));
            if (key != kOpen && keyedByAStationsEvent(key, own.moment(i + 1)) &&
                !soakActedAt(key, !stationChangedBefore(key - 1) || noticeNamesTheStationChangedAt(key)) &&
                !std::binary_search(tickedFirst.begin(), tickedFirst.end(), own.moment(i)))
                held[next] = own.moment(i);
            else if (ownPhase && fileWaitedInTheStep(own[i], own.moment(i), own.moment(i + 1)) &&
                     !std::binary_search(tickedFirst.begin(), tickedFirst.end(), own.moment(i)))
                held[next] = own.moment(i);
        }
        return held;
    }
    // The seconds (each with the moment of the late step before it) that a station's connect bell
    // took from the timed beacon's timer in a late step, one that blocking work (a file waiting
    // for the Morse's end) held: the station's event, come in that hold, runs in the first timer's
    // "let pending events run" there, and its bell takes the player from the file that just
    // started under the key the Morse raised, a cue with no key of its own. The bell's lead-in
    // runs past the clock's next tick on its phase; the beacon's timer, whose late tick comes
    // after it, sets its next one from there and loses that tick, which the soak's clock, ticking
    // first in the step, takes as the lead-in lets go.
    // `calledOnly`: only where the event came as the node's connect of a station the station itself
    // called (below), which holds the voice ident too.
    // Not for a schedule whose timer ticked in that step before the bell's lead-in began
    // (`tickedFirst`): each window hears the station's event in turn, in no set order, and one
    // heard before the idents window's that lets pending events run lets the late ticks run there.
    // That timer's next tick was set on its phase as it began, and it takes it as the lead-in lets
    // go, as the soak's clock does (day seed 1369, 31/12/2026 06:30:43.924: W1STAY's connect, raised
    // as long.mp3 left its wait for the Morse, let the timers tick before the bell's cue; the soak's
    // count ran a tick behind, and the timed beacon's turn at 07:18:39, lost to a carrier, was
    // taken for 07:18:40 and reported never aired).
    std::map<LocalMs, LocalMs> heldByABellCuedInALateStep(const TickRecord& own, const std::vector<LocalMs>& tickedFirst,
                                                          bool calledOnly = false) const {
        std::map<LocalMs, LocalMs> held;
        const auto& cues = rec_.playerStops();
        for (std::size_t i = 2; i + 1 < own.size(); ++i) {
            const LocalMs step = own.moment(i), phase = step - own[i];
            if (phase < kGridStep || phase == own.moment(i - 2) - own[i - 2]) continue;   // on its phase: no late step
            if (!std::binary_search(cues.begin(), cues.end(), step) || firstKeyIn(step, step) != kOpen || soakActedAt(step) ||
                !eventCameInTheHold(step) || (calledOnly && !onlyACalledStationCameInTheHold(step)) ||
                std::binary_search(tickedFirst.begin(), tickedFirst.end(), step))
                continue;
            const auto bell = std::find_if(after(step), rec_.aired().cend(), [&](const Aired& a) {
                return a.verb == "PLAY" || a.at > step + kSecond;
            });
            if (bell == rec_.aired().cend() || bell->verb != "PLAY" || !endsWith(bell->text, "bell.wav")) continue;
            const LocalMs next = nextOnPhase(own, i);
            if (bell->at < next + kGridStep || own.moment(i + 1) < bell->at || own[i + 1] > next) continue;
            held[own[i + 1]] = step;
        }
        return held;
    }
    // Whether an event came due in the step at `step` after the clocks' own due moment (the whole
    // second `second`) and asked for a file while EchoLink sent the Morse: a code or a station's
    // connect the soak posted on the loop (one run before the clocks' tick would have held the
    // soak's clock too, which then ticks only as the file starts, not at `step`; week 1302,
    // 25/09/2030 20:51:46.008, a connect posted just after a CW ident keyed on its own phase at
    // 45.992), or the connect of a station the station itself called (its event half a second
    // after the CONNECT line). It runs inside the first timer's "let pending events run", and its
    // file (the connect bell) waits there for the Morse's end, holding the timers after it in that
    // step until the file starts (at `until`, the clock's late tick, at the latest).
    bool fileWaitedInTheStep(LocalMs second, LocalMs step, LocalMs until) const {
        constexpr LocalMs kConnectTakes = 500;
        bool cameInTheStep = rec_.codeOnTheLoopAt(step) || rec_.connectOnTheLoopAt(step);
        // The loop runs what falls due in steps: an event due a little before the whole second,
        // after the step before the clocks', is run in the clocks' step all the same.
        const LocalMs since = std::min(second, step - kGridStep);
        for (const Aired& c : rec_.connections())
            if (c.verb == "+" && c.byStation && c.at + kConnectTakes > since && c.at + kConnectTakes <= step) cameInTheStep = true;
        if (!cameInTheStep) return false;
        const LocalMs start = afterAFileWaitedForTheMorse(step);
        return start > step && start <= until;
    }
    // What an action of the soak's starts in a step its clock shares with the idents window's
    // timers, raised before them (a station brought, Internet audio ended, as a hold lets go): the
    // window's first timer runs the event in its "let pending events run", and the timers after
    // it wait for what it keys there (a notice, a connect bell, the end-of-audio cue's lead-in).
    // Where that holds the thread past the clock's next tick on its phase, they take one late tick
    // for both, while the soak's clock, which ticked before, takes its next one too. The soak hears
    // which timers had not ticked as the event keyed (`keyed`); read from the air alone, a step
    // where its clocks or the timers had ticked first looks the same (week seed 1383, 01/05/2031
    // 12:42:20.142: K2STAY-R came as W9XYZ's bell's tail let go, its notice and bell held the
    // thread to 23.052; day seed 2435, 01/01/2026 12:05:41.808: Internet audio ended as the
    // disconnect notices of the timed connection's start code let go, and its cue's lead-in held
    // the thread to 42.108).
    std::map<LocalMs, LocalMs> heldByWhatTheSoakStartedAheadOfTheTick(const TickRecord& own, const std::vector<LocalMs>& keyed) const {
        std::map<LocalMs, LocalMs> held;
        for (const LocalMs at : keyed) {
            const std::size_t i = own.lowerBound(at / kSecond * kSecond - kSecond);
            std::size_t k = i;
            while (k < own.size() && own.moment(k) < at) ++k;
            if (k + 1 >= own.size() || own.moment(k) != at || !soakActedAt(at)) continue;
            if (own.moment(k + 1) < nextOnPhase(own, k) + kGridStep) continue;
            held[own[k + 1]] = at;
        }
        return held;
    }
    // Such a code holds the timers after the one that runs it whatever its file's lead-in (its
    // key-up delay as well as a wait for the Morse's end), and in a step that was itself a late
    // tick (the soak's clock, created before the window, ticked first there too): where the file
    // starts past the clock's next tick on its phase, they take one tick less.
    std::map<LocalMs, LocalMs> heldByAFileAskedInTheStep(const TickRecord& own) const {
        std::map<LocalMs, LocalMs> held;
        for (const Aired& code : rec_.dtmfSent()) {
            const LocalMs at = code.at;
            if (!rec_.codeOnTheLoopAt(at)) continue;
            const std::size_t i = own.lowerBound(at / kSecond * kSecond);
            if (i + 1 >= own.size() || own.moment(i) != at) continue;
            const LocalMs waited = afterAFileWaitedForTheMorse(at);
            LocalMs start = waited > at ? waited : kOpen;
            if (start == kOpen)
                for (auto it = after(at); it != rec_.aired().end() && it->at <= at + kSecond; ++it)
                    if (it->verb == "PLAY") {
                        start = it->at;
                        break;
                    }
            if (start == kOpen || start <= nextOnPhase(own, i) || own.moment(i + 1) < start) continue;
            held[own[i + 1]] = at;
        }
        return held;
    }
    // A code the soak sent in the very moment a file's tail let go (the player's driver keeping
    // the key for its tail delay) comes before the timers that tail held: the step that runs their
    // late ticks runs it inside the first timer's "let pending events run", so what its answer keys
    // there holds the timers after it. Where that runs past the clock's next tick on its phase,
    // they take one tick less. Speech that let go there is no such hold: the handler that spoke goes
    // on (the time after its notice), and the timers take their tick before the code's handler.
    // Nor for a schedule whose timer had taken its late tick in that step before the code came
    // (`tickedFirst`): the hold let go inside a handler that lets pending events run, which ran
    // the late ticks there, and the code is queued behind them.
    std::map<LocalMs, LocalMs> heldByACodeInALateStep(const TickRecord& own, const std::vector<LocalMs>& tickedFirst) const {
        std::map<LocalMs, LocalMs> held;
        for (const Aired& code : rec_.dtmfSent()) {
            const LocalMs at = code.at;
            if (rec_.codeOnTheLoopAt(at) || std::binary_search(tickedFirst.begin(), tickedFirst.end(), at)) continue;
            const std::size_t i = own.lowerBound(at / kSecond * kSecond);
            if (i < 2 || i + 1 >= own.size() || own.moment(i) != at) continue;
            const LocalMs phase = at - own[i];
            if (phase < kGridStep || phase == own.moment(i - 2) - own[i - 2]) continue;   // on its phase: no hold before it
            // Its handler ran there when its change to the node shows in that very moment, and what
            // keyed then is its notices (not the speech of the handler that held the thread before).
            if (firstKeyIn(at, at) != at || identRanFirst(at) || !nodeChangedAt(at) || blockingSpeechEndsAt(at)) continue;
            if (own.moment(i + 1) < nextOnPhase(own, i) + kGridStep) continue;
            held[own[i + 1]] = at;
        }
        return held;
    }
    bool nodeChangedAt(LocalMs t) const {
        static const std::set<std::string> changes = {"CONNECT", "DISCONNECT", "DISCONNECT-ALL", "BUSY", "LISTEN-ONLY", "LINK", "PROFILE"};
        for (auto it = after(t - 1); it != rec_.aired().end() && it->at == t; ++it)
            if (changes.count(it->verb) > 0) return true;
        return false;
    }
    // Whether the station was keyed in [from, at) by more than a key that came off at `at` itself:
    // that one came off in the step the scheduler's tick ran in, before it asked (the courtesy
    // window's Morse letters ending in the very step of the information second).
    bool keyedInTheWay(LocalMs from, LocalMs at) const {
        const StateSpans& keyed = rec_.keyed();
        if (!keyed.during(from, at - 1)) return false;
        const auto& spans = keyed.spans();
        auto it = std::upper_bound(spans.begin(), spans.end(), at - 1, [](LocalMs t, const StateSpans::Span& sp) { return t < sp.from; });
        if (it == spans.begin() || std::prev(it)->to != at) return true;
        return keyed.during(from, std::prev(it)->from - 1);
    }
    // Whether a station came or went while the blocking speech that ended at the late step `step`
    // held the thread (or was called just as it began): its event waits for the step, and the first timer there lets it run, a
    // handler of its own, not part of what held the thread before. A station the station itself
    // connects comes half a second after its CONNECT line, so one called a little before the key
    // went up may come in the hold too (28-day seed 2955, 10/10/2029 15:09:36.968: the idle
    // disconnect called HOME1 back at 32.016, the CW ident keyed at 32.288 and W1ABC's bell waited
    // for its Morse; HOME1's bell took the player from it as it started, and the soak's count ran a
    // tick ahead until the timed beacon aired a second after it, 11/10 04:38:27).
    bool eventCameInTheHold(LocalMs step) const {
        const LocalMs held = rec_.keyed().since(step - 1);
        if (held == kOpen) return false;
        for (const Aired& c : rec_.connections()) {
            const bool called = c.verb == "+" && c.byStation;
            if (c.at < step && (c.at > held + kGridStep || (c.at >= held && called))) return true;
            if (calledAndCameInTheHold(c, held, step)) return true;
        }
        return false;
    }
    static constexpr LocalMs kConnectTakes = 500;
    // A station the station itself called, whose connect the node raised within the hold from
    // `held` to the late step `step`, half a second after its CONNECT line.
    static bool calledAndCameInTheHold(const Aired& c, LocalMs held, LocalMs step) {
        return c.verb == "+" && c.byStation && c.at < held && c.at + kConnectTakes > held + kGridStep &&
               c.at + kConnectTakes + kGridStep < step;
    }
    // Whether the one station's change that came in the hold ending at the late step `step` was
    // such a called station's. The node's connect waits on the loop through the hold and is raised
    // only as it lets go, so the windows hear it after the timers that fell due meanwhile: the
    // idents window's first timer, letting pending events run before the ident and beacon clocks
    // tick, runs its bell, and the voice ident's timer, held through the bell's lead-in with the
    // timed beacon's, loses the same tick (28-day seed 2955, 10/10/2029 15:09:36.968, HOME1's bell:
    // the soak's voice ident count ran a tick ahead, and the ident fell due unaired at 11/10
    // 20:30:15 and 15/10 05:02:52).
    bool onlyACalledStationCameInTheHold(LocalMs step) const {
        const LocalMs held = rec_.keyed().since(step - 1);
        if (held == kOpen) return false;
        bool called = false;
        for (const Aired& c : rec_.connections()) {
            if (c.at >= step) break;
            if (calledAndCameInTheHold(c, held, step)) called = true;
            else if (c.at > held + kGridStep) return false;
        }
        return called;
    }
    // The voice ident's own speech holds the timers after it in its step the same way, as a
    // weather report holds the weather clocks after its own.
    // For the CW ident's clock `idents`: the moments of the ticks it takes, each the tick after
    // one whose step the speech began in, where its player starts after that next tick on the
    // clock's own phase. A tick that blocking speech held ran late, but the next one keeps the
    // phase, so it may be due well within a second of the late one: both may share a second, and
    // the station's timer, holding its own late tick until the player starts, loses only the one.
    // `voice`: the voice ident's own clock. In a step that blocking work made late, the timers take
    // their turns in the order they fell due: a CW ident tick that fell due before the voice
    // ident's ran before its speech, and only its next tick waits for it. So does one the station's
    // CW timer took inside the voice ident's own "let pending events run", as where the voice
    // ident's handler runs inside another's, the one-second clock's say, whose timer was created
    // after the CW ident's: the soak hears it (week seed 1294, 01/02/2031 03:00:02.926, the voice
    // ident's late tick as the spoken time let go; the soak's count ran a tick behind until the CW
    // ident went out 4 s before it at 03:23:59).
    std::set<LocalMs> heldByTheIdentsSpeech(const RunSegment& run, const TickRecord& idents, const TickRecord* voice) const {
        std::set<LocalMs> held;
        const auto& inside = run.cwTickedInsideTheVoiceIdent;
        eachVoiceIdentSpeech(run, idents, [&](auto it, std::size_t i) {
            if (i + 1 >= idents.size() || !playerStartsAfter(it, nextOnPhase(idents, i))) return;
            if (std::find(inside.begin(), inside.end(), idents.moment(i)) != inside.end()) return;
            if (voice && i > 0) {
                const std::size_t v = voice->lowerBound(it->at / kSecond * kSecond);
                if (v > 0 && v < voice->size() && voice->moment(v) == idents.moment(i) &&
                    dueOf(*voice, v) - dueOf(idents, i) >= kGridStep)
                    return;
            }
            held.insert(idents.moment(i + 1));
        });
        return held;
    }
    // Each voice ident's speech rendered in a step of the idents' clock, with that step's tick.
    template <class Visit>
    void eachVoiceIdentSpeech(const RunSegment& run, const TickRecord& idents, Visit visit) const {
        const auto& aired = rec_.aired();
        for (auto it = after(run.from); it != aired.end() && it->at <= run.to; ++it)
            if (it->verb == "WAV" && it->text == plan_.voiceIdentText && inClockStep(idents, it->at))
                visit(it, idents.lowerBound(it->at / kSecond * kSecond));
    }
    // When tick `i` fell due: its own moment, or where blocking work made it late (more than a
    // period after the tick before it), the phase's moment after that one.
    static LocalMs dueOf(const TickRecord& clock, std::size_t i) {
        if (i == 0 || clock.moment(i) - clock.moment(i - 1) <= kSecond + kGridStep) return clock.moment(i);
        return nextOnPhase(clock, i - 1);
    }
    // For the clocks of the timers after the voice ident's in its step: the seconds after its
    // speech where its player starts in the next second.
    std::set<LocalMs> heldByTheIdentsSpeech(const RunSegment& run, const TickRecord& idents) const {
        std::set<LocalMs> held;
        eachVoiceIdentSpeech(run, idents, [&](auto it, std::size_t) {
            if (playerStartsInTheNextSecond(it)) held.insert((it->at / kSecond + 1) * kSecond);
        });
        return held;
    }
    // The first moment after tick `i` ran at which its clock's next tick falls due on its phase,
    // read off the ticks before it (a late one's moment lies past the phase, so the earliest). A
    // tick held over the turn of a second (the spoken time holding it from second 00 into 03) ran
    // more than a period after the one before it and may lie early in its own second: it tells no
    // phase. Nor does one that ran less than a period before the tick after it: held past its
    // phase, though the tick before it was itself late and so less than a period earlier (a
    // notice's late tick, then the spoken time after it, the next on the phase 0.85 s later).
    static LocalMs nextOnPhase(const TickRecord& clock, std::size_t i) {
        const auto late = [&](std::size_t k) {
            return (k > 0 && clock.moment(k) - clock.moment(k - 1) > kSecond + kGridStep) ||
                   (k < i && clock.moment(k + 1) - clock.moment(k) < kSecond - kGridStep);
        };
        LocalMs phase = kOpen, anyPhase = kOpen;
        for (std::size_t k = i > 2 ? i - 2 : 0; k <= i; ++k) {
            anyPhase = std::min(anyPhase, clock.moment(k) - clock[k]);
            if (!late(k)) phase = std::min(phase, clock.moment(k) - clock[k]);
        }
        if (phase == kOpen) phase = anyPhase;
        LocalMs next = clock[i] + phase;
        while (next <= clock.moment(i)) next += kSecond;
        return next;
    }
    static const TickRecord* windowClock(const RunSegment& run, const std::string& name) {
        const auto found = run.ticks.find(name);
        return found == run.ticks.end() ? nullptr : &found->second;
    }
    // Whether `clock` ticked at the very moment `moment`, in the same step.
    static bool tickAt(const TickRecord& clock, LocalMs moment) {
        const std::size_t i = clock.lowerBound(moment / kSecond * kSecond);
        return i < clock.size() && clock.moment(i) == moment;
    }
    // The soak's clock for `schedule` in this run: its own clock less the seconds `skips`.
    void holdClock(const RunSegment& run, const char* schedule, const TickRecord& own, const std::function<bool(LocalMs)>& skips) {
        holdClock(run, schedule, own, [&](LocalMs second, LocalMs) { return skips(second); });
    }
    // The same, `skips` told each tick's second and the moment it ran.
    void holdClock(const RunSegment& run, const char* schedule, const TickRecord& own,
                   const std::function<bool(LocalMs, LocalMs)>& skips) {
        TickRecord& held = heldClocks_[{&run, schedule}];
        for (std::size_t i = 0; i < own.size(); ++i)
            if (!skips(own[i], own.moment(i))) held.push_back(own[i], own.moment(i));
    }
    // The CW ident's timer comes after the timer that let the station's event run in a held step:
    // it does not take that step's tick, and runs once when the hold lets go, as the late tick the
    // soak's clock takes then too (a second that holds the late tick and the next on-phase one keeps
    // both). So it counts one tick less than the soak's clock: the held step's own.
    static std::set<LocalMs> stepsHeld(const std::map<LocalMs, LocalMs>& held) {
        std::set<LocalMs> steps;
        for (const auto& [second, step] : held) steps.insert(step);
        return steps;
    }
    // Whether the handler that put speech on the air at `speech` was still running at `t`: it
    // returns when the player starts. The idents' clock may run late in its second, so whether the
    // ident's handler held the timers after it past their next tick is asked of that tick's moment.
    bool playerStartsAfter(std::vector<Aired>::const_iterator speech, LocalMs t) const {
        const auto play = std::find_if(speech, rec_.aired().cend(), [](const Aired& a) { return a.verb == "PLAY"; });
        return play != rec_.aired().cend() && play->at >= t;
    }
    // Whether the handler that put speech on the air at `speech` was still running at the next
    // second: it returns when the player starts.
    bool playerStartsInTheNextSecond(std::vector<Aired>::const_iterator speech) const {
        const auto play = std::find_if(speech, rec_.aired().cend(), [](const Aired& a) { return a.verb == "PLAY"; });
        return play != rec_.aired().cend() && play->at / kSecond > speech->at / kSecond;
    }
    // Whether what went on the air from `key` to `until` answers a station's event the node
    // queued: a connect or disconnect notice, the connect bell, a chat line spoken.
    bool keyedByAStationsEvent(LocalMs key, LocalMs until) const {
        for (auto it = after(key - 1); it != rec_.aired().cend() && it->at <= until; ++it) {
            // The node keys for the CW ident's own Morse: the ident's tick, not a station's event.
            // What a station's event run in that same step would say is dropped or waits for the
            // Morse's end, as it is while anything keys the transmitter.
            if (it->verb == "CW" && it->at == key) return false;
            if (it->verb == "SPEAK") return contains(it->text, "onnected") && stationChangedBefore(key);
            if (it->verb == "WAV") return startsWith(it->text, "Message from");
            if (it->verb == "PLAY") return endsWith(it->text, "bell.wav") && stationChangedBefore(key);
        }
        return false;
    }
    // Whether a station came or went just before `t`, its event still to be run then: only then
    // can its notice or bell key at `t`. The event runs in the first step after the change that
    // the station's blocking speech does not hold; it keys within a second of that (a file's
    // key-up delay). A notice that keys later is the one-second clock serving its speech queue (a
    // notice held while the link was busy or EchoLink did not answer, left queued), which ticks
    // after the idents in its step and holds none of them.
    bool stationChangedBefore(LocalMs t) const {
        for (const Aired& c : rec_.connections())
            if (c.at <= t && c.at >= t - kAnswerWithin && t <= afterBlockingSpeech(c.at) + kSecond) return true;
        return false;
    }
    // A schedule's moments in one of the run's records by schedule (none where it has none).
    static const std::vector<LocalMs>& momentsOf(const std::map<std::string, std::vector<LocalMs>>& record, const std::string& schedule) {
        static const std::vector<LocalMs> none;
        const auto found = record.find(schedule);
        return found == record.end() ? none : found->second;
    }
    // The steps in which the schedule's timer ticked before the node raised a station's coming or going.
    static const std::vector<LocalMs>& tickedBeforeAStationChanged(const RunSegment& run, const std::string& schedule) {
        return momentsOf(run.tickedBeforeAStationChanged, schedule);
    }
    // The moments at which an event keyed inside the idents window's first timer before the schedule's tick.
    static const std::vector<LocalMs>& keyedAheadOfItsTick(const RunSegment& run, const std::string& schedule) {
        return momentsOf(run.keyedAheadOfItsTick, schedule);
    }
    // The moments of the cues in whose step the schedule's timer ticked before the cued file's lead-in.
    static const std::vector<LocalMs>& tickedBeforeACuesLeadIn(const RunSegment& run, const std::string& schedule) {
        return momentsOf(run.tickedBeforeACuesLeadIn, schedule);
    }
    // The moments at which the soak sent a code once the schedule's timer had ticked in that step.
    static const std::vector<LocalMs>& tickedBeforeACode(const RunSegment& run, const std::string& schedule) {
        return momentsOf(run.tickedBeforeACode, schedule);
    }
    // Whether the notice keyed at `key` names a station the soak brought or took away in that very
    // moment: then that station's own event keyed, run after the step's timers, whatever station
    // came or went a little before (its event had run and said so already).
    bool noticeNamesTheStationChangedAt(LocalMs key) const {
        const auto notice = std::find_if(after(key - 1), rec_.aired().cend(), [&](const Aired& a) {
            return a.verb == "SPEAK" || a.at > key + kSecond;
        });
        if (notice == rec_.aired().cend() || notice->verb != "SPEAK" || !contains(notice->text, "onnected")) return false;
        const std::string spoken = lettersOf(notice->text);
        for (const Aired& c : rec_.connections())
            if (c.at == key && !c.byStation) {
                const std::string call = lettersOf(c.text.substr(0, c.text.find('-')));
                if (!call.empty() && startsWith(spoken, call)) return true;
            }
        return false;
    }
    // Whether the soak itself did something at `t` (its events run after the timers of that step).
    // `connections`: a station the soak brings or takes away then counts too. Where another
    // station's event was still to be run at `t`, the new one queues behind it and cannot be what
    // keyed then.
    bool soakActedAt(LocalMs t, bool connections = true) const {
        for (const Aired& d : rec_.dtmfSent())
            if (d.at == t) return true;
        if (std::find(rec_.stops().begin(), rec_.stops().end(), t) != rec_.stops().end()) return true;
        if (connections && rec_.connectionChangedAt(t)) return true;
        for (int o = 0; o < static_cast<int>(Outside::Count); ++o)
            for (const StateSpans::Span& s : rec_.outside(static_cast<Outside>(o)).spans())
                if (s.from == t || s.to == t) return true;
        return false;
    }
    // Whether `t` falls in a step of the schedule's ticks: its timer's (`ticks`, late ones
    // included), or the one-second scheduler's, 10 ms into its second somewhere in its 16 ms step,
    // or handed over late in the instant the blocking speech, or a file's tail delay, that held it
    // let go.
    bool inOwnStep(const TickRecord* ticks, LocalMs t) const {
        if (ticks) return inClockStep(*ticks, t);
        const LocalMs into = t % kSecond, due = t - into + 10;
        return (into >= 10 && into < 10 + kGridStep) || blockingSpeechEndsAt(t) || (t > due && fileTailOver(due) == t);
    }
    // Whether the key of a blocking speech came off at `t` (another key may follow in that instant).
    bool blockingSpeechEndsAt(LocalMs t) const {
        const auto& spans = rec_.keyed().spans();
        for (auto it = after(t - 10 * kSecond); it != rec_.aired().end() && it->at <= t; ++it) {
            if (it->verb != "SPEAK") continue;
            const LocalMs at = it->at;
            auto span = std::upper_bound(spans.begin(), spans.end(), at, [](LocalMs v, const StateSpans::Span& sp) { return v < sp.from; });
            if (span != spans.begin() && std::prev(span)->to == t) return true;
        }
        return false;
    }
    // When the work due at `m` runs: at once, or where the station's blocking speech keyed over it
    // lets go (speech keyed straight after speech holds on). A key the next work takes in that
    // very moment is not the speech's.
    LocalMs heldUntil(LocalMs m) const {
        const auto& spans = rec_.keyed().spans();
        const auto speech = [this](const StateSpans::Span& sp) {
            for (auto it = after(sp.from - 1); it != rec_.aired().end() && it->at <= sp.from + 200; ++it)
                if (it->verb == "SPEAK") return true;
            return false;
        };
        auto span = std::upper_bound(spans.begin(), spans.end(), m, [](LocalMs v, const StateSpans::Span& sp) { return v < sp.from; });
        if (span == spans.begin()) return m;
        --span;
        if (span->to == kOpen || span->to <= m || !speech(*span)) return m;
        while (std::next(span) != spans.end() && std::next(span)->from == span->to && speech(*std::next(span))) ++span;
        return span->to == kOpen ? end_ : span->to;
    }
    // When a timer due at `m` runs: where the station's blocking work over `m` lets go. Blocking
    // speech holds it, and so do a file's lead-in (its key-up and speech delays, from the key or
    // cue its handler made to its start) and its tail (the delay the player's driver keeps the
    // key for once the file is done, or the tail a stop left to come after it); the events queued
    // meanwhile (a second station's bell) run before the timer as each lets go, and may hold it
    // again at once.
    LocalMs threadFreeFrom(LocalMs m) const {
        return afterHoldsInTurn(m, [this](LocalMs t) { return stoppedFileTailOver(fileTailOver(fileLeadInOver(heldUntil(t)))); });
    }
    // Where the handler that takes a DTMF code arriving at `at` runs: once the blocking speech
    // over it lets go, or a file's lead-in when that holds it longer (a bell cued by the player's
    // stop in the code's very moment keys and waits out its delays first).
    LocalMs codeHandledBy(LocalMs at) const { return std::max(afterBlockingSpeech(at), threadFreeFrom(at)); }
    // Where the blocking speech or file lead-ins holding `m` one after another let go.
    LocalMs speechOrLeadInOver(LocalMs m) const {
        return afterHoldsInTurn(m, [this](LocalMs t) { return fileLeadInOver(speechHeldUntil(t)); });
    }
    // As heldUntil, but a file played under the speech's own key (a connect bell after its
    // notice) starts once the speech and the file's lead-in have let go, and then plays on
    // without holding the thread: the hold ends at its start.
    LocalMs speechHeldUntil(LocalMs m) const {
        const LocalMs held = heldUntil(m);
        if (held == m) return m;
        for (auto it = after(rec_.keyed().since(m)); it != rec_.aired().end() && it->at < held; ++it)
            if (it->verb == "PLAY") return std::max(it->at, m);
        return held;
    }
    // `m` moved on through one hold after another, each from where the last let go, until none holds.
    template <class Hold>
    static LocalMs afterHoldsInTurn(LocalMs m, Hold letGo) {
        for (int held = 0; held < 16; ++held) {
            const LocalMs next = letGo(m);
            if (next == m) break;
            m = next;
        }
        return m;
    }
    // Where the lead-in of a file under way at `m` ends (its start), or `m` where none is.
    LocalMs fileLeadInOver(LocalMs m) const {
        const auto& spans = rec_.keyed().spans();
        const auto& stops = rec_.stops();
        for (auto it = after(m - 1); it != rec_.aired().end() && it->at <= m + kSecond; ++it) {
            if (it->verb != "PLAY" || it->at == m) continue;
            // Its handler began at its own key or cue (a stop asked for, or the player's own stop as
            // the file took it): the last of them within a second before it.
            LocalMs began = -1;
            const auto key = std::lower_bound(spans.begin(), spans.end(), it->at, [](const StateSpans::Span& sp, LocalMs v) { return sp.from < v; });
            if (key != spans.begin() && std::prev(key)->from >= it->at - kSecond) began = std::prev(key)->from;
            for (const std::vector<LocalMs>* cues : {&stops, &rec_.playerStops()}) {
                const auto cue = std::lower_bound(cues->begin(), cues->end(), it->at);
                if (cue != cues->begin() && *std::prev(cue) >= it->at - kSecond) began = std::max(began, *std::prev(cue));
            }
            // Or at the speech it rendered for that file, where the key was down already (a
            // bulletin's end announcement after its file): its WAV line, no other file between.
            LocalMs rendered = -1;
            for (auto w = after(it->at - kSecond - 1); w != rec_.aired().end() && w->at <= it->at && &*w != &*it; ++w) {
                if (w->verb == "PLAY") rendered = -1;
                if (w->verb == "WAV") rendered = w->at;
            }
            began = std::max(began, rendered);
            if (began >= 0 && began <= m) return it->at;
        }
        return m;
    }
    // Where the tail of a file's transmission under way at `m` ends (its key off), or `m` where
    // none is: the longer of the two tail delays, before a key off that follows a file.
    LocalMs fileTailOver(LocalMs m) const {
        constexpr LocalMs kLongestTail = 225;
        const auto& spans = rec_.keyed().spans();
        auto span = std::upper_bound(spans.begin(), spans.end(), m, [](LocalMs v, const StateSpans::Span& sp) { return v < sp.from; });
        if (span == spans.begin()) return m;
        --span;
        if (span->to == kOpen || span->to <= m || span->to - m > kLongestTail) return m;
        for (auto it = after(span->from - 1); it != rec_.aired().end() && it->at < span->to; ++it)
            if (it->verb == "PLAY") return span->to;
        return m;
    }
    // A file that asked for a tail (a connect bell, a courtesy tone) and was cut by a stop asked
    // for (the operator's Stop, the stop-player code) still has that tail to come: the stop took
    // the key off and left the player's tail request standing, so the player's driver, finding no
    // time left at its first tick after the stop, runs the tail's delay there with the key already
    // off, and nothing in the transcript shows it. That tick comes straight after the stop, or,
    // where the stop code's spoken reply keyed in its very moment, as that speech lets go. Where
    // `m` is that tick, the thread is held the tail's length on; `m` otherwise.
    LocalMs stoppedFileTailOver(LocalMs m) const {
        const LocalMs tail = tailDelayMs();
        const auto& stops = rec_.stops();
        if (tail == 0) return m;
        for (auto s = std::upper_bound(stops.begin(), stops.end(), m); s != stops.begin();) {
            --s;
            if (*s < m - 60 * kSecond) break;
            if ((*s == m || heldUntil(*s) == m) && cutAFileWithATail(*s)) return m + tail;
        }
        return m;
    }
    // The delay the player keeps after a file that asked for its tail: the courtesy window's
    // "Delay 1" or "Delay 2", none with "None".
    LocalMs tailDelayMs() const {
        if (setting("mvcourtesy.ini", "OPTION3", "False") == "True") return 150;
        if (setting("mvcourtesy.ini", "OPTION4", "False") == "True") return 225;
        return 0;
    }
    // Whether the key the stop at `s` took off carried a file that asked for its tail.
    bool cutAFileWithATail(LocalMs s) const {
        const auto& spans = rec_.keyed().spans();
        auto span = std::lower_bound(spans.begin(), spans.end(), s, [](const StateSpans::Span& sp, LocalMs v) { return sp.from < v; });
        if (span == spans.begin() || std::prev(span)->to != s) return false;
        --span;
        const auto name = [](const std::string& path) { return path.substr(path.find_last_of('/') + 1); };
        const std::set<std::string> withATail = {name(setting("identabc.ini", "TEXT2", "")), name(setting("mvcourtesy.ini", "RFTONE", "")),
                                                 name(setting("mvcourtesy.ini", "INETTONE", ""))};
        const Aired* last = nullptr;
        for (auto it = after(span->from - 1); it != rec_.aired().end() && it->at <= s; ++it)
            if (it->verb == "PLAY") last = &*it;
        return last && withATail.count(name(last->text)) != 0;
    }
    // Whether `t` falls in the 16 ms step of one of the clock's ticks.
    static bool inClockStep(const TickRecord& clock, LocalMs t) {
        const std::size_t i = clock.lowerBound(t / kSecond * kSecond);
        return i < clock.size() && clock.moment(i) <= t && t < clock.moment(i) + kGridStep;
    }

    void periodic() {
        bool warningBeaconOn = plan_.weatherWarning > 0;
        for (const RunSegment& run : runs_) {
            const auto every = [&](const char* window, int minutes, const std::function<void(LocalMs)>& f) {
                const TickRecord* ticks = clockOf(run, window);
                if (minutes <= 0 || !ticks) return;
                const std::size_t step = static_cast<std::size_t>(minutes) * 60;
                for (std::size_t n = step; n <= ticks->size(); n += step)
                    if (inRun((*ticks)[n - 1])) f((*ticks)[n - 1]);
            };
            const auto voiceIdent = [&](LocalMs t, bool firstAfterStop = false, bool = false) {
                Item& item = add(Kind::VoiceIdent, t, t - 1500 - (firstAfterStop ? kSecond : 0), t + 2500,
                                 wav(plan_.voiceIdentText));
                item.moment = tickMoment(clockOf(run, "voice ident"), t);
                item.tickBeforeToo = firstAfterStop;
            };
            const auto cwIdent = [&](LocalMs t, bool = false, bool oneShort = false) {
                const LocalMs free = plan_.idleWatch > 0 ? firstFreeTick(*clockOf(run, "CW ident"), t) : linkFree(t);
                Item& item = add(Kind::CwIdent, t, t - 1500, free + 3 * kSecond, [this](const Aired& a) { return isCwIdent(a); });
                // Another text in Morse is the ident's only where no other rule sends it: the
                // courtesy window's letter after an over is its own.
                item.near = [this](const Aired& a) { return a.verb == "CW" && !courtesyMorse(a); };
                item.whole = cwCall(false);
                item.oneShort = oneShort;
            };
            if (plan_.idleWatch > 0) {
                identsUnderTheIdleWatch(run, "voice ident", plan_.voiceIdent, 15, voiceIdent, false);
                identsUnderTheIdleWatch(run, "CW ident", plan_.cwIdent, 10, cwIdent, true);
            } else {
                every("voice ident", plan_.voiceIdent, [&](LocalMs t) { voiceIdent(t); });
                every("CW ident", plan_.cwIdent, [&](LocalMs t) { cwIdent(t); });
            }
            const auto ticksOf = [&](const char* schedule) { return clockOf(run, schedule); };
            every("idents window's timed beacon", plan_.identsBeacon, [&](LocalMs t) {
                beacon(Kind::IdentsTimed, t, slotOf(1), ticksOf("idents window's timed beacon"));
                items_.back().outcome.variant = DayPlan::choiceName(plan_.choice[1]);
            });
            every("set 1 timed beacon", plan_.set1Timed, [&](LocalMs t) { beacon(Kind::Set1Timed, t, wav(plan_.set1Extra), ticksOf("set 1 timed beacon")); });
            every("set 2 timed beacon", plan_.set2Timed, [&](LocalMs t) { beacon(Kind::Set2Timed, t, wav(plan_.set2Extra), ticksOf("set 2 timed beacon")); });
            every("weather conditions", plan_.weatherConditions, [&](LocalMs t) { beacon(Kind::WeatherConditions, t, conditionsSpeech(), ticksOf("weather conditions")); });
            every("weather forecast", plan_.weatherForecast, [&](LocalMs t) { beacon(Kind::WeatherForecast, t, forecastSpeech(), ticksOf("weather forecast")); });
            warningBeacons(run, warningBeaconOn);
        }
    }

    // A held CW ident goes out at its timer's first tick that finds the link free; the idle watch
    // may stop that timer meanwhile, and the ident waits, held, until something starts it again.
    LocalMs firstFreeTick(const TickRecord& ticks, LocalMs t) const {
        for (LocalMs from = linkFree(t); from < end_;) {
            std::size_t i = ticks.lowerBound(from / kSecond * kSecond);
            while (i < ticks.size() && ticks.moment(i) < from) ++i;
            if (i >= ticks.size()) break;
            const LocalMs tick = ticks.moment(i), free = linkFree(tick);
            if (free == tick) return tick;
            from = free;
        }
        return end_;
    }
    // Under the idle watch an ident counts its period on the idents' own clock, which stands
    // still while the watch has stopped them; the stop leaves it `afterStop` ticks away.
    // `oneShortToo` (the CW ident): a stop that came inside the ident's own tick (its timer let
    // the watch's tick run and then counted on) leaves it one tick nearer, and its timer keeps that
    // count. The soak's mirror of the watch tells which where its watch ran inside the station's CW
    // tick; otherwise, where the next stop comes between the two ticks its ident may fall due on,
    // the earlier one is an item that stop may have lost. A stop the mirror saw come before the CW
    // timer's tick in a step whose tick the soak's clock took leaves it 10 ticks away with that
    // tick never counted: the stop turned the timer off before it ran.
    void identsUnderTheIdleWatch(const RunSegment& run, const char* schedule, int minutes, int afterStop,
                                 const std::function<void(LocalMs, bool, bool)>& f, bool oneShortToo) {
        const TickRecord* ticks = clockOf(run, schedule);
        if (minutes <= 0 || !ticks) return;
        const int period = minutes * 60;
        int left = period;
        bool afterAStop = false;
        auto stop = run.identsStopped.begin();
        const auto& inItsTick = run.cwStoppedInItsTick;
        const auto& beforeItsTick = run.cwStoppedBeforeItsTick;
        const auto listed = [](const std::vector<LocalMs>& stops, LocalMs at) {
            return std::find(stops.begin(), stops.end(), at) != stops.end();
        };
        bool known = false;   // the last stop came inside the CW ident's own tick, or before it
        for (std::size_t i = 0; i < ticks->size(); ++i) {
            // A stop before the CW ident's tick in the same step took that tick from its timer.
            bool lost = false;
            for (; stop != run.identsStopped.end() &&
                   (*stop < ticks->moment(i) || (oneShortToo && *stop == ticks->moment(i) && listed(beforeItsTick, *stop)));
                 ++stop) {
                lost = *stop == ticks->moment(i);
                const bool inside = oneShortToo && listed(inItsTick, *stop);
                known = inside || (oneShortToo && listed(beforeItsTick, *stop));
                left = inside ? afterStop - 1 : afterStop;
                afterAStop = true;
            }
            if (lost) continue;
            if (--left > 0) {
                if (oneShortToo && !known && afterAStop && left == 1 && i + 1 < ticks->size() && stop != run.identsStopped.end() &&
                    *stop < ticks->moment(i + 1) && inRun((*ticks)[i]))
                    f((*ticks)[i], true, true);
                continue;
            }
            left = period;
            if (inRun((*ticks)[i])) f((*ticks)[i], afterAStop, false);
        }
    }

    // The warning beacon counts its period on its timer's ticks; a warning the watcher records
    // switches it on (it stays on in the settings the Save / Exit writes) and starts its count
    // again from a minute, after the beacon's own turn in that very second.
    void warningBeacons(const RunSegment& run, bool& on) {
        const TickRecord* clock = clockOf(run, "weather warning");
        if (!clock) return;
        const TickRecord& ticks = *clock;
        const std::size_t period = static_cast<std::size_t>(plan_.weatherWarning > 0 ? plan_.weatherWarning : 15) * 60;
        std::size_t recorded = kNever;
        if (const std::size_t w = plan_.watcherStartsWarningBeacon ? watcherRecords(run) : kNever; w != kNever) {
            // The beacon's tick in the second the watcher's tick recorded it.
            const LocalMs at = (*clockOf(run, "warning watcher"))[w - 1];
            if (const std::size_t i = ticks.lowerBound(at); i < ticks.size()) recorded = i + 1;
        }
        std::size_t next = on ? period : kNever;
        for (std::size_t n = 1; n <= ticks.size(); ++n) {
            if (n == next) {
                if (inRun(ticks[n - 1])) {
                    beacon(Kind::WeatherWarning, ticks[n - 1], warningSpeech(), &ticks);
                    if (plan_.weatherWarning <= 0) items_.back().outcome.variant = "switched on by a new warning";
                }
                next = n + period;
            }
            if (n == recorded) {
                on = true;
                next = n + 60;
            }
        }
    }

    void clockSchedules() {
        const bool set1Half = setting("beaconabc.ini", "INFOHALF", "0") == "1";
        const bool set2Hourly = setting("beaconabc2.ini", "INFOHOURLY", "0") == "1";
        forEachDay([&](LocalMs midnight, int wd) {
            for (int minute = 0; minute < 24 * 60; minute += 15) {
                const LocalMs q = midnight + minute * 60 * kSecond;
                const int m = minute % 60;
                // Spoken in its own second, or in the second handed over once the blocking speech
                // that held it let go: a second later is a schedule acting late.
                if (inRun(q + 10)) {
                    Item& item = add(Kind::TimeAnnouncement, q + 10, q, afterBlockingSpeech(q + 10) + kSecond,
                                     verbText("SPEAK", timeSentence(q)));
                    item.near = [](const Aired& a) { return a.verb == "SPEAK" && contains(a.text, "The Time Is"); };
                    item.whole = timeSentence(q);
                }
                // The idents window's information times: on the hour and the half hour, second 15,
                // and at minutes 15 and 45 when the quarter box is drawn ticked. They are not
                // held: one goes out in the second that handles it, the station not keyed since
                // that second's blocking speech ended, or not at all.
                // Judged by where its tick falls in the run, as its line is: the run may start
                // exactly two seconds before the whole second (day seed 2069, started 31/10/2030
                // 22:30:13, "This is the N0CALL link" spoken at 22:30:15.016).
                if ((m == 0 || m == 30 || plan_.infoQuarter) && tickInRun(q + 15 * kSecond)) {
                    const LocalMs t = q + 15 * kSecond + 10,
                                  handled = std::max(speechAloneOver(t), secondHandedOver(q + 15 * kSecond));
                    const int set = activeSet(t);
                    // Due in a break of a file, it is surely lost where the break, and what the
                    // station keys on from it (speech, a file taken in the break), holds the air
                    // up to the latest moment its second may be handled: its handler asks the air
                    // once, and a slot's airing after that is another schedule's.
                    const bool heldByTheBreak = inBreak(t) && ownThroughBreaks(t) >= handled;
                    add(Kind::InfoAnnouncement, t, t - 500, handled + kSecond,
                        [this, slot = slotOf(set), handled, heldByTheBreak](const Aired& a) {
                            return !heldByTheBreak && slot(a) && !keyedInTheWay(handled + 1, a.at);
                        }).outcome.variant = "set " + std::to_string(set) + ", " + DayPlan::choiceName(plan_.choice[set]);
                }
                // The beacon sets' information beacons, second 20: set 1 on the hour and the
                // quarters (the half hour drawn), set 2 at the half hour (the hour drawn).
                const LocalMs t20 = q + 20 * kSecond;
                if (!tickInRun(t20)) continue;
                if (m != 30 || set1Half) beacon(Kind::Set1Info, t20, wav(plan_.set1Extra));
                if (m == 30 || (m == 0 && set2Hourly)) beacon(Kind::Set2Info, t20, wav(plan_.set2Extra));
            }
            // What a clock schedule does goes on the air in the second its minute gives: at once,
            // or, when the station's blocking speech held that second up, in the instant the
            // second is handed over with its own time once the key is up. A second later is a
            // schedule acting late. `tag`: a bulletin's file, a net's station.
            const auto daily = [&](Kind kind, const WeeklyTime& w, int second, std::function<bool(const Aired&)> is,
                                   const std::string& tag = "") -> Item* {
                const LocalMs t = at(midnight, w, second);
                if (!w.on(wd) || !tickInRun(t)) return nullptr;
                Item& item = add(kind, t, t - 100, afterBlockingSpeech(t) + kSecond, std::move(is));
                item.tag = tag;
                return &item;
            };
            // A bulletin's file, as any new file, waits for the end of the Morse being sent: a CW
            // ident keyed in the scheduler's own step (the idents window's timer, created first,
            // runs before it) included.
            const auto bulletin = [&](Kind kind, const WeeklyTime& w, const std::string& path) {
                if (Item* item = daily(kind, w, 15, verbText("PLAY", path), path)) {
                    const LocalMs step = afterBlockingSpeech(item->due) + 10 + kGridStep;
                    item->to = std::max(item->to, afterTheMorse(step) + kSecond);
                }
            };
            for (const WeeklyTime& w : plan_.newsBulletins) bulletin(Kind::NewsBulletin, w, plan_.newsFile);
            bulletin(Kind::NewsBulletin, plan_.audioFile2, plan_.file2);
            // The one-minute warning before the first start time of each set.
            for (const WeeklyTime* first : {&plan_.newsBulletins[0], &plan_.audioFile2, &plan_.bulletinWithSecondFile}) {
                if (!plan_.warnBeforeNews || !first->on(wd)) continue;
                const LocalMs t = at(midnight, *first, 0) - 60 * kSecond;
                if (tickInRun(t)) {
                    // The clock text of its own second, two blanks, then the warning.
                    const std::string line = timeText(t) + "  <1> Minute Warning Auto Disconnect for Local News/WX.";
                    Item& item = add(Kind::NewsWarning, t, t - 100, afterBlockingSpeech(t) + kSecond, verbText("CHAT", line));
                    item.near = [](const Aired& a) { return a.verb == "CHAT" && contains(a.text, "<1> Minute Warning"); };
                    item.whole = line;
                }
            }
            bulletin(Kind::ThirdBulletin, plan_.bulletinWithSecondFile, plan_.thirdFile);
            const auto connect = [](const std::string& call) { return verbText("CONNECT", call); };
            const auto net = [&](Kind kind, const NetSlot& n) { daily(kind, n.at, 15, connect(n.call), n.call); };
            net(Kind::Net1, plan_.net1);
            net(Kind::Net2, plan_.net2);
            for (const NetSlot& n : plan_.moreNets1) net(Kind::Net1, n);
            for (const NetSlot& n : plan_.moreNets2) net(Kind::Net2, n);
            // The dated net keeps its date alone: its time's day boxes are no part of it.
            NetSlot dated = plan_.datedNet;
            for (int d = 1; d <= 7; ++d) dated.at.days[d] = true;
            const bool datedToday = midnight <= plan_.datedNetDay && plan_.datedNetDay < midnight + kDay;
            if (datedToday) net(Kind::DatedNet, dated);
            // Each net's end, its minutes after its start (a countdown of wall-time seconds).
            const auto netEnd = [&](const NetSlot& net, bool today) {
                if (!today || !net.at.on(wd)) return;
                const LocalMs t = at(midnight, net.at, 15), e = t + net.minutes * 60 * kSecond;
                if (tickInRun(t) && tickInRun(e)) add(Kind::NetEnd, e, t, e, verbText("DISCONNECT", net.call)).tag = net.call;
            };
            netEnd(plan_.net1, true);
            netEnd(plan_.net2, true);
            for (const auto* more : {&plan_.moreNets1, &plan_.moreNets2})
                for (const NetSlot& n : *more) netEnd(n, true);
            netEnd(dated, datedToday);
            // A disconnect of all that EchoLink did not take is owed for the stations connected
            // then, and made once it answers as a drop of each of them that is still there.
            const LocalMs dailyDrop = at(midnight, plan_.dailyDisconnect, 15);
            const bool dropOwed = rec_.outside(Outside::EchoLinkAway).at(dailyDrop + 10);
            // Owed writes are made in the order they were owed: a station whose own drop an earlier
            // decision of the same outage still owes (a timed connection's stop code, a net's end)
            // is dropped by that one first, and is no part of this drop.
            if (plan_.dailyDropsEveryone) {
                if (Item* i = daily(Kind::DailyDisconnect, plan_.dailyDisconnect, 15, [this, dropOwed, dailyDrop](const Aired& a) {
                        // (Owed, it drops those connected when it was decided: one that came later stays.)
                        return (a.verb == "DISCONNECT-ALL" && (!dropOwed || cameAfter(dailyDrop, a.at).empty())) ||
                               (dropOwed && a.verb == "DISCONNECT" && rec_.connectedAt(a.text, dailyDrop) &&
                                                              !ownDropOwedBefore(a.text, dailyDrop + 10));
                    }))
                    owedUntilEchoLinkAnswers(*i);
            } else if (!dailyCall().empty()) {
                // "Disconnect Only": the one station its box names, upper-cased, where it is connected.
                if (Item* i = daily(Kind::DailyDisconnect, plan_.dailyDisconnect, 15, verbText("DISCONNECT", dailyCall()), dailyCall())) {
                    i->outcome.variant = "one named station";
                    owedUntilEchoLinkAnswers(*i);
                }
            }
            if (Item* i = daily(Kind::DailyConnect, plan_.dailyConnect, 15, connect(plan_.dailyConnectCall), plan_.dailyConnectCall))
                owedUntilEchoLinkAnswers(*i);
            // The silence scheduler's chat line: the clock text of the second that acts (seconds 15
            // to 18, each with its own time), two blanks, the notice.
            const auto silence = [&](Kind kind, const WeeklyTime& w, const std::string& notice) {
                const LocalMs t = at(midnight, w, 15);
                Item* i = daily(kind, w, 15, [t, notice](const Aired& a) {
                    if (a.verb != "CHAT") return false;
                    for (LocalMs s = t; s <= t + 3 * kSecond; s += kSecond)
                        if (a.text == timeText(s) + notice) return true;
                    return false;
                });
                if (!i) return;
                i->near = [notice](const Aired& a) { return a.verb == "CHAT" && contains(a.text, trim(notice).c_str()); };
                i->whole = timeText(t) + notice;
                // An end that finds announcements still off is the one that must give them back.
                if (kind == Kind::SilenceOff && announcementsOff_.at(t - 1)) i->outcome.variant = "announcements still off";
                triedAgainWhileEchoLinkAway(*i, 3);
            };
            silence(Kind::SilenceOn, plan_.silenceFrom, "  <Silence Mode Enabled>");
            silence(Kind::SilenceOff, plan_.silenceTo, "  <Silence Mode Disabled>");
            for (const ProfileEntry& e : plan_.profiles) {
                // The scheduled profile's write EchoLink does not take is owed and made once it answers.
                if (Item* i = daily(Kind::Profile, e.at, 15, verbText("PROFILE", e.name), e.name))
                    owedUntilEchoLinkAnswers(*i);
            }
            // The schedule fetches the first slot's address into the first slot's file, News1.mp3
            // in the station's folder, where the news player looks for it.
            if (!plan_.downloadUrl.empty()) {
                const std::string from = plan_.downloadUrl + " -> ";
                const auto intoSlot1 = [](const std::string& text) {
                    return endsWith(text, "/News1.mp3 ok") || endsWith(text, "/News1.mp3 failed");
                };
                // One its server cuts short fails, and says so.
                const bool fails = plan_.downloadFails;
                if (Item* i = daily(Kind::Download, plan_.download, 2, [from, intoSlot1, fails](const Aired& a) {
                        return a.verb == "DOWNLOAD" && startsWith(a.text, from) && intoSlot1(a.text) &&
                               (!fails || endsWith(a.text, " failed"));
                    })) {
                    if (fails) i->outcome.variant = "failing, beside an older file";
                    i->near = [from](const Aired& a) { return a.verb == "DOWNLOAD" && startsWith(a.text, from); };
                    i->whole = from + ".../News1.mp3";
                }
            }
        });
    }
    // The time sentence for the quarter `q`, in the wording the idents window's settings give.
    std::string timeSentence(LocalMs q) const {
        const CivilTime c = toCivil(q);
        return ::timeSentence(c.hour, c.minute, setting("identabc.ini", "CHECK3", "1") != "0",
                              equalsNoCase(setting("identabc.ini", "OPTION1", "False"), "True"));
    }

    // A schedule that acts on each tick of a few seconds of its minute (the silence on seconds 15
    // to 18, a profile on 15 to 17) makes its call again in the next of them when EchoLink did not
    // take it: only then may it come that much later than its own second. The try after EchoLink
    // answers is the tick of the next whole second, which speech keyed in that second (a notice an
    // earlier try queued) holds like any other.
    void triedAgainWhileEchoLinkAway(Item& item, int moreSeconds) const {
        const StateSpans& away = rec_.outside(Outside::EchoLinkAway);
        if (!away.during(item.due - 2 * kSecond, item.due + kSecond)) return;
        const LocalMs answers = std::min(away.freeFor(item.due, 1), end_);
        const LocalMs lastTry = std::min({(answers + kSecond - 1) / kSecond * kSecond, item.due + moreSeconds * kSecond, end_});
        item.to = std::max(item.to, afterBlockingSpeech(lastTry) + kSecond);
    }
    // A daily action's calls EchoLink does not take are owed and made once it answers: it is
    // looked for until then.
    void owedUntilEchoLinkAnswers(Item& item) const {
        const StateSpans& away = rec_.outside(Outside::EchoLinkAway);
        if (!away.during(item.due - 2 * kSecond, item.due + kSecond)) return;
        const LocalMs answers = std::min(away.freeFor(item.due + kSecond, 1), end_);
        item.to = std::max(item.to, owedMadeBy(answers) + 2500);
    }
    // When the idents window's one-second clock takes up `second`: at once, or as late as the
    // soak's clock beside that window shows the thread was held (by the player's own end of a
    // file, say, as well as by speech).
    LocalMs secondHandedOver(LocalMs second) const {
        for (const RunSegment& run : runs_) {
            if (second < run.from || second > run.to) continue;
            const TickRecord* clock = ownClockOf(run, "voice ident");
            if (!clock) break;
            const std::size_t i = clock->lowerBound(second);
            if (i < clock->size() && (*clock)[i] == second) return std::max(second + 10, clock->moment(i));
            break;
        }
        return second + 10;
    }
    // The end of the station's own blocking speech that holds `t` (`t` when none does).
    LocalMs afterBlockingSpeech(LocalMs t) const {
        LocalMs end = afterAFileWaitedForTheMorse(t);
        const auto& aired = rec_.aired();
        auto it = std::lower_bound(aired.begin(), aired.end(), t - 10 * kSecond, [](const Aired& a, LocalMs v) { return a.at < v; });
        // Speech begun within a second holds it too: the handlers that come before in that
        // second key first and speak 150 ms later, and so again after each speech ends.
        for (; it != aired.end() && it->at < end + kSecond; ++it)
            if (it->verb == "SPEAK") end = std::max(end, keyOffFrom(it->at));
        return end;
    }
    // As afterBlockingSpeech, but a file keyed in the very moment a speech lets go (a station's
    // connect bell after its notice) is not held on through: its start frees the thread, and the
    // file, and whatever takes the player from it, plays on without holding anything.
    LocalMs speechAloneOver(LocalMs t) const {
        LocalMs end = afterAFileWaitedForTheMorse(t);
        const auto& aired = rec_.aired();
        auto it = std::lower_bound(aired.begin(), aired.end(), t - 10 * kSecond, [](const Aired& a, LocalMs v) { return a.at < v; });
        for (; it != aired.end() && it->at < end + kSecond; ++it)
            if (it->verb == "SPEAK") end = std::max(end, fileLeadInOver(heldUntil(it->at)));
        return end;
    }
    // A file asked for while EchoLink sends the Morse waits for the Morse's end before it starts,
    // and that wait holds the thread (and every timer) like speech: where `t` lies in the Morse and
    // a file starts as it ends (within its lead-in) under the key the Morse held, the thread may
    // be held at `t` until that file's start. `t` when no such file follows.
    LocalMs afterAFileWaitedForTheMorse(LocalMs t) const {
        // (The CW ident keyed in the step `t` falls in comes before what runs after it there.)
        const LocalMs morseEnd = afterTheMorse(t + kGridStep);
        if (morseEnd <= t + kGridStep) return t;
        const auto& aired = rec_.aired();
        // It keys at once and the key stays down from the Morse into it: a file keyed afresh after
        // the Morse (a beacon its timer's next tick released) never waited.
        const LocalMs keyedFrom = rec_.keyed().since(morseEnd - 1);
        if (keyedFrom == kOpen) return t;
        // (A stop in the file's very moment may take the key off at once: the key held up to it.)
        for (auto it = after(morseEnd - kGridStep - 1); it != aired.end() && it->at <= morseEnd + kSecond; ++it)
            if (it->verb == "PLAY" && (rec_.keyed().since(it->at) == keyedFrom || rec_.keyed().since(it->at - 1) == keyedFrom)) return it->at;
        return t;
    }
    // The end of the Morse EchoLink is sending at `t` (`t` when none goes): its CW lines, each
    // text after the one before.
    LocalMs afterTheMorse(LocalMs t) const {
        LocalMs end = -1;
        const auto& aired = rec_.aired();
        auto it = std::lower_bound(aired.begin(), aired.end(), t - 60 * kSecond, [](const Aired& a, LocalMs v) { return a.at < v; });
        for (; it != aired.end() && it->at <= t; ++it)
            if (it->verb == "CW") end = std::max(end, it->at) + morse::sendingMs(it->text);
        return std::max(end, t);
    }
    // At the run's edges the model looks for nothing: what fell due in its last half minute may
    // not have aired yet.
    bool inRun(LocalMs t) const { return t > plan_.start + 2 * kSecond && t < lastLooked(); }
    // A schedule of a whole second acts in its scheduler's tick a little into it (10 ms, as the
    // time announcement): judged where that tick falls in the run, as the lines it sends are.
    bool tickInRun(LocalMs second) const { return inRun(second + 10); }
    // So a state on the node that a decision holds is looked at up to there and no further: a
    // decision due after it (a bulletin's start, a net's) is no item, yet acts on the node.
    LocalMs lastLooked() const { return end_ - 40 * kSecond; }

    // ---- matching and reasons

    Aired* find(const Item& item) {
        auto& aired = rec_.aired();
        auto it = std::lower_bound(aired.begin(), aired.end(), item.from, [](const Aired& a, LocalMs v) { return a.at < v; });
        for (; it != aired.end(); ++it) {
            Aired& a = *it;
            if (a.at > item.to) break;
            if (!a.used && item.is(a)) return &a;
        }
        return nullptr;
    }

    // An airing of the item's kind in its window whose text is not its whole text.
    Aired* findNear(const Item& item) {
        if (!item.near) return nullptr;
        Item loose = item;
        loose.is = item.near;
        return find(loose);
    }
    static std::string notWhole(const Aired& a, const std::string& whole) {
        return "went on the air at " + stampText(a.at) + " as \"" + a.text.substr(0, 80) + "\", not its whole text \"" + whole + "\"";
    }

    // The airing `a` is the item's: no other item takes it.
    static void take(Item& item, Aired& a) {
        a.used = true;
        item.outcome.aired = true;
        item.outcome.airedAt = a.at;
        item.airedText = a.text;
    }

    void settle(Item& item) {
        Outcome& o = item.outcome;
        const int set = setOf(item.kind);
        const bool setActive = set == 0 || activeFor(item.kind, item.due);
        // A change of set near its second leaves open which set its tick found, unless its timer's
        // tick is on record and the change came more than a second after it.
        const LocalMs tickRan = item.dueTick != 0 ? item.dueTick : item.due;
        const bool setUndecided = set != 0 && setChangedWithin(item.due - 2 * kSecond, std::min(item.due + 2 * kSecond, tickRan + kSecond));
        if (!setActive && !setUndecided) {
            o.reason = "its set inactive (beacon sets)";
            return;
        }
        // Inactive at its second and active just after: it may have been dropped. It takes an
        // airing only once the items whose set was sure have taken theirs (its set's other
        // beacon may say the same text).
        if (!setActive && !settlingUndecided_) {
            undecided_.push_back(static_cast<std::size_t>(&item - items_.data()));
            return;
        }
        item.held = true;
        if (item.waiting) item.to = std::min(item.to, waitEndsBy(item));
        // A turn of its schedule still waiting at its second whose airing is left for the sure
        // turns' end (a station talking in the very moment of a tick of its wait) has not yet
        // said where its wait ended: this one waits for that answer, as it may be a turn of its own.
        if (!settlingUndecided_ && anUndecidedTurnWaits(item)) {
            undecided_.push_back(static_cast<std::size_t>(&item - items_.data()));
            return;
        }
        // One turn a schedule waits: a second one due meanwhile, or in the tick that releases
        // it, is the same turn.
        if (anotherWaits(item)) {
            o.reason = "one of its schedule waits already (waiting rule: one a schedule)";
            return;
        }
        if (item.overtaken) {
            o.reason = "a station talking while it waited (waiting rule)";
            return;
        }
        // The tick that takes up a waiting turn sends it or loses it: one that found
        // announcements disabled is gone, and a later airing of its text is another's.
        if (item.waiting && item.moment != 0 && announcementsSurelyOff(item.moment)) {
            o.reason = "announcements disabled at the tick that took it up (waiting rule; silence or DTMF)";
            return;
        }
        // A turn a station's talking in the very moment of a tick of its wait may have lost takes an
        // airing only once the sure turns have taken theirs: another beacon of its text, waiting
        // with it, may have gone out in its place.
        if (item.talkAtATick && !settlingUndecided_) {
            undecided_.push_back(static_cast<std::size_t>(&item - items_.data()));
            return;
        }
        if (Aired* a = find(item)) {
            take(item, *a);
            return;
        }
        if (Aired* a = findNear(item)) {
            take(item, *a);
            o.failure = notWhole(*a, item.whole);
            return;
        }
        o.reason = reasonLost(item, setUndecided);
        if (startsWith(o.reason, kStateFault)) {
            o.failure = o.reason.substr(1);
            o.reason = kLostToAFault;
        }
        if (o.reason.empty() && item.talkAtATick) o.reason = "a station talking from the very moment of a tick of its wait (waiting rule, order undecided)";
        if (o.reason.empty() && item.lostPastAnother)
            o.reason = "a station talking while it waited on through another beacon of its text (waiting rule)";
    }

    // The conditions and forecast beacons take their turn and then keep quiet while a station
    // is connected, when the weather window says so.
    static bool keepsQuietWhileConnected(Kind k) { return k == Kind::WeatherConditions || k == Kind::WeatherForecast; }

    static int setOf(Kind k) {
        switch (k) {
            case Kind::Set1Timed: case Kind::Set1Info: return 1;
            case Kind::Set2Timed: case Kind::Set2Info: return 2;
            default: return 0;
        }
    }
    bool activeFor(Kind k, LocalMs t) const {
        const int active = activeSet(t);
        if (k == Kind::Set2Timed) return active == 2 || plan_.set2TimedWithSet1;
        return active == setOf(k);
    }

    // Why an item was lost, each reason named with the rule that gives it and tested in the
    // second that rule acts in: the item's own tick, or for a waiting beacon the tick that took
    // it up (a stop, a change of set or a station connected also count over the wait, as the
    // waiting rule says). "" when none held.
    std::string reasonLost(const Item& item, bool setUndecided) const {
        const LocalMs due = item.due;
        const LocalMs tick = item.waiting ? item.release : due;
        const LocalMs second = tick / kSecond * kSecond + kSecond - 1;   // the rest of its second
        if (stationOff(due) || off(due, item.waiting ? item.release : due) || startSecond(due) || (item.untaken && off(item.release, item.to)))
            return "the station was off (restart)";
        if (setUndecided) return "a change of set in its second (profiles)";
        // The busy tests read the node's activity flag; the voice ident and the time announcement
        // also keep quiet while Internet audio is in use, whatever that flag says.
        const auto node = [&](const char* rule) -> std::string {
            if (away(tick, second)) return std::string("EchoLink not answering (") + rule + ")";
            const bool inUse = (item.kind == Kind::VoiceIdent || item.kind == Kind::TimeAnnouncement) && internet(tick, second);
            if (inUse || (internet(tick, second) && talking(tick, second))) return std::string("Internet audio (") + rule + ": link busy)";
            if (talking(tick, second)) return std::string("a station talking (") + rule + ": link busy)";
            return "";
        };
        switch (item.kind) {
            case Kind::VoiceIdent: {
                if (std::string r = node("idents window"); !r.empty()) return r;
                if (ownBefore(due) || inBreak(due)) return "the station's own transmission (idents window: PTT on)";
                if (item.tickBeforeToo && (ownAt(due - kSecond) || inBreak(due - kSecond)))
                    return "the station's own transmission at the tick before (idents window: PTT on; the idle watch's stop)";
                // The ident's tick lets pending events run first: what they keyed in the step its
                // tick ran in (a connect bell) is on the air when it asks.
                if (const LocalMs key = firstKeyIn(due, item.moment + kGridStep - 1); key != kOpen && !airsAt(key, item.is))
                    return "the station's own transmission (idents window: PTT on)";
                return "";
            }
            case Kind::CwIdent:
                // One EchoLink does not take is held as pending like one the link is busy for:
                // only the run's end, reached while it waits, loses it.
                if (item.oneShort) return "the idle watch's stop may have come first (its count one short or not)";
                if (heldWithAnother(item)) return "held with the ident before it (CW ident: one pending)";
                if (off(due, item.to)) return "the station was off (restart)";
                if (item.to >= end_) return "the run ended first";
                return "";
            case Kind::TimeAnnouncement:
            case Kind::InfoAnnouncement: {
                if (std::string r = node("announcements"); !r.empty()) return r;
                if (announcementsOff(due, second)) return "announcements disabled (silence or DTMF)";
                if (rec_.keyed().during(due - 100, second)) return "the station's own transmission (announcements: keyed)";
                // The beacon sets take a break in a file for the file: their information beacon
                // would cut it short.
                if (item.kind == Kind::InfoAnnouncement && inBreak(due))
                    return "the station's own transmission (information times: a break in a file)";
                return "";
            }
            case Kind::Set1Timed: case Kind::Set2Timed: case Kind::Set1Info: case Kind::Set2Info:
            case Kind::WeatherConditions: case Kind::WeatherForecast: case Kind::WeatherWarning: case Kind::IdentsTimed: {
                if (item.waiting && stopInItsWait(item)) return "a stop while it waited (waiting rule)";
                if (item.waiting && item.to >= end_) return "the run ended first";
                if (item.waiting && setOf(item.kind) != 0 && setChangedWithin(due, item.release))
                    return "a change of set while it waited (waiting rule)";
                if (keepsQuietWhileConnected(item.kind) && connectedQuiet(tick - kSecond, second))
                    return "a station connected, \"No TX When Station Connected\" (weather window)";
                if (std::string r = node("beacon rule"); !r.empty()) return r;
                if (announcementsOff(tick, second)) return "announcements disabled (silence or DTMF)";
                return "";
            }
            case Kind::NewsWarning:
                // Its handler runs in its second, or in the one handed over once the blocking
                // speech that held it lets go: EchoLink may have gone away by then.
                if (away(due, std::max(second, item.to))) return "EchoLink not answering (its call fails)";
                return "";
            case Kind::SilenceOn:
            case Kind::SilenceOff: {
                // Tried in each tick of seconds 15 to 18.
                const StateSpans& away = rec_.outside(Outside::EchoLinkAway);
                if (away.at(due + 10) && away.freeFor(due + 10, 1) > due + 3 * kSecond + 20)
                    return "EchoLink not answering through its seconds 15 to 18 (its call fails)";
                return "";
            }
            case Kind::DailyDisconnect:
            case Kind::DailyConnect:
                if (item.kind == Kind::DailyConnect && rec_.connectedAt(item.tag, due)) return alreadyConnected(item);
                // An owed drop of everybody drops those connected when it was decided: none, no line.
                if (item.kind == Kind::DailyDisconnect && rec_.outside(Outside::EchoLinkAway).at(due + 10) &&
                    !rec_.anyConnectedDuring(due, due + 10))
                    return "owed while EchoLink did not answer, with nobody connected when it was decided";
                // Nor where each of those left first (one that came back is another connection, and stays).
                if (item.kind == Kind::DailyDisconnect && plan_.dailyDropsEveryone && rec_.outside(Outside::EchoLinkAway).at(due + 10)) {
                    const LocalMs answers = answersFrom(due + 10);
                    bool allLeft = true;
                    for (const std::string& call : stationsConnectedAt(due + 10)) {
                        const Aired* change = lastChange(ucase(trim(call)), answers - 1);
                        if (!change || change->at <= due + 10) allLeft = false;
                    }
                    if (allLeft) return "owed while EchoLink did not answer, and all connected when it was decided left first";
                }
                // The one station it names is dropped only where it is connected; an owed drop spares
                // it where it left (and came back) before EchoLink answered.
                if (item.kind == Kind::DailyDisconnect && !plan_.dailyDropsEveryone) {
                    // (One that came or went about its second may have been seen either way.)
                    const Aired* change = lastChange(item.tag, due + kSecond);
                    if (!rec_.connectedAt(item.tag, due) || (change && change->at > due - kSecond))
                        return "its station not connected at its second (daily disconnect)";
                    const LocalMs answers = answersFrom(due + 10);
                    if (answers > due + 10) {
                        const Aired* left = lastChange(item.tag, answers - 1);
                        if (left && left->at > due) return "owed while EchoLink did not answer, and its station left first";
                    }
                }
                // An owed connect is dropped by a later decision to drop everybody before
                // EchoLink answered again, whether that one got through or not: the disconnect-all
                // code, a bulletin's start, the daily disconnect, a timed connection's start code
                // where it drops everybody.
                if (item.kind == Kind::DailyConnect && rec_.outside(Outside::EchoLinkAway).at(due + 10)) {
                    const LocalMs answers = std::min(rec_.outside(Outside::EchoLinkAway).freeFor(due + 10, 1), end_);
                    if (const std::string by = laterDropOfEverybody(due, answers); !by.empty())
                        return "a later decision dropped what it owed (" + by + " while EchoLink did not answer)";
                    // Its station came by itself before the owed connect was made (before EchoLink
                    // answered, or after it and before the half-second clock's tick that makes what
                    // is owed, which finds it connected): the owed connect finds it there.
                    if (answers < end_ && (rec_.connectedAt(item.tag, answers) || rec_.connectedAt(item.tag, owedMadeBy(answers))))
                        return "owed while EchoLink did not answer, and its station came by itself first";
                }
                if (off(due, item.to)) return "the station was off (restart)";
                if (item.to >= end_) return "the run ended first";
                return "";
            case Kind::TimedConnect: {
                if (off(due - kSecond, item.to)) return "the station was off (restart)";
                if (away(due, item.to)) return "EchoLink not answering (its call fails)";
                if (stopCodeBetween(due - kSecond, item.to)) return "called off by its stop code before it connected";
                if (rec_.connectedAt(item.tag, due) || rec_.connectedAt(item.tag, item.to)) return "already connected (connect rule)";
                if (item.to >= end_) return "the run ended first";
                return "";
            }
            case Kind::Net1: case Kind::Net2: case Kind::DatedNet: {
                if (away(due, second)) return "EchoLink not answering (its call fails)";
                if (rec_.connectedAt(item.tag, due)) return alreadyConnected(item);
                return "";
            }
            case Kind::Profile:
                if (away(due, second) && !item.outcome.variant.empty()) return "EchoLink not answering (its call fails)";
                if (const Aired* p = profileInForce(item))
                    return madeByACause(*p) ? "already in force (profiles)"
                                            : stateFault(item, "already in force, but by the station's own PROFILE line at " +
                                                                   stampText(p->at) + " that no schedule or code asked for");
                if (away(due, second)) {
                    // The schedule's owed write: only a later decision about the profile (a
                    // profile's code) drops it, or the station going off.
                    for (const Aired& d : rec_.dtmfSent())
                        for (const ProfileEntry& e : plan_.profiles)
                            if (d.text == e.code && d.at > due && d.at <= item.to) return "owed, and replaced by a later profile code";
                    if (off(due, item.to)) return "the station was off (restart)";
                    if (item.to >= end_) return "the run ended first";
                }
                return "";
            default:
                return "";
        }
    }

    // A profile's code received by DTMF applies its entry at once, as its schedule does: the
    // profile is written to EchoLink in the handler of that string (held only by blocking speech
    // on the thread). The node shows a profile when it changes, so a code whose profile is
    // already in force shows nothing.
    void profilesByDtmf() {
        for (const Aired& d : rec_.dtmfSent())
            for (const ProfileEntry& e : plan_.profiles)
                if (d.text == e.code && inRun(d.at)) {
                    Item& item = add(Kind::Profile, d.at, d.at - 10, afterBlockingSpeech(d.at) + 1500, verbText("PROFILE", e.name));
                    item.tag = e.name;
                    item.outcome.variant = "by its DTMF code";
                }
    }

    // A waiting beacon is dropped by a stop asked for meanwhile and by a change of set that
    // leaves its set inactive: it may go out until a second after that, never later. The
    // operator's Stop button counts the stop as it is clicked, between the loop's steps, and the
    // next tick of a waiting turn drops it: such a turn goes out no later than the stop itself.
    LocalMs waitEndsBy(const Item& item) const {
        LocalMs by = item.to;
        for (LocalMs stop : rec_.stops())
            if (stopAfterItsDue(item, stop) && stop < by) by = stopByCode(stop) ? stop + kSecond : stop;
        if (setOf(item.kind) != 0)
            for (const auto& [when, set] : sets_)
                if (when > item.due && when < by && !activeFor(item.kind, when)) by = when + kSecond;
        return by;
    }

    // A waiting turn is dropped by a stop asked for once its timer's tick found it due. Blocking
    // work (an ident's lead-in, the key-up delay of a beacon keyed after it) may hold that tick
    // well into its second, and the operator's Stop, counted as it is clicked, may come before
    // it: the turn that tick then makes wait has seen no stop. Where the tick is on record its
    // moment decides (a click in the very moment counts: the soak acts after the step it
    // reached). A stop by its DTMF code is counted where its handler runs, up to a second after
    // the code, so it and a tick not on record keep to the whole second.
    bool stopByCode(LocalMs stop) const {
        const auto& codes = rec_.dtmfSent();
        return std::any_of(codes.begin(), codes.end(), [stop](const Aired& d) { return d.at == stop; });
    }
    bool stopAfterItsDue(const Item& item, LocalMs stop) const {
        return item.dueTick != 0 && !stopByCode(stop) ? stop >= item.dueTick : stop > item.due;
    }
    bool stopInItsWait(const Item& item) const {
        const auto& stops = rec_.stops();
        return std::any_of(stops.begin(), stops.end(), [&](LocalMs stop) {
            return stop <= item.release && (stop >= item.due && (item.dueTick == 0 || stopByCode(stop) || stop >= item.dueTick));
        });
    }

    bool heldWithAnother(const Item& item) const {
        for (const Item& other : items_)
            if (&other != &item && other.kind == item.kind && other.due < item.due && other.to >= item.due) return true;
        return false;
    }
    // An earlier turn of the item's schedule, left undecided and not yet settled, whose wait may
    // reach the item's second.
    bool anUndecidedTurnWaits(const Item& item) const {
        for (std::size_t k : undecided_) {
            const Item& other = items_[k];
            if (&other != &item && other.kind == item.kind && other.waiting && other.held && other.due < item.due &&
                !other.outcome.aired && other.outcome.reason.empty() && other.to >= item.due)
                return true;
        }
        return false;
    }
    bool anotherWaits(const Item& item) const {
        for (const Item& other : items_)
            if (&other != &item && other.kind == item.kind && other.waiting && other.held && other.due < item.due &&
                (other.outcome.aired ? other.outcome.airedAt >= item.due : other.outcome.reason.empty() && other.to >= item.due))
                return true;
        return false;
    }
    // The PROFILE line that put the item's profile in force, when it is in force at its second.
    const Aired* profileInForce(const Item& item) const {
        const std::string& name = item.tag;
        const Aired* inForce = nullptr;
        LocalMs runStart = plan_.start;
        for (const RunSegment& r : runs_)
            if (r.from <= item.due) runStart = r.from;
        for (const Aired& a : rec_.aired()) {
            if (a.at >= item.due) break;
            if (a.at >= runStart && a.verb == "PROFILE") inForce = &a;
        }
        return inForce && inForce->text == name ? inForce : nullptr;
    }
    // Whether a PROFILE line was what a profile's schedule (an item took it) or its DTMF code asked for.
    bool madeByACause(const Aired& profile) const {
        if (profile.used) return true;
        for (const Aired& d : rec_.dtmfSent())
            for (const ProfileEntry& e : plan_.profiles)
                if (d.text == e.code && e.name == profile.text && d.at <= profile.at && d.at >= profile.at - 2 * kSecond) return true;
        return false;
    }

    // A loss excused by a state on the node is excused only when that state has a cause outside
    // the station's own mistakes; otherwise the state is the station's fault, and the item's: a
    // reason marked so, which `settle` turns into the item's failure naming the state.
    static std::string stateFault(const Item&, const std::string& what) { return kStateFault + what; }
    static constexpr const char* kStateFault = "!";
    static constexpr const char* kLostToAFault = "lost to a state the station made in error";
    // "Already connected": by the soak's own station coming, or by the connect of an earlier net or
    // daily connect that went on the air for that very call.
    std::string alreadyConnected(const Item& item) const {
        const Aired* came = lastChange(item.tag, item.due);
        if (!came || !came->byStation) return "already connected (connect rule)";
        for (const Item& other : items_)
            if (&other != &item && other.tag == item.tag && other.outcome.aired && other.outcome.airedAt == came->at &&
                (other.kind == Kind::Net1 || other.kind == Kind::Net2 || other.kind == Kind::DatedNet || other.kind == Kind::DailyConnect ||
                 other.kind == Kind::TimedConnect))
                return "already connected (connect rule)";
        return stateFault(item, "already connected, but by the station's own CONNECT at " + stampText(came->at) +
                                    " that no schedule asked for");
    }
    // The last change before or at `t` that concerned `call`: its coming, its leaving, or everyone's.
    const Aired* lastChange(const std::string& call, LocalMs t) const {
        const Aired* last = nullptr;
        for (const Aired& c : rec_.connections()) {
            if (c.at > t) break;
            if (c.verb == "*" || c.text == call) last = &c;
        }
        return last;
    }
    // Why the station itself dropped a station (a DISCONNECT or DISCONNECT-ALL in the transcript):
    // "" when a rule of the station gave it at that moment: a bulletin's start or the daily
    // disconnect (disconnect-all), a net's own end, the idle disconnect or a timed connection's
    // end (each calls its home or stay-connected stations back at once), a DTMF command the soak
    // sent just before; otherwise what was found.
    // `timedToo`: a timed connection's code or count may have given it.
    std::string dropCause(const Aired& c, bool timedToo = true) const {
        if (!c.byStation) return "";
        // Only a code that asks for this very drop: the disconnect-all code, or the toggle code of
        // the station dropped (connected then, so the toggle drops it). The disconnect-all code
        // drops everybody once, in the handler that took it: a second drop of everybody while its
        // reply is spoken is another decision's (a count that ran out under that speech).
        if (c.verb == "*" ? disconnectAllCodeDrop(c.at) : codeSentBefore(c.at, [&](const std::string& d) { return toggleCode(d, c.text); }))
            return "";
        for (const Item& i : items_) {
            const bool aired = i.outcome.aired && i.outcome.airedAt == c.at;
            if (c.verb == "*" && (i.kind == Kind::NewsBulletin || i.kind == Kind::ThirdBulletin ||
                                  (i.kind == Kind::DailyDisconnect && plan_.dailyDropsEveryone)) &&
                c.at >= i.from && c.at <= i.to) {
                // An owed drop of everybody drops those connected when it was decided: a station
                // that came after that stays, so all at once is no longer its drop.
                if (i.kind == Kind::DailyDisconnect && rec_.outside(Outside::EchoLinkAway).at(i.due + 10) && !cameAfter(i.due, c.at).empty())
                    continue;
                // A bulletin's start drops everybody once, as its file is cued, and calls nobody
                // back: a drop of everybody earlier in its window that called stations back in its
                // moment, with another drop still to come before the file, is another decision's
                // (28-day seed 3015, 21/02/2031 11:37:15.016: a timed connection's count ran out in
                // the step the bulletin fell due in, and its notices held the bulletin's own drop
                // to 31.396).
                if (i.kind != Kind::DailyDisconnect && i.outcome.aired && calledBackAt(c.at) &&
                    dropOfEverybodyBetween(c.at + 1, i.outcome.airedAt))
                    continue;
                return "";
            }
            if (c.verb == "-" && i.kind == Kind::DailyDisconnect && !plan_.dailyDropsEveryone && c.text == i.tag &&
                (aired || (c.at >= i.from && c.at <= i.to)))
                return "";
            if (c.verb == "-" && i.kind == Kind::NetEnd && i.tag == c.text && (aired || (c.at >= i.from && c.at <= i.to)))
                return "";
            if (c.verb == "*" && timedToo && (i.kind == Kind::TimedEnd || i.kind == Kind::TimedStop) && aired) return "";
            // An owed disconnect of all, made once EchoLink answers: each station connected when it
            // was decided.
            if (c.verb == "-" && i.kind == Kind::DailyDisconnect && plan_.dailyDropsEveryone && c.at >= i.from && c.at <= i.to &&
                rec_.outside(Outside::EchoLinkAway).at(i.due + 10) && rec_.connectedAt(c.text, i.due))
                return "";
        }
        if (c.verb == "*" && idleDisconnect(c.at)) return "";
        if (timedToo && timedDrop(c)) return "";
        return "the station's own " + std::string(c.verb == "*" ? "DISCONNECT-ALL" : "DISCONNECT " + c.text) + " at " +
               stampText(c.at) + ", which no schedule, rule or code gave";
    }

    // ---- the connect-control settings that let a code or a count change the node

    std::string control(const std::string& key, const std::string& dflt) const { return setting("dtmfctrl.ini", key, dflt); }
    // A code the soak sent just before `t` for which `asks` holds: within two seconds, or within a
    // second after the blocking speech on the air when it came let go (its handler waits for it).
    bool codeSentBefore(LocalMs t, const std::function<bool(const std::string&)>& asks) const {
        return codeSentBefore(t, [&](const Aired& d) { return asks(d.text); });
    }
    bool codeSentBefore(LocalMs t, const std::function<bool(const Aired&)>& asks) const {
        for (const Aired& d : rec_.dtmfSent())
            if (d.at <= t && t <= std::max(d.at + 2 * kSecond, afterBlockingSpeech(d.at) + kSecond) && d.at >= t - 30 * kSecond && asks(d))
                return true;
        return false;
    }
    bool disconnectAllCodeDrop(LocalMs t) const {
        return codeSentBefore(t, [&](const Aired& d) { return disconnectAllCode(d.text) && !dropOfEverybodyBetween(d.at, t - 1); });
    }
    // Whether a decision earlier in the outage that holds `t` owes `call`'s own drop: the timed
    // connection's stop code for its station, a net's end for its own.
    bool ownDropOwedBefore(const std::string& call, LocalMs t) const {
        const StateSpans& away = rec_.outside(Outside::EchoLinkAway);
        if (!away.at(t)) return false;
        const LocalMs from = away.since(t);
        if (call == timed().call)
            for (const Aired& d : rec_.dtmfSent())
                if (d.at >= from && d.at <= t && timedStopCode(d.text)) return true;
        for (const Item& i : items_)
            if (i.kind == Kind::NetEnd && i.tag == call && i.due >= from && i.due <= t) return true;
        return false;
    }
    // What decided to drop everybody in (from, to), "" for nothing.
    std::string laterDropOfEverybody(LocalMs from, LocalMs to) const {
        for (const Aired& d : rec_.dtmfSent()) {
            if (d.at <= from || d.at >= to) continue;
            if (disconnectAllCode(d.text)) return "the disconnect-all code";
            if (timedStartCode(d.text) && timed().dropsEveryone) return "a timed connection's start code";
            if (timedStopCode(d.text) && timed().dropsEveryone) return "a timed connection's stop code";
        }
        const bool bulletinDrops = setting("newsabc.ini", "DISCONNECTALL", "1") == "1";
        for (const Item& i : items_) {
            const bool bulletin = i.kind == Kind::NewsBulletin || i.kind == Kind::ThirdBulletin;
            // A bulletin's start in that very second comes later too: the news player's clock,
            // created after the connect-control window's, ticks after it in the step they share.
            if (i.due < from || i.due >= to || (i.due == from && !bulletin)) continue;
            if (bulletinDrops && bulletin) return "a bulletin's start";
            if (i.kind == Kind::DailyDisconnect && plan_.dailyDropsEveryone) return "the daily disconnect";
        }
        return "";
    }
    // The disconnect-all code, while DTMF use is ticked.
    bool disconnectAllCode(const std::string& digits) const {
        return control("CHECK1", "1") == "1" && !digits.empty() && digits == control("TEXT111", "73");
    }
    // A station's own toggle code: it drops the station when connected, connects it otherwise.
    bool toggleCode(const std::string& digits, const std::string& call) const {
        if (digits.empty()) return false;
        for (int k = 1; k <= 8; ++k) {
            const std::string code = control("DTMF" + std::to_string(k), "");
            if (code == digits && ucase(trim(control("CALL" + std::to_string(k), ""))) == call) return true;
        }
        return false;
    }
    std::string homeCall() const { return ucase(trim(control("TEXT5", ""))); }
    // A station connected just before `t` that came more than a second after `decided` ("" for
    // none), and that no later decision to drop everybody (made before `t`, owed or not) took in.
    std::string cameAfter(LocalMs decided, LocalMs t) const {
        for (const auto& call : stationsConnectedAt(t - 1)) {
            const Aired* came = lastChange(ucase(trim(call)), t - 1);
            if (came && came->verb == "+" && came->at > decided + kSecond && laterDropOfEverybody(came->at, t).empty())
                return ucase(trim(call));
        }
        return "";
    }
    // A station connected since before `from` and still there after the lines of `t` ("" for none).
    std::string keptThrough(LocalMs from, LocalMs t) const {
        for (const auto& call : stationsConnectedAt(t)) {
            const Aired* came = lastChange(call, t);
            if (came && came->verb == "+" && came->at < from) return call;
        }
        return "";
    }
    // The station the daily disconnect's "Disconnect Only" names ("" where it drops everybody).
    std::string dailyCall() const { return plan_.dailyDropsEveryone ? "" : ucase(trim(plan_.dailyDisconnectCall)); }
    // The idle disconnect: with its count running, once a local carrier has been absent for its
    // idle minutes (a carrier restarts the count from full while DTMF use is ticked), everybody is
    // dropped and the home station called back in that very moment. Its count starts full when
    // the station starts and after each run-out, whether EchoLink took its drop or not (a run-out
    // it did not take is logged): one comes no sooner than that.
    bool idleDisconnect(LocalMs t) const { return idleDisconnects_.count(t) > 0; }
    // A run-out EchoLink did not take, as the error log tells it (not its call-back's failure).
    static bool idleRunOutFailed(const Aired& log) {
        static const std::string kWhat = "Form4 idle disconnect <--";
        return log.text.compare(0, kWhat.size(), kWhat) == 0;
    }
    void findIdleDisconnects() {
        if (control("STOPCLOCK17", "0") != "1" || homeCall().empty()) return;
        const auto minutes = toNumber(control("BEACONPERIOD17", "5"));
        // A count of whole seconds on a window timer: it runs out on the tick that leaves one
        // second, and a restart in the middle of a second gives the first tick only part of one,
        // so never sooner than its minutes less two ticks. The carrier restarts it on a 100 ms
        // timer, so the last restart may come that much before the carrier's end.
        const LocalMs idle = static_cast<LocalMs>((minutes ? *minutes : 5) * 60) * kSecond - 2 * kSecond - 100 - kGridStep;
        // The drops of everybody the station made and its failed run-outs, in order.
        std::vector<const Aired*> runOuts;
        for (const Aired& c : rec_.connections())
            if (c.verb == "*" && c.byStation) runOuts.push_back(&c);
        for (const Aired& l : rec_.logged())
            if (idleRunOutFailed(l)) runOuts.push_back(&l);
        std::stable_sort(runOuts.begin(), runOuts.end(), [](const Aired* a, const Aired* b) { return a->at < b->at; });
        LocalMs last = kOpen;   // the last run-out, taken or failed
        for (const Aired* r : runOuts) {
            const LocalMs t = r->at, since = t - idle;
            const bool failed = r->verb == "LOG";
            const bool carrier = control("CHECK1", "1") == "1" && carrierSeenByTheCount(since, t);
            // Where the count was loaded within its minutes before `t`: its last run-out, or the
            // station's start.
            LocalMs loaded = last != kOpen && last > since ? last : -1;
            for (const RunSegment& run : runs_)
                if (t >= run.from && t <= run.to && run.from > since) loaded = std::max(loaded, run.from);
            const bool tooSoon = loaded >= 0;
            if (failed) {
                // Its own line names it: the count ran out then, so it ran its whole minutes since
                // it was last loaded, and starts again from full.
                if (carrier || tooSoon)
                    failures_.push_back({t, dateOf(t) + " " + timeText(t) + " idle disconnect: a run-out EchoLink did not take (\"" +
                                                r->text.substr(0, 60) + "\") came " +
                                                (tooSoon ? "at " + numberText((t - loaded) / 1000.0) + " s of a count loaded at " + timeText(loaded)
                                                         : "though a local carrier loaded its count within them") +
                                                ", short of its " + numberText(minutes ? *minutes : 5) + " minutes"});
                last = countLoadedAt(t);
                continue;
            }
            bool callsHome = false;
            for (auto it = after(t - 1); it != rec_.aired().end() && it->at == t; ++it)
                if (it->verb == "CONNECT" && it->text == homeCall()) callsHome = true;
            if (!callsHome && control("CHECK13", "0") == "1") continue;
            if (carrier) continue;
            // The home station alone on the node is never dropped by a run-out.
            if (const auto on = stationsConnectedAt(t - 1); on.size() == 1 && ucase(trim(on.front())) == homeCall()) continue;
            if (tooSoon) continue;
            idleDisconnects_.insert(t);
            last = countLoadedAt(t);
        }
    }
    // The spans in which the connect-control window's DTMF use may be off: from its disable code
    // sent until its enable code has surely been taken (the handler held by blocking speech at
    // the most). A count that reads a carrier then may not restart.
    std::vector<StateSpans::Span> dtmfUseMaybeOff() const {
        std::vector<StateSpans::Span> out;
        const std::string on = control("TEXT222", ""), off = control("TEXT333", "");
        for (const Aired& d : rec_.dtmfSent()) {
            const bool open = !out.empty() && out.back().to == kOpen;
            if (!off.empty() && d.text == off && !open) out.push_back({d.at, kOpen});
            else if (!on.empty() && d.text == on && open) out.back().to = afterBlockingSpeech(d.at) + kSecond;
        }
        return out;
    }

    // Whether a local carrier present at some moment of [from, to] restarted the idle count. The
    // count's 100 ms timer reads the carrier on its own ticks, and no timer runs while the
    // station's blocking work holds the thread (a file's key-up and speech delays from its key to
    // its start, a speech from its key to its end, a file waiting for the Morse's end): a carrier
    // that came less than a tick before such a hold and whose end, drawn inside it, ran as it let
    // go, may never have been read. A read up to `from` loads the count early enough for a
    // run-out at `to`, so only the part of a carrier after it counts: one read before, whose rest
    // a hold already under way kept from the timer, left the count loaded in time. Only the parts
    // of a carrier while DTMF use was surely on count.
    bool carrierSeenByTheCount(LocalMs from, LocalMs to) const {
        const std::vector<StateSpans::Span> maybeOff = dtmfUseMaybeOff();
        for (const StateSpans::Span& whole : rec_.outside(Outside::Carrier).spans()) {
            if (whole.to != kOpen && whole.to < from) continue;
            // One that came in the drop's very moment (both held by blocking speech and run as it
            // let go) may have come after the count's last tick: their order is not known. So may
            // one that came less than a tick of the count's 100 ms timer before it.
            if (whole.from >= to - 100 - kGridStep) break;
            std::vector<StateSpans::Span> parts = {whole};
            for (const StateSpans::Span& o : maybeOff) {
                std::vector<StateSpans::Span> left;
                for (const StateSpans::Span& c : parts) {
                    if (o.to < c.from || (c.to != kOpen && o.from > c.to)) {
                        left.push_back(c);
                        continue;
                    }
                    if (c.from < o.from) left.push_back({c.from, o.from});
                    if (o.to != kOpen && (c.to == kOpen || c.to > o.to)) left.push_back({o.to, c.to});
                }
                parts = std::move(left);
            }
            for (const StateSpans::Span& c : parts) {
                if ((c.to != kOpen && c.to < from) || c.from >= to - 100 - kGridStep) continue;
                if (!unreadByATimer(std::max(c.from, from), c.to, 100)) return true;
            }
        }
        return false;
    }
    // Whether a state present over [c0, c1] may have escaped a timer of `periodMs` that reads it:
    // the thread held by one stretch of blocking work from less than a period (and a loop step)
    // after c0 to at least c1, or a state shorter than the period.
    bool unreadByATimer(LocalMs c0, LocalMs c1, LocalMs periodMs) const {
        if (c1 == kOpen) return false;
        // One shorter than the timer's period (and a loop step) may fall between two of its ticks.
        if (c1 - c0 < periodMs + kGridStep) return true;
        // Blocking work that holds the thread a period after c0 and lets go no sooner than c1 (less
        // the loop's step it lets go in): begun before c0 or after it, the timer never ran between.
        // A stretch that begins in the very step the one before lets go (a second connect bell
        // cued as the first, which waited for the Morse, starts: both stations' events fell due
        // as the Morse began) may run before the timer's late tick there, so the hold may go on
        // through it (week 944, 06/02/2031 01:25:21.264: W1STAY's and K2STAY-R's bells after the
        // CW ident held the idle count's timer to 21.564, where a carrier drawn inside them
        // ended; the run-out at 01:45:15.016 was reported unaccounted).
        LocalMs held = heldFrom(c0 + periodMs + kGridStep - 1);
        for (LocalMs next = heldFrom(held); next > held; next = heldFrom(held)) held = next;
        if (held >= c1 - kGridStep) return true;
        const auto& spans = rec_.keyed().spans();
        for (auto it = after(c0 - 1); it != rec_.aired().end() && it->at < c0 + periodMs + kGridStep + 10 * kSecond; ++it) {
            if (it->verb != "PLAY" && it->verb != "SPEAK") continue;
            auto span = std::upper_bound(spans.begin(), spans.end(), it->at, [](LocalMs v, const StateSpans::Span& sp) { return v < sp.from; });
            if (span == spans.begin()) continue;
            --span;
            if (span->to != kOpen && span->to < it->at) continue;
            // The hold begins with the key its own handler took: a file's within a second before
            // its start (its delays), a speech's 150 ms before it.
            const LocalMs keyedAt = span->from;
            if (it->at - keyedAt > (it->verb == "PLAY" ? kSecond : 150)) continue;
            // A speech lets pending events run as it ends: before the next speech under its key.
            LocalMs letGo = it->verb == "PLAY" ? it->at : keyOffFrom(it->at);
            if (it->verb == "SPEAK")
                for (auto next = std::next(it); next != rec_.aired().end() && next->at < letGo; ++next)
                    if (next->verb == "SPEAK") {
                        letGo = next->at - 150;
                        break;
                    }
            // (One that ends in the loop's step after the hold lets go may be gone before the
            // timer's late tick there, whose order among that step's work is not known.)
            if (keyedAt >= c0 && keyedAt - c0 < periodMs + kGridStep && c1 <= letGo + kGridStep) return true;
        }
        return false;
    }
    // Where the one stretch of blocking work holding the thread at `m` lets go (`m` where none
    // does): a file's lead-in from its key or cue, a file waiting for the Morse's end, a file's
    // tail, or a speech from its key to its end. A speech lets pending events run as it ends, so
    // one spoken after it under the same key is a stretch of its own.
    LocalMs heldFrom(LocalMs m) const {
        LocalMs end = std::max({m, fileLeadInOver(m), afterAFileWaitedForTheMorse(m), fileTailOver(m)});
        const auto& spans = rec_.keyed().spans();
        auto span = std::upper_bound(spans.begin(), spans.end(), m, [](LocalMs v, const StateSpans::Span& sp) { return v < sp.from; });
        if (span == spans.begin()) return end;
        --span;
        if (span->to != kOpen && span->to <= m) return end;
        // The last speech keyed by `m` under that key (its line comes 150 ms after its key).
        auto speech = rec_.aired().cend();
        for (auto it = after(span->from - 1); it != rec_.aired().end() && it->at <= m + 150; ++it)
            if (it->verb == "SPEAK") speech = it;
        if (speech == rec_.aired().cend()) return end;
        LocalMs letGo = keyOffFrom(speech->at);
        for (auto next = std::next(speech); next != rec_.aired().end() && next->at < letGo; ++next)
            if (next->verb == "SPEAK") {
                letGo = next->at - 150;
                break;
            }
        return std::max(end, letGo);
    }
    // Where the station's key held without a break up to `t` was keyed (`t` when it is not keyed).
    LocalMs keyHeldWithoutABreakSince(LocalMs t) const {
        LocalMs from = t;
        const auto& spans = rec_.keyed().spans();
        for (int k = 0; k < 50; ++k) {
            auto span = std::upper_bound(spans.begin(), spans.end(), from - 1, [](LocalMs v, const StateSpans::Span& sp) { return v < sp.from; });
            if (span == spans.begin()) break;
            --span;
            if ((span->to != kOpen && span->to < from) || span->from >= from) break;
            from = span->from;
        }
        return from;
    }
    // The count restarts on the second its timer handed over, not the moment it ran: a tick the
    // station's blocking speech held runs late, so the count may have restarted as early as the
    // second that speech began in. Walks back over the key held without a break up to `t`.
    LocalMs secondHeldSince(LocalMs t) const { return keyHeldWithoutABreakSince(t) / kSecond * kSecond; }
    // Where the idle count runs again from after its run-out whose line came at `t`: the second its
    // timer handed over in that tick, as the soak heard it. The held work may go on past the key's
    // end (a connect bell's lead-in while EchoLink does not answer keys nothing), so the key alone
    // may not reach back to it (day seed 2419, 28/02/2029 15:17:50.766: the run-out of 15:17:45,
    // held by the timed connection's end's notices and the bells after them, was logged with the
    // key off since 50.016; the next, at 15:37:45.016, was taken for one 19 min 55 s after it).
    LocalMs countLoadedAt(LocalMs t) const {
        for (const RunSegment& run : runs_)
            if (const auto heard = run.idleRunOutSeconds.find(t); heard != run.idleRunOutSeconds.end()) return heard->second;
        return secondHeldSince(t);
    }
    // A net's end drops its station when it is connected then; an end EchoLink does not take is
    // tried again each second until it does. `from` is the net's start.
    void netEnd(Item& item) {
        // Its minutes count on the one-second scheduler from the second the net began in: a start
        // the station's speech or a file's lead-in held up into a later second moves its end by
        // those whole seconds, and one held within its own second not at all.
        const LocalMs start = item.from;
        const LocalMs e = netCountdownEnd(item.tag, start, item.due);
        const LocalMs away =
            rec_.outside(Outside::EchoLinkAway).at(e) ? std::min(rec_.outside(Outside::EchoLinkAway).freeFor(e, 1), end_) : e;
        item.from = e - 1500;
        // Its countdown's timer was armed in the handler that started the net, so it ticks in that
        // handler's part of the second: after the one-second scheduler in a second both run in,
        // where another net's start made in that very tick runs first.
        if (const Item* net = netStart(item.tag, start); net && net->outcome.aired) item.moment = netCountdownTick(item.tag, start, item.due);
        // Tried again on the next half-second tick the loop gives it, after any speech that
        // EchoLink's return let go first.
        item.to = std::max(e, afterBlockingSpeech(away + kSecond)) + kSecond;
        Outcome& o = item.outcome;
        if (Aired* a = find(item)) {
            a->used = true;
            o.aired = true;
            o.airedAt = a->at;
            return;
        }
        if (off(start, item.to)) o.reason = "the station was off (restart)";
        else if (!netStarted(item.tag, start)) o.reason = "its net did not start";
        // Dropped before the end looked: in its very second by what ticks before it (a bulletin's
        // disconnect of all), or, where blocking work held its countdown's tick, by what ran ahead
        // of it as that work let go (the idle count's run-out of that same second, whose notices
        // and bell then held the tick on).
        else if (const LocalMs looked = std::max(e + kSecond - 1, item.moment ? threadFreeFrom(item.moment) : e);
                 !rec_.connectedAt(item.tag, looked)) {
            // Gone for a cause: the soak's own drop, a disconnect of all that a rule gave, ...;
            // gone because the station dropped it by mistake is no reason.
            const Aired* left = lastChange(item.tag, looked);
            const std::string cause = left ? dropCause(*left) : "";
            o.reason = cause.empty() ? "its station not connected at its end (net rule)" : kLostToAFault;
            if (!cause.empty()) o.failure = "its station was not connected at its end: dropped by " + cause;
        }
        // Owed while EchoLink did not answer: once it answers, another owed decision made in that
        // moment before it (a drop of everybody) may have dropped its station already.
        else if (away > e && !rec_.connectedAt(item.tag, item.to)) {
            const Aired* left = lastChange(item.tag, item.to);
            const std::string cause = left ? dropCause(*left) : "";
            o.reason = cause.empty() ? "owed while EchoLink did not answer, its station dropped first by another owed decision" : kLostToAFault;
            if (!cause.empty()) o.failure = "its station was not connected when EchoLink answered: dropped by " + cause;
        }
        else if (item.to >= end_) o.reason = "the run ended first";
    }
    // The net of `call` due at `start` (nullptr when none fell due).
    const Item* netStart(const std::string& call, LocalMs start) const {
        for (const Item& i : items_)
            if ((i.kind == Kind::Net1 || i.kind == Kind::Net2 || i.kind == Kind::DatedNet) && i.due == start && i.tag == call)
                return &i;
        return nullptr;
    }
    // When the net due at `start` connected its station (`start` when it did not).
    LocalMs netBegan(const std::string& call, LocalMs start) const {
        const Item* net = netStart(call, start);
        return net && net->outcome.aired ? net->outcome.airedAt : start;
    }
    // The second a net's end falls in, due at `due` from its start due at `start`.
    LocalMs netCountdownEnd(const std::string& call, LocalMs start, LocalMs due) const {
        return due + std::max<LocalMs>(0, netBegan(call, start) / kSecond * kSecond - start);
    }
    // The moment its countdown ticks there: in its start's part of the second where the start
    // was seen, else at the second.
    LocalMs netCountdownTick(const std::string& call, LocalMs start, LocalMs due) const {
        const LocalMs e = netCountdownEnd(call, start, due);
        const Item* net = netStart(call, start);
        return net && net->outcome.aired ? e + net->outcome.airedAt % kSecond : e;
    }
    // When a net's end ran: its line where seen, else its countdown's tick where its start was
    // seen, else its second.
    static LocalMs netEndTick(const Item& i) { return i.outcome.aired ? i.outcome.airedAt : i.moment ? i.moment : i.from + 1500; }
    bool netStarted(const std::string& call, LocalMs start) const {
        const Item* net = netStart(call, start);
        return net && (net->outcome.aired || startsWith(net->outcome.reason, "already connected"));
    }

    // ---- the bulletin chain, item by item: its own file, its own 2nd File, its own end
    // announcement, and its busy listing

    // A file's length as the plan gives it (seconds; 0 when the plan has none).
    double lengthOf(const std::string& path) const {
        const std::string name = path.substr(path.find_last_of('/') + 1);
        const auto own = plan_.soundLengths.find(name);
        if (own != plan_.soundLengths.end()) return own->second;
        for (const auto& [file, seconds] : station_settings::soundFiles())
            if (file == name) return seconds;
        return 0;
    }
    // When a file begun at `began` leaves the air: its length from the plan, the breaks the
    // transcript shows in it added, sooner where a stop ends it (a stop goes on to the chain) or
    // another file takes the player. A file of known length that takes the player (a DTMF
    // file, a connect bell, with the stop the player makes before it or not) holds the chain
    // until it leaves the air in turn: the player goes on when it finds itself done.
    LocalMs fileLeaves(LocalMs began, const std::string& path, int depth = 0) const {
        LocalMs end = began + static_cast<LocalMs>(lengthOf(path) * 1000);
        for (const StateSpans::Span& b : rec_.breaks().spans())
            if (b.from >= began && b.from < end) end += (b.to == kOpen ? end_ : b.to) - b.from;
        bool stopped = false;
        for (LocalMs stop : rec_.stops())
            if (stop > began && stop < end) {
                end = stop;
                stopped = true;
            }
        constexpr LocalMs kLoadAfterStop = 500;
        for (auto it = after(began); it != rec_.aired().end() && it->at <= end + (stopped ? kLoadAfterStop : 0); ++it) {
            if (it->verb != "PLAY") continue;
            // The same file asked for again plays from its start; otherwise it plays on after a break.
            if (it->text == path) {
                if (rec_.playedAfresh(it->at) && depth < 8) return fileLeaves(it->at, path, depth + 1);
                continue;
            }
            const bool takesThePlayer = it->text != plan_.secondFile && lengthOf(it->text) > 0;
            if (takesThePlayer && depth < 8) return fileLeaves(it->at, it->text, depth + 1);
            return std::min(it->at, end);
        }
        return end;
    }
    // The first moment from `t` on at which the player has no file on: one that started after
    // `from` and is still on at `t`, or one whose wait for the Morse holds the thread at `t` (the
    // progress tick cannot run until it has started), holds it until that file leaves the air.
    LocalMs playerDoneFrom(LocalMs from, LocalMs t) const {
        for (int taken = 0; taken < 8; ++taken) {
            const LocalMs look = std::max(t, afterAFileWaitedForTheMorse(t));
            const Aired* took = nullptr;
            for (auto it = after(from); it != rec_.aired().end() && it->at <= look && !took; ++it)
                if (it->verb == "PLAY" && it->text != plan_.secondFile && lengthOf(it->text) > 0) took = &*it;
            if (!took) return t;
            const LocalMs leaves = fileLeaves(took->at, took->text);
            from = std::max(took->at, leaves - 1);
            if (leaves > t) t = leaves;
        }
        return t;
    }
    std::vector<Aired>::const_iterator after(LocalMs t) const {
        const auto& aired = rec_.aired();
        return std::upper_bound(aired.begin(), aired.end(), t, [](LocalMs v, const Aired& a) { return v < a.at; });
    }
    // The 2nd File by its own path, or the weather report of its own type by its start.
    std::function<bool(const Aired&)> secondFileIs() const {
        if (plan_.secondFileType == "news") return verbText("PLAY", plan_.secondFile);
        return plan_.secondFileType == "conditions" ? conditionsSpeech() : forecastSpeech();
    }

    // Why a chain's item due at `due` and looked for until `to` did not air, where the chain
    // itself is the cause: the station off at its second or since its bulletin `began` (a Save /
    // Exit ends the bulletin, and the station starts again with nothing playing), the next
    // bulletin begun before it could come, the run's end.
    std::string chainCut(LocalMs began, LocalMs due, LocalMs to, LocalMs nextBegan) const {
        if (stationOff(due) || off(began, to)) return "the station was off (restart)";
        if (nextBegan <= to) return "the next bulletin began first (news schedule)";
        if (to >= end_ - 40 * kSecond) return "the run ended first";
        return "";
    }

    // A bulletin's start with "Disconnect All Before Playing File" ticked drops everybody in its
    // handler, before its file goes on the air: where stations were connected and EchoLink answered.
    void bulletinStartsDropEverybody() {
        if (setting("newsabc.ini", "DISCONNECTALL", "1") != "1") return;
        for (Item& i : items_) {
            if ((i.kind != Kind::NewsBulletin && i.kind != Kind::ThirdBulletin) || !i.outcome.aired) continue;
            const LocalMs from = i.due - kSecond, to = i.outcome.airedAt;
            if (rec_.outside(Outside::EchoLinkAway).during(from - kSecond, to + kSecond) || !rec_.anyConnectedDuring(from, from)) continue;
            bool dropped = false;
            for (auto it = after(from - 1); it != rec_.aired().end() && it->at <= to; ++it)
                if (it->verb == "DISCONNECT-ALL") dropped = true;
            if (!dropped && i.outcome.failure.empty())
                i.outcome.failure = "its file went on the air at " + stampText(to) + " with stations still connected: its start dropped nobody";
        }
    }
    void bulletinChains() {
        std::vector<LocalMs> starts;   // every bulletin's start on the air
        for (const Item& item : items_)
            if ((item.kind == Kind::NewsBulletin || item.kind == Kind::ThirdBulletin) && item.outcome.aired)
                starts.push_back(item.outcome.airedAt);
        std::sort(starts.begin(), starts.end());
        std::vector<Item> chain;
        // Audio File 3 leaves a 2nd File owed until one starts: a bulletin cut short before its
        // own leaves it to the next bulletin that ends, whichever set that is from.
        bool secondFileOwed = false;
        for (const Item& item : items_) {
            if (!item.outcome.aired) continue;
            if (item.kind != Kind::NewsBulletin && item.kind != Kind::ThirdBulletin) continue;
            // The end texts this bulletin may close with: its own file's type, or the 2nd File's.
            std::set<std::string> endTexts = {endAnnouncementText(startEndText(item.tag))};
            if (secondFileOwed || item.kind == Kind::ThirdBulletin) endTexts.insert(endAnnouncementText(secondFileEndText()));
            if (item.kind == Kind::ThirdBulletin) {
                endTexts = {endAnnouncementText(secondFileEndText())};
                secondFileOwed = true;
            }
            const LocalMs began = item.outcome.airedAt;
            const auto next = std::upper_bound(starts.begin(), starts.end(), began);
            const LocalMs nextBegan = next == starts.end() ? kOpen : *next;
            // The end announcement falls due when the part before it has left the air.
            LocalMs endFrom = began;   // where its end announcement is looked for from
            LocalMs endDue = fileLeaves(began, item.tag);
            if (item.kind == Kind::ThirdBulletin) {
                const bool spoken = plan_.secondFileType != "news";
                const LocalMs due = endDue;
                // The player's progress tick finds the file done within a second; a report whose
                // speech would be dropped is tried again for three seconds from the first try. A try
                // that EchoLink does not answer is dropped as the speak-now path drops any speech
                // then: the three seconds run all the same, and the bulletin ends without waiting
                // for EchoLink (day seed 2181, 01/07/2026 12:35:03: waiting, a bulletin left the
                // next one's end unsaid and spoke its own ten minutes late).
                const LocalMs tries = due;
                // Blocking speech under way as the part before it ends (the stop code's reply)
                // holds the progress tick until it lets go.
                const LocalMs ticks = std::max(tries, afterBlockingSpeech(due));
                Item second{Kind::SecondFile, due, due - 100, ticks + (spoken ? 4 * kSecond + 500 : 1500), secondFileIs()};
                second.outcome.kind = Kind::SecondFile;
                second.outcome.due = due;
                second.outcome.variant = plan_.secondFileType == "news" ? "a file" : "spoken " + plan_.secondFileType;
                if (Aired* a = find(second)) {
                    a->used = true;
                    secondFileOwed = false;
                    second.outcome.aired = true;
                    second.outcome.airedAt = a->at;
                    endFrom = a->at;
                    endDue = spoken ? spokenReportLeaves(a->at) : fileLeaves(a->at, plan_.secondFile);
                    if (const Aired* off = busyOffBetween(began, a->at))
                        second.outcome.failure = "the node was listed not busy at " + timeText(off->at) +
                                                 ", before its 2nd File went on the air at " + timeText(a->at);
                } else {
                    second.outcome.reason = chainCut(began, due, second.to, nextBegan);
                    // A spoken 2nd File is dropped as the speak-now path drops any speech, when
                    // what drops it holds through its three seconds of tries; the bulletin then ends.
                    // The tries are the player's progress ticks, one a step from the first, and its
                    // three-second timer gives up at its own moment, between two of them: what drops
                    // the speech need hold only up to the last try before the give-up.
                    constexpr LocalMs kLastTry = (3 * kSecond - 1) / kGridStep * kGridStep;
                    if (second.outcome.reason.empty() && spoken) second.outcome.reason = speechDropped(tries, tries + kLastTry);
                    // Tried and dropped, its timer still clears what is owed; when nothing of the
                    // weather went out the bulletin ends as its own file began it (a report that
                    // got through after all ends it as news and weather).
                    if (second.outcome.reason.find("speak-now") != std::string::npos) {
                        secondFileOwed = false;
                        endTexts.insert(endAnnouncementText(startEndText(item.tag)));
                    }
                    // Its timer's tick clears what is owed, and the bulletin ends at the first
                    // progress tick after it that finds the player done: a file that took the
                    // player meanwhile (a listener's DTMF file, its wait for the Morse holding the
                    // thread over the give-up) ends it only once that file has left the air.
                    endDue = playerDoneFrom(due, tries + 3 * kSecond);
                }
                const bool cut = !second.outcome.aired && !second.outcome.reason.empty() &&
                                 second.outcome.reason.find("speak-now") == std::string::npos;
                chain.push_back(std::move(second));
                if (cut) continue;   // the chain ended with it
            }
            // The progress tick after the part before it ends the bulletin and speaks the end,
            // within a second of it; a spoken 2nd File that was dropped ends it after its tries.
            const bool dropped = item.kind == Kind::ThirdBulletin && !chain.back().outcome.aired;
            const LocalMs to = std::max(endDue, keyOffFrom(endDue)) + (dropped ? 4 : 2) * kSecond;
            Item endNote{Kind::EndAnnouncement, endDue, endFrom, to,
                         [endTexts](const Aired& a) { return a.verb == "WAV" && endTexts.count(a.text) > 0; }};
            endNote.near = [](const Aired& a) { return a.verb == "WAV" && startsWith(a.text, "End of local"); };
            endNote.whole = *endTexts.begin();
            endNote.outcome.kind = Kind::EndAnnouncement;
            endNote.outcome.due = endDue;
            // A bulletin begun before this one's part left the air cut this chain short: the end
            // announcement that follows is that bulletin's (two due in one second: the later one
            // stops the first file at once and plays its own).
            if (nextBegan < endDue) endNote.outcome.reason = chainCut(began, endDue, to, nextBegan);
            else if (Aired* a = find(endNote)) {
                a->used = true;
                endNote.outcome.aired = true;
                endNote.outcome.airedAt = a->at;
            } else if (Aired* a = findNear(endNote)) {
                a->used = true;
                endNote.outcome.aired = true;
                endNote.outcome.airedAt = a->at;
                endNote.outcome.failure = notWhole(*a, endNote.whole);
            } else {
                // Rendered and handed to the player directly, not on the speak-now path: it goes
                // out whether announcements are disabled or the link is busy, so only the chain's
                // own cut loses it.
                endNote.outcome.reason = chainCut(began, endDue, to, nextBegan);
            }
            chain.push_back(std::move(endNote));
        }
        for (Item& c : chain) items_.push_back(std::move(c));
    }
    // The news player's end texts: 1 weather, 2 news, 3 news and weather, each its text box.
    std::string endAnnouncementText(int endText) const {
        if (endText == 1) return setting("newsabc.ini", "WARNENDWX", "End of local weather. Link : On.");
        if (endText == 3) return setting("newsabc.ini", "WARNENDNEWSWX", "End of local news and weather. Link : On.");
        return setting("newsabc.ini", "WARNEND", "End of local news. Link : On.");
    }
    // A bulletin's start chooses the end text by its file's type: news 2, a weather type 1.
    int startEndText(const std::string& path) const {
        const char* newsOption = path == plan_.thirdFile ? "OPTION7" : path == plan_.file2 ? "OPTION1" : "OPTION4";
        const char* dflt = path == plan_.file2 ? "False" : "1";
        const std::string v = setting("newsabc.ini", newsOption, dflt);
        return v == "1" || equalsNoCase(v, "True") ? 2 : 1;
    }
    // The 2nd File chooses again: a news file 2; the forecast 3; the conditions 3 after a news
    // Audio File 3, else 1.
    int secondFileEndText() const {
        if (plan_.secondFileType == "news") return 2;
        if (plan_.secondFileType == "forecast") return 3;
        return startEndText(plan_.thirdFile) == 2 ? 3 : 1;
    }

    // What drops speech on the speak-now path, held through [from, to].
    std::string speechDropped(LocalMs from, LocalMs to) const {
        const auto through = [&](const StateSpans& s) { return s.at(from) && s.freeFor(from, 1) >= to; };
        if (through(announcementsOff_)) return "announcements disabled (speak-now)";
        if (through(rec_.outside(Outside::InternetAudio)) && through(rec_.outside(Outside::Activity)))
            return "Internet audio (speak-now)";
        for (Outside o : {Outside::Carrier, Outside::Signal, Outside::Activity})
            if (through(rec_.outside(o))) return "a station talking (speak-now)";
        if (through(rec_.outside(Outside::EchoLinkAway))) return "EchoLink not answering (speak-now)";
        // The key down for something else (a CW ident's Morse keyed as the part before it ended).
        if (through(rec_.keyed())) return "the station's own transmission (speak-now)";
        return "";
    }
    // A "BUSY off" between the bulletin's start and its 2nd File that nothing else explains.
    const Aired* busyOffBetween(LocalMs from, LocalMs to) const {
        for (const Aired& a : rec_.aired()) {
            if (a.at <= from) continue;
            if (a.at >= to) break;
            if (a.verb != "BUSY" || a.text != "off") continue;
            if (off(from, to)) return nullptr;                           // the Save / Exit lifts it
            // A stop asked for lifts it with the file it stops; the chain goes on to its 2nd File.
            if (std::find(rec_.stops().begin(), rec_.stops().end(), a.at) != rec_.stops().end()) continue;
            // So does a timed connection's stop code or end: the latest decision lifts it.
            if (timedBusyLine(a)) continue;
            bool dailyConnect = false;   // "list as available", or the end of a net that "Show Busy" lists
            for (const Item& i : items_) {
                const NetSlot* net = i.kind == Kind::NetEnd ? plan_.netOf(i.tag) : nullptr;
                if ((i.kind == Kind::DailyConnect || (net && net->showBusy)) && i.due >= from - kSecond && i.due <= to) dailyConnect = true;
            }
            if (!dailyConnect) return &a;
        }
        return nullptr;
    }

    // ---- the live-warning watcher: the first check after each start that finds the link not
    // busy records the warning file's text (later checks find nothing new) and speaks it; a
    // warning it could not speak then is tried again every second until it goes on the air.

    static constexpr std::size_t kNever = static_cast<std::size_t>(-1);

    // The tick (counted from 1) of the check that records the warning in this run.
    std::size_t watcherRecords(const RunSegment& run) const {
        const TickRecord* clock = clockOf(run, "warning watcher");
        if (plan_.warningWatcher <= 0 || !clock) return kNever;
        const TickRecord& ticks = *clock;
        const std::size_t step = static_cast<std::size_t>(plan_.warningWatcher) * 60;
        for (std::size_t n = step; n <= ticks.size(); n += step) {
            // Its busy test is asked at the moment its tick ran.
            const LocalMs t = ticks.moment(n - 1);
            if (!busyForATick(t)) return n;
        }
        return kNever;
    }

    bool connectedQuiet(LocalMs from, LocalMs to) const {
        return plan_.weatherQuietWhileConnected && rec_.anyConnectedDuring(from, to);
    }

    // The first of the weather window's ticks from the `n`-th on at which nothing keeps the
    // warning off the air: the station's own transmission or a break in it (a waiting beacon
    // whose timer ticks before the watcher's may take the second first, and the warning's own
    // speech makes it later still, which only widens the look), a station talking, EchoLink
    // away, announcements disabled, a station connected to a station that keeps quiet.
    LocalMs freeToSpeakWarning(const TickRecord& ticks, std::size_t n) const {
        for (; n <= ticks.size(); ++n) {
            const LocalMs s = ticks[n - 1];
            if (ownBefore(s + 1) || rec_.keyed().during(s - 200, s + kSecond - 1) || inBreak(s)) continue;
            if (linkBusy(s - 1500, s + 500) || away(s, s + kSecond) || announcementsOff(s, s + kSecond)) continue;
            if (connectedQuiet(s - kSecond, s)) continue;
            return s;
        }
        return kOpen;
    }

    void watcher() {
        for (const RunSegment& run : runs_) {
            const std::size_t n = watcherRecords(run);
            if (n == kNever) continue;
            const TickRecord& ticks = *clockOf(run, "warning watcher");
            const LocalMs t = ticks[n - 1];
            if (!inRun(t)) continue;
            Item& item = add(Kind::WarningWatcher, t, t - 1500, t + 3 * kSecond, warningSpeech());
            if (connectedQuiet(t - kSecond, t)) {
                // Recorded and kept quiet by choice: no later check finds it new.
                item.outcome.reason = "a station connected, \"No TX When Station Connected\" (weather window)";
                // A station that came in the second before the check, or in its very moment: the
                // connected count the check reads may not show it yet. Then the warning was new
                // to a check that found nobody connected: spoken at once, or, where something kept
                // it off the air, tried every second until it can go on (which a connected
                // station holds back). The count is the one the courtesy window's 100 ms timer last
                // read, and that timer does not tick while blocking work holds the thread (the
                // notices of the stations that came, their bells' lead-ins): a station that came in
                // the second before the key held without a break up to the check may not show either.
                const LocalMs read = std::min(t, keyHeldWithoutABreakSince(ticks.moment(n - 1)));
                if (connectedQuiet(read - kSecond - 1, read - kSecond - 1)) continue;
                item.to = std::min(freeToSpeakWarning(ticks, n), run.to) + 3 * kSecond;
                if (Aired* a = find(item)) {
                    a->used = true;
                    item.outcome.aired = true;
                    item.outcome.airedAt = a->at;
                    item.outcome.reason.clear();
                }
                continue;
            }
            const LocalMs free = freeToSpeakWarning(ticks, n);   // kOpen: not in this run
            item.to = std::min(free, run.to) + 3 * kSecond;
            item.waiting = free > t;
            if (Aired* a = find(item)) {
                a->used = true;
                item.outcome.aired = true;
                item.outcome.airedAt = a->at;
            } else if ((free > run.to && run.to < end_) || off(t, item.to)) {
                item.outcome.reason = "the station was off (restart)";
            } else if (free >= end_ - 40 * kSecond) {
                item.outcome.reason = "the run ended first";
            }
        }
    }

    // What a failing item met at its second: the station's own transmission it waited for, or
    // one that began in its very second.
    std::string circumstances(const Item& item) const {
        if (item.waiting)
            return " (it waited for the station's own transmission, which ended at " +
                   stampText(std::min(rec_.ownTransmission().freeFor(item.due, 1), end_)) + ")";
        const LocalMs key = rec_.keyed().since(item.due + 999);
        if (key != kOpen && key >= item.due) return " (the station keyed in that second, at " + stampText(key) + ")";
        return "";
    }

    // ---- the CW ident's text: the short callsign, and with "Use Long id" the long one every
    // so many idents, counted from each start

    std::string cwCall(bool longOne) const {
        return longOne ? setting("identabc.ini", "CWCALLSIGNLONG", "") : setting("identabc.ini", "CWCALLSIGN", "");
    }
    bool isCwIdent(const Aired& a) const { return a.verb == "CW" && (a.text == cwCall(false) || a.text == cwCall(true)); }
    void cwIdentTexts() {
        // Without "Use Long id" every CW ident is the short callsign: the long one is never due.
        const bool useLong = setting("identabc.ini", "USELONGCHECK", "0") == "1";
        const double every = toDouble(setting("identabc.ini", "LONGID", "5"));
        for (const RunSegment& run : runs_) {
            int sent = 0;
            for (auto it = after(run.from - 1); it != rec_.aired().end() && it->at <= run.to; ++it) {
                if (!isCwIdent(*it)) continue;
                const bool longOne = useLong && ++sent >= every;
                if (longOne) sent = 0;
                if (it->text != cwCall(longOne))
                    fail(it->at, Kind::CwIdent, "sent \"" + it->text + "\" where its count gives \"" + cwCall(longOne) +
                                                    (useLong ? "\" (the long one every " + numberText(every) + " idents)"
                                                             : "\" (\"Use Long id\" is off)"));
            }
        }
    }

    // ---- the connect-control window's timed connection: a listener's start code connects its
    // station a second later (tried again each second while EchoLink does not answer) and starts
    // a count of so many minutes, loaded again on each tick of the window's clock that finds the
    // transmitter keyed or local RF; where the window says so it drops everybody at the code and
    // lists the node busy two seconds after it. The count's end drops everybody, lists the node
    // not busy and calls the idents window's stay-connected stations back, each made once EchoLink
    // answers. The stop code drops everybody where asked, drops the station, lists the node not
    // busy and calls the stay-connected stations back. Both codes do nothing without a station.

    const TimedConnection& timed() const { return plan_.timed; }
    bool timedStartCode(const std::string& d) const {
        return !timed().call.empty() && (d == kFixedTimedStartCode || (!timed().startCode.empty() && d == timed().startCode));
    }
    bool timedStopCode(const std::string& d) const { return !timed().call.empty() && !timed().stopCode.empty() && d == timed().stopCode; }
    bool stopCodeBetween(LocalMs from, LocalMs to) const { return firstStopCodeIn(from, to) != kOpen; }
    // The first timed connection's stop code sent in (from, to], or kOpen.
    LocalMs firstStopCodeIn(LocalMs from, LocalMs to) const {
        for (const Aired& d : rec_.dtmfSent())
            if (d.at > from && d.at <= to && timedStopCode(d.text)) return d.at;
        return kOpen;
    }
    // The place of the first "BUSY on" (`on`) or "BUSY off" line in [from, to], or the
    // transcript's size when none.
    std::size_t busyLineIn(LocalMs from, LocalMs to, bool on) const {
        for (auto it = after(from - 1); it != rec_.aired().end() && it->at <= to; ++it)
            if (it->verb == "BUSY" && (it->text == "on") == on) return static_cast<std::size_t>(it - rec_.aired().begin());
        return rec_.aired().size();
    }
    // By when what the node is owed is made once EchoLink answers at `answered`: on the half-second
    // clock's next tick, which blocking work under way then holds (speech, or a file that waits for
    // the Morse's end: a station's connect bell asked for under a CW ident keyed as EchoLink came
    // back, say).
    LocalMs owedMadeBy(LocalMs answered) const { return std::max(afterBlockingSpeech(answered), afterBlockingSpeech(answered + 500 + kGridStep)); }
    // The moment EchoLink answers again at or after `t` (`t` when it answers then).
    LocalMs answersFrom(LocalMs t) const {
        const StateSpans& away = rec_.outside(Outside::EchoLinkAway);
        return away.at(t) ? std::min(away.freeFor(t, 1), end_) : t;
    }
    std::string stayCall(int k) const { return ucase(trim(setting("identabc.ini", "CONNECTSTATION" + std::to_string(k), ""))); }
    // Whether the idents window's stay-connected box `k` is ticked at `t`: 1 or 0, -1 where the
    // soak cannot tell. Its listener's code toggles box 1 or 2, and the reply spoken for it says
    // which way; a net clears both from its start and its end puts back what its set saved at its
    // start (a code meanwhile is undone), which is stale where a net of the other set overlapped
    // it; a Save / Exit keeps them. Near a code or a net's edges it is not known.
    // A break the break clock makes in a file lasts its length: the length timer (its 1 ms
    // interval, so one count a step of the loop) counts the length box down from the break's
    // start, each break from the full box, and the file plays on once the count has run out
    // (later where the Morse or blocking speech holds it). Judged where the file had played half a
    // minute since it began or last played on and still had time left (a file taken again at once
    // is no break of the clock's), the same file plays on, and no stop or code came meanwhile.
    void breakLengths() {
        if (setting("MP3_PlayerABC.ini", "STOPCLOCK8", "0") != "1") return;
        const auto length = toNumber(setting("MP3_PlayerABC.ini", "TEXT6", "0"));
        if (!length || *length < 2) return;
        const LocalMs shortest = (static_cast<LocalMs>(*length) - 1) * kGridStep;
        for (const StateSpans::Span& b : rec_.breaks().spans()) {
            if (b.to == kOpen || b.to - b.from >= shortest) continue;
            const Aired* before = nullptr;
            const Aired* on = nullptr;
            for (auto it = after(b.to); it != rec_.aired().begin();) {
                --it;
                if (it->verb != "PLAY") continue;
                if (it->at >= b.from) {
                    on = &*it;
                    continue;
                }
                before = &*it;
                break;
            }
            if (!before || !on || on->text != before->text || b.from - before->at < 30 * kSecond ||
                b.from - before->at >= static_cast<LocalMs>(lengthOf(before->text) * 1000))
                continue;
            if (rec_.stopBetween(b.from - kSecond, b.to)) continue;
            // The Morse keyed in it, or EchoLink away over it (no key lines), leaves its start unseen.
            bool unseen = rec_.outside(Outside::EchoLinkAway).during(b.from - 10 * kSecond, b.to);
            for (auto it = after(b.from - 10 * kSecond); it != rec_.aired().end() && it->at <= b.to; ++it)
                unseen = unseen || it->verb == "CW";
            if (unseen) continue;
            bool code = false;
            for (const Aired& d : rec_.dtmfSent()) code = code || (d.at >= b.from - 10 * kSecond && d.at <= b.to);
            if (code || rec_.outside(Outside::StationOff).during(b.from, b.to)) continue;
            failures_.push_back({b.from, dateOf(b.from) + " " + timeText(b.from) + " a break in \"" + before->text + "\" ended after " +
                                             std::to_string(b.to - b.from) + " ms, short of its length of " +
                                             std::to_string(static_cast<LocalMs>(*length)) + " counts (" + std::to_string(shortest) +
                                             " ms at the least)"});
        }
    }
    // The idents window's minute check calls each ticked stay-connected station that is not
    // connected. It skips while EchoLink does not answer and while the player has a file (its
    // hold labels differ, "Disconnect All Before Playing File" ticked): a station dropped must be
    // called back by the end of the first stretch of a minute and a little more from its drop on
    // with the transmitter unkeyed, no break, EchoLink answering and its box surely ticked.
    void stayConnectedCalledBack() {
        std::vector<StateSpans::Span> held = rec_.keyed().spans();
        held.insert(held.end(), rec_.breaks().spans().begin(), rec_.breaks().spans().end());
        std::sort(held.begin(), held.end(), [](const StateSpans::Span& a, const StateSpans::Span& b) { return a.from < b.from; });
        constexpr LocalMs kStretch = 63 * kSecond;
        for (int k = 1; k <= 4; ++k) {
            const std::string call = stayCall(k);
            if (call.empty()) continue;
            bool in = false;
            for (std::size_t n = 0; n < rec_.connections().size(); ++n) {
                const Aired& c = rec_.connections()[n];
                const bool nowIn = (c.verb == "+" && c.text == call) || (in && !(c.verb == "*" || (c.verb == "-" && c.text == call)));
                if (in && !nowIn && inRun(c.at)) {
                    // When it came back, by any means.
                    LocalMs back = kOpen;
                    for (std::size_t m = n + 1; m < rec_.connections().size(); ++m)
                        if (rec_.connections()[m].verb == "+" && rec_.connections()[m].text == call) {
                            back = rec_.connections()[m].at;
                            break;
                        }
                    // The first unkeyed stretch from the drop on.
                    LocalMs from = c.at;
                    bool found = false;
                    for (const StateSpans::Span& sp : held) {
                        if (sp.to != kOpen && sp.to <= from) continue;
                        if (sp.from > from && sp.from - from >= kStretch) {
                            found = true;
                            break;
                        }
                        if (sp.to == kOpen) break;
                        from = std::max(from, sp.to);
                        if (back != kOpen && from >= back) break;
                    }
                    if (!found && (held.empty() || held.back().to != kOpen)) found = true;
                    const LocalMs by = from + kStretch;
                    if (found && by < lastLooked() && (back == kOpen || back > by) && !off(c.at, by) && !away(from, by) &&
                        stayBox(k, from) == 1 && stayBox(k, by) == 1)
                        failures_.push_back({by, dateOf(by) + " " + timeText(by) + " idents window's minute check: stay-connected station " +
                                                     std::to_string(k) + " " + call + ", gone since " + stampText(c.at) +
                                                     " with its box ticked, was not called back from " + stampText(from) + " to " +
                                                     stampText(by)});
                }
                in = nowIn;
            }
        }
    }
    int stayBox(int k, LocalMs t) const {
        int state = setting("identabc.ini", "STAYCON" + std::to_string(k), "0") == "1" ? 1 : 0;
        if (k > 2) return state;
        struct Net {
            LocalMs from, to;
            int set;
            LocalMs saved;     // where its start saved the boxes: its lines on the air, else its second
            LocalMs restored;  // where its end's countdown tick put them back, at the soonest
            LocalMs restoredBy;   // and at the latest, blocking work holding that tick
        };
        std::vector<Net> nets;
        for (const Item& i : items_)
            if (i.kind == Kind::Net1 || i.kind == Kind::Net2 || i.kind == Kind::DatedNet)
                if (const NetSlot* n = plan_.netOf(i.tag)) {
                    const LocalMs end = i.due + n->minutes * 60 * kSecond;
                    Net w{i.due - 5 * kSecond, end + 5 * kSecond, i.kind == Kind::Net1 ? 1 : 2, i.outcome.aired ? i.outcome.airedAt : i.due,
                          end + 5 * kSecond, end + 5 * kSecond};
                    // The end puts the boxes back in its countdown's own tick, whether or not
                    // EchoLink takes what else it decides there.
                    if (tickInRun(i.due) && tickInRun(end)) {
                        w.restored = netCountdownTick(i.tag, i.due, end);
                        w.restoredBy = afterBlockingSpeech(w.restored) + kGridStep;
                    }
                    nets.push_back(w);
                }
        // A code the net's end undoes: one taken after its start saved the boxes and before its
        // end put them back. One taken just before the start (the start held by the code's reply)
        // is what the start saved and stands, as does one taken once the end has run.
        const auto undoneByNet = [&nets](LocalMs x) {
            return std::any_of(nets.begin(), nets.end(), [x](const Net& w) { return x >= w.saved && x < w.restored; });
        };
        const auto nearNetEnd = [&nets](LocalMs x) {
            return std::any_of(nets.begin(), nets.end(), [x](const Net& w) { return x >= w.restored && x <= w.restoredBy; });
        };
        std::sort(nets.begin(), nets.end(), [](const Net& a, const Net& b) { return a.from < b.from; });
        const auto inNet = [&nets](LocalMs x) {
            return std::any_of(nets.begin(), nets.end(), [x](const Net& w) { return x >= w.from && x <= w.to; });
        };
        if (inNet(t)) return -1;
        for (const StateSpans::Span& sp : rec_.outside(Outside::StationOff).spans())
            if (sp.from < t && inNet(sp.from)) return -1;
        // The nets that ended before `t`: after one that a net of the other set overlapped, the
        // boxes are what a stale save put back.
        LocalMs lastStale = -1;
        for (const Net& a : nets)
            for (const Net& b : nets)
                if (a.set != b.set && a.from <= b.to && b.from <= a.to && std::max(a.to, b.to) < t) lastStale = std::max(lastStale, std::max(a.to, b.to));
        if (lastStale >= 0) state = -1;
        const std::string code = setting("identabc.ini", k == 1 ? "ENABLEAUTOCONNECT" : "DISABLEAUTOCONNECT", k == 1 ? "*1*" : "*0*");
        const std::string reply = "Auto Connect " + std::to_string(k);
        for (const Aired& d : rec_.dtmfSent()) {
            if (d.at >= t) break;
            if (d.text != code || undoneByNet(d.at) || d.at < lastStale) continue;
            if (d.at > t - 3 * kSecond) return -1;
            // Taken as the end's tick may have been held: which came first is not known.
            if (nearNetEnd(d.at)) {
                state = -1;
                continue;
            }
            state = state < 0 ? -1 : 1 - state;
            // Its reply, where it was spoken, tells which way it went.
            for (auto it = after(d.at - 1); it != rec_.aired().end() && it->at <= std::min(queueFreeAfter(d.at), t); ++it)
                if (it->verb == "SPEAK" && startsWith(it->text, reply + " ")) {
                    state = it->text == reply + " Enabled" ? 1 : 0;
                    break;
                }
        }
        return state;
    }

    // Each start code: its connect, in the tick a second after the handler that took the code
    // ran (blocking speech may hold both). The tick starts the count whether or not EchoLink took
    // the connect: a start is not owed.
    void timedConnects() {
        if (timed().call.empty()) return;
        for (const Aired& d : rec_.dtmfSent()) {
            if (!timedStartCode(d.text) || !inRun(d.at) || stationOff(d.at)) continue;
            // (Speech that keys in the very step the tick comes due in may run before it, and so
            // may a queued event due in that step a moment after the tick, first on the tie: day
            // seed 2533, 22/10/2026 01:36:33.511, K2STAY-R's connect as called, raised at 33.512,
            // whose bell's lead-in held the tick to 33.812.)
            Item& item = add(Kind::TimedConnect, d.at + kSecond, d.at + kSecond - kGridStep,
                             threadFreeFrom(afterBlockingSpeech(codeHandledBy(d.at) + kSecond) + kGridStep - 1) + 2 * kGridStep,
                             verbText("CONNECT", timed().call));
            item.tag = timed().call;
        }
    }

    // The keyed or RF spans that a tick of the connect-control window's clock may see: the key as
    // the transcript shows it, the local carrier, and EchoLink not answering (the keyed and RF
    // captions read a failing call as keyed and receiving).
    std::vector<StateSpans::Span> countReloads() const {
        std::vector<StateSpans::Span> spans = rec_.keyed().spans();
        for (Outside o : {Outside::Carrier, Outside::EchoLinkAway}) {
            const auto& more = rec_.outside(o).spans();
            spans.insert(spans.end(), more.begin(), more.end());
        }
        std::sort(spans.begin(), spans.end(), [](const StateSpans::Span& a, const StateSpans::Span& b) { return a.from < b.from; });
        return spans;
    }
    // The count's end from a start at `from`, at the soonest: only a span long enough to hold a
    // tick of the window's clock surely loads the count again, as late as a second before its end.
    LocalMs countEndsNoSooner(LocalMs from, const std::vector<StateSpans::Span>& spans) const {
        const LocalMs period = timed().minutes * 60 * kSecond;
        LocalMs x = from;
        for (bool moved = true; moved;) {
            moved = false;
            const LocalMs end = x + period - kSecond - kGridStep;
            for (const StateSpans::Span& sp : spans) {
                if (sp.from >= end) break;
                const LocalMs to = std::min(sp.to, end_);
                if (to - sp.from < 1200 || sp.from + 1100 >= end) continue;
                const LocalMs reload = std::min(to, end) - 1100;
                if (reload > x) {
                    x = reload;
                    moved = true;
                }
            }
        }
        return x + period - kSecond - kGridStep;
    }
    // At the latest: any span may load it again until a little after it ends (the window's clock
    // reads the keyed and RF captions, which follow the key and the carrier within a second).
    LocalMs countEndsNoLater(LocalMs from, const std::vector<StateSpans::Span>& spans) const {
        const LocalMs period = timed().minutes * 60 * kSecond, lag = 3 * kSecond;
        LocalMs x = from;
        for (bool moved = true; moved;) {
            moved = false;
            for (const StateSpans::Span& sp : spans) {
                if (sp.from >= x + period) break;
                const LocalMs reload = std::min(sp.to, end_) + lag;
                if (reload > x) {
                    x = reload;
                    moved = true;
                }
            }
        }
        return x + period + kGridStep;
    }

    // The count started by each connect, to its end or to what came first; then each stop code.
    void timedEndsAndStops() {
        if (timed().call.empty()) return;
        const std::vector<StateSpans::Span> spans = countReloads();
        // By place, not address: each end added below may move the items.
        std::vector<std::size_t> connects;
        for (std::size_t n = 0; n < items_.size(); ++n)
            if (items_[n].kind == Kind::TimedConnect) connects.push_back(n);
        std::sort(connects.begin(), connects.end(), [this](std::size_t a, std::size_t b) { return items_[a].due < items_[b].due; });
        for (std::size_t k = 0; k < connects.size(); ++k) {
            const Item& c = items_[connects[k]];
            // The count starts in the tick that connected; one that found the station there
            // already starts it a second after the code, EchoLink answering.
            LocalMs startLo, startHi;
            const LocalMs code = c.due - kSecond;
            if (c.outcome.aired) startLo = startHi = c.outcome.airedAt;
            // The code before it came while its connect was still to come: the one tick that
            // connected serves both.
            else if (k > 0 && items_[connects[k - 1]].outcome.aired && items_[connects[k - 1]].outcome.airedAt >= code)
                startLo = startHi = items_[connects[k - 1]].outcome.airedAt;
            else if (c.outcome.reason == "already connected (connect rule)" || c.outcome.reason == "EchoLink not answering (its call fails)")
                startLo = c.from, startHi = c.to;
            else continue;
            const LocalMs lo = countEndsNoSooner(startLo, spans), hi = countEndsNoLater(startHi, spans);
            // What comes first ends the count with no end of its own: the stop code, a new start
            // code's connect (which loads it again), the station going off.
            // (A start code reloads the count only with its connect a second later, which blocking
            // speech may hold: the count may run out in between.)
            LocalMs cut = kOpen;
            for (const Aired& d : rec_.dtmfSent()) {
                if (d.at <= code) continue;
                if (timedStopCode(d.text)) cut = std::min(cut, d.at);
                if (timedStartCode(d.text)) cut = std::min(cut, threadFreeFrom(afterBlockingSpeech(codeHandledBy(d.at) + kSecond)) + kGridStep);
            }
            if (cut < lo || off(startLo, lo) || lo >= lastLooked()) continue;
            // Its drop of everybody, not one another rule gives in its window (a bulletin's start).
            // Owed while EchoLink does not answer, it is made once it does, station by station, of
            // those connected when it was decided.
            Item& end = add(Kind::TimedEnd, lo, lo, hi, [this, lo](const Aired& a) {
                const Aired* c = a.verb == "DISCONNECT-ALL" || a.verb == "DISCONNECT" ? connectionLine(a) : nullptr;
                if (!c || timedCodeDrop(*c)) return false;
                // The idle disconnect's run-out in the same step drops everybody too: one line each.
                const bool idleToo = a.verb == "DISCONNECT-ALL" && idleDisconnect(c->at) && dropsOfEverybodyAt(a.at) >= 2;
                if (dropCause(*c, false).empty() && !idleToo) return false;
                if (a.verb == "DISCONNECT-ALL") return true;
                // Station by station only as its owed drop: EchoLink away when the count ran out,
                // and the drop made in the count's next tick once it answered.
                // It drops, in that one moment, every station connected when it was decided: one
                // there from before EchoLink went away and still there after it is no part of it
                // (the drop is another owed decision's, a net's end say).
                for (const StateSpans::Span& sp : rec_.outside(Outside::EchoLinkAway).spans())
                    if (sp.to != kOpen && sp.to >= lo && sp.from < a.at && sp.to <= a.at && a.at <= afterBlockingSpeech(sp.to) + kSecond + 1500)
                        return keptThrough(sp.from, a.at).empty();
                return false;
            });
            end.tag = timed().call;
            // The tick that finds the count run out may be held by blocking work under way then
            // (a code's spoken reply that began just before it).
            end.to = std::max(end.to, threadFreeFrom(hi) + kGridStep);
            // Owed while EchoLink does not answer: made in the count's next tick once it does.
            for (const StateSpans::Span& sp : rec_.outside(Outside::EchoLinkAway).spans())
                if (sp.from <= hi && (sp.to == kOpen || sp.to >= lo))
                    end.to = std::max(end.to, afterBlockingSpeech(std::min(sp.to, end_)) + kSecond + 1500);
            const bool cutAboutIt = cut <= end.to;
            if (cutAboutIt) end.to = cut - 1;
            settleTimedEnd(end, cutAboutIt);
        }
        for (const Aired& d : rec_.dtmfSent())
            if (timedStopCode(d.text) && inRun(d.at) && !stationOff(d.at)) timedStop(d.at);
    }
    // `cutAboutIt`: a stop or a new start came inside its window, so it may never have come.
    void settleTimedEnd(Item& end, bool cutAboutIt) {
        if (Aired* a = find(end)) {
            take(end, *a);
            // It calls the ticked stay-connected stations back in that very moment once it is
            // through, and no other; an end made once EchoLink answered calls them in the count's
            // next tick.
            if (rec_.outside(Outside::EchoLinkAway).at(a->at + 1)) return;
            const LocalMs by = rec_.outside(Outside::EchoLinkAway).during(end.from, a->at - 1) ? afterBlockingSpeech(a->at) + 1500 : a->at;
            for (int k = 1; k <= 4; ++k) {
                const std::string call = stayCall(k);
                const int ticked = stayBox(k, a->at);
                if (call.empty() || ticked < 0) continue;
                bool called = false;
                for (auto it = after(a->at - 1); it != rec_.aired().end() && it->at <= by; ++it)
                    if (it->verb == "CONNECT" && it->text == call) called = true;
                if (called != (ticked == 1))
                    end.outcome.failure = "dropped everybody at " + stampText(a->at) + (called ? " and called " : " but did not call ") +
                                          call + " back, whose stay-connected box is " + (ticked ? "ticked" : "not ticked");
            }
            return;
        }
        if (cutAboutIt) end.outcome.reason = "its stop or a new start came about its end";
        else if (rec_.outside(Outside::EchoLinkAway).during(end.from, end.to) && !rec_.anyConnectedDuring(end.from, end.to))
            end.outcome.reason = "owed while EchoLink did not answer, with nobody connected to drop";
        else if (off(end.from, end.to)) end.outcome.reason = "the station was off (restart)";
        else if (end.to >= end_) end.outcome.reason = "the run ended first";
    }
    // The stop code drops the station where it is connected (everybody, where the window says
    // so), once EchoLink answers.
    void timedStop(LocalMs at) {
        const std::string& call = timed().call;
        const LocalMs handled = afterBlockingSpeech(at);
        if (!rec_.connectedAt(call, handled) || rec_.connectedAt(call, at - 1) != rec_.connectedAt(call, handled)) return;
        const bool all = timed().dropsEveryone;
        Item& item = add(Kind::TimedStop, at, at - 10, owedMadeBy(answersFrom(handled)) + 1500,
                         [all, call](const Aired& a) {
                             // (An owed drop of everybody is made station by station.)
                             return (all && a.verb == "DISCONNECT-ALL") || (a.verb == "DISCONNECT" && a.text == call);
                         });
        item.tag = call;
        bool restarted = false;   // a start code before EchoLink answered: the later decision connects it
        for (const Aired& d : rec_.dtmfSent())
            if (d.at > at && d.at <= answersFrom(handled) && timedStartCode(d.text)) restarted = true;
        // The start's connect replaced this stop's owed drop: a drop once EchoLink answers is a
        // later stop's, not this one's.
        // A stop code again in the same outage decides what the first one owes already: the one
        // drop made once EchoLink answers is both's.
        const StateSpans& away = rec_.outside(Outside::EchoLinkAway);
        const Item* same = nullptr;
        if (away.at(handled))
            for (const Item& i : items_)
                if (&i != &item && i.kind == Kind::TimedStop && i.outcome.aired && i.due < at && away.since(i.due) == away.since(handled) &&
                    i.outcome.airedAt >= at && i.outcome.airedAt <= item.to)
                    same = &i;
        if (restarted) item.outcome.reason = "owed while EchoLink did not answer, and a later start code connects the station";
        else if (same)
            item.outcome.reason = "owed while EchoLink did not answer, as the stop code at " + stampText(same->due) +
                                  " owed it: one drop made for both once it answered";
        else if (Aired* a = find(item)) take(item, *a);
        // Another decision's drop of everybody made in its window (owed with it while EchoLink
        // did not answer, say) took the station first: the stop's own drop then finds it gone.
        else if (const Aired* left = lastChange(call, item.to); left && left->verb == "*" && left->byStation && left->at >= at)
            item.outcome.reason = "its station dropped with everybody as its drop was made (another decision's drop of everybody)";
        // Or made station by station, its station among them: one drop of it made for both.
        else if (left && left->verb == "-" && left->byStation && left->at >= at && droppedWithAnOwedDropOfEverybody(*left))
            item.outcome.reason = "its station's one drop made for it and for another decision's owed drop of everybody";
        else if (!rec_.connectedAt(call, answersFrom(handled)))
            item.outcome.reason = "owed while EchoLink did not answer, and its station left first";
        else if (item.to >= end_) item.outcome.reason = "the run ended first";
        else if (off(at, item.to)) item.outcome.reason = "the station was off (restart)";
    }
    // Whether this drop of one station was an owed drop of everybody, made station by station once
    // EchoLink answered (the daily disconnect's, a timed connection's end's).
    bool droppedWithAnOwedDropOfEverybody(const Aired& drop) const {
        return std::any_of(items_.begin(), items_.end(), [&](const Item& i) {
            const bool everybody = (i.kind == Kind::DailyDisconnect && plan_.dailyDropsEveryone) || i.kind == Kind::TimedEnd;
            return everybody && i.outcome.aired && i.outcome.airedAt == drop.at;
        });
    }
    // Whether a timed connection's code or count gave this drop: everybody at a start or stop code
    // where the window says so (its start's at once, its stop's once EchoLink answers), the
    // station itself at its stop code.
    bool timedDrop(const Aired& c) const {
        if (timed().call.empty()) return false;
        // The rest of an owed drop of everybody, made station by station in one moment.
        for (const Item& i : items_)
            if (i.kind == Kind::TimedEnd && i.outcome.aired && i.outcome.airedAt == c.at && c.verb == "-") return true;
        return timedCodeDrop(c);
    }
    bool timedCodeDrop(const Aired& c) const {
        if (timed().call.empty()) return false;
        for (const Aired& d : rec_.dtmfSent()) {
            if (d.at > c.at || d.at < c.at - 30 * 60 * kSecond) continue;
            const bool start = timedStartCode(d.text), stop = timedStopCode(d.text);
            if (!start && !stop) continue;
            const LocalMs by = (stop ? owedMadeBy(answersFrom(afterBlockingSpeech(d.at))) : afterBlockingSpeech(d.at)) + 2 * kSecond;
            if (c.at > by) continue;
            // A start drops everybody once, in the handler that took its code.
            if (c.verb == "*" && timed().dropsEveryone && (stop || !dropOfEverybodyBetween(d.at, c.at - 1))) return true;
            if (c.verb == "-" && stop && c.text == timed().call) return true;
            // A stop's owed drop of everybody, made station by station once EchoLink answers.
            if (c.verb == "-" && stop && timed().dropsEveryone && rec_.outside(Outside::EchoLinkAway).at(d.at)) return true;
        }
        return false;
    }
    // The listing a timed connection decides: busy two seconds after a start code where the window
    // says so (owed, and called off by the end or a stop), not busy at the count's end and at the
    // stop code.
    // `at`: the moment it acts (its BUSY line where the listing changed); `from`, `to`: where its
    // write may come, once EchoLink answers where it was owed.
    struct TimedListing {
        LocalMs at, from, to;
        bool busy;
        Kind kind;
        bool window = false;   // a write to a listing already so: where in [from, to] it came is not known
        std::size_t line = std::numeric_limits<std::size_t>::max();   // its BUSY line's place, where the transcript shows it
    };
    std::vector<TimedListing> timedListings() const {
        std::vector<TimedListing> out;
        if (timed().call.empty()) return out;
        // `exact`: it acts at `from` (the stop code's handler, the count's end), not somewhere up to `to`.
        const auto listing = [&](LocalMs from, LocalMs to, bool busy, Kind kind, bool exact) {
            // One EchoLink does not take when it is decided is owed, and takes its place among the
            // decisions at that moment, not at its late write.
            const StateSpans& away = rec_.outside(Outside::EchoLinkAway);
            if (away.at(from)) {
                out.push_back({from, from, std::max(to, afterBlockingSpeech(answersFrom(from)) + 2 * kSecond), busy, kind});
                return;
            }
            // While EchoLink answers, the write is made in the handler that decides it, with no
            // wait: only where EchoLink went away before that handler ran may it be owed, and made
            // once EchoLink answers again.
            for (const StateSpans::Span& sp : away.spans())
                if (sp.from > from && sp.from <= to)
                    to = std::max(to, afterBlockingSpeech(sp.to == kOpen ? end_ : sp.to) + 2 * kSecond);
            for (auto it = after(from - 1); it != rec_.aired().end() && it->at <= to; ++it)
                if (it->verb == "BUSY" && (it->text == "on") == busy) {
                    out.push_back({it->at, from, to, busy, kind, false, static_cast<std::size_t>(it - rec_.aired().begin())});
                    return;
                }
            if (exact) out.push_back({from, from, to, busy, kind});
            else if (rec_.busy().at(from) == busy) out.push_back({from, from, to, busy, kind, true});
            else out.push_back({to, from, to, busy, kind});   // its line is due by then
        };
        for (const Aired& d : rec_.dtmfSent()) {
            if (!inRun(d.at) || stationOff(d.at)) continue;
            // Its timer runs two seconds after the handler that took the code (itself held by the
            // blocking speech on the thread when the code came), or once the blocking work over
            // that moment (speech keyed in the step it comes due in included) lets go: the same rule
            // as the connect's, a second before it.
            // (Its timer goes with the station: an Exit before it ran, held by the blocking speech
            // over it, leaves no listing.)
            if (timedStartCode(d.text) && timed().listsBusy && !stopCodeBetween(d.at, d.at + 2 * kSecond) &&
                !off(d.at, afterBlockingSpeech(d.at + 2 * kSecond))) {
                const LocalMs from = d.at + 2 * kSecond - kGridStep;
                const LocalMs by = listingHeldByStationsRaisedBeforeIt(
                    from, threadFreeFrom(afterBlockingSpeech(codeHandledBy(d.at) + 2 * kSecond)) + 2 * kGridStep);
                // A stop code sent while blocking work still held the timer's late tick may be
                // handled first (a handler ticking before it, the player's driver under a bell
                // say, lets pending events run) and calls the listing off: the listing is only
                // where its line shows before the stop's handler let go.
                const LocalMs stop = firstStopCodeIn(d.at + 2 * kSecond, by);
                if (stop != kOpen && !rec_.outside(Outside::EchoLinkAway).during(from, by)) {
                    if (const std::size_t line = busyLineIn(from, std::min(by, codeHandledBy(stop)), true); line != rec_.aired().size())
                        out.push_back({rec_.aired()[line].at, from, by, true, Kind::TimedConnect, false, line});
                } else if (!listingCalledOff(from, by)) {
                    listing(from, by, true, Kind::TimedConnect, false);
                }
            }
            if (timedStopCode(d.text)) {
                const LocalMs to = afterBlockingSpeech(d.at) + kSecond;
                listing(d.at, to, false, Kind::TimedStop, true);
                // Written to a listing already not busy, it shows no line of its own: its handler
                // writes it right after its drops, so it takes their place in that step (a
                // bulletin whose second-15 tick the same blocking work held, handled after it, lists
                // busy later).
                TimedListing& l = out.back();
                if (l.kind == Kind::TimedStop && l.at == d.at && l.line == std::numeric_limits<std::size_t>::max() &&
                    !rec_.outside(Outside::EchoLinkAway).at(d.at))
                    l.line = stopHandlerLine(d.at, to);
            }
        }
        for (const Item& i : items_)
            if (i.kind == Kind::TimedEnd && i.outcome.aired) listing(i.outcome.airedAt, i.outcome.airedAt, false, Kind::TimedEnd, true);
        return out;
    }
    // The place of the stop code's own drop of its station in [from, to], which its handler makes
    // just before it writes the listing; unknown (the largest place) when no such line shows (its
    // station gone, or taken by its drop of everybody, whose line another decision's may be).
    std::size_t stopHandlerLine(LocalMs from, LocalMs to) const {
        for (auto it = after(from - 1); it != rec_.aired().end() && it->at <= to; ++it)
            if (it->verb == "DISCONNECT" && it->text == timed().call && rec_.connectedAt(it->text, from - 1))
                return static_cast<std::size_t>(it - rec_.aired().begin());
        return std::numeric_limits<std::size_t>::max();
    }
    // A start's busy listing due from `from` may come after a station's coming or going the node
    // raised in `from`..`by` while its timer had still to tick (the soak hears that order at run
    // time): in the very step the timer came due, the idents window's 100 ms timer, due there
    // ahead of the connect-control window's, lets pending events run and runs the event first, so
    // its bell's lead-in, and a second station's queued behind it, hold the listing in turn.
    LocalMs listingHeldByStationsRaisedBeforeIt(LocalMs from, LocalMs by) const {
        for (bool moved = true; moved;) {
            moved = false;
            for (const RunSegment& run : runs_)
                for (const LocalMs raised : run.stationRaisedBeforeTheBusyListing) {
                    if (raised < from || raised > by) continue;
                    const LocalMs held = threadFreeFrom(afterBlockingSpeech(raised)) + 2 * kGridStep;
                    if (held > by) {
                        by = held;
                        moved = true;
                    }
                }
        }
        return by;
    }
    // A start's busy listing whose tick came in `from`..`by` and found EchoLink away is owed, and a
    // stop code sent before EchoLink answered calls it off: no line comes. (One written before
    // that outage shows its line before the stop code.)
    bool listingCalledOff(LocalMs from, LocalMs by) const {
        const StateSpans& away = rec_.outside(Outside::EchoLinkAway);
        for (const Aired& s : rec_.dtmfSent()) {
            if (s.at <= from || !timedStopCode(s.text) || !away.at(s.at) || away.since(s.at) > by) continue;
            bool written = false;
            for (auto it = after(from - 1); it != rec_.aired().end() && it->at <= s.at; ++it)
                written = written || (it->verb == "BUSY" && it->text == "on");
            return !written;
        }
        return false;
    }
    // A BUSY line a timed connection's decision explains.
    bool timedBusyLine(const Aired& a) const {
        for (const TimedListing& l : timedListings())
            if (l.busy == (a.text == "on") && a.at >= l.from && a.at <= l.to) return true;
        return false;
    }

    // ---- the node's busy listing: what a chain decided holds from the moment it acts until the
    // next decision of any chain, the sysop or the soak

    struct BusyDecision {
        LocalMs at;
        bool busy;
        Kind kind;
        std::size_t line = 0;   // its airing's place in the transcript: decisions in one moment act in that order
    };
    std::size_t lineOf(const Item& i) const {
        const auto& aired = rec_.aired();
        for (auto it = after(i.outcome.airedAt - 1); it != aired.end() && it->at == i.outcome.airedAt; ++it)
            if (i.is(*it) || (i.near && i.near(*it))) return static_cast<std::size_t>(it - aired.begin());
        return aired.size();
    }
    // The node follows the latest decision about a value, whether EchoLink took it or not. A net's
    // end and the daily actions decide at their own moment; while EchoLink does not answer then,
    // their writes are owed and shown only once it answers, so they take their place among the
    // decisions at that moment, not at their late airing: a bulletin put on the air meanwhile
    // decided after them, and its listing replaces what they owe.
    LocalMs decidedAt(const Item& i) const {
        // A bulletin's start lists the node busy before its file, which may wait for the Morse's
        // end: it decided at its BUSY line where the transcript shows one.
        if ((i.kind == Kind::NewsBulletin || i.kind == Kind::ThirdBulletin) && i.outcome.aired)
            for (auto it = after(i.due - 101); it != rec_.aired().end() && it->at <= i.outcome.airedAt; ++it)
                if (it->verb == "BUSY" && it->text == "on") return it->at;
        const bool owes = i.kind == Kind::NetEnd || i.kind == Kind::DailyDisconnect || i.kind == Kind::DailyConnect;
        // A net's end acts at its minutes' end (`from` stands 1.5 s before it); the daily actions at their second.
        const LocalMs moment = i.kind == Kind::NetEnd ? i.from + 1500 : i.due;
        if (!owes || !i.outcome.aired || i.outcome.airedAt <= moment) return i.outcome.airedAt;
        return rec_.outside(Outside::EchoLinkAway).at(moment) ? moment : i.outcome.airedAt;
    }
    // The "BUSY off" a net's end that found no station to drop wrote in its own second (the
    // transcript's place of that line), or none.
    std::size_t endsOwnListing(const Item& i) const {
        const auto& aired = rec_.aired();
        const LocalMs e = i.from + 1500;
        for (auto it = after(e - 1); it != aired.end() && it->at <= afterBlockingSpeech(e) + kSecond; ++it)
            if (it->verb == "BUSY" && it->text == "off") return static_cast<std::size_t>(it - aired.begin());
        return aired.size();
    }
    // How a net's end met the other nets, for the account: the busy listing's rule for an end
    // while another net runs (one that lists busy keeps it so; one that does not leaves it to the
    // end) shows only where the seeds draw it.
    void netEndVariants() {
        for (Item& i : items_) {
            if (i.kind != Kind::NetEnd) continue;
            const NetSlot* own = plan_.netOf(i.tag);
            const LocalMs t = netEndTick(i);
            const bool busyRuns = anotherNetRuns(i.tag, t, true, true), anyRuns = anotherNetRuns(i.tag, t, false, true);
            if (!anyRuns) continue;
            i.outcome.variant = std::string(own && own->showBusy ? "listing busy" : "not listing busy") +
                                (busyRuns ? ", another net listing busy runs on" : ", another net not listing busy runs on");
        }
    }
    void busyListing() {
        netEndVariants();
        std::vector<BusyDecision> decisions;
        // Where something else may have changed the listing: a moment (from == to), or a window in
        // which a writer not seen on the air may have acted.
        std::vector<std::pair<LocalMs, LocalMs>> others;
        const auto moment = [&others](LocalMs t) { others.push_back({t, t}); };
        const bool bulletinBusy = setting("newsabc.ini", "LISTASBUSYCHECK", "1") == "1";
        const bool disconnectBusy = setting("dtmfctrl.ini", "CHECK7", "0") == "1";
        const bool connectAvailable = setting("dtmfctrl.ini", "CHECK9", "0") == "1";
        const auto showBusy = [this](const std::string& call) {
            const NetSlot* n = plan_.netOf(call);
            return n && n->showBusy;
        };
        for (const Item& i : items_) {
            int wants = -1;   // 1 busy, 0 not busy, -1 none
            switch (i.kind) {
                case Kind::NewsBulletin: case Kind::ThirdBulletin: wants = bulletinBusy ? 1 : -1; break;
                case Kind::EndAnnouncement: wants = 0; break;
                case Kind::DailyDisconnect: wants = disconnectBusy ? 1 : -1; break;
                case Kind::DailyConnect: wants = connectAvailable ? 0 : -1; break;
                case Kind::Net1: case Kind::Net2: case Kind::DatedNet: wants = showBusy(i.tag) ? 1 : -1; break;
                case Kind::NetEnd: wants = showBusy(i.tag) ? 0 : -1; break;
                default: break;
            }
            if (wants < 0) continue;
            // A net's end leaves the listing to another net that still runs and wants it: it writes
            // nothing, and what that net's start decided holds on through it. Only where that net's
            // own start or end lies about it (or a restart came between) is the order left open.
            if (i.kind == Kind::NetEnd && anotherNetListsBusy(i.tag, netEndTick(i))) {
                if (!anotherNetListsBusy(i.tag, netEndTick(i), true)) moment(i.from);
                continue;
            }
            // A net's end lists it not busy whether or not its station is still there.
            const bool endWithoutItsStation = i.kind == Kind::NetEnd && i.outcome.reason == "its station not connected at its end (net rule)";
            // A bulletin's start lists the node busy before its file goes on the air: the listing
            // must show busy by the file's line, wherever EchoLink answered.
            if ((i.kind == Kind::NewsBulletin || i.kind == Kind::ThirdBulletin) && i.outcome.aired &&
                !rec_.outside(Outside::EchoLinkAway).during(i.due - 2 * kSecond, i.outcome.airedAt) && !listedBusyBy(i))
                fail(i.due, i.kind, "its file went on the air at " + stampText(i.outcome.airedAt) +
                                        " before its start listed the node busy");
            // One that aired with a fault of its own (its text) still acted on the listing.
            if (i.outcome.aired) decisions.push_back({decidedAt(i), wants == 1, i.kind, lineOf(i)});
            else if (const std::size_t line = endsOwnListing(i); endWithoutItsStation && line != rec_.aired().size()) {
                // Its write seen on the air: it decided there, in its place among what else that
                // very step decided (a bulletin started in the same step lists busy after it).
                decisions.push_back({rec_.aired()[line].at, false, i.kind, line});
            } else {
                // Not seen acting: it may have written the listing anywhere in its window (a net
                // whose start EchoLink did not take still ends, and lists not busy), after or
                // before what else acted there. A net's end without its station lists not busy
                // from the end of that window on.
                const LocalMs e = endWithoutItsStation ? i.from + 1500 : i.due;
                // Its countdown's tick known, with nothing holding the thread there: it wrote then.
                if (endWithoutItsStation && i.moment != 0 && threadFreeFrom(i.moment) == i.moment) {
                    decisions.push_back({i.moment, false, i.kind, rec_.aired().size()});
                    continue;
                }
                const LocalMs by = std::max(endWithoutItsStation ? e : i.to, afterBlockingSpeech(e) + kSecond);
                others.push_back({e, by});
                if (endWithoutItsStation) decisions.push_back({by + 1, false, i.kind, rec_.aired().size()});
            }
        }
        // A stop asked for (the operator's or the stop code) lifts the listing with the file it
        // stops: a decision of its own, not busy.
        for (LocalMs stop : rec_.stops()) decisions.push_back({stop, false, Kind::Count, rec_.aired().size()});
        for (const TimedListing& l : timedListings()) {
            if (l.window) others.push_back({l.from, l.to});
            // Seen on the air, it decided in its line's place among what else that step decided (a
            // net's end its blocking speech held to the same step may write after it).
            else decisions.push_back({l.at, l.busy, l.kind, std::min(l.line, rec_.aired().size())});
        }
        for (const StateSpans::Span& sp : rec_.outside(Outside::StationOff).spans()) {
            moment(sp.from);
            moment(sp.to);
        }
        std::sort(decisions.begin(), decisions.end(),
                  [](const BusyDecision& a, const BusyDecision& b) { return a.at != b.at ? a.at < b.at : a.line < b.line; });
        std::sort(others.begin(), others.end());
        // The write is made in the handler that acts; a second or two covers a start's key-up and
        // speech delays before the file runs.
        constexpr LocalMs kActs = 3 * kSecond;
        // While EchoLink does not answer nothing is written: a decision made then is owed and
        // written once it answers, so the listing is not looked at from just before it goes away
        // until its owed writes are made, and the decision holds on after that.
        std::vector<std::pair<LocalMs, LocalMs>> unseen;
        for (const StateSpans::Span& sp : rec_.outside(Outside::EchoLinkAway).spans())
            unseen.push_back({sp.from - 2 * kSecond, sp.to == kOpen ? kOpen : afterBlockingSpeech(sp.to + kSecond) + kActs});
        for (std::size_t k = 0; k < decisions.size(); ++k) {
            const BusyDecision& d = decisions[k];
            // The next decision writes in the handler that acts, up to its key-up and speech delays
            // before its airing.
            LocalMs until = std::min(k + 1 < decisions.size() ? decisions[k + 1].at - kActs : kOpen, lastLooked());
            // (Its own disconnect of all, in its very moment, is no other decision.)
            const LocalMs from = d.at + kActs;
            bool undecided = false;
            for (const auto& [a, b] : others) {
                if (a > d.at) until = std::min(until, a);
                // A window that meets the decision's own leaves their order open.
                if (a < b && a <= from && b >= d.at) undecided = true;
            }
            if (undecided) continue;
            if (from >= until || until == kOpen) continue;
            // Only the chains' ends and the daily actions owe their write to the node: a start or a
            // stop that EchoLink did not take leaves the listing as it was, which the soak cannot tell.
            const bool owed = d.kind == Kind::EndAnnouncement || d.kind == Kind::NetEnd || d.kind == Kind::DailyDisconnect ||
                              d.kind == Kind::DailyConnect || d.kind == Kind::TimedConnect || d.kind == Kind::TimedEnd ||
                              d.kind == Kind::TimedStop;
            const bool unanswered = std::any_of(unseen.begin(), unseen.end(), [&](const auto& w) { return d.at >= w.first && d.at <= w.second; });
            if (unanswered && !owed) continue;
            const LocalMs wrong = firstWrongListing(d.busy, from, until, unseen);
            if (wrong == kOpen) continue;
            const std::string what = d.kind == Kind::Count          ? std::string("the stop asked for")
                                     : d.kind == Kind::TimedConnect ? std::string("timed connection's busy listing")
                                                                    : kindName(d.kind);
            failures_.push_back({d.at, dateOf(d.at) + " " + timeText(d.at) + " " + what + ": the node was listed " +
                                           (d.busy ? "not busy" : "busy") + " at " + stampText(wrong) + ", though this lists it " +
                                           (d.busy ? "busy" : "not busy") + " from " + stampText(d.at) +
                                           " until the next decision at " + stampText(until)});
        }
    }
    // The first moment of [from, until) outside the `unseen` windows at which the listing is not
    // `busy` (kOpen when none).
    LocalMs firstWrongListing(bool busy, LocalMs from, LocalMs until, const std::vector<std::pair<LocalMs, LocalMs>>& unseen) const {
        std::vector<std::pair<LocalMs, LocalMs>> seen = {{from, until}};
        for (const auto& [a, b] : unseen) {
            std::vector<std::pair<LocalMs, LocalMs>> next;
            for (const auto& [x, y] : seen) {
                if (b <= x || a >= y) {
                    next.push_back({x, y});
                    continue;
                }
                if (a > x) next.push_back({x, a});
                if (b < y) next.push_back({b, y});
            }
            seen = std::move(next);
        }
        const StateSpans& listed = rec_.busy();
        for (const auto& [x, y] : seen) {
            if (x >= y) continue;
            if (busy) {
                if (!listed.at(x)) return x;
                if (const LocalMs off = listed.freeFor(x, 1); off < y) return off;
            } else if (listed.during(x, y - 1)) {
                return firstBusyIn(x, y - 1);
            }
        }
        return kOpen;
    }
    // ---- the node's listen-only state: a net whose box asks for it holds it from its start to its
    // end, unless another such net still runs then; EchoLink away or a restart may leave it open.
    void listenOnlyListing() {
        struct Decision {
            LocalMs at;
            bool on;
            Kind kind;
            LocalMs written = 0;   // where it is not seen: by when its write is made
            LocalMs decided = 0;   // owed: the moment it was decided, before EchoLink answered
        };
        std::vector<Decision> decisions;
        std::vector<LocalMs> others;
        constexpr LocalMs kActs = 3 * kSecond;
        for (const Item& i : items_) {
            const bool start = i.kind == Kind::Net1 || i.kind == Kind::Net2 || i.kind == Kind::DatedNet;
            if ((!start && i.kind != Kind::NetEnd) || !netListenOnly(i.tag)) continue;
            if (i.kind == Kind::NetEnd && anotherNetWants(i.tag, netEndTick(i), &NetSlot::listenOnly)) {
                others.push_back(i.from);
                continue;
            }
            if (i.outcome.aired) decisions.push_back({i.outcome.airedAt, start, i.kind});
            else if (i.kind == Kind::NetEnd && i.outcome.reason == "its station not connected at its end (net rule)") {
                // A net's end lifts listen-only whether or not its station is still there: its
                // handler writes it at its moment, once the blocking speech holding it has let go.
                // While EchoLink does not answer then, the write is owed and made once it answers.
                const LocalMs e = i.from + 1500;
                const StateSpans& away = rec_.outside(Outside::EchoLinkAway);
                const LocalMs answered = away.at(e) ? away.freeFor(e, 1) : e;
                if (answered == kOpen) others.push_back(e);
                else decisions.push_back({answered == e ? e : answered + kActs, false, i.kind, afterBlockingSpeech(answered) + kSecond,
                                          answered == e ? 0 : e});
            } else others.push_back(i.due);   // not seen acting: it may have written anywhere near its second
        }
        for (Outside o : {Outside::StationOff, Outside::EchoLinkAway})
            for (const StateSpans::Span& sp : rec_.outside(o).spans()) {
                others.push_back(sp.from);
                others.push_back(sp.to);
            }
        std::sort(decisions.begin(), decisions.end(), [](const Decision& a, const Decision& b) { return a.at < b.at; });
        // An owed write is dropped by a later decision about listen-only made before EchoLink
        // answered: another net's start that asks for it (EchoLink taking it or not), a restart. The
        // node then holds what that decision left, not what the end owed. (A later end owes the
        // same write as well, and is looked at in its place.)
        const auto replaced = [&](const Decision& d) {
            if (d.decided == 0) return false;
            const auto between = [&](LocalMs t) { return t > d.decided && t < d.at - kActs; };
            return std::any_of(others.begin(), others.end(), between) ||
                   std::any_of(decisions.begin(), decisions.end(), [&](const Decision& o) { return between(o.decided ? o.decided : o.at); });
        };
        for (std::size_t k = 0; k < decisions.size(); ++k) {
            const Decision& d = decisions[k];
            if (replaced(d)) continue;
            // The next decision writes in the handler that acts, which may come that much before
            // its moment (a net's end counts from a start its speech held up, or not).
            LocalMs until = std::min(k + 1 < decisions.size() ? decisions[k + 1].at - kActs : kOpen, lastLooked());
            for (LocalMs o : others)
                if (o > d.at - kActs) until = std::min(until, std::max(o, d.at));
            const LocalMs from = std::max(d.at, d.written) + kActs;
            if (from >= until || until == kOpen) continue;
            const StateSpans& lo = rec_.listenOnly();
            LocalMs wrong = kOpen;
            if (d.on) {
                if (!lo.at(from)) wrong = from;
                else if (const LocalMs off = lo.freeFor(from, 1); off < until) wrong = off;
            } else if (lo.during(from, until - 1)) {
                wrong = lo.at(from) ? from : lo.freeFor(from, 1);
                for (const StateSpans::Span& sp : lo.spans())
                    if (sp.from >= from && sp.from < until) { wrong = sp.from; break; }
            }
            if (wrong == kOpen) continue;
            fail(d.at, d.kind, std::string("the node was ") + (d.on ? "not listen-only" : "listen-only") + " at " + stampText(wrong) +
                                   ", though this makes it " + (d.on ? "listen-only" : "not listen-only") + " from " + stampText(d.at) +
                                   " until the next decision at " + stampText(until));
        }
    }
    // Whether a net other than `call`'s, started and not yet ended at `t`, wants what `wants` says.
    bool anotherNetWants(const std::string& call, LocalMs t, bool NetSlot::*wants) const {
        for (const Item& n : items_) {
            if ((n.kind != Kind::Net1 && n.kind != Kind::Net2 && n.kind != Kind::DatedNet) || n.tag == call) continue;
            const bool started = n.outcome.aired || startsWith(n.outcome.reason, "EchoLink not answering");
            const LocalMs began = n.outcome.aired ? n.outcome.airedAt : n.due;
            const NetSlot* slot = plan_.netOf(n.tag);
            if (started && slot && slot->*wants && began <= t && began + (slot->minutes * 60 + 5) * kSecond >= t) return true;
        }
        return false;
    }
    // Whether the listing showed busy by the line of the item's airing (read line by line from its
    // second, so that lines of one millisecond keep their order).
    bool listedBusyBy(const Item& i) const {
        const std::size_t line = lineOf(i);
        bool busy = rec_.busy().at(i.due - 1);
        for (auto it = after(i.due - 1); it != rec_.aired().end() && static_cast<std::size_t>(it - rec_.aired().begin()) < line; ++it)
            if (it->verb == "BUSY") busy = it->text == "on";
        return busy;
    }
    // `surely`: that net began well before `t` and ends well after it, on one run of the station.
    bool anotherNetListsBusy(const std::string& call, LocalMs t, bool surely = false) const {
        return anotherNetRuns(call, t, true, surely);
    }
    // Whether a net other than `call`'s runs at `t` (one that lists the node busy, with `busy`).
    bool anotherNetRuns(const std::string& call, LocalMs t, bool busy, bool surely = false) const {
        for (const Item& n : items_) {
            if ((n.kind != Kind::Net1 && n.kind != Kind::Net2 && n.kind != Kind::DatedNet) || n.tag == call) continue;
            // A net whose calls EchoLink did not take at its start still runs to its end.
            const bool started = n.outcome.aired || startsWith(n.outcome.reason, "EchoLink not answering");
            const LocalMs began = n.outcome.aired ? n.outcome.airedAt : n.due;
            const NetSlot* slot = plan_.netOf(n.tag);
            if (!started || !slot || (busy && !slot->showBusy)) continue;
            const LocalMs ends = began + slot->minutes * 60 * kSecond;
            if (!surely && began <= t && ends + 5 * kSecond >= t) return true;
            if (surely && began + 5 * kSecond < t && ends - 5 * kSecond > t && !off(began, t)) return true;
        }
        return false;
    }
    LocalMs firstBusyIn(LocalMs from, LocalMs to) const {
        if (rec_.busy().at(from)) return from;
        const auto& spans = rec_.busy().spans();
        const auto it = std::lower_bound(spans.begin(), spans.end(), from, [](const StateSpans::Span& s, LocalMs v) { return s.from < v; });
        return it != spans.end() && it->from <= to ? it->from : from;
    }

    // ---- a serial choice: each beacon the next slot of its range, from the first at each start

    // The set's counter moves on with each beacon it chooses and starts at the range's first slot
    // when the station starts. A turn lost on the way may have moved it or not (its choice was
    // made and its speech dropped, or no choice was made), so the next airing then starts the
    // count afresh.
    void serialOrder(int set) {
        std::vector<const Item*> turns;   // every turn of the set's choice, aired or lost
        for (const Item& item : items_) {
            const bool chooses = (item.kind == Kind::InfoAnnouncement && activeSet(item.due) == set) ||
                                 (item.kind == Kind::IdentsTimed && set == 1);
            if (chooses && !(item.outcome.reason == "its set inactive (beacon sets)")) turns.push_back(&item);
        }
        const auto when = [](const Item* i) { return i->outcome.aired ? i->outcome.airedAt : i->due; };
        std::stable_sort(turns.begin(), turns.end(), [&](const Item* a, const Item* b) { return when(a) < when(b); });
        const auto& slots = plan_.slots[set];
        std::size_t next = 0;   // the slot expected next, by index
        bool known = true;
        std::size_t run = 0;
        for (const Item* turn : turns) {
            const LocalMs t = when(turn);
            for (; run + 1 < runs_.size() && runs_[run + 1].from <= t; ++run) next = 0, known = true;
            if (!turn->outcome.aired) {
                known = false;
                continue;
            }
            const std::size_t slot = static_cast<std::size_t>(std::find(slots.begin(), slots.end(), turn->airedText) - slots.begin());
            if (known && slot != next)
                fail(t, turn->kind, "set " + std::to_string(set) + "'s serial choice put slot " + std::to_string(slot + 1) +
                                        " on the air where slot " + std::to_string(next + 1) + " came next",
                     turn->outcome.variant);
            next = (slot + 1) % slots.size();
            known = true;
        }
    }

    // ---- what went on the air without falling due

    void unexpectedAirings() {
        for (const Aired& a : rec_.aired()) {
            if (!a.used && a.verb == "PROFILE" && inRun(a.at)) {
                failures_.push_back({a.at, dateOf(a.at) + " " + timeText(a.at) + " profile: \"" + a.text +
                                               "\" written with neither its schedule nor its code due"});
                continue;
            }
            // The schedule downloads once in its minute, however many of its seconds 2 to 7 come.
            if (!a.used && a.verb == "DOWNLOAD" && inRun(a.at) && !stationOff(a.at)) {
                failures_.push_back({a.at, dateOf(a.at) + " " + timeText(a.at) + " news download: \"" + a.text +
                                               "\" made with no schedule due, or again in its minute"});
                continue;
            }
            // One up to a second and a half before an item's second is that item's: near the
            // run's end it may be one the model no longer looks for.
            if (a.used || a.verb != "WAV" || a.at < plan_.start + 10 * kSecond || !inRun(a.at + 1500)) continue;
            const char* what = a.text == plan_.voiceIdentText ? "a voice ident"
                               : a.text == plan_.set1Extra    ? "set 1's beacon"
                               : a.text == plan_.set2Extra    ? "set 2's beacon"
                               : holdsSlot(1, a.text)         ? "set 1's information beacon"
                               : holdsSlot(2, a.text)         ? "set 2's information beacon"
                                                              : nullptr;
            if (!what) continue;
            std::string why = "went on the air with nothing of its kind due (set " + std::to_string(activeSet(a.at)) + " active)";
            failures_.push_back({a.at, dateOf(a.at) + " " + timeText(a.at) + " " + what + ": " + why});
        }
    }

    // ---- every line that changes the node or keys the Morse is some rule's: an item that fell
    // due took it, or the station answered an event the soak made, or a rule named here gave it

    void everyNodeLineAccounted() {
        // Each station's coming or going is noticed once in the chat and rung in once: an event
        // the station answered is used up.
        std::set<std::pair<const Aired*, std::string>> notices;
        std::set<std::pair<LocalMs, std::string>> answered;
        for (const Aired& a : rec_.aired()) {
            if (a.used || !inRun(a.at) || stationOff(a.at)) continue;
            std::string why;
            if (a.verb == "CW") why = courtesyMorse(a) ? "" : "no CW ident or courtesy fell due";
            else if (a.verb == "CONNECT") why = connectCause(a);
            else if (a.verb == "DISCONNECT" || a.verb == "DISCONNECT-ALL") {
                const Aired* c = connectionLine(a);
                why = c ? dropCause(*c) : "";
            } else if (a.verb == "LINK") why = linkCause(a);
            else if (a.verb == "LISTEN-ONLY") why = listenOnlyCause(a);
            else if (a.verb == "BUSY") why = busyCause(a);
            else if (a.verb == "CHAT") why = chatCause(a, notices);
            else if (a.verb == "PLAY") why = playCause(a, answered);
            else if (a.verb == "SPEAK" || a.verb == "WAV") why = speechCause(a, notices);
            if (why.empty()) continue;
            std::string line = a.verb + (a.text.empty() ? "" : " " + a.text.substr(0, 60));
            failures_.push_back({a.at, dateOf(a.at) + " " + timeText(a.at) + " unaccounted line \"" + line + "\": " + why});
        }
    }
    // The courtesy window answers the end of a local over (a carrier dropping) and, in Morse where
    // its box says so, the end of an Internet over: its courtesy letter, or the no-station letter
    // when nobody is connected. It goes out once the carrier has been gone for its check's tick,
    // within a few seconds of the over's end.
    bool courtesyMorse(const Aired& a) const {
        const auto courtesy = [this](const std::string& key, const char* dflt) { return setting("mvcourtesy.ini", key, dflt); };
        if (courtesy("CHECK1", "0") != "1") return false;
        const bool cw = equalsNoCase(courtesy("OPTION1", "False"), "True");
        const auto endedJustBefore = [&](Outside o) {
            for (const StateSpans::Span& sp : rec_.outside(o).spans())
                if (sp.to != kOpen && sp.to <= a.at && a.at <= afterBlockingSpeech(courtesyAsked(o, sp.to)) + 3 * kSecond) return true;
            return false;
        };
        if (endedJustBefore(Outside::Carrier)) {
            if (cw && a.text == courtesy("COURTESYID", "K")) return true;
            if (courtesy("NOCON", "0") == "1" && !equalsNoCase(courtesy("OPTION8", "False"), "True") && a.text == courtesy("TEXT11", "S"))
                return true;
        }
        return cw && endedJustBefore(Outside::InternetAudio) && a.text == courtesy("IPCOURTESY", "I");
    }
    // The station's answer to a station coming or going comes after it, once the speech and the
    // bell before it have let go: no sooner, and within this long.
    static constexpr LocalMs kAnswerWithin = 30 * kSecond;
    // How far back a greeting's connect is looked for: further than any run of notices holds it.
    static constexpr LocalMs kGreetingLookBack = 5 * 60 * kSecond;
    static constexpr LocalMs kConnectEventAfter = 500 + kGridStep;   // the node's connect delay, on the loop's grid
    // A chat line the station sends: an item's (the one-minute warning, the silence's notices), the
    // silence's notice for a DTMF code, or a connect or disconnect notice for a station that came
    // or went just before (each change noticed once).
    // Where the speech the thread is held by from `t` on, one notice after another, lets go.
    LocalMs heldBySpeechFrom(LocalMs t) const { return afterBlockingSpeech(t) + kSecond; }
    std::string chatCause(const Aired& a, std::set<std::pair<const Aired*, std::string>>& notices) const {
        const std::string& t = a.text;
        const auto notice = [&](const char* mark) { return t.size() > 10 && t.compare(8, std::string::npos, mark) == 0; };
        if (notice("  <Silence Mode Enabled>") || notice("  <Silence Mode Disabled>")) {
            const bool on = notice("  <Silence Mode Enabled>");
            // The schedule acts on every tick of seconds 15 to 18 of its minute, each time with its
            // notice: each line carries its own second's clock text, sent in that second or once
            // the blocking speech that held it has let go.
            const WeeklyTime& w = on ? plan_.silenceFrom : plan_.silenceTo;
            const auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
            const std::string sec = t.substr(6, 2);
            if (t.compare(0, 6, two(w.hour) + ":" + two(w.minute) + ":") == 0 && sec >= "15" && sec <= "18") {
                const LocalMs second = a.at / kDay * kDay + ((w.hour * 60 + w.minute) * 60 + std::stoi(sec)) * kSecond;
                if (a.at >= second && a.at <= afterBlockingSpeech(second) + kSecond) return "";
            }
            const std::string code = setting("identabc.ini", on ? "ANNOUNCEOFF" : "ANNOUNCEON", "");
            for (const Aired& d : rec_.dtmfSent())
                if (d.text == code && d.at <= a.at && a.at <= afterBlockingSpeech(d.at) + 2 * kSecond && t.compare(0, 8, timeText(d.at)) >= 0 &&
                    t.compare(0, 8, timeText(a.at)) <= 0)
                    return "";
            return "no silence begins or ends by schedule or code then";
        }
        const bool came = endsWith(t, " Connected"), went = endsWith(t, " Disconnected 73's");
        if (!came && !went) return "no rule of the station sends this line";
        std::string offCount;
        for (const Aired& c : rec_.connections()) {
            if (c.at > a.at) break;
            if (c.at < a.at - kGreetingLookBack || c.verb == "*") continue;
            if ((c.verb == "+") != came) continue;
            const std::string call = ucase(trim(c.text));
            const std::string said = ucase(went ? t.substr(t.find(')') + 2) : t);
            if (!startsWith(said, call + " ")) continue;
            // A connect the station makes comes back as the node's event a moment later.
            const LocalMs event = c.byStation ? c.at + kConnectEventAfter : c.at;
            // The greeting's count starts in the greetings window's connect handler, which waits
            // behind every notice spoken before it (a drop of everybody's, station by station),
            // and each of its ticks waits for the thread again: it is bounded by its count, not by
            // the half minute a notice keeps to.
            // A notice of a drop is sent in the handler too, behind the notices spoken for every
            // station dropped before it: bounded by where that speech lets go.
            if (c.at < a.at - kAnswerWithin && a.at > (went ? heldBySpeechFrom(event) : greetingBy(event))) continue;
            if (came && !greetingInItsCount(event, a.at)) {
                offCount = "the greeting's count of " + setting("marogreeting.ini", "BEACONPERIODDELAY", "3") +
                           " s from the connect at " + timeText(event) + " gives it from " +
                           timeText(event + std::max<LocalMs>(greetingDelay() - 2, 0) * kSecond) + " by " + timeText(greetingBy(event));
                continue;
            }
            if (!notices.insert({&c, t}).second) continue;
            return "";
        }
        if (!offCount.empty()) return offCount;
        // Everybody dropped at once: each station that was connected is noticed.
        if (went)
            for (const Aired& c : rec_.connections()) {
                if (c.at > a.at) break;
                if (c.verb != "*" || (c.at < a.at - kAnswerWithin && a.at > heldBySpeechFrom(c.at))) continue;
                const std::string said = ucase(t.substr(t.find(')') + 2));
                const std::string call = said.substr(0, said.find(' '));
                if (rec_.connectedAt(call, c.at - 1) && notices.insert({&c, call}).second) return "";
            }
        return std::string("no station ") + (came ? "came" : "went") + " just before";
    }
    // ---- speech no item asked for: a notice of a station that came or went, the time after it,
    // the reply to a code, a chat line read out, the silence's notices; each event answered once

    // The greeting's delay counts down on a one-second timer started by the connect's handler, one
    // count a tick: a held tick comes late and keeps its phase, so each count waits for the
    // thread. A count already running for an earlier station keeps its phase, and a tick held
    // until the connect's event counts in that step too (its own pending events run first): the
    // greeting may come a count and a little less after the connect.
    LocalMs greetingDelay() const {
        const auto n = toNumber(setting("marogreeting.ini", "BEACONPERIODDELAY", "3"));
        return n && *n >= 1 && *n <= 9 ? static_cast<LocalMs>(*n) : 3;
    }
    LocalMs greetingBy(LocalMs came) const {
        // The handler runs after those of the windows that speak a notice for the connect or cue
        // its bell (the bell's lead-in holds the thread).
        LocalMs from = threadFreeFrom(afterBlockingSpeech(came));
        for (auto it = after(came - 1); it != rec_.aired().end() && it->at <= from + kSecond; ++it)
            if (it->verb == "PLAY") from = std::max(from, threadFreeFrom(it->at));
        // Its phase lies anywhere before that, so each tick comes at the latest a second after the
        // last one ran (a file that waits for the Morse holds the thread too).
        LocalMs t = from;
        for (LocalMs k = 1; k <= greetingDelay(); ++k) t = threadFreeFrom(afterBlockingSpeech(t + kSecond));
        // The tick that sends it lets pending events run first: a timer due in its step that keys
        // there (the voice ident's speech) holds it until that handler returns, at its player's start.
        return threadFreeFrom(t + 2 * kGridStep);
    }
    bool greetingInItsCount(LocalMs came, LocalMs at) const {
        return at >= came + std::max<LocalMs>(greetingDelay() - 2, 0) * kSecond && at <= greetingBy(came);
    }
    // The one-slot speech queue is spoken by the one-second clock once the station is free: no
    // carrier, Internet audio nor activity on the link, EchoLink answering, announcements enabled, nothing of its own
    // on the air.
    // A signal received meanwhile may still show on the clock's label (a tick that found it free
    // read the signal after letting events run): the first free tick reads it again and clears
    // the label after its speech refused, so the text waits for the free tick after that.
    LocalMs queueFreeAfter(LocalMs t) const {
        // What keys or talks before the clock's next tick holds the queue again.
        constexpr LocalMs kNextTick = kSecond + 100;
        const LocalMs from = t;
        const LocalMs labelRead = signalLabelReadBefore(from);
        for (int round = 0; round < 100; ++round) {
            const LocalMs quiet = rec_.outside(Outside::Signal).during(labelRead, t) ? kNextTick + kSecond : kNextTick;
            LocalMs next = afterBlockingSpeech(t);
            next = rec_.outside(Outside::Carrier).freeFor(next, quiet);
            next = rec_.outside(Outside::InternetAudio).freeFor(next, quiet);
            next = rec_.outside(Outside::Activity).freeFor(next, quiet);
            next = rec_.keyed().freeFor(next, quiet);
            // An outage that begins before that tick holds it too: keying fails and the text stays queued.
            next = rec_.outside(Outside::EchoLinkAway).freeFor(next, quiet);
            next = announcementsOff_.freeFor(next, 1);
            if (next == kOpen) return kOpen;   // held to the run's end
            if (next == t) break;
            t = next;
        }
        return t + 3 * kSecond;
    }
    // The clock reads the signal for its label only on a tick that gets past the link's busy check
    // (no Internet audio or activity, nothing keyed): the label shows what the last such tick read,
    // however long the link stayed busy since, so a signal heard just before a stretch of Internet
    // audio still shows as that stretch ends (28-day seed 2821, 10/01/2030 12:41:52.016: a carrier
    // read at 12:40:50 stayed on the label through Internet audio to 12:41:51.042, the first free
    // tick cleared it with its speech refused, and the time queued by HOME1's drop waited for the
    // CW ident's Morse to 12:41:58.016).
    LocalMs signalLabelReadBefore(LocalMs t) const {
        LocalMs read = t - kSecond;
        for (int round = 0; round < 100; ++round) {
            LocalMs back = read;
            for (const StateSpans* busy : {&rec_.outside(Outside::InternetAudio), &rec_.outside(Outside::Activity), &rec_.keyed()})
                if (const LocalMs since = busy->since(read); since != kOpen && since < back) back = since;
            if (back == read) break;
            read = back - kSecond;
        }
        return read;
    }
    // The hour and minute of a moment as the station speaks them, two digits each.
    static std::pair<std::string, std::string> clockDigits(LocalMs t) {
        const long minute = (t % kDay) / (60 * kSecond);
        const auto two = [](long v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
        return {two(minute / 60), two(minute % 60)};
    }
    // Letters and digits only, in capitals: a callsign spelled out letter by letter, with the
    // separators speech puts in, reads as the callsign.
    static std::string lettersOf(const std::string& text) {
        std::string out;
        for (unsigned char c : text)
            if (std::isalnum(c)) out += static_cast<char>(std::toupper(c));
        return out;
    }
    std::string speechCause(const Aired& a, std::set<std::pair<const Aired*, std::string>>& answered) const {
        const std::string& t = a.text;
        if (contains(t, "onnected") || contains(t, "Test Server")) return noticeCause(a, answered);
        if (startsWith(t, "at") && t.size() <= 16 && std::isdigit(static_cast<unsigned char>(t.size() > 2 ? t[2] : 'x')))
            return timeAfterNoticeCause(a, answered);
        if (a.verb == "WAV" && startsWith(t, "Message from ")) return chatReadOutCause(a, answered);
        if (a.verb == "WAV" && t == setting("newsabc.ini", "WARNDISC", "1 minute warning. Auto Disconnect for local news."))
            return newsWarningCause(a, answered);
        if (startsWith(t, "Silence Mode")) return silenceNoticeCause(a, answered);
        if (a.verb == "WAV" && inFirstSecondsChain(a.at)) return "";
        if (t == setting("identabc.ini", "FanOffMessage", "Disabled") && controlLineEnded(a, answered)) return "";
        if (contains(t, "The Time Is")) return timeCodeCause(a, answered);
        return replyCause(a, answered);
    }
    // "W 1 A B C  , Connected", "K 2 X Y Z :  : Repeater Disconnected.", "The Ireland  conference
    // has connected.": the station named came or went within the answer's time before, and the
    // idents window says so for every station.
    std::string noticeCause(const Aired& a, std::set<std::pair<const Aired*, std::string>>& answered) const {
        if (setting("identabc.ini", "CONDISC", "1") != "1") return "a station notice with notices switched off";
        const std::string& t = a.text;
        const bool went = contains(t, "isconnected");
        std::string name = t, suffix;
        const auto cutAt = [&](const char* word) {
            const size_t k = name.find(word);
            if (k == std::string::npos) return false;
            name = name.substr(0, k);
            return true;
        };
        if (startsWith(t, "The ")) {
            name = name.substr(4);
            if (!cutAt("onference") && !cutAt("Test Server")) return "no rule of the station speaks this";
            name = lettersOf(name);
            if (!name.empty() && (name.back() == 'C')) name.pop_back();   // the "C" of "Conference"
        } else {
            if (cutAt("Repeater ")) suffix = "-R";
            else if (cutAt("Link ")) suffix = "-L";
            else cutAt(went ? "Disconnected" : "Connected");
            name = lettersOf(name) + suffix;
        }
        const auto names = [&](const std::string& call) {
            const std::string c = ucase(trim(call));
            if (startsWith(t, "The ")) return c.size() > 2 && c.front() == '*' && lettersOf(c) == name;
            return lettersOf(c.substr(0, c.size() - suffix.size())) + suffix == name && endsWith(c, suffix) &&
                   (!suffix.empty() || c.find('-') == std::string::npos);
        };
        for (const Aired& c : rec_.connections()) {
            if (c.at > a.at) break;
            // A notice EchoLink could not key for stays in the one-slot queue until it can.
            const bool late = away(c.at, c.at + kAnswerWithin) && a.at <= queueFreeAfter(c.at);
            if (c.at < a.at - kAnswerWithin && !late) continue;
            if (c.verb == "*") {
                if (!went) continue;
                for (const auto& call : stationsConnectedAt(c.at - 1))
                    if (names(call) && answered.insert({&c, "notice " + call}).second) return "";
                continue;
            }
            if ((c.verb == "-") != went || !names(c.text)) continue;
            if (answered.insert({&c, "notice"}).second) return "";
        }
        return std::string("no station of that name ") + (went ? "went" : "came") + " just before";
    }
    std::vector<std::string> stationsConnectedAt(LocalMs t) const {
        std::vector<std::string> calls;
        std::set<std::string> seen;
        for (const Aired& c : rec_.connections()) {
            if (c.at > t) break;
            if (c.verb == "+" && seen.insert(ucase(trim(c.text))).second && rec_.connectedAt(ucase(trim(c.text)), t))
                calls.push_back(ucase(trim(c.text)));
        }
        return calls;
    }
    // With "Add Time" ticked a station's coming or going queues the time, taken once its notice
    // has been spoken (or found it could not be): one time for any number of events before it
    // is spoken, and one even when a carrier kept the notice itself off the air. A connect the
    // station makes is noticed in the node's event a moment later, and that event may find the
    // Morse keyed meanwhile: a bell that waits for the Morse's end holds the thread, and the
    // time taken after it is that later minute.
    std::string timeAfterNoticeCause(const Aired& a, std::set<std::pair<const Aired*, std::string>>& answered) const {
        if (setting("identabc.ini", "ADDTIME", "0") != "1") return "the time spoken after a notice with \"Add Time\" off";
        const bool twelveHour = equalsNoCase(setting("identabc.ini", "OPTION1", "True"), "True") ||
                                setting("identabc.ini", "OPTION1", "True") == "1";
        const auto saysTimeOf = [&](LocalMs from, LocalMs to) {
            for (LocalMs when = from; when <= to + 60 * kSecond; when += 60 * kSecond) {
                const auto [hh, mm] = clockDigits(std::min(when, to));
                if (twelveHour ? startsWith(a.text.substr(a.text.find(' ') + 1), mm) : a.text == "at" + hh + " " + mm)
                    return true;
            }
            return false;
        };
        bool events = false;
        for (const Aired& c : rec_.connections()) {
            if (c.at > a.at) break;
            if (a.at > queueFreeAfter(c.at + 10 * kSecond)) continue;
            events = true;
            const LocalMs event = c.byStation && c.verb == "+" ? c.at + kConnectEventAfter : c.at;
            if (!saysTimeOf(event, afterBlockingSpeech(event) + 2 * kSecond)) continue;
            if (answered.insert({&c, "time"}).second) return "";
        }
        return events ? "not the time of the station's event before it" : "no station came or went just before";
    }
    // "Read Text Messages" speaks a station's chat line in the moment it comes: its first words
    // (a long line is cut) or, where the speech table spelled out its callsign, that callsign and
    // then the whole message.
    std::string chatReadOutCause(const Aired& a, std::set<std::pair<const Aired*, std::string>>& answered) const {
        const std::string spoken = lettersOf(a.text.substr(13));
        for (const Aired& c : rec_.chatsReceived()) {
            if (c.at > a.at) break;
            if (a.at > afterBlockingSpeech(c.at) + 2 * kSecond) continue;
            const std::string sent = lettersOf(c.text);
            const size_t n = std::min<size_t>({spoken.size(), sent.size(), 5});
            const bool sameStart = spoken.compare(0, n, sent, 0, n) == 0;
            // Where the callsign was spelled out, what comes before the message is that callsign:
            // its first letter first, and a few letters for each of its own.
            const size_t gt = c.text.find('>');
            const std::string call = gt == std::string::npos ? "" : lettersOf(c.text.substr(0, gt));
            const std::string message = lettersOf(gt == std::string::npos ? c.text : c.text.substr(gt + 1));
            const bool spelledCall = !call.empty() && message.size() >= 5 && endsWith(spoken, message) &&
                                     spoken.size() - message.size() <= 3 * call.size() && spoken.front() == call.front();
            if ((!sameStart && !spelledCall) || (n < 5 && spoken.size() != sent.size())) continue;
            if (answered.insert({&c, "read out"}).second) return "";
        }
        return "no station sent that chat line just before";
    }
    // A bulletin due in the run's first seconds is no item, yet its chain runs on: its 2nd File's
    // report and its end announcement are that chain's, up to its end announcement.
    bool inFirstSecondsChain(LocalMs t) const {
        const std::set<std::string> bulletins = {plan_.newsFile, plan_.file2, plan_.thirdFile};
        for (const Aired& p : rec_.aired()) {
            if (p.at >= plan_.start + 10 * kSecond) return false;
            if (p.verb != "PLAY" || !bulletins.count(p.text) || t < p.at) continue;
            for (auto it = after(p.at); it != rec_.aired().end() && it->at < t; ++it)
                if (it->verb == "WAV" && startsWith(it->text, "End of local")) return false;
            return true;
        }
        return false;
    }
    // The news window speaks its warning in the one-minute warning's own handler, after its chat
    // line (which EchoLink may not take): one for each set whose first start it warns of.
    std::string newsWarningCause(const Aired& a, std::set<std::pair<const Aired*, std::string>>& answered) const {
        for (auto it = after(a.at - 2 * kSecond); it != rec_.aired().end() && it->at <= a.at; ++it)
            if (it->verb == "CHAT" && contains(it->text, "<1> Minute Warning") && answered.insert({&*it, "spoken"}).second)
                return "";
        // Its chat line EchoLink did not take: the warning that fell due.
        for (size_t k = 0; k < items_.size(); ++k) {
            const Item& i = items_[k];
            if (i.kind != Kind::NewsWarning || a.at < i.due || a.at > afterBlockingSpeech(i.due) + 2 * kSecond) continue;
            if (away(i.due, a.at) && answered.insert({nullptr, "warning " + std::to_string(k)}).second) return "";
        }
        return "no one-minute warning fell due then";
    }
    // The alternate control's period ends with its off message, queued as its control line drops:
    // spoken once nothing holds the queue, however long Internet audio, a carrier or the station's
    // own transmissions held it.
    bool controlLineEnded(const Aired& a, std::set<std::pair<const Aired*, std::string>>& answered) const {
        for (auto it = after(a.at); it != rec_.aired().begin();) {
            --it;
            if (it->at < a.at - 30 * 60 * kSecond) break;
            if ((it->verb == "DTR" || it->verb == "RTS") && it->text == "off" && a.at <= queueFreeAfter(it->at) &&
                answered.insert({&*it, "fan"}).second)
                return true;
        }
        return false;
    }
    // The time code (with its box ticked) queues the time of the moment it came.
    std::string timeCodeCause(const Aired& a, std::set<std::pair<const Aired*, std::string>>& answered) const {
        const std::string code = setting("identabc.ini", "DTMF", "");
        if (code.empty() || setting("identabc.ini", "USEDTMF", "0") != "1") return "the time spoken with nothing of its kind due";
        const std::string said = lettersOf(a.text);
        for (const Aired& d : rec_.dtmfSent()) {
            if (d.at > a.at) break;
            if (d.text != code || a.at > queueFreeAfter(d.at)) continue;
            const auto [hh, mm] = clockDigits(d.at);
            if (!endsWith(said, hh + mm) && !(mm == "00" && endsWith(said, hh + "HUNDREDHOURS"))) continue;
            if (answered.insert({&d, "reply"}).second) return "";
        }
        return "the time spoken with no time code just before";
    }
    // The silence's notices: the schedule's, on each tick of seconds 15 to 18 of its minute, and
    // the silence codes' replies.
    std::string silenceNoticeCause(const Aired& a, std::set<std::pair<const Aired*, std::string>>& answered) const {
        const bool on = startsWith(a.text, "Silence Mode Enabled");
        const WeeklyTime& w = on ? plan_.silenceFrom : plan_.silenceTo;
        CivilTime c = toCivil(a.at);
        c.hour = c.minute = c.second = c.millisecond = 0;
        const LocalMs midnight = fromCivil(c);
        for (const LocalMs day : {midnight, midnight - kDay}) {
            const LocalMs second = at(day, w, 15);
            if (w.on(weekday(day)) && a.at >= second && a.at <= queueFreeAfter(second + 3 * kSecond)) return "";
        }
        return replyCause(a, answered);
    }
    // A code's reply goes into the one-slot queue: it is spoken once the station is free, unless
    // a later text took its place.
    // The weather window's codes: each says "Stand By" at once and then speaks its report (the
    // conditions' and the forecast's as their beacons word them), once the speech on the air when
    // the code came has let go.
    bool weatherCodeAnswered(const Aired& a, std::set<std::pair<const Aired*, std::string>>& answered) const {
        const auto weather = [this](const char* key, const char* dflt) { return setting("abcweather.ini", key, dflt); };
        const std::vector<std::pair<std::string, std::function<bool(const Aired&)>>> codes = {
            {weather("DTMFCON", "**1"), conditionsSpeech()}, {weather("DTMFFOR", "**2"), forecastSpeech()},
            {weather("DTMFWARN", "**3"), warningSpeech()}, {weather("DTMFLONGWARN", "**5"), nullptr},
            {weather("PLAYTEMP", "55*"), nullptr}, {weather("DTMFSUM", "**4"), nullptr}};
        for (const auto& [code, report] : codes) {
            // (The temperature, the long warning and the summary: the report rendered just after.)
            const bool standBy = a.verb == "SPEAK" && a.text == "Stand By", isReport = report ? report(a) : a.verb == "WAV";
            if (code.empty() || (!standBy && !isReport)) continue;
            for (const Aired& d : rec_.dtmfSent()) {
                if (d.at > a.at) break;
                if (d.text != code || a.at > afterBlockingSpeech(afterBlockingSpeech(d.at) + 1) + 3 * kSecond) continue;
                if (answered.insert({&d, standBy ? "stand by" : "report"}).second) return true;
            }
        }
        return false;
    }
    std::string replyCause(const Aired& a, std::set<std::pair<const Aired*, std::string>>& answered) const {
        const auto ident = [this](const char* key, const char* dflt) { return setting("identabc.ini", key, dflt); };
        const auto control = [this](const char* key, const char* dflt) { return setting("dtmfctrl.ini", key, dflt); };
        const auto toggle = [](const std::string& what) { return std::vector<std::string>{what + " Enabled", what + " Disabled"}; };
        const std::vector<std::pair<std::string, std::vector<std::string>>> replies = {
            {ident("TEXT5", "###3"), {ident("TEXT6", "Always On Enabled"), ident("TEXT7", "Always On Disabled")}},
            {ident("TEXT3", "###1"), {ident("FanOnMessage", "Enabled")}},
            {ident("TEXT4", "###0"), {ident("FanOffMessage", "Disabled")}},
            {ident("TOGGLETEXT", ""), toggle("Text Message")},
            {ident("TEXT8", ""), toggle("Auto Timed Connect")},
            {ident("ENABLEAUTOCONNECT", "*1*"), toggle("Auto Connect 1")},
            {ident("DISABLEAUTOCONNECT", "*0*"), toggle("Auto Connect 2")},
            {ident("ANNOUNCEOFF", ""), {"Silence Mode Enabled", "Silence Mode Enabled . Link Disabled "}},
            {ident("ANNOUNCEON", ""), {"Silence Mode Disabled", "Silence Mode Disabled . Link Enabled"}},
            {control("STOPPLAYER", ""), {"Player stopped. System Ready"}},
            {control("CLOSEDOWN", ""), {"This Link is now closing down"}},
        };
        if (weatherCodeAnswered(a, answered)) return "";
        bool known = false;
        for (const auto& [code, texts] : replies) {
            if (code.empty() || std::find(texts.begin(), texts.end(), a.text) == texts.end()) continue;
            known = true;
            for (const Aired& d : rec_.dtmfSent()) {
                if (d.at > a.at) break;
                if (d.text != code || a.at > queueFreeAfter(d.at)) continue;
                if (answered.insert({&d, "reply"}).second) return "";
            }
        }
        return known ? "no code for this reply was sent just before" : "no item, answer or rule speaks this";
    }

    // A file the player puts on the air: an item's (a bulletin's file, the 2nd File), the speech
    // just rendered, a file playing on after its break, the long file a listener's code asks for,
    // the connect bell for a station that came just before, a courtesy tone for an over that just
    // ended (each answered once).
    std::string playCause(const Aired& a, std::set<std::pair<LocalMs, std::string>>& answered) const {
        if (rec_.breaks().during(a.at - 1, a.at) || resumedAt(a)) return "";
        const auto name = [](const std::string& path) { return path.substr(path.find_last_of('/') + 1); };
        const std::string file = name(a.text);
        // The speech rendered just before, the first file played after it; speech rendered under
        // the Morse waits for its end.
        for (auto it = after(a.at); it != rec_.aired().begin();) {
            --it;
            if (&*it == &a) continue;
            const auto longAgo = [&](LocalMs t) { return t < a.at - 5 * kSecond; };
            if ((longAgo(it->at) && longAgo(afterTheMorse(it->at))) || it->verb == "PLAY") break;
            if (it->verb == "WAV") return "";
        }
        // A listener's code plays its file once the handler gets to it: blocking speech on the air
        // when the code came holds it that much longer, and a file waits for the Morse's end.
        const auto codeJustBefore = [&](const std::string& code) {
            for (const Aired& d : rec_.dtmfSent())
                if (d.text == code && d.at <= a.at && a.at <= afterTheMorse(afterBlockingSpeech(d.at)) + 2 * kSecond)
                    return true;
            return false;
        };
        if (file == name(setting("marodtmfhelpMP3.ini", "TEXT21", "")) && codeJustBefore(setting("marodtmfhelpMP3.ini", "TEXT43", "")))
            return "";
        // A listener's code for one of the news window's three files plays that file.
        static const char* const newsCodes[3][3] = {{"DTMFInfo3", "AA", "Text4x"}, {"DTMFInfo2", "BB", "Text5x"}, {"DTMFInfo", "CC", "Text7x"}};
        for (const auto& news : newsCodes) {
            const std::string code = setting("newsabc.ini", news[0], news[1]);
            if (file == name(setting("newsabc.ini", news[2], "")) && codeJustBefore(code))
                return "";
        }
        if (file == name(setting("identabc.ini", "TEXT2", "")) && setting("identabc.ini", "CONNECTBELLCHECK", "0") == "1") {
            for (const Aired& c : rec_.connections()) {
                if (c.at > a.at) break;
                if (c.verb != "+" || c.at < a.at - kAnswerWithin) continue;
                if (answered.insert({c.at, "bell " + c.text}).second) return "";
            }
            return "no station came just before";
        }
        const auto tone = [&](const char* key, Outside o) {
            if (file != name(setting("mvcourtesy.ini", key, ""))) return false;
            for (const StateSpans::Span& sp : rec_.outside(o).spans())
                if (sp.to != kOpen && sp.to <= a.at && a.at <= afterBlockingSpeech(courtesyAsked(o, sp.to)) + 5 * kSecond &&
                    answered.insert({sp.to, key}).second)
                    return true;
            return false;
        };
        if (tone("RFTONE", Outside::Carrier) && carrierPassedTheKerchunker(a, file)) return "";
        if (tone("INETTONE", Outside::InternetAudio)) return "";
        return "no item, answer or rule puts this file on the air then";
    }
    // The anti-kerchunker: an RF courtesy tone is earned only by a carrier its timer found still on,
    // its wait after a carrier's rise (later where blocking speech held the timer), and the tone
    // spends it. A tone after kerchunks alone, since the last tone, is no courtesy of the station's.
    bool carrierPassedTheKerchunker(const Aired& a, const std::string& file) const {
        const auto wait = toNumber(setting("mvcourtesy.ini", "KERCHUNKWAIT", "5000"));
        if (!wait) return true;
        constexpr LocalMs kTick = 100;
        LocalMs spent = -1;   // the last tone before this one
        for (auto it = after(a.at - 1); it != rec_.aired().begin();) {
            --it;
            if (&*it == &a || it->verb != "PLAY") continue;
            if (it->text.substr(it->text.find_last_of('/') + 1) == file) {
                spent = it->at;
                break;
            }
        }
        const StateSpans& carrier = rec_.outside(Outside::Carrier);
        for (const StateSpans::Span& sp : carrier.spans()) {
            if (sp.from > a.at) break;
            const LocalMs read = sp.from + static_cast<LocalMs>(*wait), readBy = afterBlockingSpeech(read) + kTick;
            if (read > a.at || readBy < spent) continue;
            if (carrier.during(read - kTick, readBy)) return true;
        }
        return false;
    }
    // When the courtesy window asks for its courtesy after an over's end: an Internet over's at once,
    // a local over's at its check's tick half a second after it saw the carrier drop, so what holds
    // the thread then (a file waiting for the end of the Morse EchoLink sends) holds the courtesy.
    // Blocking speech can hold that tick into an outage that starts as the speech lets go; the
    // check then cannot read the carrier either, and waits for EchoLink's answer in the same way.
    LocalMs courtesyAsked(Outside over, LocalMs end) const {
        constexpr LocalMs kCarrierCheck = 500;
        if (over != Outside::Carrier) return overEndSeen(end);
        const LocalMs tick = afterBlockingSpeech(overEndSeen(end) + kCarrierCheck);
        return overEndSeen(tick);
    }
    // When the courtesy window sees an over's end: its check reads the carrier, which it cannot
    // while EchoLink does not answer, so it waits until EchoLink answers again.
    LocalMs overEndSeen(LocalMs end) const {
        const StateSpans& away = rec_.outside(Outside::EchoLinkAway);
        return away.at(end) ? std::min(away.freeFor(end, 1), end_) : end;
    }
    // A file played again within a break's length of its own stop or key off: the same transmission.
    bool resumedAt(const Aired& a) const {
        for (auto it = after(a.at - 1); it != rec_.aired().begin();) {
            --it;
            if (&*it == &a) continue;
            if (it->at < a.at - 9 * kSecond) break;
            if (it->verb == "PLAY") return it->text == a.text;
        }
        return false;
    }
    // The record's connection change that a DISCONNECT or DISCONNECT-ALL line made.
    const Aired* connectionLine(const Aired& a) const {
        for (const Aired& c : rec_.connections())
            if (c.at == a.at && c.byStation && (a.verb == "DISCONNECT-ALL" ? c.verb == "*" : c.verb == "-" && c.text == a.text))
                return &c;
        return nullptr;
    }
    // Well inside a bulletin's chain, its own transmission on the air: a file of the chain plays.
    bool bulletinFilePlaying(LocalMs t) const {
        if (!(inChain(t - kSecond) && inChain(t + kSecond) && rec_.ownTransmission().at(t) && rec_.keyed().at(t))) return false;
        // The Morse of a CW ident keyed between two parts of the chain is no file: the check finds
        // none part-way through until the next part plays (a break in a file is still the file's).
        const LocalMs key = rec_.keyed().since(t);
        if (key == kOpen) return true;
        if (rec_.breaks().at(t)) return !playedItsLength(rec_.breaks().since(t));
        bool morse = false;
        for (auto it = after(key - 1); it != rec_.aired().end() && it->at <= t; ++it) {
            if (it->verb == "PLAY") return true;
            morse = morse || (it->at == key && it->verb == "CW");
        }
        return !morse;
    }
    // Whether the file on the air before a key off at `off` had played its whole length by then:
    // that key off was its end, not a break, and the player had nothing underway after it (the
    // same file again, a second station's connect bell, is a new one).
    bool playedItsLength(LocalMs off) const {
        for (auto it = after(off); it != rec_.aired().begin();) {
            --it;
            if (it->verb != "PLAY") continue;
            const double seconds = lengthOf(it->text);
            return seconds > 0 && off - it->at >= static_cast<LocalMs>(seconds * 1000);
        }
        return false;
    }
    // The timed connection's stop code calls the stay-connected stations back once what it owes is
    // through, whatever plays: in its handler, or once EchoLink answers.
    bool timedStopCallBack(const Aired& a) const {
        bool stay = false;
        for (int k = 1; k <= 4; ++k) stay = stay || (stayCall(k) == a.text && !a.text.empty());
        if (!stay) return false;
        for (const Aired& d : rec_.dtmfSent()) {
            if (d.at > a.at || d.at < a.at - 30 * 60 * kSecond || !timedStopCode(d.text)) continue;
            if (a.at <= afterBlockingSpeech(answersFrom(afterBlockingSpeech(d.at))) + 2 * kSecond) return true;
        }
        return false;
    }
    int dropsOfEverybodyAt(LocalMs t) const {
        int n = 0;
        for (auto it = after(t - 1); it != rec_.aired().end() && it->at == t; ++it) n += it->verb == "DISCONNECT-ALL";
        return n;
    }
    bool dropOfEverybodyBetween(LocalMs from, LocalMs to) const {
        for (auto it = after(from - 1); it != rec_.aired().end() && it->at <= to; ++it)
            if (it->verb == "DISCONNECT-ALL") return true;
        return false;
    }
    // Whether the station called a station in the very moment `t` (a drop of everybody's call-back).
    bool calledBackAt(LocalMs t) const {
        for (auto it = after(t - 1); it != rec_.aired().end() && it->at == t; ++it)
            if (it->verb == "CONNECT") return true;
        return false;
    }
    bool dropOfEverybodyAt(LocalMs t) const {
        for (auto it = after(t - 1); it != rec_.aired().end() && it->at == t; ++it)
            if (it->verb == "DISCONNECT-ALL") return true;
        return false;
    }
    // A CONNECT no net or daily connect took: the station's own code for it, the idle disconnect's
    // call back, a stay-connected station or the timed connection's station called while it was
    // not connected.
    std::string connectCause(const Aired& a) const {
        // What the lines before it in its own moment did count: a drop of everybody just before a
        // call-back.
        bool wasConnected = rec_.connectedAt(a.text, a.at - 1);
        for (auto it = after(a.at - 1); it != rec_.aired().end() && &*it != &a; ++it) {
            if (it->verb == "DISCONNECT-ALL" || (it->verb == "DISCONNECT" && it->text == a.text)) wasConnected = false;
            if (it->verb == "CONNECT" && it->text == a.text) wasConnected = true;
        }
        if (codeSentBefore(a.at, [&](const std::string& d) { return toggleCode(d, a.text); })) return "";
        if (a.text == homeCall() && idleDisconnect(a.at)) return "";
        // The idents window's minute check and its timed connection skip while a bulletin's file
        // plays; only a call-back in the moment of a drop of everybody (a timed connection's end)
        // connects then.
        // The check reads the player as it is at its line: a file whose key came off in that moment
        // before it has ended, and a key that comes up after it is the next transmission's.
        if (!wasConnected && a.keyedAtTheLine && bulletinFilePlaying(a.at) && !dropOfEverybodyAt(a.at) && !timedStopCallBack(a))
            return "called while a bulletin's file played, when the idents window connects nobody";
        if (!wasConnected) {
            for (int k = 1; k <= 4; ++k)
                if (ucase(trim(setting("identabc.ini", "CONNECTSTATION" + std::to_string(k), ""))) == a.text) return "";
            if (setting("identabc.ini", "STOPCLOCKX", "0") == "1" && ucase(trim(setting("identabc.ini", "CONNECTSTATIONX", ""))) == a.text)
                return "";
        }
        return wasConnected ? "already connected, and no rule calls it again" : "no schedule, rule or code calls this station";
    }
    // The link is switched only by the silence, where its box says so: at its start and end, by
    // schedule or code.
    std::string linkCause(const Aired& a) const {
        if (setting("identabc.ini", "CHECK7", "0") != "1") return "the silence does not switch the link here";
        for (const Item& i : items_)
            if ((i.kind == Kind::SilenceOn || i.kind == Kind::SilenceOff) && a.at >= i.from && a.at <= i.to &&
                (a.text == "on") == (i.kind == Kind::SilenceOff))
                return "";
        const std::string code = a.text == "on" ? setting("identabc.ini", "ANNOUNCEON", "") : setting("identabc.ini", "ANNOUNCEOFF", "");
        if (codeSentBefore(a.at, [&](const std::string& d) { return d == code; })) return "";
        return "no silence begins or ends then";
    }
    // Listen-only is asked for by a net whose box says so, from its start to its end.
    std::string listenOnlyCause(const Aired& a) const {
        const bool on = a.text == "on";
        for (const Item& i : items_) {
            const bool start = i.kind == Kind::Net1 || i.kind == Kind::Net2 || i.kind == Kind::DatedNet;
            if (!(start ? on : (i.kind == Kind::NetEnd && !on))) continue;
            if (!netListenOnly(i.tag)) continue;
            const LocalMs from = i.outcome.aired ? i.outcome.airedAt : i.from, to = std::max(i.to, from);
            if (a.at >= from && a.at <= to) return "";
        }
        return std::string("no net that asks for listen-only ") + (on ? "starts" : "ends") + " then";
    }
    bool netListenOnly(const std::string& call) const {
        const NetSlot* n = plan_.netOf(call);
        return n && n->listenOnly;
    }
    // The busy listing is written by the chains that decide it (a bulletin's start and end, the
    // daily disconnect and connect, a net's start and end where its box says so), lifted by a stop
    // asked for, and made once EchoLink answers where it was owed.
    bool endAnnouncementRenderedAt(LocalMs t) const {
        for (auto it = after(t - 1); it != rec_.aired().end() && it->at == t; ++it)
            if (it->verb == "WAV" && startsWith(it->text, "End of local")) return true;
        return false;
    }
    bool listedBulletinBefore(LocalMs t) const {
        return std::any_of(items_.begin(), items_.end(), [t](const Item& i) {
            return (i.kind == Kind::NewsBulletin || i.kind == Kind::ThirdBulletin) && i.outcome.aired && i.outcome.airedAt < t;
        });
    }
    std::string busyCause(const Aired& a) const {
        const bool on = a.text == "on";
        for (const Item& i : items_) {
            int wants = -1;
            switch (i.kind) {
                case Kind::NewsBulletin: case Kind::ThirdBulletin: wants = 1; break;
                case Kind::EndAnnouncement: wants = 0; break;
                case Kind::DailyDisconnect: wants = 1; break;
                case Kind::DailyConnect: wants = 0; break;
                case Kind::Net1: case Kind::Net2: case Kind::DatedNet: wants = 1; break;
                case Kind::NetEnd: wants = 0; break;
                default: break;
            }
            if (wants != (on ? 1 : 0)) continue;
            // A chain's write comes in the handler that acts, a second or two before its airing
            // (a bulletin's key-up and speech delays) or with it.
            const LocalMs from = (i.outcome.aired ? std::min(i.outcome.airedAt, i.from) : i.from) - 3 * kSecond;
            const LocalMs to = std::max(i.to, i.outcome.aired ? i.outcome.airedAt : i.to) + kSecond;
            if (a.at >= from && a.at <= to) return "";
        }
        if (!on) {
            for (LocalMs stop : rec_.stops())
                if (a.at >= stop && a.at <= stop + 2 * kSecond) return "";
            // The stop-player code clears the listing as it stops the player.
            const std::string stopCode = setting("dtmfctrl.ini", "STOPPLAYER", "");
            for (const Aired& d : rec_.dtmfSent())
                if (!stopCode.empty() && d.text == stopCode && a.at >= d.at && a.at <= afterBlockingSpeech(d.at) + 2 * kSecond)
                    return "";
            // A bulletin due in the run's first seconds is no item (nothing is listed there), yet
            // its chain runs on: its end clears the listing as its end announcement is rendered,
            // before any listed bulletin has begun.
            if (endAnnouncementRenderedAt(a.at) && !listedBulletinBefore(a.at)) return "";
        }
        if (timedBusyLine(a)) return "";
        for (const StateSpans::Span& sp : rec_.outside(Outside::EchoLinkAway).spans())
            if (sp.to != kOpen && a.at >= sp.to && a.at <= afterBlockingSpeech(sp.to + kSecond) + 2 * kSecond) return "";
        return std::string("no chain, stop or owed write lists the node ") + (on ? "busy" : "not busy") + " then";
    }

    // `variant`: which way of its kind the item fell due, named after the kind.
    void fail(LocalMs at, Kind kind, const std::string& what, const std::string& variant = "") {
        failures_.push_back({at, dateOf(at) + " " + timeText(at) + " " + kindName(kind) +
                                     (variant.empty() ? "" : " (" + variant + ")") + ": " + what});
    }
    static std::string dateOf(LocalMs t) { return shortDate(t); }

    const DayPlan& plan_;
    const std::vector<RunSegment>& runs_;
    OnAirRecord& rec_;
    LocalMs end_;
    std::vector<std::pair<LocalMs, int>> sets_;
    StateSpans announcementsOff_;
    StateSpans chains_;   // news bulletins' chains, from the file to the end announcement's key off
    std::vector<Item> items_;
    std::vector<std::size_t> undecided_;   // items whose set its second left open, settled last
    bool settlingUndecided_ = false;
    std::vector<std::pair<LocalMs, std::string>> failures_;
    std::map<std::pair<const RunSegment*, std::string>, TickRecord> heldClocks_;
    std::set<LocalMs> idleDisconnects_;   // the disconnects of all that the idle disconnect's count allows
};

}  // namespace

const char* kindName(Kind k) { return kNames[static_cast<int>(k)]; }

void TickRecord::push_back(LocalMs second, LocalMs moment) {
    const LocalMs offset = moment - second;
    if (!runs_.empty()) {
        Run& run = runs_.back();
        const bool next = second == run.first + static_cast<LocalMs>(run.count) * kSecond;
        if (next && run.count == 1) run.offset[1] = offset;
        if (next && offset == run.offset[run.count % 2]) {
            ++run.count;
            ++size_;
            return;
        }
    }
    runs_.push_back({second, {offset, offset}, size_, 1});
    ++size_;
}

const TickRecord::Run& TickRecord::runOf(std::size_t i) const {
    return *std::prev(std::upper_bound(runs_.begin(), runs_.end(), i, [](std::size_t v, const Run& r) { return v < r.index; }));
}

LocalMs TickRecord::operator[](std::size_t i) const {
    const Run& run = runOf(i);
    return run.first + static_cast<LocalMs>(i - run.index) * kSecond;
}

LocalMs TickRecord::moment(std::size_t i) const {
    const Run& run = runOf(i);
    return (*this)[i] + run.offset[(i - run.index) % 2];
}

std::size_t TickRecord::lowerBound(LocalMs t) const {
    std::size_t lo = 0, hi = size_;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if ((*this)[mid] < t) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

std::size_t TickRecord::upperBound(LocalMs t) const { return lowerBound(t + 1); }

Verdict judge(const DayPlan& plan, const std::vector<RunSegment>& runs, OnAirRecord& record, LocalMs end) {
    return Model(plan, runs, record, end).judge();
}

}  // namespace soak

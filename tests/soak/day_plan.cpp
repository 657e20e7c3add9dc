#include "soak/day_plan.h"

#include <cstdio>

#include "core/datetime.h"

namespace soak {
namespace {

class Draw {
public:
    explicit Draw(std::mt19937& rng) : rng_(rng) {}
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <typename T>
    const T& oneOf(const std::vector<T>& v) { return v[static_cast<std::size_t>(between(0, static_cast<int>(v.size()) - 1))]; }

    // A period in minutes; short ones often, so that schedules meet in one second now and then.
    int period(int lo, int hi) { return chance(40) ? oneOf(std::vector<int>{5, 10, 15, 20}) : between(lo, hi); }

    // Every day, or most days with one or two left out.
    WeeklyTime weekly(int hourLo, int hourHi) {
        WeeklyTime t;
        t.hour = between(hourLo, hourHi);
        t.minute = between(0, 59);
        if (chance(40))
            for (int k = between(1, 2); k > 0; --k) t.days[between(1, 7)] = false;
        return t;
    }

private:
    std::mt19937& rng_;
};

std::string two(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

const char* const kDayKeys[8] = {"", "SUN", "MON", "TUE", "WED", "THUR", "FRI", "SAT"};

void putWeekly(station_settings::Keys& keys, const WeeklyTime& t, const std::string& daySuffix,
               const std::string& hourKey, const std::string& minuteKey) {
    for (int d = 1; d <= 7; ++d) keys.emplace_back(kDayKeys[d] + daySuffix, t.days[d] ? "1" : "0");
    keys.emplace_back(hourKey, two(t.hour));
    keys.emplace_back(minuteKey, two(t.minute));
}

// Days that end a month or a year are drawn often: the schedules that read the weekday and
// the dated net must go over them.
LocalMs drawStart(Draw& draw) {
    CivilTime c;
    c.year = draw.between(2025, 2031);
    c.month = draw.between(1, 12);
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int last = lengths[c.month - 1];
    if (c.month == 2 && c.year % 4 == 0) last = 29;
    if (draw.chance(30)) c.month = 12, last = 31;
    c.day = draw.chance(60) ? last : draw.between(1, last);
    c.hour = draw.between(0, 23);
    c.minute = draw.between(0, 59);
    c.second = draw.between(0, 59);
    return fromCivil(c);
}

}  // namespace

DayPlan drawPlan(std::mt19937& rng, const std::string& dataFolder, const std::string& serverUrl) {
    Draw draw(rng);
    DayPlan p;
    p.start = drawStart(draw);
    {
        const CivilTime c = toCivil(p.start);
        char b[32];
        std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
        p.startText = b;
    }
    // The sysop saves, exits and starts the station again some hours in.
    p.restartAt = p.start + static_cast<LocalMs>(draw.between(2 * 3600, 7 * 3600)) * 1000;
    p.restartPauseSeconds = draw.between(5, 120);

    p.voiceIdent = draw.period(5, 30);
    p.cwIdent = draw.period(5, 30);
    p.set1Timed = draw.period(1, 20);
    p.set2Timed = draw.period(1, 25);
    p.set2TimedWithSet1 = draw.chance(50);
    p.firstSet = draw.between(1, 2);
    p.weatherConditions = draw.chance(50) ? draw.period(5, 30) : 0;
    p.weatherForecast = draw.chance(50) ? draw.period(5, 30) : 0;
    p.weatherWarning = draw.chance(50) ? draw.period(5, 30) : 0;
    p.warningWatcher = draw.between(1, 10);
    p.watcherStartsWarningBeacon = draw.chance(50);
    p.weatherQuietWhileConnected = draw.chance(50);

    p.voiceIdentText = "N0CALL link";
    p.set1Extra = "N0CALL beacon";
    p.set1Slot = "This is the N0CALL link";
    p.set2Extra = "Second set beacon";
    p.set2Slot = "Second set information";

    p.newsFile = dataFolder + "/news.mp3";
    p.thirdFile = dataFolder + "/third.mp3";
    p.secondFile = dataFolder + "/second.mp3";
    // Files end at any moment of the second, now and then just where the player's own
    // one-second timers tick.
    const auto seconds = [&](int lo, int hi) { return draw.between(lo, hi) + draw.oneOf(std::vector<double>{0, 0.25, 0.5, 0.55, 0.75}); };
    p.soundLengths = {{"news.mp3", 420}, {"long.mp3", 420}, {"third.mp3", seconds(6, 240)}, {"second.mp3", seconds(6, 120)}};

    WeeklyTime first = draw.weekly(6, 9), second = first;
    second.hour = draw.between(18, 21);
    p.newsBulletins = {first, second};
    p.bulletinWithSecondFile = draw.weekly(10, 17);
    p.net1 = {"W9NET", draw.weekly(0, 23)};
    p.net2 = {"K9NET-R", draw.weekly(0, 23)};
    p.datedNetDay = p.start + static_cast<LocalMs>(draw.between(0, 1)) * 86'400'000;
    p.datedNet = {"VK9DATE", draw.weekly(0, 23)};
    p.profiles = {{"DAYTIME", 1, draw.weekly(6, 11), "#61"}, {"EVENING", 2, draw.weekly(16, 22), "#62"}};
    // A sysop may switch the beacon set while the morning news is on the air.
    if (draw.chance(50)) {
        WeeklyTime& t = p.profiles[0].at;
        const int minute = first.hour * 60 + first.minute + draw.between(1, 6);
        t.hour = minute / 60 % 24;
        t.minute = minute % 60;
    }
    p.download = draw.weekly(0, 23);
    p.downloadUrl = serverUrl.empty() ? "" : serverUrl + "/tune.mp3";
    p.dailyDisconnect = draw.weekly(0, 23);
    p.dailyConnect = draw.weekly(0, 23);
    p.dailyConnectCall = "K2XYZ";
    p.silenceFrom = {23, 30};
    p.silenceTo = {6, 15};

    // ---- the settings
    using station_settings::Keys;
    const auto n = [](int v) { return std::to_string(v); };
    const auto stopClock = [](int period) { return std::string(period > 0 ? "1" : "0"); };
    const auto periodText = [](int period) { return std::to_string(period > 0 ? period : 15); };
    const std::string weather = std::string(MVSMALL_TEST_DATA) + "/weather/";

    Keys ident = {{"STOPCLOCK6", "1"}, {"BEACONPERIOD6", n(p.voiceIdent)}, {"STOPCLOCK7", "1"},
                  {"BEACONPERIOD7", n(p.cwIdent)}, {"CALLSIGN", p.voiceIdentText},
                  {"IDCHECK", "0"}, {"CHECK6", "1"},
                  {"Option3", p.firstSet == 1 ? "True" : "False"}, {"Option4", p.firstSet == 2 ? "True" : "False"},
                  {"INFOQUATER", "0"}};
    {
        WeeklyTime off = p.silenceFrom, on = p.silenceTo;
        putWeekly(ident, off, "", "HOUROFF1", "MINSOFF1");
        ident.emplace_back("HOURON1B", two(on.hour));
        ident.emplace_back("MINSON1B", two(on.minute));
    }
    p.overrides["identabc.ini"] = ident;

    p.overrides["beaconabc.ini"] = {{"STOPCLOCK1", "1"}, {"BEACONPERIOD1", n(p.set1Timed)}, {"TEXT21", p.set1Extra},
                                    {"TEXT1", p.set1Slot}, {"CHECK2", p.set2TimedWithSet1 ? "1" : "0"},
                                    {"INFOHALF", n(draw.between(0, 1))}};
    p.overrides["beaconabc2.ini"] = {{"STOPCLOCK1", "1"}, {"BEACONPERIOD1", n(p.set2Timed)}, {"TEXT21", p.set2Extra},
                                     {"TEXT1", p.set2Slot}, {"INFOHOURLY", n(draw.between(0, 1))}};
    p.overrides["MP3_PlayerABC.ini"] = {{"STOPCLOCK8", n(draw.chance(75))}, {"BEACONPERIOD8", n(draw.between(1, 6))},
                                        {"TEXT6", n(draw.between(60, 400))}};
    p.overrides["abcweather.ini"] = {
        {"STOPCLOCK1", stopClock(p.weatherConditions)}, {"BEACONPERIOD1", periodText(p.weatherConditions)},
        {"STOPCLOCK2", stopClock(p.weatherForecast)}, {"BEACONPERIOD2", periodText(p.weatherForecast)},
        {"STOPCLOCK3", stopClock(p.weatherWarning)}, {"BEACONPERIOD3", periodText(p.weatherWarning)},
        {"STOPCLOCK4", "1"}, {"BEACONPERIOD4", n(p.warningWatcher)},
        {"CHECK2", p.watcherStartsWarningBeacon ? "1" : "0"}, {"CHECK3", p.weatherQuietWhileConnected ? "1" : "0"},
        {"WHEREISFILE", weather + "data.csv"}, {"WHEREISFILE2", weather + "metar.txt"},
        {"WHEREISFILE3", weather + "warning.txt"}};

    p.secondFileType = draw.oneOf(std::vector<std::string>{"news", "conditions", "forecast"});
    const auto option = [](bool on) { return std::string(on ? "True" : "False"); };
    Keys news = {{"OPTION10", option(p.secondFileType == "news")}, {"OPTION11", option(p.secondFileType == "conditions")},
                 {"OPTION12", option(p.secondFileType == "forecast")},
                 {"Text4x", p.newsFile}, {"Text7x", p.thirdFile}, {"Text8x", p.secondFile}, {"PLAY2ND", "1"},
                 {"CHECK1", "1"}, {"LISTASBUSYCHECK", "1"}, {"WARNCHECK", "1"}, {"DISCONNECTALL", "1"}};
    putWeekly(news, p.newsBulletins[0], "3", "HOUR3", "MINS3");
    news.emplace_back("HOUR33", two(p.newsBulletins[1].hour));
    news.emplace_back("MINS33", two(p.newsBulletins[1].minute));
    p.newsBulletins[1].days[0] = false;
    for (int d = 1; d <= 7; ++d) p.newsBulletins[1].days[d] = p.newsBulletins[0].days[d];
    putWeekly(news, p.bulletinWithSecondFile, "", "HOUR", "MINS");
    p.overrides["newsabc.ini"] = news;

    p.net1.minutes = draw.between(5, 40);
    // "Show Busy" on about half the nets, read off each net's length so that the rest of the plan
    // draws as it did.
    const auto showBusy = [](NetSlot& slot) {
        slot.showBusy = slot.minutes % 2 == 1;
        return std::string(slot.showBusy ? "1" : "0");
    };
    Keys control = {{"Hour0", two(p.dailyDisconnect.hour)}, {"Mins0", two(p.dailyDisconnect.minute)},
                    {"Hour00", two(p.dailyConnect.hour)}, {"Mins00", two(p.dailyConnect.minute)},
                    {"CONNECT1", p.dailyConnectCall}, {"NETCALL1", p.net1.call}, {"DISCMINS1", n(p.net1.minutes)},
                    {"CHECK3", "1"}, {"SHOWBUSY1", showBusy(p.net1)}, {"RFBUSY", "0"}};
    p.dailyDisconnect.days[0] = p.dailyConnect.days[0] = false;
    for (int d = 1; d <= 7; ++d) p.dailyDisconnect.days[d] = p.dailyConnect.days[d] = true;
    putWeekly(control, p.net1.at, "", "HOUR", "MINS");
    p.overrides["dtmfctrl.ini"] = control;

    p.net2.minutes = draw.between(5, 40);
    p.datedNet.minutes = draw.between(5, 40);
    Keys nets2 = {{"NETCALL1", p.net2.call}, {"DISCMINS1", n(p.net2.minutes)}, {"CHECK3", "1"},
                  {"SHOWBUSY1", showBusy(p.net2)}, {"RFBUSY", "0"},
                  {"NETCALL5", p.datedNet.call}, {"TEXT3", shortDate(p.datedNetDay)},
                  {"HOUR5", two(p.datedNet.at.hour)}, {"MINS5", two(p.datedNet.at.minute)},
                  {"DISCMINS5", n(p.datedNet.minutes)}, {"CHECK6", "1"}, {"SHOWBUSY5", showBusy(p.datedNet)}};
    putWeekly(nets2, p.net2.at, "", "HOUR", "MINS");
    p.overrides["netscheduler2.ini"] = nets2;

    Keys profiles;
    for (std::size_t k = 0; k < p.profiles.size(); ++k) {
        const ProfileEntry& e = p.profiles[k];
        const std::string s = k == 0 ? "" : std::to_string(k + 1);
        profiles.emplace_back("Profile" + std::to_string(k + 1), e.name);
        profiles.emplace_back("TEXT" + std::to_string(k + 1), e.code);
        profiles.emplace_back("OPTION" + std::to_string(2 * k + 1), e.set == 1 ? "True" : "False");
        profiles.emplace_back("OPTION" + std::to_string(2 * k + 2), e.set == 2 ? "True" : "False");
        putWeekly(profiles, e.at, s, "HOUR" + s, "MINS" + s);
    }
    p.overrides["profiles.ini"] = profiles;

    if (!p.downloadUrl.empty()) {
        Keys download = {{"TXTURL11", p.downloadUrl}, {"CHECK1", "1"}};
        putWeekly(download, p.download, "", "HOUR", "MINS");
        p.overrides["maronewsmp3d.ini"] = download;
    }
    // The idents window's own timed information beacon: set 1's choice, every so many minutes.
    p.identsBeacon = draw.chance(50) ? draw.period(5, 30) : 0;
    p.overrides["identabc.ini"].emplace_back("STOPCLOCK1", p.identsBeacon > 0 ? "1" : "0");
    p.overrides["identabc.ini"].emplace_back("BEACONPERIOD1", n(p.identsBeacon > 0 ? p.identsBeacon : 15));
    // The information beacon texts each set may choose: static (its first slot), serial over
    // slots 1 to 3, or one of them at random; the choice itself is drawn last (below).
    for (int set = 1; set <= 2; ++set) {
        Keys& keys = p.overrides[set == 1 ? "beaconabc.ini" : "beaconabc2.ini"];
        const std::vector<std::string> texts = {set == 1 ? p.set1Slot : p.set2Slot, set == 1 ? "Set one second slot" : "Set two second slot",
                                                set == 1 ? "Set one third slot" : "Set two third slot"};
        keys.emplace_back("TEXT2", texts[1]);
        keys.emplace_back("TEXT3", texts[2]);
        draw.between(0, 2);   // the choice as it was once drawn here, so later draws stay as they were
        keys.emplace_back("OPTION1", "1");
        keys.emplace_back("MAXRAND", "3");
        keys.emplace_back("TEXT22", "1");
        keys.emplace_back("TEXT23", "3");
        p.slots[set] = p.slotTexts[set] = texts;
    }
    // Audio File 2, a news bulletin of its own, on most days or none.
    p.file2 = dataFolder + "/file2.mp3";
    p.soundLengths["file2.mp3"] = seconds(20, 300);
    p.audioFile2 = draw.weekly(10, 19);
    if (draw.chance(40))
        for (int d = 1; d <= 7; ++d) p.audioFile2.days[d] = false;
    {
        Keys& news = p.overrides["newsabc.ini"];
        news.emplace_back("Text5x", p.file2);
        news.emplace_back("OPTION1", "True");
        news.emplace_back("OPTION2", "False");
        news.emplace_back("OPTION3", "False");
        putWeekly(news, p.audioFile2, "2", "HOUR2", "MINS2");
        news.emplace_back("HOUR22", "24");
        news.emplace_back("MINS22", "00");
    }
    // Net slots 2 to 4 of a set, each on some days or none.
    const auto moreNets = [&](Keys& nets, std::vector<NetSlot>& slots, const std::vector<std::string>& calls) {
        const char* useDisconnect[] = {"CHECK2", "CHECK11", "CHECK20"};
        for (int k = 0; k < 3; ++k) {
            const std::string n2 = std::to_string(k + 2);
            NetSlot slot{calls[k], draw.weekly(0, 23), draw.between(5, 40)};
            if (draw.chance(30))
                for (int d = 1; d <= 7; ++d) slot.at.days[d] = false;
            nets.emplace_back("NETCALL" + n2, slot.call);
            nets.emplace_back("DISCMINS" + n2, n(slot.minutes));
            nets.emplace_back(useDisconnect[k], "1");
            nets.emplace_back("SHOWBUSY" + n2, showBusy(slot));
            putWeekly(nets, slot.at, n2, "HOUR" + n2, "MINS" + n2);
            slots.push_back(slot);
        }
    };
    moreNets(p.overrides["netscheduler2.ini"], p.moreNets2, {"K9TWO", "K9THREE-R", "K9FOUR"});
    // The long file the DTMF player sends, for beacons and breaks to meet.
    p.overrides["marodtmfhelpMP3.ini"] = {{"TEXT43", "55*1"}, {"TEXT21", dataFolder + "/long.mp3"}};
    p.overrides["dtmfctrl.ini"].emplace_back("STOPPLAYER", "#00");
    moreNets(p.overrides["dtmfctrl.ini"], p.moreNets1, {"W9TWO", "W9THREE-R", "W9FOUR"});
    // Listen-only on about a third of the nets that have the box (set 1's slots and the dated net),
    // read off each net's length so that the rest of the plan draws as it did.
    const auto listenOnly = [](NetSlot& slot) {
        slot.listenOnly = slot.minutes % 3 == 0;
        return std::string(slot.listenOnly ? "1" : "0");
    };
    p.overrides["dtmfctrl.ini"].emplace_back("CHECK23", listenOnly(p.net1));
    for (std::size_t k = 0; k < p.moreNets1.size(); ++k)
        p.overrides["dtmfctrl.ini"].emplace_back("CHECK" + std::to_string(24 + k), listenOnly(p.moreNets1[k]));
    p.overrides["netscheduler2.ini"].emplace_back("CHECK1", listenOnly(p.datedNet));
    // "Use Long id" off on a third of the stations, read off the CW ident's period, so that the
    // short callsign alone goes out there.
    p.longId = p.cwIdent % 3 != 0;
    p.overrides["identabc.ini"].emplace_back("USELONGCHECK", p.longId ? "1" : "0");
    // The idle watch: the idents stop after so many quiet minutes, and what the node hears or
    // the player keys starts them again.
    p.idleWatch = draw.chance(50) ? draw.period(5, 30) : 0;
    for (auto& [key, value] : p.overrides["identabc.ini"])
        if (key == "IDCHECK") value = p.idleWatch > 0 ? "1" : "0";
    p.overrides["identabc.ini"].emplace_back("VOICEPERIOD", n(p.idleWatch > 0 ? p.idleWatch : 10));
    // The player's break clock starts the idents again at each of its ticks while a file plays, on
    // the phase of that file's start and of each break's end: a station with the idle watch keeps
    // its breaks off, so the idents' phase is what the watch, the clock and the files give.
    if (p.idleWatch > 0)
        for (auto& [key, value] : p.overrides["MP3_PlayerABC.ini"])
            if (key == "STOPCLOCK8") value = "0";
    // Drawn last, so the rest of each plan stays as it was. Every kind of item and each way of
    // choosing a beacon falls due on a few seeds: the two sets choose differently (each seed shows
    // two of static, serial and random), the forecast beacon is on more often than not, and a
    // station whose warning beacon is off mostly has the watcher switch it on.
    const auto put = [&p](const std::string& file, const std::string& key, const std::string& value) {
        station_settings::Keys& keys = p.overrides[file];
        for (auto& [k, v] : keys)
            if (k == key) {
                v = value;
                return;
            }
        keys.emplace_back(key, value);
    };
    {
        const int first = draw.between(0, 2), second = (first + draw.between(1, 2)) % 3;
        for (int set = 1; set <= 2; ++set) {
            const int mode = set == 1 ? first : second;
            const std::string file = set == 1 ? "beaconabc.ini" : "beaconabc2.ini";
            put(file, "STOPCLOCK2", mode == 0 ? "1" : "0");
            put(file, "SERIAL", mode == 1 ? "1" : "0");
            p.choice[set] = static_cast<DayPlan::Choice>(mode);
            if (mode == 0) p.slots[set].resize(1);   // its selected slot, the first
        }
    }
    if (p.weatherForecast == 0 && draw.chance(50)) {
        p.weatherForecast = draw.period(5, 30);
        put("abcweather.ini", "STOPCLOCK2", stopClock(p.weatherForecast));
        put("abcweather.ini", "BEACONPERIOD2", periodText(p.weatherForecast));
    }
    if (p.weatherWarning == 0) {
        p.watcherStartsWarningBeacon = draw.chance(75);
        put("abcweather.ini", "CHECK2", p.watcherStartsWarningBeacon ? "1" : "0");
    }
    // The idents window's information times at minutes 15 and 45 too, the active set's choice.
    p.infoQuarter = draw.chance(50);
    put("identabc.ini", "INFOQUATER", p.infoQuarter ? "1" : "0");
    // The courtesy letters in Morse in place of the tones on about a third of the stations, read off
    // set 2's timed beacon period so that the rest of the plan and the soak's events draw as they
    // did: the letter after a local over, the no-station letter, the letter after an Internet over.
    if (p.set2Timed % 4 == 0) {
        put("mvcourtesy.ini", "OPTION1", "True");
        put("mvcourtesy.ini", "OPTION2", "False");
    }
    return p;
}

void drawTimedConnection(DayPlan& p, std::mt19937& own) {
    Draw draw(own);
    TimedConnection& t = p.timed;
    // Most stations have one; a few keep the window's box empty, where the codes must do nothing.
    if (!draw.chance(85)) return;
    t.call = "W7TIMED";
    t.startCode = draw.chance(50) ? "*41*" : "";
    t.stopCode = "*40*";
    t.minutes = draw.between(1, 4);
    t.dropsEveryone = draw.chance(50);
    t.listsBusy = draw.chance(50);
    station_settings::Keys& control = p.overrides["dtmfctrl.ini"];
    control.emplace_back("TEXT1X", t.call);
    control.emplace_back("TEXT2X", t.startCode);
    control.emplace_back("TEXT3X", t.stopCode);
    control.emplace_back("DELAYPERIOD", std::to_string(t.minutes));
    control.emplace_back("CHECK10", t.dropsEveryone ? "1" : "0");
    control.emplace_back("CHECK12", t.listsBusy ? "1" : "0");
}

void drawDailyDisconnect(DayPlan& p, std::mt19937& own) {
    Draw draw(own);
    // Half the stations drop one named station and keep the rest: a stay-connected one, which is
    // mostly there to be dropped.
    if (draw.chance(50)) return;
    p.dailyDropsEveryone = false;
    p.dailyDisconnectCall = draw.chance(50) ? "W1STAY" : "w1stay";
    station_settings::Keys& control = p.overrides["dtmfctrl.ini"];
    control.emplace_back("CHECK5", "0");
    control.emplace_back("CHECK8", "1");
    control.emplace_back("DISCONNECT1", p.dailyDisconnectCall);
}

void drawDownloadFailure(DayPlan& p, std::mt19937& own) {
    Draw draw(own);
    if (p.downloadUrl.empty() || draw.chance(50)) return;
    // Its server sends half the length it announced: the transfer fails, and the file it would
    // have replaced stays as it was.
    p.downloadFails = true;
    p.downloadUrl = p.downloadUrl.substr(0, p.downloadUrl.rfind('/')) + "/truncated";
    for (auto& [key, value] : p.overrides["maronewsmp3d.ini"])
        if (key == "TXTURL11") value = p.downloadUrl;
}

}  // namespace soak

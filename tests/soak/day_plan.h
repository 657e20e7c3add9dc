#pragma once
// What a seed makes of the soak's station: the day it starts on (month and year ends
// included), the schedules it draws in place of the settings set's own, and what the sysop
// adds to a station's days: nets of both sets and a dated net, profiles that switch the
// beacon set, a news download from a local server, a bulletin with its 2nd File, and a
// Save / Exit with a restart in the middle of the first day.
//
// The expectation model reads the plan, never the program: what falls due when is decided
// from these settings and from what the soak did to the station.
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/clock.h"
#include "soak/station_settings.h"

namespace soak {

// A time of day on the days whose boxes are ticked (index 1 = Sunday .. 7 = Saturday).
struct WeeklyTime {
    int hour = 0, minute = 0;
    bool days[8] = {false, true, true, true, true, true, true, true};
    bool on(int weekday) const { return days[weekday]; }
};

struct NetSlot {
    std::string call;
    WeeklyTime at;
    int minutes = 0;   // how long it runs
    bool showBusy = false;   // "Show Busy": the node is listed busy from its start to its end
    bool listenOnly = false; // the node is listen-only from its start to its end (set 1's slots, the dated net)
};

struct ProfileEntry {
    std::string name;
    int set = 1;   // the beacon set it selects
    WeeklyTime at;
    std::string code;   // the DTMF code that applies it at once
};

// The connect-control window's timed connection: a listener's code connects its station, which
// stays until so many minutes pass without local transmission or RF; another code stops it.
struct TimedConnection {
    std::string call;        // its station ("" when the window has none: the codes do nothing)
    std::string startCode;   // its own start code ("" when only the fixed one is set)
    std::string stopCode;
    int minutes = 5;
    bool dropsEveryone = false;   // "Disconnect All" at its start and stop
    bool listsBusy = false;       // the node listed busy two seconds after its start
};
// The fixed start code, which starts it whatever the window's own code box holds.
inline const char* const kFixedTimedStartCode = "7093";

struct DayPlan {
    LocalMs start = 0;            // the first second of the run
    std::string startText;        // the same as "YYYY-MM-DD hh:mm:ss"
    bool infoQuarter = false;     // the idents window's information times at minutes 15 and 45 too
    LocalMs restartAt = 0;        // the sysop's Save / Exit (0: none in this run)
    int restartPauseSeconds = 0;  // how long the station is off before it starts again

    // Periods in minutes (0: that schedule is off).
    int voiceIdent = 0, cwIdent = 0, set1Timed = 0, set2Timed = 0;
    bool set2TimedWithSet1 = false;   // set 1's "also set 2's timed beacon"
    int weatherConditions = 0, weatherForecast = 0, weatherWarning = 0, warningWatcher = 0;
    int firstSet = 1;                 // the active beacon set at the start
    bool watcherStartsWarningBeacon = false;   // a new warning switches the warning beacon on, 60 s away
    bool weatherQuietWhileConnected = false;   // the conditions and forecast beacons and the watcher keep
                                               // quiet while a station is connected

    // Clock schedules.
    std::vector<WeeklyTime> newsBulletins;   // the news file set: both of its start times
    WeeklyTime bulletinWithSecondFile;       // Audio File 3, followed by its 2nd File
    std::string secondFileType;              // "news" (a file), "conditions" or "forecast" (spoken)
    bool warnBeforeNews = true;              // the one-minute warning before the first news time
    WeeklyTime audioFile2;                   // Audio File 2 (news), on no day when not drawn
    NetSlot net1, net2;                      // set 1's slot 1, set 2's slot 1
    std::vector<NetSlot> moreNets1, moreNets2;   // each set's slots 2 to 4
    NetSlot datedNet;                        // on `datedNetDay`
    LocalMs datedNetDay = 0;
    std::vector<ProfileEntry> profiles;
    WeeklyTime download;                     // the news download schedule, files 1 and 2
    WeeklyTime dailyDisconnect, dailyConnect;
    std::string dailyConnectCall;
    // The daily disconnect drops everybody ("Disconnect All"), or only the station its "Disconnect
    // Only" box names, as typed (lower case now and then: it is upper-cased when used).
    bool dailyDropsEveryone = true;
    std::string dailyDisconnectCall;
    // The news download fails (its server cuts the file short) beside an older News1.mp3 the
    // station already has, which it must keep.
    bool downloadFails = false;
    WeeklyTime silenceFrom, silenceTo;       // the announcement silence

    // What goes on the air, to tell the items apart in the transcript.
    std::string voiceIdentText, set1Extra, set2Extra, set1Slot, set2Slot;
    // The information beacon texts each set may choose (static: its first slot; serial or random:
    // slots 1 to 3), index 1 and 2 by set.
    std::vector<std::string> slots[3];
    std::vector<std::string> slotTexts[3];   // every slot text the set holds, chosen or not
    // How each set chooses among them (index 1 and 2), as its settings say.
    enum class Choice { Static, Serial, Random };
    Choice choice[3] = {Choice::Static, Choice::Static, Choice::Static};
    static const char* choiceName(Choice c) {
        return c == Choice::Static ? "static choice" : c == Choice::Serial ? "serial choice" : "random choice";
    }
    int identsBeacon = 0;   // the idents window's own timed information beacon, minutes (0: off)
    int idleWatch = 0;      // "Turn ID Off After" minutes (0: the idle watch is off)
    bool longId = true;     // "Use Long id": the long callsign every so many CW idents
    std::string newsFile, thirdFile, secondFile, file2, downloadUrl;
    std::map<std::string, double> soundLengths;   // file name in the data folder -> seconds

    // Whether `call` is a net's own station (it stays connected for its net).
    bool isNetCall(const std::string& call) const { return netOf(call) != nullptr; }
    // The net slot whose station is `call` (each net has a station of its own), nullptr when none.
    const NetSlot* netOf(const std::string& call) const {
        for (const NetSlot* n : {&net1, &net2, &datedNet})
            if (call == n->call) return n;
        for (const auto* more : {&moreNets1, &moreNets2})
            for (const NetSlot& n : *more)
                if (call == n.call) return &n;
        return nullptr;
    }

    TimedConnection timed;

    // The settings the seed puts in place of the set's own.
    std::map<std::string, station_settings::Keys> overrides;
};

// Draws the plan; `dataFolder` is where the sound files lie, `serverUrl` the local stand-in
// for the news server ("" when none could be started: the download is then left out).
DayPlan drawPlan(std::mt19937& rng, const std::string& dataFolder, const std::string& serverUrl);
// Draws the timed connection from a generator of its own, so that what the seed drew before it
// came in (the plan, the soak's events) draws as it did; writes its settings into the plan.
void drawTimedConnection(DayPlan& plan, std::mt19937& own);
// Draws what the daily disconnect drops, from a generator of its own for the same reason.
void drawDailyDisconnect(DayPlan& plan, std::mt19937& own);
// Draws whether the news download fails, from a generator of its own for the same reason.
void drawDownloadFailure(DayPlan& plan, std::mt19937& own);
// What the older News1.mp3 beside a failing download holds.
inline const char* const kOldNews = "ID3 the news the station had before";

}  // namespace soak

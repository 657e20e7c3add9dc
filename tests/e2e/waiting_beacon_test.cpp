// A beacon that falls due while the station's own transmission is on the air waits for the
// transmission's end, and a break in a long transmission is not its end; a stop asked for by the
// operator or by DTMF, or its schedule switched off or edited, drops the waiting beacon. Through the real program in virtual time,
// Thursday 10 December 2026, with a transmission break after every minute of playback.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/text.h"
#include "e2e/run_binary.h"
#include "support/test_wav.h"

namespace {

struct SettingsLines {
    std::string file;
    std::string lines;
};

// One line of the transcript: its time in milliseconds of the day and the event after the clock.
struct Event {
    long ms;
    std::string text;
};

long msOf(const std::string& stamp) {
    return ((std::stol(stamp.substr(0, 2)) * 60 + std::stol(stamp.substr(3, 2))) * 60 + std::stol(stamp.substr(6, 2))) *
               1000 + std::stol(stamp.substr(9, 3));
}

// A station run in fresh folders: settings written first, the transcript read back as events.
struct StationRun {
    TempFolder folder;

    std::string file(const std::string& name) const { return folder.file(name); }

    std::vector<Event> run(const std::vector<SettingsLines>& settings, const std::string& input, const std::string& start) {
        std::filesystem::create_directories(folder.file("config"));
        for (const SettingsLines& s : settings) folder.write("config/" + s.file, "[SETTINGS]\n" + s.lines);
        const BinaryRun r = runHeadless(folder, input, "--virtual-time \"2026-12-10 " + start + "\"");
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        std::vector<Event> events;
        for (const std::string& line : r.out)
            if (line.size() > 13 && line[2] == ':') events.push_back({msOf(line), line.substr(13)});
        return events;
    }
};

// What was on the air, item by item: a file by its name, speech by the text rendered for it.
struct OnAir {
    std::string item;   // "" for a break's STOP
    long from, to;      // when it started and when it stopped, ended or was replaced
    bool stopped;       // ended by STOP (a break or a stop), not by running out
};

std::vector<OnAir> onAir(const std::vector<Event>& events, const std::string& speechFile) {
    std::vector<OnAir> out;
    std::string lastSpeech;
    for (const Event& e : events) {
        const std::string word = e.text.substr(0, e.text.find(' '));
        if (word == "WAV") {
            lastSpeech = e.text.substr(e.text.find("\" \"") + 3);
            lastSpeech = lastSpeech.substr(0, std::min<size_t>(lastSpeech.size() - 1, 24));
        } else if (word == "PLAY") {
            const std::string path = e.text.substr(6, e.text.find('"', 6) - 6);
            if (!out.empty() && out.back().to < 0) out.back().to = e.ms;
            out.push_back({path == speechFile ? lastSpeech : path.substr(path.rfind('/') + 1), e.ms, -1, false});
        } else if ((word == "STOP" || e.text == "KEY off") && !out.empty() && out.back().to < 0) {
            out.back().to = e.ms;
            out.back().stopped = word == "STOP";
        }
    }
    return out;
}

// The items one after the other, for a failure's message.
std::string describe(const std::vector<OnAir>& air) {
    std::string text = "on the air:";
    for (const OnAir& a : air)
        text += "\n  " + std::to_string(a.from) + " to " + std::to_string(a.to) + (a.stopped ? " stopped " : " ") + a.item;
    return text;
}

const SettingsLines kBreaksEveryMinute{"MP3_PlayerABC.ini", "STOPCLOCK8=1\nBEACONPERIOD8=1\n"};

struct Transmission {
    const char* name;
    std::string item;   // as onAir names it
    std::vector<SettingsLines> settings;
    std::string input;
};

struct Interrupter {
    const char* name;
    std::string item;   // the beacon's spoken text, as onAir names it
    std::vector<SettingsLines> settings;
};

// About 500 words: some two and a half minutes of speech.
std::string longText() {
    std::string text;
    const char* words[] = {"the", "station", "keeps", "the", "air", "and", "every", "listener", "hears", "it", "whole"};
    for (int k = 0; k < 500; ++k) text += std::string(words[k % 11]) + " ";
    return text + ".";
}

// The three transmissions, each started at 12:59:15 and long enough for two breaks; "@RUN@"
// stands for the run's folder, which holds long.wav (150 s) and long.txt.
std::vector<Transmission> transmissions() {
    return {
        {"news bulletin at 12:59:15", "long.wav",
         {{"newsabc.ini", "THUR3=1\nHOUR3=12\nMINS3=59\nText4x=@RUN@/long.wav\n"}}, "wait 240\n"},
        {"DTMF-player file", "long.wav", {{"marodtmfhelpMP3.ini", "TEXT43=51\nTEXT21=@RUN@/long.wav\n"}},
         "wait 45\ndtmf 51\nwait 195\n"},
        {"long speech from a DTMF-player text file", "the station keeps the ai",
         {{"marodtmfhelpMP3.ini", "TEXT43=52\nTEXT21=@RUN@/long.txt\n"}}, "wait 45\ndtmf 52\nwait 195\n"},
    };
}

TEST(WaitingBeacon, EveryTransmissionPlaysWholeThroughItsBreaksAndTheWaitingBeaconFollowsItsEnd) {
    const std::string weatherData = std::string(MVSMALL_TEST_DATA) + "/weather/metar.txt";
    const Interrupter interrupters[] = {
        {"timed beacon of set 1", "Set one timed beacon",
         {{"beaconabc.ini", "STOPCLOCK1=1\nBEACONPERIOD1=1\nTEXT21=Set one timed beacon\n"}}},
        {"timed beacon of set 2", "Set two timed beacon",
         {{"beaconabc.ini", "CHECK2=1\n"}, {"beaconabc2.ini", "STOPCLOCK1=1\nBEACONPERIOD1=1\nTEXT21=Set two timed beacon\n"}}},
        {"information beacon", "Information beacon", {{"beaconabc.ini", "INFOHOURLY=1\nTEXT21=Information beacon\n"}}},
        {"timed beacon of the idents window", "Idents timed beacon",
         {{"identabc.ini", "STOPCLOCK1=1\nBEACONPERIOD1=1\n"}, {"beaconabc.ini", "TEXT1=Idents timed beacon\nMAXRAND=1\n"}}},
        {"weather forecast beacon", "The local weather foreca",
         {{"abcweather.ini", "STOPCLOCK2=1\nBEACONPERIOD2=1\nWHEREISFILE2=" + weatherData + "\n"}}},
    };
    for (const Interrupter& interrupter : interrupters) {
        for (const Transmission& t : transmissions()) {
            SCOPED_TRACE(std::string(t.name) + " with the " + interrupter.name + " due during it");
            StationRun run;
            writeTestWav(run.file("long.wav"), 150);
            run.folder.write("long.txt", longText());
            std::vector<SettingsLines> settings = t.settings;
            settings.push_back(kBreaksEveryMinute);
            for (const SettingsLines& s : interrupter.settings) {
                auto same = std::find_if(settings.begin(), settings.end(), [&](const auto& m) { return m.file == s.file; });
                if (same != settings.end())
                    same->lines += s.lines;
                else
                    settings.push_back(s);
            }
            for (SettingsLines& s : settings) s.lines = replaceAll(s.lines, "@RUN@", run.folder.path());
            const auto air = onAir(run.run(settings, t.input, "12:58:30"), run.file("config/Text_To_Wav.wav"));
            SCOPED_TRACE(describe(air));
            // From the transmission's start: its parts, each broken off by a break and resumed, then the beacon.
            size_t first = 0;
            while (first < air.size() && air[first].item != t.item) ++first;
            ASSERT_LT(first, air.size());
            size_t parts = 0;
            double played = 0;
            size_t k = first;
            for (; k < air.size() && air[k].item == t.item; ++k) {
                ++parts;
                played += (air[k].to - air[k].from) / 1000.0;
                EXPECT_EQ(air[k].stopped, k + 1 < air.size() && air[k + 1].item == t.item)
                    << "part " << parts << " ends by a break and resumes, the last one runs out";
            }
            EXPECT_GE(parts, 3u) << "two breaks at least";
            if (t.item == "long.wav") {
                EXPECT_NEAR(played, 150, 0.1);
            }
            ASSERT_LT(k, air.size()) << "the waiting beacon never went out";
            EXPECT_EQ(air[k].item, interrupter.item);
            const long end = air[k - 1].to;
            EXPECT_GE(air[k].from, end);
            EXPECT_LT(air[k].from - end, 1500) << "it goes out as the transmission ends";
        }
    }
}

}  // namespace

namespace {

// A 90 s file from 12:59:15; set 1's timed beacon, due every minute from 12:58:30, falls due at
// 12:59:30 and waits; the stop comes at 13:00:00. After it only the stop's own reply is heard
// until the beacon's next period, 13:00:30 (the reply's blocking speech holds that countdown
// back by its own length).
TEST(WaitingBeacon, AStopByTheOperatorOrByDtmfDropsTheWaitingBeacon) {
    struct Row {
        const char* stop;
        std::vector<std::string> fromTheStop;
    };
    const std::string beacon = "WAV \"CONFIG/Text_To_Wav.wav\" \"Timed beacon text\"";
    const Row rows[] = {
        {"click Form111.Command5", {"STOP", "KEY off", beacon}},
        {"click Form110.Command5", {"STOP", "KEY off", beacon}},
        {"click Form1.Command9", {"STOP", "KEY off", beacon}},
        {"dtmf 77", {"STOP", "KEY off", "KEY on", "SPEAK \"Player stopped. System Ready\"", "KEY off", beacon}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stop);
        StationRun run;
        writeTestWav(run.file("file.wav"), 90);
        const auto events = run.run({{"beaconabc.ini", "STOPCLOCK1=1\nBEACONPERIOD1=1\nTEXT21=Timed beacon text\n"},
                                     {"marodtmfhelpMP3.ini", "TEXT43=51\nTEXT21=" + run.file("file.wav") + "\n"},
                                     {"dtmfctrl.ini", "STOPPLAYER=77\n"}},
                                    "wait 45\ndtmf 51\nwait 45\n" + std::string(row.stop) + "\nwait 45\n", "12:58:30");
        std::vector<std::string> fromTheStop;
        long beaconAt = -1;
        for (const Event& e : events) {
            if (e.ms < msOf("13:00:00.000") || beaconAt >= 0) continue;
            fromTheStop.push_back(replaceAll(e.text, run.file("config"), "CONFIG"));
            if (fromTheStop.back() == beacon) beaconAt = e.ms;
        }
        EXPECT_EQ(fromTheStop, row.fromTheStop);
        EXPECT_GE(beaconAt, msOf("13:00:30.000")) << "the beacon's next period";
    }
}

}  // namespace

namespace {

// A 60 s file from 10:00:30; a timed beacon due every minute from 10:00:00 falls due at 10:01:00
// and waits. At 10:01:10 its schedule is switched off or its period edited, and at 10:05:00 it is
// perhaps switched on again: the waiting turn has ended, and the first beacon comes one full
// period after the period was last set (a box unticked and ticked again counts on from where it
// stood).
TEST(WaitingBeacon, ATurnWaitingEndsWhenItsScheduleIsSwitchedOffOrItsPeriodEdited) {
    struct Row {
        const char* change;
        std::vector<SettingsLines> settings;
        std::string at10_01_10, at10_05_00;   // console commands
        std::string beacon;                   // its spoken text
        std::string firstAt;                  // the second the first beacon goes out in
    };
    const SettingsLines set1{"beaconabc.ini", "STOPCLOCK1=1\nBEACONPERIOD1=1\nTEXT21=Timed beacon one\n"};
    const SettingsLines quietIdents{"identabc.ini", "CONDISC=0\n"};
    const SettingsLines identsBeacon{"identabc.ini", "CONDISC=0\nSTOPCLOCK1=1\nBEACONPERIOD1=1\n"};
    const SettingsLines set1Slot{"beaconabc.ini", "TEXT1=Club beacon\nMAXRAND=1\n"};
    const SettingsLines set2On{"beaconabc.ini", "CHECK2=1\n"};
    const SettingsLines set2{"beaconabc2.ini", "STOPCLOCK1=1\nBEACONPERIOD1=1\nTEXT21=Timed beacon two\n"};
    const Row rows[] = {
        {"set 1's period set to 0, then to 10", {set1, quietIdents}, "set Form111.BeaconPeriod1 0",
         "set Form111.BeaconPeriod1 10", "Timed beacon one", "10:15:00"},
        {"set 1's period emptied, then set to 10", {set1, quietIdents}, "set Form111.BeaconPeriod1",
         "set Form111.BeaconPeriod1 10", "Timed beacon one", "10:15:00"},
        {"set 1's period edited to 2", {set1, quietIdents}, "set Form111.BeaconPeriod1 2", "", "Timed beacon one",
         "10:03:10"},
        {"set 1's timed beacon unticked, ticked again", {set1, quietIdents}, "set Form111.StopClock1 0",
         "set Form111.StopClock1 1", "Timed beacon one", "10:05:50"},
        {"the idents window's period set to 0, then to 10", {identsBeacon, set1Slot}, "set Form3.BeaconPeriod1 0",
         "set Form3.BeaconPeriod1 10", "Club beacon", "10:15:00"},
        {"the idents window's beacon unticked, ticked again", {identsBeacon, set1Slot}, "set Form3.StopClock1 0",
         "set Form3.StopClock1 1", "Club beacon", "10:05:50"},
        // Switched off and on again within a second: the wait ends at the switch, and the beacon
        // comes at its schedule's own next turn after the file, 10:02:00 (a second later when the
        // half second unticked held a tick of the countdown).
        {"set 1's timed beacon unticked and ticked at once", {set1, quietIdents},
         "set Form111.StopClock1 0\nset Form111.StopClock1 1", "", "Timed beacon one", "10:02:00"},
        {"set 1's timed beacon unticked for half a second", {set1, quietIdents},
         "set Form111.StopClock1 0\nwait 0.5\nset Form111.StopClock1 1", "", "Timed beacon one", "10:02:00"},
        {"set 2's timed beacon unticked and ticked at once", {set2On, set2, quietIdents},
         "set Form110.StopClock1 0\nset Form110.StopClock1 1", "", "Timed beacon two", "10:02:00"},
        {"set 2's timed beacon unticked for half a second", {set2On, set2, quietIdents},
         "set Form110.StopClock1 0\nwait 0.5\nset Form110.StopClock1 1", "", "Timed beacon two", "10:02:00"},
        {"the idents window's beacon unticked and ticked at once", {identsBeacon, set1Slot},
         "set Form3.StopClock1 0\nset Form3.StopClock1 1", "", "Club beacon", "10:02:00"},
        {"the idents window's beacon unticked for half a second", {identsBeacon, set1Slot},
         "set Form3.StopClock1 0\nwait 0.5\nset Form3.StopClock1 1", "", "Club beacon", "10:02:00"},
        {"the idents window's period edited and set back at once", {identsBeacon, set1Slot},
         "set Form3.BeaconPeriod1 2\nset Form3.BeaconPeriod1 1", "", "Club beacon", "10:02:10"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        StationRun run;
        writeTestWav(run.file("long.wav"), 60);
        const auto events = run.run(row.settings,
                                    "wait until 10:00:30\nset Form1.txtFile " + run.file("long.wav") +
                                        "\nclick Form1.Command3\nwait until 10:01:10\n" + row.at10_01_10 +
                                        "\nwait until 10:05:00\n" + row.at10_05_00 + "\nwait until 10:16:00\n",
                                    "10:00:00");
        long first = -1;
        for (const Event& e : events)
            if (first < 0 && startsWith(e.text, "WAV ") && endsWith(e.text, " \"" + row.beacon + "\"")) first = e.ms;
        ASSERT_GE(first, 0) << "the beacon never went out";
        EXPECT_GE(first, msOf(row.firstAt + ".000"));
        EXPECT_LT(first, msOf(row.firstAt + ".000") + 2000);
    }
}

}  // namespace

namespace {

// The information beacons of set 1 at twenty seconds past the hour, the quarters and the half
// hour; a 60 s file from 30 s before one of them holds its turn. Unticking that box 10 s after
// the turn fell due ends the wait then, even when it is ticked again half a second later; a box
// of another time unticked leaves the waiting turn as it is.
TEST(WaitingBeacon, AnInformationTurnWaitingEndsWhenItsBoxIsUnticked) {
    struct Row {
        const char* name;
        const char* box;          // the settings lines ticking the boxes
        const char* fileFrom;     // the file starts here; the turn falls due 30 s later
        std::string change;       // 40 s after the file's start
        bool airs;                // whether the waiting beacon still goes out as the file ends
    };
    const Row rows[] = {
        {"the hourly box unticked", "INFOHOURLY=1\n", "10:59:50", "set Form111.InfoHourly 0", false},
        {"the quarter box unticked", "INFOQUATER=1\n", "10:14:50", "set Form111.InfoQuarter 0", false},
        {"the half-hour box unticked", "INFOHALF=1\n", "10:29:50", "set Form111.InfoHalf 0", false},
        {"the quarter box unticked and ticked half a second later", "INFOQUATER=1\n", "10:14:50",
         "set Form111.InfoQuarter 0\nwait 0.5\nset Form111.InfoQuarter 1", false},
        {"the half-hour box unticked while the quarter's turn waits", "INFOQUATER=1\nINFOHALF=1\n", "10:14:50",
         "set Form111.InfoHalf 0", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StationRun run;
        writeTestWav(run.file("long.wav"), 60);
        const auto events = run.run({{"beaconabc.ini", std::string(row.box) + "TEXT21=Information beacon\n"},
                                     {"identabc.ini", "CONDISC=0\n"}},
                                    "wait until " + std::string(row.fileFrom) + "\nset Form1.txtFile " +
                                        run.file("long.wav") + "\nclick Form1.Command3\nwait 40\n" + row.change +
                                        "\nwait 60\n",
                                    std::string(row.fileFrom).substr(0, 6) + "00");
        long beacon = -1;
        for (const Event& e : events)
            if (beacon < 0 && startsWith(e.text, "WAV ") && endsWith(e.text, " \"Information beacon\"")) beacon = e.ms;
        if (row.airs) {
            ASSERT_GE(beacon, 0) << "the waiting beacon never went out";
            EXPECT_GE(beacon, msOf(row.fileFrom + std::string(".000")) + 60000);
        } else {
            EXPECT_EQ(beacon, -1) << "a dropped turn went on the air";
        }
    }
}

}  // namespace

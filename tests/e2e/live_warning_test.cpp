// A live weather warning found while the station's own transmission is on the air is not lost:
// it stays new until it has been spoken; the full warning of a warning in force speaks it. Through the real program in virtual time, the watcher
// checking the warning file every minute from 12:00:00.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/text.h"
#include "e2e/run_binary.h"
#include "support/test_wav.h"

namespace {

std::string data(const std::string& name) { return std::string(MVSMALL_TEST_DATA) + "/weather/" + name; }

std::string firstWords(const std::string& text, int count) {
    size_t end = 0;
    for (int k = 0; k < count && end != std::string::npos; ++k) end = text.find(' ', end + (k > 0));
    return text.substr(0, end);
}

TEST(LiveWarning, AWarningFoundWhileTheStationTransmitsIsSpokenOnceAfterwards) {
    struct Row {
        const char* name;
        std::string weatherLines;   // besides the watcher's own
        std::string input;
        std::vector<std::string> expected;   // from 12:00:30: events, speech by its first words
    };
    const std::string warning = "WAV The local weather warning";
    const std::string forecast = "WAV The local weather forecast";
    const Row rows[] = {
        {"a 90 s file plays through the first check", "",
         "wait 30\nset Form1.txtFile @FILE@\nclick Form1.Command3\nwait 200\n",
         {"KEY on", "PLAY file", "KEY off", warning, "KEY on", "PLAY speech", "KEY off"}},
        {"the forecast beacon, due every minute too, goes out first in the same second",
         "STOPCLOCK2=1\nBEACONPERIOD2=1\nWHEREISFILE2=" + data("metar.txt") + "\n", "wait 100\n",
         {forecast, "KEY on", "PLAY speech", "KEY off", warning, "KEY on", "PLAY speech", "KEY off"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        std::filesystem::create_directories(folder.file("config"));
        const std::string file = writeTestWav(folder.file("file.wav"), 90);
        folder.write("config/abcweather.ini", "[SETTINGS]\nSTOPCLOCK4=1\nBEACONPERIOD4=1\nWHEREISFILE3=" +
                                                  data("warning.txt") + "\n" + row.weatherLines);
        const auto run = runHeadless(folder, replaceAll(row.input, "@FILE@", file), "--virtual-time \"2026-12-10 12:00:00\"");
        ASSERT_EQ(run.err, "");
        std::vector<std::string> got;
        for (const std::string& line : run.out) {
            if (line.size() < 14 || line.substr(0, 12) > "12:02:30.000") continue;
            std::string event = line.substr(13);
            if (event.rfind("WAV", 0) == 0) event = "WAV " + firstWords(event.substr(event.find("\" \"") + 3), 4);
            if (event.rfind("PLAY", 0) == 0) event = event.find(file) != std::string::npos ? "PLAY file" : "PLAY speech";
            if (event.rfind("EXIT", 0) != 0) got.push_back(event);
        }
        EXPECT_EQ(got, row.expected);
    }
}

// The full warning (**5) of a warning in force speaks the warning, whatever its message holds:
// a message with no ":" and no ". " gives no item to cut, and it is spoken as it stands. Only
// the file's own marker, or no message, says that no warning is in force.
TEST(LiveWarning, TheFullWarningOfAWarningInForceSpeaksItsMessage) {
    struct Row {
        const char* name;
        std::string file;   // warning.txt, CR LF lines
        std::string spoken;
    };
    const std::string head = "RADREGION:01Central County\r\n:1 -->\r\nWarningType:Severe Thunderstorm Warning\r\n"
                             "WarningDate:4:15 am EDT\r\nWarningDesc:Hail\r\n"
                             "WarningSum:Until 5 pm EDT tonight. Hail up to one inch*Move indoors. \r\n";
    const Row rows[] = {
        {"a message with no item", head + "WarningMsg:THE WEATHER SERVICE HAS ISSUED A WARNING TAKE COVER NOW\r\n",
         "The local weather warning  . THE WEATHER SERVICE HAS ISSUED A WARNING TAKE COVER NOW . EchoLink node. "
         "Link : On"},
        {"no warning in force", "RADREGION:NE\r\nWarningCount:0 -->\r\n",
         "There are no warnings at this time. EchoLink node. Link : On"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        std::filesystem::create_directories(folder.file("config"));
        folder.write("warning.txt", row.file);
        folder.write("config/abcweather.ini", "[SETTINGS]\nWHEREISFILE3=" + folder.file("warning.txt") + "\n");
        const auto run = runHeadless(folder, "wait 2\ndtmf **5\nwait 40\n", "--virtual-time \"2026-12-10 15:05:50\"");
        ASSERT_EQ(run.err, "");
        std::vector<std::string> spoken;
        for (const std::string& line : run.out)
            if (line.find(" WAV ") != std::string::npos) spoken.push_back(line.substr(line.find("\" \"") + 3));
        EXPECT_EQ(spoken, std::vector<std::string>{row.spoken + "\""});
    }
}

// A warning's message of some 30 KB, or one over the splitter's limit (about 40 KB), is still a
// warning: what can be read of it is spoken, cut at a word to what the DTMF player's text box
// holds (2000 characters), and the sysop finds a log line for each cut. The full warning (**5),
// the short one (**3) and the warning beacon alike; the transmitter is free again in minutes.
TEST(LiveWarning, ALongWarningIsSpokenToItsBoundAndAnOverlongOneStillGivesWhatCanBeRead) {
    const std::string head = "RADREGION:01Central County\r\n:1 -->\r\nWarningType:Severe Thunderstorm Warning\r\n"
                             "WarningDate:4:15 am EDT\r\nWarningDesc:Hail\r\n"
                             "WarningSum:Until 5 pm EDT tonight. Hail up to one inch*Move indoors. \r\n";
    const auto message = [](size_t bytes) {
        std::string m = "WarningMsg:";
        while (m.size() < bytes) m += "TAKE COVER NOW ";
        return m + "\r\n";
    };
    struct Row {
        const char* name;
        size_t messageBytes;
        std::string weatherLines;
        std::string input;
        std::string spokenStart;
        std::vector<std::string> logged;   // a piece of each log line, in order
    };
    const Row rows[] = {
        {"the full warning of a 30 KB message", 30788, "", "wait 2\ndtmf **5\nwait 300\n",
         "The local weather warning  . TAKE COVER NOW", {"Weather report too long to speak, cut to its first"}},
        {"the full warning of a 40 KB message", 40988, "", "wait 2\ndtmf **5\nwait 300\n",
         "The local weather warning  . TAKE COVER NOW",
         {"ParseCSV: position beyond 32767; only its first 32766 bytes are split",
          "ParseCSV: position beyond 32767; only its first 32766 bytes are split",
          "Weather report too long to speak, cut to its first"}},
        {"the short warning (**3) of a 40 KB message", 40988, "", "wait 2\ndtmf **3\nwait 300\n",
         "The local weather warning . Severe Thunderstorm Warning at 4:15 A M EDT",
         {"ParseCSV: position beyond 32767; only its first 32766 bytes are split"}},
        {"the warning beacon with a 40 KB message", 40988, "STOPCLOCK3=1\nBEACONPERIOD3=1\n", "wait 62\nset Form114.StopClock3 0\nwait 300\n",
         "The local weather warning . Severe Thunderstorm Warning at 4:15 A M EDT",
         {"ParseCSV: position beyond 32767; only its first 32766 bytes are split"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        std::filesystem::create_directories(folder.file("config"));
        folder.write("warning.txt", head + message(row.messageBytes));
        folder.write("config/abcweather.ini",
                     "[SETTINGS]\nWHEREISFILE3=" + folder.file("warning.txt") + "\n" + row.weatherLines);
        const auto run = runHeadless(folder, row.input, "--virtual-time \"2026-12-10 15:05:50\"");
        ASSERT_EQ(run.err, "");
        std::vector<std::string> spoken, logged;
        std::string spokenAt, keyOffAfter;
        for (const std::string& line : run.out) {
            if (line.find(" WAV ") != std::string::npos) {
                const std::string text = line.substr(line.find("\" \"") + 3);
                spoken.push_back(text.substr(0, text.size() - 1));
                spokenAt = line.substr(0, 12);
            }
            if (line.find(" LOG ") != std::string::npos) logged.push_back(line);
            if (!spokenAt.empty() && keyOffAfter.empty() && line.find(" KEY off") != std::string::npos)
                keyOffAfter = line.substr(0, 12);
        }
        ASSERT_EQ(spoken.size(), 1u);
        EXPECT_TRUE(startsWith(spoken[0], row.spokenStart)) << spoken[0].substr(0, 80);
        EXPECT_LE(spoken[0].size(), 2000u);
        EXPECT_FALSE(endsWith(spoken[0], " ")) << "cut at a word";
        if (row.logged.back().find("too long to speak") != std::string::npos) {
            EXPECT_TRUE(endsWith(spoken[0], "NOW") || endsWith(spoken[0], "TAKE") || endsWith(spoken[0], "COVER"))
                << "cut at a whole word: ..." << spoken[0].substr(spoken[0].size() - 20);
        }
        ASSERT_EQ(logged.size(), row.logged.size());
        for (size_t k = 0; k < logged.size(); ++k) EXPECT_NE(logged[k].find(row.logged[k]), std::string::npos) << logged[k];
        ASSERT_FALSE(keyOffAfter.empty());
        const auto seconds = [](const std::string& t) {
            return std::stoi(t.substr(0, 2)) * 3600 + std::stoi(t.substr(3, 2)) * 60 + std::stoi(t.substr(6, 2));
        };
        EXPECT_LT(seconds(keyOffAfter) - seconds(spokenAt), 5 * 60) << "the transmitter free again within minutes";
    }
}

}  // namespace

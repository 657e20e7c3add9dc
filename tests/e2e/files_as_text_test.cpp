// Files the sysop names, read as text through the real program in station time: a spoken text
// file whose text follows thousands of empty lines is spoken whole, up to its box's 2000
// characters; the weather program's conditions, forecast and warning files written in the Windows
// station's code page reach the report boxes, the Text Changer, the transcript and the speech as
// the letters they hold, as the same bytes in a settings value do.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/characters.h"
#include "core/text.h"
#include "e2e/run_binary.h"
#include "platform/page_pieces.h"

namespace {

std::string eventOf(const std::string& line) { return line.size() > 13 ? line.substr(13) : ""; }

// The texts spoken or rendered, in order, as the transcript writes them.
std::vector<std::string> spokenTexts(const BinaryRun& run) {
    std::vector<std::string> out;
    for (const auto& line : run.out) {
        const std::string event = eventOf(line);
        const size_t at = event.find("\" \"");
        if (startsWith(event, "WAV ") && at != std::string::npos) out.push_back(event.substr(at + 3, event.size() - at - 4));
        if (startsWith(event, "SPEAK \"")) out.push_back(event.substr(7, event.size() - 8));
    }
    return out;
}

std::vector<std::string> answers(const BinaryRun& run) {
    std::vector<std::string> out;
    for (const auto& line : run.out)
        if (startsWith(line, "= ")) out.push_back(line.substr(2));
    return out;
}

std::string all(const BinaryRun& run) {
    std::string s;
    for (const auto& line : run.out) s += line.substr(0, 400) + "\n";
    return s;
}

std::string testData(const std::string& name) {
    std::ifstream in(std::string(MVSMALL_TEST_DATA) + "/weather/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(SpokenTextFiles, TextAfterThousandsOfEmptyLinesIsSpokenWhole) {
    const std::string bulletin = "Weather bulletin follows";
    const struct {
        const char* what;
        std::string bytes;
        std::string spoken;
    } files[] = {
        {"3990 empty lines", times("\r\n", 3990) + bulletin, bulletin},
        {"6000 empty lines", times("\r\n", 6000) + bulletin, bulletin},
        {"200,000 empty lines, and more between the lines", times("\r\n", 200000) + "Weather\n\n\n\r\rbulletin\r\n\r\nfollows",
         bulletin},
        {"5000 empty lines before 2100 letters: the box's 2000", times("\n", 5000) + times("é", 2100), times("é", 2000)},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        TempFolder folder;
        folder.write("f.txt", f.bytes);
        const auto run = runHeadlessWithSettings(folder, {{"marodtmfhelpMP3.ini", "TEXT21=@RUN@/f.txt\nTEXT43=11\n"}},
                                                 "wait 5\ndtmf 11\nwait 1\nget Form23.Text1\n", "12:00:00");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(spokenTexts(run), std::vector<std::string>{f.spoken}) << all(run);
        EXPECT_EQ(answers(run), std::vector<std::string>{f.spoken});
    }
}

// "Montréal" and "30°F" in windows-1252, as the Windows weather program writes them.
TEST(WeatherFilesAsText, AreReadInTheStationsCodePage) {
    const std::string city = "Montr\xE9" "al", degrees = "30\xB0" "F";
    const std::string conditions = replaceAll(testData("data.csv"), ",41.5,30.12,R,", "," + degrees + ",30.12,R,");
    const std::string forecast = replaceAll(testData("metar.txt"), "Conds:Mostly Sunny", "Conds:Sunny in " + city + " at " + degrees);
    const std::string warning = replaceAll(
        replaceAll(replaceAll(testData("warning.txt"), "Lancaster County", city), "60 MPH", degrees), "OMAHA NE", city);
    // The Text Changer's pair, stored in the same code page, changes the warning's city.
    const std::string weather = "WHEREISFILE=@RUN@/data.csv\nWHEREISFILE2=@RUN@/metar.txt\nWHEREISFILE3=@RUN@/warning.txt\n"
                                "TextRep1=" + city + "\nTextRep1b=Montreal city\n";
    const struct {
        const char* what;
        std::string settings;
        std::string input;
        std::vector<std::string> spoken;   // pieces of the one text spoken
        std::string box;
        std::vector<std::string> shown;    // pieces of the box's text
    } rows[] = {
        {"the conditions", weather, "click Form114.cmdParse\nwait 60\nget Form114.Text1\n", {"The Temperature is 30°F degrees"},
         "Form114.Text1", {"The Temperature is 30°F degrees"}},
        {"the forecast", weather, "click Form114.Command4\nwait 60\nget Form114.Text3\n", {"Sunny in Montréal at 30°F"},
         "Form114.Text3", {"Sunny in Montréal at 30°F"}},
        {"the long warning, through the Text Changer", weather, "click Form114.Command8\nwait 200\nget Form114.Text5\n",
         {"SERVICE Montreal city", "WINDS TO 30°F"}, "Form114.Text5", {"SERVICE Montreal city", "WINDS TO 30°F"}},
        {"the live-warning watcher, by itself, its speech through the Text Changer",
         weather + "STOPCLOCK4=1\nBEACONPERIOD4=1\n", "wait 100\nget Form114.Text4\n", {"CST . Montreal city . Seward"},
         "Form114.Text4", {"CST . Montréal . Seward"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        TempFolder folder;
        folder.write("data.csv", conditions);
        folder.write("metar.txt", forecast);
        folder.write("warning.txt", warning);
        const auto run = runHeadlessWithSettings(folder, {{"abcweather.ini", r.settings.c_str()}}, r.input, "12:00:00");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto spoken = spokenTexts(run);
        const auto box = answers(run);
        ASSERT_EQ(spoken.size(), 1u) << all(run);
        ASSERT_EQ(box.size(), 1u) << all(run);
        for (const auto& line : run.out) EXPECT_TRUE(isUtf8(line)) << line;
        for (const auto& piece : r.spoken) EXPECT_NE(spoken[0].find(piece), std::string::npos) << piece << "\n" << all(run);
        for (const auto& piece : r.shown)
            EXPECT_NE(box[0].find(piece), std::string::npos) << piece << " in " << r.box << ": " << box[0];
    }
}

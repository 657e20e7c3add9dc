// Every hour and minute box of a schedule takes the day's last hour and minute: a schedule set to
// 23:59 acts in that minute. Through the real program in virtual time, Thursday 10 December 2026
// from 23:58:30.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "e2e/run_binary.h"
#include "support/test_wav.h"

namespace {

struct LastMinuteRow {
    const char* name;
    std::vector<SettingsFile> settings;   // "@RUN@" stands for the run's folder
    std::string event;                    // the start of the event the schedule makes in 23:59
};

class LastMinuteOfTheDay : public ::testing::TestWithParam<LastMinuteRow> {};

TEST_P(LastMinuteOfTheDay, AScheduleAt2359ActsInThatMinute) {
    const LastMinuteRow& row = GetParam();
    TempFolder folder;
    writeTestWav(folder.file("news.wav"), 20);
    const auto air = transcriptFrom(folder, row.settings, "wait 85\n", "23:58:30", "23:58:30.000");
    std::vector<std::string> seen;
    for (const std::string& line : air)
        if (startsWith(line.substr(13), row.event)) seen.push_back(line);
    ASSERT_EQ(seen.size(), 1u) << "events: " << air.size();
    EXPECT_EQ(seen[0].substr(0, 6), "23:59:") << seen[0];
}

INSTANTIATE_TEST_SUITE_P(
    E2E, LastMinuteOfTheDay,
    ::testing::Values(
        LastMinuteRow{"news_bulletin", {{"newsabc.ini", "THUR3=1\nHOUR3=23\nMINS3=59\nText4x=@RUN@/news.wav\n"}},
                      "PLAY FILE"},
        LastMinuteRow{"net_of_set_one",
                      {{"dtmfctrl.ini", "THUR=1\nHOUR=23\nMINS=59\nNETCALL1=W9NET\nDISCMINS1=2\nCHECK3=1\n"}},
                      "CONNECT W9NET"},
        LastMinuteRow{"news_download",
                      {{"maronewsmp3d.ini", "THUR=1\nHOUR=23\nMINS=59\nCHECK1=1\nTXTURL11=http://127.0.0.1:9/none.mp3\n"}},
                      "DOWNLOAD "},
        LastMinuteRow{"profile", {{"profiles.ini", "Profile1=NIGHT\nTHUR=1\nHOUR=23\nMINS=59\n"}}, "PROFILE \"NIGHT\""},
        LastMinuteRow{"silence",
                      {{"identabc.ini", "THUR=1\nHOUROFF1=23\nMINSOFF1=59\nCHECK2=1\n"}},
                      "CHAT \"23:59:15  <Silence Mode Enabled>\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

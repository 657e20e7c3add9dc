// The news download window against HTTP and FTP servers on 127.0.0.1, through the real libcurl
// transfer service, with the rest of the station in virtual time (Thursday 10 December 2026).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app.h"
#include "core/settings.h"
#include "news/news_download_window.h"
#include "news/news_player_window.h"
#include "platform/linux_services.h"
#include "platform/local_servers.h"
#include "support/station_fixture.h"

namespace {

std::string blob() {
    std::string b(100000, '\0');
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>(i % 251);
    return b;
}

// A station whose transfers go through libcurl.
class DownloadStation {
public:
    explicit DownloadStation(const std::string& start = "2026-12-10 06:29:58", const std::string& settings = "",
                             const TransferLimits& limits = {})
        : s_(options(start, settings, limits)), dialogs(s_.dialogs) {
        s_.app().act([&] { s_.app().form13(); });   // the launcher creates it hidden at start-up
    }
    App& app() { return s_.app(); }
    Form13& w() { return s_.app().form13(); }
    void advance(double seconds) { s_.advance(seconds); }
    void act(const std::function<void()>& f) { s_.app().act(f); }
    std::string target(int n) const { return s_.dataFile(newsFile(n)); }
    void oldNews(int n) const { s_.dataFolder().write(newsFile(n), "last week's news"); }
    std::string read(int n) const { return s_.dataFolder().read(newsFile(n)); }
    int count(const std::string& prefix) { return s_.transcript().count(prefix); }
    std::string lastLog() {
        for (auto it = s_.transcript().lines().rbegin(); it != s_.transcript().lines().rend(); ++it)
            if (it->rfind("LOG ", 0) == 0) return *it;
        return "";
    }
    std::string settingsFile() const { return s_.settingsFile("maronewsmp3d.ini"); }

private:
    static StationOptions options(const std::string& start, const std::string& settings,
                                  const TransferLimits& limits) {
        StationOptions o;
        o.start = start;
        o.realTransfers = true;
        o.transferLimits = limits;
        if (!settings.empty()) o.settingsFiles.emplace_back("maronewsmp3d.ini", settings);
        return o;
    }
    static std::string newsFile(int n) { return "News" + std::to_string(n) + ".mp3"; }
    Station s_;

public:
    ScriptedDialogs* dialogs;
};

class NewsDownloads : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(http.started()) << http.problem(); }
    std::string url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(http.port()) + path; }
    LocalServer http{httpServerScript(), {}};
};

}  // namespace

TEST_F(NewsDownloads, AUrlButtonReplacesItsSlotsFileWhenTheDownloadSucceeds) {
    DownloadStation ds;
    ds.oldNews(1);
    ds.oldNews(2);
    Form13& w = ds.w();
    w.txtURL11.setText(url("/file.bin"));
    w.txtURL22.setText(url("/file.bin"));   // not pressed: untouched
    ds.act([&] { w.Command12.click(); });
    EXPECT_EQ(ds.read(1), blob());
    EXPECT_EQ(ds.read(2), "last week's news");
    EXPECT_EQ(w.Check1.caption(), "Download Complete  10/12/2026 at 06:29:58");
    EXPECT_EQ(w.Label2.caption(), "Ready For Next Download");
    EXPECT_TRUE(w.Command12.enabled() && w.cmdGo.enabled());
    EXPECT_FALSE(w.cmdCancel.enabled());
    EXPECT_FALSE(w.bDownloading);
    EXPECT_EQ(ds.count("DOWNLOAD \"" + url("/file.bin") + "\" \"" + ds.target(1) + "\" ok"), 1);
    EXPECT_EQ(ds.count("LOG "), 0);
}

TEST_F(NewsDownloads, AFailedDownloadKeepsTheOldFileSaysSoAndLogsWhy) {
    const struct {
        std::string address;
        const char* why;
    } cases[] = {
        {url("/missing.mp3"), "404"},
        {url("/truncated"), ""},
        {"http://127.0.0.1:1/news.mp3", ""},
        {"https://127.0.0.1:1/news.mp3", "News download of https://127.0.0.1:1/news.mp3 failed ("},   // fetched
        {"file:///etc/hostname", "not an http://, https:// or ftp:// address"},
        {"Enter Your URL here", "not an http://, https:// or ftp:// address"},
    };
    for (const auto& c : cases) {
        DownloadStation ds;
        ds.oldNews(3);
        Form13& w = ds.w();
        w.txtURL33.setText(c.address);
        ds.act([&] { w.Command14.click(); });
        EXPECT_EQ(ds.read(3), "last week's news") << c.address;
        EXPECT_EQ(w.Check3.caption(), "Download Failed  10/12/2026 at 06:29:58") << c.address;
        EXPECT_EQ(ds.count("DOWNLOAD \"" + c.address + "\" \"" + ds.target(3) + "\" failed"), 1) << c.address;
        ASSERT_EQ(ds.count("LOG "), 1) << c.address;
        EXPECT_NE(ds.lastLog().find(c.why), std::string::npos) << ds.lastLog();
        EXPECT_EQ(w.Label2.caption(), "Ready For Next Download");
        EXPECT_FALSE(w.bDownloading);
    }
}

// A download is bounded by its progress and its size, never by a total time an honest slow line
// passes. At a thirtieth of the real scale: the stall rule's 30 s is 1 s here, so the 300 s a
// whole download was once allowed is 10 s, and a line that keeps moving for 14 s (a 320 KB
// bulletin at 1,000 bytes a second is 320 s at full scale) still gets its bulletin, while a server
// that stops answering is let go by the stall rule and the old file kept.
TEST_F(NewsDownloads, ADownloadThatKeepsMovingIsNeverCutForItsLength) {
    TransferLimits scaled;
    scaled.stallSeconds = 1;
    std::string pattern(10000, '\0');
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<char>(i % 251);
    const struct {
        const char* path;
        bool arrives;
        const char* why;
    } cases[] = {
        {"/rate/10000/1000", true, ""},   // ten seconds' worth, each followed by half a second's pause
        {"/stall", false, "Operation too slow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        DownloadStation ds("2026-12-10 06:29:58", "", scaled);
        ds.oldNews(1);
        ds.act([&] { ds.app().form13().txtURL11.setText(url(c.path)); });
        ds.act([&] { ds.app().form13().Command12.click(); });
        EXPECT_EQ(ds.read(1), c.arrives ? pattern : std::string("last week's news"));
        EXPECT_EQ(ds.count("DOWNLOAD \"" + url(c.path) + "\" \"" + ds.target(1) + (c.arrives ? "\" ok" : "\" failed")), 1);
        EXPECT_EQ(ds.count("LOG "), c.arrives ? 0 : 1) << ds.lastLog();
        EXPECT_NE(ds.lastLog().find(c.why), std::string::npos) << ds.lastLog();
    }
}

TEST_F(NewsDownloads, ScheduleOneDownloadsItsTickedSlotsOnceInItsMinute) {
    // "6" is compared by value, as "06".
    DownloadStation ds("2026-12-10 06:29:58", "[SETTINGS]\nTHUR=1\nHOUR=6\nMINS=30\nCHECK1=1\nCHECK2=0\nCHECK3=1\n"
                                              "HOURx=24\n");
    Form13& w = ds.w();
    w.txtURL11.setText(url("/file.bin"));
    w.txtURL22.setText(url("/file.bin"));
    w.txtURL33.setText(url("/file.bin"));
    ds.advance(3.5);   // 06:30:01.5: not yet
    EXPECT_EQ(ds.count("DOWNLOAD"), 0);
    ds.advance(60);
    EXPECT_EQ(ds.count("DOWNLOAD"), 1);   // slot 1 alone, once, though the run ended within its second
    EXPECT_EQ(ds.read(1), blob());
    EXPECT_FALSE(std::filesystem::exists(ds.target(2)));
    EXPECT_FALSE(std::filesystem::exists(ds.target(3)));   // schedule 2 is off
    EXPECT_EQ(w.ShowTime2.caption().substr(0, 6), "06:31:");
}

// Nobody watches a scheduled run: its failure goes to the error log and stays in the window.
TEST_F(NewsDownloads, AFailedScheduledDownloadIsLoggedAndShownInTheWindow) {
    DownloadStation ds("2026-12-10 06:29:58", "[SETTINGS]\nTHUR=1\nHOUR=06\nMINS=30\nCHECK1=1\nHOURx=24\n");
    ds.oldNews(1);
    ds.w().txtURL11.setText(url("/missing.mp3"));
    ds.advance(64);
    EXPECT_EQ(ds.count("DOWNLOAD \"" + url("/missing.mp3") + "\" \"" + ds.target(1) + "\" failed"), 1);
    EXPECT_EQ(ds.count("LOG "), 1);
    EXPECT_NE(ds.lastLog().find("404"), std::string::npos) << ds.lastLog();
    EXPECT_EQ(ds.w().Check1.caption(), "Download Failed  10/12/2026 at 06:30:02");
    EXPECT_EQ(ds.read(1), "last week's news");
}

TEST_F(NewsDownloads, AScheduleDoesNotRunOnAnUntickedDay) {
    DownloadStation ds("2026-12-11 06:29:58", "[SETTINGS]\nTHUR=1\nHOUR=06\nMINS=30\nCHECK1=1\n");
    ds.w().txtURL11.setText(url("/file.bin"));
    ds.advance(20);
    EXPECT_EQ(ds.count("DOWNLOAD"), 0);
}

TEST_F(NewsDownloads, ACancelStopsTheRunAndLeavesEveryFileAsItWas) {
    DownloadStation ds;
    ds.oldNews(1);
    ds.oldNews(2);
    Form13& w = ds.w();
    w.Check1.setValue(1);
    w.Check2.setValue(1);
    w.txtURL11.setText(url("/file.bin"));
    w.txtURL22.setText(url("/file.bin"));
    // The operator presses "Cancel" while the first file arrives.
    ds.act([&] {
        ds.app().loop().post([&] { w.cmdCancel.click(); });
        w.GetURL2();
    });
    EXPECT_EQ(ds.read(1), "last week's news");
    EXPECT_EQ(ds.read(2), "last week's news");
    EXPECT_EQ(ds.count("DOWNLOAD"), 1);
    EXPECT_EQ(w.Check1.caption().substr(0, 17), "Download Failed  ");
    EXPECT_EQ(w.Check2.caption(), "Download This File");
    EXPECT_NE(ds.lastLog().find("cancelled"), std::string::npos) << ds.lastLog();
}

TEST_F(NewsDownloads, ConnectAndAScheduledRunNeverDownloadAtTheSameTime) {
    DownloadStation ds("2026-12-10 06:30:03", "[SETTINGS]\nTHUR=1\nHOUR=06\nMINS=30\nCHECK1=1\n");
    Form13& w = ds.w();
    w.txtURL11.setText(url("/file.bin"));
    w.txtURL.setText(url("/file.bin"));
    // The schedule comes due while "Connect" downloads: it waits for that download to end.
    ds.act([&] {
        ds.app().loop().post([&] { w.Beacon4_Timer(*parseDateTime("2026-12-10 06:30:03")); });
        w.cmdGo.click();
    });
    ASSERT_EQ(ds.count("DOWNLOAD"), 1);
    EXPECT_EQ(ds.count("DOWNLOAD \"" + url("/file.bin") + "\" \"" + ds.target(4) + "\" ok"), 1);
    EXPECT_EQ(w.lblLabel.caption(), "Download Complete  10/12/2026 at 06:30:03");
    // Then the schedule runs, once.
    ds.advance(2);
    EXPECT_EQ(ds.count("DOWNLOAD \"" + url("/file.bin") + "\" \"" + ds.target(1) + "\" ok"), 1);
}

TEST_F(NewsDownloads, ClosingTheFrameDuringADownloadStopsItAndThenUnloadsTheWindow) {
    DownloadStation ds;
    ds.oldNews(1);
    Form13& w = ds.w();
    w.Show();
    w.txtURL11.setText(url("/file.bin"));
    ds.act([&] {
        ds.app().loop().post([&] { w.closeRequest(); });
        w.Command12.click();
    });
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(ds.read(1), "last week's news");
    EXPECT_TRUE(ds.app().exists("Form13"));
    ds.advance(1);
    EXPECT_FALSE(ds.app().exists("Form13"));
    // While no download runs, a close unloads at once.
    ds.act([&] { ds.app().form13().closeRequest(); });
    EXPECT_FALSE(ds.app().exists("Form13"));
}

TEST(NewsDownloadsFtp, AnFtpAddressDownloadsAndAMissingFileKeepsTheOldOne) {
    if (!pythonHas("pyftpdlib")) GTEST_SKIP() << "python3-pyftpdlib is not installed";
    TempFolder home;
    home.write("bulletin.mp3", blob());
    LocalServer ftp(ftpServerScript(), {home.path()});
    ASSERT_TRUE(ftp.started()) << ftp.problem();
    const std::string base = "ftp://ham:radio@127.0.0.1:" + std::to_string(ftp.port()) + "/";
    DownloadStation ds("2026-12-10 18:59:58",
                       "[SETTINGS]\nTHURx=1\nHOURx=19\nMINSx=00\nCHECK3=1\nCHECK4=1\n");
    ds.oldNews(4);
    Form13& w = ds.w();
    w.txtURL33.setText(base + "bulletin.mp3");
    w.Text1.setText(base + "missing.mp3");
    ds.advance(6);
    EXPECT_EQ(ds.read(3), blob());
    EXPECT_EQ(ds.read(4), "last week's news");
    EXPECT_EQ(ds.count("DOWNLOAD"), 2);
    EXPECT_EQ(w.Check3.caption().substr(0, 19), "Download Complete  ");
    EXPECT_EQ(w.Check4.caption().substr(0, 17), "Download Failed  ");
    EXPECT_EQ(ds.count("LOG "), 1);
}

TEST(NewsDownloadsSettings, WithoutAFileNothingIsScheduledAndEveryKeyRoundTrips) {
    {
        DownloadStation ds;
        Form13& w = ds.w();
        EXPECT_EQ(w.Hour.text(), "24");
        EXPECT_EQ(w.Minsx.text(), "00");
        EXPECT_EQ(w.Check1.value() + w.Check2.value() + w.Check3.value() + w.Check4.value(), 0);
        EXPECT_EQ(w.txtURL22.text(), "Enter Your URL here");
        EXPECT_EQ(w.Left, 300);
        EXPECT_EQ(w.caption(), "MVSmall    N0CALL-L   v1.0.0   MP3 Downloader");
        EXPECT_EQ(w.Frame1.caption(), "Audio File 1   -  mp3  - Will Be Saved As \"" + ds.target(1) + "\"");
    }
    std::map<std::string, std::string> keys = {
        {"HOURx", "19"}, {"MINSx", "05"}, {"HOUR", "6"}, {"MINS", "30"},
        {"TXTURL11", "ftp://a.example/1.mp3"}, {"TXTURL22", "http://b.example/2.mp3"},
        {"TXTURL33", "http://c.example/3.mp3"}, {"TEXT1", "ftp://d.example/4.mp3"},
        {"CHECK1", "1"}, {"CHECK2", "0"}, {"CHECK3", "2"}, {"CHECK4", "1"}, {"LEFT", "1500"}, {"TOP", "60"}};
    const char* days[] = {"SUN", "MON", "TUE", "WED", "THUR", "FRI", "SAT"};
    int k = 0;
    for (const char* d : days) {
        keys[d] = std::to_string(k++ % 3);
        keys[std::string(d) + "x"] = std::to_string(k % 2);
    }
    ASSERT_EQ(keys.size(), 28u);
    std::string text = "[SETTINGS]\n";
    for (const auto& [key, value] : keys) text += key + "=" + value + "\n";
    DownloadStation ds("2026-12-10 12:00:00", text);
    std::filesystem::remove(ds.settingsFile());
    ds.act([&] { ds.w().Command5.click(); });
    SettingsFile saved(ds.settingsFile());
    for (const auto& [key, value] : keys) EXPECT_EQ(saved.read(key, "<missing>"), value) << key;
}

TEST(NewsDownloadsEngine, ProgressTextsAndTheTimeRemainingText) {
    DownloadStation ds;
    Form13& w = ds.w();
    w.ProgressBar(1024, 512, "x");
    EXPECT_EQ(w.lblData0.caption(), "0.5 Kb ");
    w.ProgressBar(1536, 1536, "x");
    EXPECT_EQ(w.lblData0.caption(), "1.5 Kb ");
    EXPECT_EQ(w.Percent.caption(), "100 %");
    w.lBytesAtLastTick = 0;
    ds.act([&] { w.tmrSpeedTest_Timer(); });
    EXPECT_EQ(w.lblData1.caption(), "Average : 1.5 / Kbps");
    EXPECT_EQ(Form13::ConvSeconds(125), "Time remaining : 2 minutes 5 seconds");
}

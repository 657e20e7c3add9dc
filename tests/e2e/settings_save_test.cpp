// A save that cannot write its new file through the real program: a full disk (a small file
// system of its own) and a folder the account may not write. The settings file is rewritten
// beside itself and renamed, never written in place, so each fails, is logged and leaves the old
// file whole, and Save / Exit ends with status 1; a save written in place would pass both (the
// old file's own room is enough for the new one). Runs as root too: the program then runs as an
// account that owns nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "e2e/private_mounts.h"
#include "e2e/program_run.h"
#include "support/station_fixture.h"

namespace {
namespace fs = std::filesystem;

const std::string kStored = "[SETTINGS]\nCWCALLSIGN=W1XYZ\n";

struct SaveRow {
    const char* what;
    bool fullDisk;   // else a folder the program's account may not write
    const char* reason;
};

class SettingsSave : public testing::TestWithParam<int> {};

const SaveRow kRows[] = {
    {"a full disk", true, "No space left on device"},
    {"a folder the account may not write", false, "Permission denied"},
};

// The settings file is a link into the folder under test, so the lock and the other settings
// files stay where the program can write them; a save goes to the file the link names.
TEST_P(SettingsSave, AFailedWriteIsLoggedLeavesTheOldFileAndExitsWithOne) {
    const SaveRow& row = kRows[GetParam()];
    SCOPED_TRACE(row.what);
    if (row.fullDisk && !privateMountsAvailable()) GTEST_SKIP() << "this machine gives a test no mount namespace";
    TempFolder t;
    fs::create_directories(t.file("config"));
    fs::create_directories(t.file("held"));
    const std::string file = t.file("held/identabc.ini");
    fs::create_symlink(file, t.file("config/identabc.ini"));
    ProgramRun run;
    if (row.fullDisk) {
        // Made inside the child's own small file system, which the file alone fills.
        run.inChild = [&] {
            if (!enterPrivateMounts({{"", t.file("held"), "size=4k"}})) return false;
            t.write("held/identabc.ini", kStored);
            return true;
        };
    } else {
        t.write("held/identabc.ini", kStored);
        giveToUnusedAccount(t.path());
        chmod(file.c_str(), 0600);
        chmod(t.file("held").c_str(), 0500);
        run.inChild = [] { return becomeUnusedAccount(); };
    }
    run.args = {"--headless", "--config", t.file("config"), "--data", t.file("data")};
    run.env = {{"MVSMALL_AUDIO_SINK", "fakesink sync=true"}, {"TMPDIR", t.path()}};
    run.input = "get Form3.CWCallsign\nset Form3.CWCallsign W9NEW\nclick Form5.Command5\n";
    run.timeoutSeconds = 30;
    const ProgramResult result = runProgram(run);
    chmod(t.file("held").c_str(), 0700);

    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 1) << result.err;
    std::string all;
    for (const auto& l : result.out) all += l + "\n";
    EXPECT_TRUE(inOrder(result.out, {"= W1XYZ", "EXIT"}));
    const auto logged = all.find("identabc.ini");
    EXPECT_NE(all.find(row.reason), std::string::npos) << all;
    EXPECT_NE(all.find("Settings not saved"), std::string::npos) << all;
    EXPECT_NE(logged, std::string::npos) << all;
    EXPECT_TRUE(fs::exists(t.file("config/maroabc.ini"))) << "the other files are saved";
    if (!row.fullDisk) {
        EXPECT_EQ(t.read("held/identabc.ini"), kStored) << "the old file is whole";
        EXPECT_FALSE(fs::exists(t.file("held/identabc.ini.tmp")));
    }
}

INSTANTIATE_TEST_SUITE_P(ThroughTheRealProgram, SettingsSave, testing::Range(0, 2));

}  // namespace

// The README's worked example ("A working station from the console") run as a newcomer runs it:
// its text is taken from README.md itself, so the example and what the README says of it
// cannot drift apart. It runs with bash from a folder that holds the program as
// build/src/mvsmall, with a home of its own and none of the folder variables set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/text.h"
#include "e2e/program_run.h"
#include "support/station_fixture.h"

namespace {
namespace fs = std::filesystem;

std::string readmeText() {
    std::ifstream in(std::string(MVSMALL_TEST_DATA) + "/../../README.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shell block that follows the sentence introducing the example.
std::string exampleOf(const std::string& readme) {
    const auto intro = readme.find("A working station from the console");
    if (intro == std::string::npos) return "";
    const auto open = readme.find("```sh\n", intro);
    const auto close = readme.find("\n```", open + 6);
    if (open == std::string::npos || close == std::string::npos) return "";
    return readme.substr(open + 6, close - open - 5);
}

// The transcript as one text, for a failure to show.
std::string allOf(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

TEST(ReadmeExample, RunsAsTheReadmeSaysItDoes) {
    if (std::system("gst-launch-1.0 --version >/dev/null 2>&1") != 0 ||
        std::system("gst-inspect-1.0 lamemp3enc >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "the example's stand-in bulletin needs gst-launch-1.0 and lamemp3enc (scripts/install-deps.sh)";
    const std::string readme = readmeText();
    const std::string example = exampleOf(readme);
    ASSERT_FALSE(example.empty()) << "no example in README.md";
    // What the README says of the second run, checked below in the transcript.
    for (const char* promise : {"at 07:30 the download", "keyed at 08:00:15", "connects `W9NET`\nat 20:00:15",
                                "News download of https://news.example.com/bulletin.mp3 failed"})
        EXPECT_NE(readme.find(promise), std::string::npos) << promise;

    TempFolder t;
    fs::create_directories(t.file("home"));
    fs::create_directories(t.file("checkout/build/src"));
    fs::create_symlink(MVSMALL_BINARY, t.file("checkout/build/src/mvsmall"));
    t.write("example.sh", "set -e\ncd '" + t.file("checkout") + "'\n" + example);

    ProgramRun run;
    run.args = {t.file("example.sh")};
    run.env = {{"HOME", t.file("home")}};
    run.unsetEnv = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "MVSMALL_CONFIG_DIR", "MVSMALL_DATA_DIR"};
    run.program = "/bin/bash";
    run.timeoutSeconds = 90;
    const ProgramResult result = runProgram(run);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string news = t.file("home/.local/share/mvsmall/News1.mp3");
    EXPECT_TRUE(inOrder(result.out, {"07:00:00.000 EXIT",   // the first run saves and ends
                                     "07:15:00.000 WAV", "07:20:00.000 WAV \"" + t.file("home/station/Text_To_Wav.wav") +
                                         "\" \"This is the N0CALL link. Nets on Sunday at eight.\"",
                                     "07:30:02.016 LOG \"News download of https://news.example.com/bulletin.mp3 failed",
                                     "\"1 minute warning. Auto Disconnect for local news.\"", "08:00:15.024 KEY on",
                                     "08:00:15.324 PLAY " + ::quoted(news), "20:00:15.024 CONNECT W9NET"}));
    EXPECT_EQ(allOf(result.out).find("File not found"), std::string::npos) << allOf(result.out);
}
}  // namespace

// The README's first console example, run as a newcomer runs it, prints what the README shows
// under it: its command and its transcript are both taken from README.md, so they cannot drift
// apart. The settings folder it names is made the test's own, as two runs at once would share it.
#include <gtest/gtest.h>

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

// The block that opens at `fence` after `from`, without its fences; empty when there is none.
std::string blockAfter(const std::string& readme, size_t from, const std::string& fence, size_t* end = nullptr) {
    const auto open = readme.find(fence, from);
    if (open == std::string::npos) return "";
    const auto close = readme.find("\n```", open + fence.size());
    if (close == std::string::npos) return "";
    if (end) *end = close + 4;
    return readme.substr(open + fence.size(), close - open - fence.size() + 1);
}

TEST(ReadmeConsoleExample, PrintsWhatTheReadmeShows) {
    const std::string readme = readmeText();
    const auto console = readme.find("## Headless console");
    ASSERT_NE(console, std::string::npos);
    size_t end = 0;
    const std::string command = blockAfter(readme, console, "```sh\n", &end);
    const std::string shown = blockAfter(readme, end, "```\n");
    ASSERT_NE(command.find("mvsmall --headless"), std::string::npos) << command;
    ASSERT_FALSE(shown.empty());

    TempFolder t;
    fs::create_directories(t.file("home"));
    fs::create_directories(t.file("checkout/build/src"));
    fs::create_symlink(MVSMALL_BINARY, t.file("checkout/build/src/mvsmall"));
    t.write("example.sh", "set -e\ncd '" + t.file("checkout") + "'\n" + replaceAll(command, "/tmp/mv-config", t.file("config")));
    ProgramRun run;
    run.args = {t.file("example.sh")};
    run.env = {{"HOME", t.file("home")}};
    run.unsetEnv = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "MVSMALL_CONFIG_DIR", "MVSMALL_DATA_DIR"};
    run.program = "/bin/bash";
    const ProgramResult result = runProgram(run);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::string printed;
    for (const auto& line : result.out) printed += line + "\n";
    EXPECT_EQ(printed, shown);
}

}  // namespace

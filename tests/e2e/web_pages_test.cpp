// The real program, headless in real time with the desktop's opener: the sysop's Help and web
// buttons tell the sysop what kept a page from opening.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "e2e/program_run.h"
#include "support/station_fixture.h"

namespace {
// A folder that stands for the program search path, holding nothing but, where asked, an opener
// that ends with `status`.
std::string searchPath(const TempFolder& folder, int status) {
    const std::string bin = folder.file("bin");
    std::filesystem::create_directories(bin);
    if (status >= 0) {
        folder.write("bin/xdg-open", "#!/bin/sh\nexit " + std::to_string(status) + "\n");
        chmod(folder.file("bin/xdg-open").c_str(), 0755);
    }
    return bin;
}
}  // namespace

TEST(WebPages, AnOpenerThatFailsIsToldToTheSysop) {
    const std::string help = "https://mvsmall.example.net/help/", donate = "https://mvsmall.example.net/donate/20";
    const struct {
        int status;   // the opener's; -1 for no opener at all
        const char* says;
    } rows[] = {
        {-1, "No Association Found for HTTP Addresses. A Web Browser Should be Installed or Reinstalled."},
        {3, "No Association Found for HTTP Addresses. A Web Browser Should be Installed or Reinstalled."},
        {2, "The '@' File or Path was Not Found."},
        {4, "An error occurred attempting to open '@' (ShellExecute code 4)."},
        {0, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.status);
        TempFolder folder;
        ProgramRun program;
        program.args = {"--headless", "--config", folder.file("config"), "--data", folder.file("data")};
        program.env = {{"MVSMALL_AUDIO_SINK", "fakesink sync=true"}, {"PATH", searchPath(folder, r.status)}};
        // The opener is waited for off the loop: its answer comes a moment after the click.
        program.input = "click Form5.Command12\nwait 1\nset Form14.Combo1 Donation: $20.00\nclick Form14.Command4\nwait 1\nquit\n";
        const ProgramResult run = runProgram(program);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::vector<std::string> boxes;
        for (const auto& line : run.out)
            if (line.find(" MSGBOX ") != std::string::npos) boxes.push_back(line.substr(line.find(" MSGBOX ") + 1));
        if (!*r.says) {
            EXPECT_TRUE(boxes.empty()) << boxes.front();
            continue;
        }
        ASSERT_EQ(boxes.size(), 2u);
        std::string says = r.says;
        const auto at = says.find('@');
        for (size_t k = 0; k < 2; ++k) {
            std::string expected = says;
            if (at != std::string::npos) expected.replace(at, 1, k == 0 ? help : donate);
            EXPECT_EQ(boxes[k], "MSGBOX \"MVSmall\" \"" + expected + "\"");
        }
    }
}

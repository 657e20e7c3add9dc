// Web pages spoken as a browser draws them, through the real program (headless in real time, as
// only then does it reach the network) against a server on 127.0.0.1 that the test starts and
// ends: of a form only what its controls show (a drop-down list's chosen entry, no suggestions of
// a data list), a closed details' summary alone, no closed dialog, ruby's parentheses, a drawing's
// descriptions or words kept invisible, and blocks that keep their words apart; a refresh that
// names the page itself read as it stands; a plain-text page never taken for markup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "e2e/program_run.h"
#include "platform/local_servers.h"
#include "support/station_fixture.h"

namespace {

// What the transcript says slot 11 spoke of the page at `address` (the text after "Stand By"),
// with the web delay at one second; every WAV text, one a line, in the transcript's escapes.
std::string spokenPage(const std::string& address, std::string& transcript) {
    TempFolder folder;
    ProgramRun program;
    program.args = {"--headless", "--config", folder.file("config"), "--data", folder.file("data")};
    program.env = {{"MVSMALL_AUDIO_SINK", "fakesink sync=true"}};
    program.input = "set Form3.OnHour 0\nset Form3.QuarterHour 0\nset Form3.HalfHour 0\n"
                    "set Form23.Text2 1\nset Form23.Text43 11\nset Form23.Text21 " + address +
                    "\nwait 0.5\ndtmf 11\nwait 9\nquit\n";
    const ProgramResult run = runProgram(program);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::string spoken;
    for (const auto& line : run.out) {
        transcript += line + "\n";
        const size_t text = line.find("\" \"");
        if (line.find(" WAV ") == std::string::npos || text == std::string::npos) continue;
        const std::string said = line.substr(text + 3, line.size() - text - 4);
        if (said != "Stand By") spoken += said + "\n";
    }
    return spoken;
}

struct PageRow {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;   // name, bytes
    std::string typed;                                          // the slot's location after the server's address
    std::string spoken;                                         // the whole text spoken, lines joined by "\n" escapes
};

std::string html(const std::string& head, const std::string& body) {
    return "<html><head>" + head + "</head><body>" + body + "</body></html>";
}

std::string refreshTo(const std::string& target) {
    return "<meta http-equiv=refresh content=\"3; url=" + target + "\">";
}

std::vector<PageRow> rows() {
    return {
        {"a form, a closed details and a closed dialog",
         {{"form.html",
           html("", "<h1>Forecast</h1><form><label for=r>Region</label><select id=r><option>Northfield</option>"
                    "<option selected>Southport</option><option>Eastwick</option></select><input list=l>"
                    "<datalist id=l><option>Alphaville</option><option>Bravoton</option></datalist></form>"
                    "<details><summary>More</summary>Hiddenbody text</details><dialog><p>Subscribe newsletter</p>"
                    "</dialog><p>Rain later</p>")}},
         "/form.html", "Forecast\\nRegion Southport\\nMore\\nRain later\n"},
        {"their kin: legends, lists, ruby, drawings, invisible words, open details and dialogs, controls",
         {{"kin.html",
           html("", "<fieldset><legend>Wind</legend>Calm</fieldset>"
                    "<p>Station <ruby>Kiso<rp>(</rp><rt>north</rt><rp>)</rp></ruby></p>"
                    "<svg><title>Chart title</title><desc>A chart of rain</desc><text>12 mm</text></svg>"
                    "<p style=\"color: blue; Visibility : hidden\">Unseen words <span style=\"visibility:visible\">"
                    "Seen again</span></p>"
                    "<details open><summary>Outlook</summary>Dry weekend</details><dialog open>Storm watch</dialog>"
                    "<select size=3><option>North</option><optgroup label=Coast><option>Harbour</option></optgroup>"
                    "</select><select><option disabled>Pick one</option><option label=Short>A long entry</option>"
                    "<option>Other</option></select><button>Refresh</button>Done")}},
         "/kin.html",
         "Wind\\nCalm\\nStation Kiso north\\n12 mm\\nSeen again\\nOutlook\\nDry weekend\\nStorm watch\\nNorth\\nCoast\\n"
         "Harbour\\nShort Refresh Done\n"},
        {"a refresh to the page by its name",
         {{"byname.html", html(refreshTo("byname.html"), "<p>The page by name</p>")},
          {"index.html", html("", "<p>The root page</p>")}},
         "/byname.html", "The page by name\n"},
        {"a refresh to the page by its whole address",
         {{"whole.html", html(refreshTo("http://127.0.0.1:@PORT@/whole.html"), "<p>The page by address</p>")},
          {"index.html", html("", "<p>The root page</p>")}},
         "/whole.html", "The page by address\n"},
        {"a refresh to a place in the page",
         {{"top.html", html(refreshTo("#top"), "<p id=top>The page with a place</p>")},
          {"index.html", html("", "<p>The root page</p>")}},
         "/top.html", "The page with a place\n"},
        {"a plain-text page that quotes a meta tag",
         {{"plain.txt", "Caf\xC3\xA9 menu. The page quotes <meta charset=\"koi8-r\"> as text.\n"}},
         "/plain.txt?today", "Café menu. The page quotes <meta charset=\\\"koi8-r\\\"> as text.\\n\n"},
    };
}

class PageAsDrawn : public testing::TestWithParam<int> {};

TEST_P(PageAsDrawn, IsSpokenAsTheBrowserDrawsIt) {
    const PageRow row = rows()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(row.what);
    TempFolder site;
    LocalServer server(folderServerScript(), {site.path()});
    ASSERT_TRUE(server.started()) << server.problem();
    const std::string port = std::to_string(server.port());
    for (const auto& [name, bytes] : row.files) site.write(name, replaceAll(bytes, "@PORT@", port));
    std::string transcript;
    EXPECT_EQ(spokenPage("http://127.0.0.1:" + port + row.typed, transcript), row.spoken) << transcript;
}

INSTANTIATE_TEST_SUITE_P(ThroughTheRealProgram, PageAsDrawn, testing::Range(0, static_cast<int>(rows().size())));

}  // namespace

// Web pages read aloud as a browser reads them, through the real program (headless in real time,
// as only then does it reach the network) against a server on 127.0.0.1 that the test starts and
// ends: old tables and pages longer than the
// transfer may hold, the web's encoding labels and the look at a page's head that finds them, a
// letter cut by the fetch, addresses as the sysop types them, a meta refresh (its delay at the
// limit, under a base address, inside noscript), what the page hides from view and the fallback
// a browser never draws, and the edges of what is fetched and what the status box holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/text.h"
#include "e2e/program_run.h"
#include "support/station_fixture.h"
#include "platform/local_servers.h"
#include "platform/page_pieces.h"

namespace {

// Serves the files of the folder given as argument, and holds request targets to the standard:
// one with a blank or a byte beyond ASCII, not percent-encoded, is a bad request.
std::string strictFolderServerScript() {
    return R"PY(
import sys, functools
from http.server import ThreadingHTTPServer, SimpleHTTPRequestHandler
class Strict(SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def parse_request(self):
        if not super().parse_request():
            return False
        if any(ord(c) <= 32 or ord(c) >= 127 for c in self.path):
            self.send_error(400, "Request target not encoded")
            return False
        return True
server = ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Strict, directory=sys.argv[1]))
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";
}

// The page at `address` read by slot 1 with a web delay of one second; the transcript's lines.
std::vector<std::string> readAloud(const std::string& address) {
    TempFolder folder;
    ProgramRun program;
    program.args = {"--headless", "--config", folder.file("config"), "--data", folder.file("data")};
    program.env = {{"MVSMALL_AUDIO_SINK", "fakesink sync=true"}};
    program.input = "set Form23.Text2 1\nset Form23.Text43 55\nset Form23.Text21 " + address +
                    "\nwait 0.5\ndtmf 55\nwait 9\nquit\n";
    const ProgramResult run = runProgram(program);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

// A file the server serves. Some pages are megabytes: they are made when their row runs, since
// every start of the test program lists the rows and none of them needs the bytes for that.
struct PageFile {
    std::string name;
    std::function<std::string()> bytes;
    PageFile(std::string n, std::string text) : name(std::move(n)), bytes([t = std::move(text)] { return t; }) {}
    template <class Make, class = std::enable_if_t<std::is_invocable_r_v<std::string, Make&>>>
    PageFile(std::string n, Make make) : name(std::move(n)), bytes(std::move(make)) {}
};

struct PageRow {
    const char* what;
    std::vector<PageFile> files;
    std::string typed;                                          // the slot's location after the server's address
    std::vector<std::string> spoken;                            // pieces the spoken page holds
    std::vector<std::string> unspoken;                          // pieces it must not hold
};

std::string html(const std::string& head, const std::string& body) {
    return "<html><head>" + head + "</head><body>" + body + "</body></html>";
}
std::string metaCharset(const std::string& label) { return "<meta charset=\"" + label + "\">"; }

std::string oldTable(size_t bytes) {
    std::string page = "<HTML><BODY><TABLE>";
    while (page.size() < bytes) page += "<TR><TD>2001<TD>3<TD>14";
    return page;
}

std::string longerThanTheTransferHolds() {
    std::string page = "<html><body><p>Club news first</p>";
    page += times("<p>More of the club's news, read as far as a listener is read to.</p>\n", 17 * 1024 * 1024 / 70 + 1000);
    return page;
}

// A page of `bytes` bytes or more whose byte number `at` (from 0) is the first of `piece`:
// `head`, then a comment that pads it, then `piece` and `tail`.
std::string pieceAt(const std::string& head, size_t at, const std::string& piece, const std::string& tail) {
    std::string page = head + "<!--";
    page += std::string(at - page.size() - 3, 'x');
    return page + "-->" + piece + tail;
}

// A UTF-8 page with no label, longer than what is fetched of it, whose fetch ends in the middle
// of an "é": every letter after the first paragraph is in a comment that runs past the cut.
std::string cutInAnAccent() {
    std::string page = "<html><body><p>Café à la carte tonight</p><!-- ";
    if (page.size() % 2 == 0) page += ' ';   // the first byte of an "é" at an odd place: the last one fetched
    return page + times("é", 600 * 1024) + " --></body></html>";
}

std::string cp1251(const std::string& head) {
    return html(head, "<p>\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0</p>");   // "Привет мир"
}

std::vector<PageRow> rows() {
    const size_t fetched = 1024 * 1024;
    return {
        {"an old table of unclosed cells, 400 KB", {{"table400k.html", [] { return oldTable(400 * 1024); }}}, "/table400k.html",
         {"2001 3 14"}, {}},
        {"a page above 16 MiB: its head is read", {{"big.html", longerThanTheTransferHolds}}, "/big.html",
         {"Club news first"}, {}},
        {"ks_c_5601-1987 is EUC-KR",
         {{"korean.html", html(metaCharset("ks_c_5601-1987"),
                               "<p>\xB3\xAF\xBE\xBE \xBF\xB9\xBA\xB8 \xB3\xBB\xC0\xCF \xB8\xBC\xC0\xBD</p>")}},
         "/korean.html", {"날씨 예보 내일 맑음"}, {}},
        {"x-sjis is Shift_JIS", {{"japanese.html", html(metaCharset("x-sjis"), "<p>\x93\x56\x8B\x43\x97\x5C\x95\xF1</p>")}},
         "/japanese.html", {"天気予報"}, {}},
        {"a UTF-8 page whose meta tag says utf-16", {{"utf16.html", html(metaCharset("utf-16"), "<p>Grüße aus München</p>")}},
         "/utf16.html", {"Grüße aus München"}, {}},
        {"gb2312 decodes as GBK", {{"chinese.html", html(metaCharset("gb2312"), "<p>\xD6\xD0\xCE\xC4\x81\x40</p>")}},
         "/chinese.html", {"中文丂"}, {"\xEF\xBF\xBD"}},
        {"a blank in the page's name", {{"club news.html", html("", "<p>The club news page</p>")}}, "/club news.html",
         {"The club news page"}, {}},
        {"accented letters in the page's name and its query", {{"météo.html", html("", "<p>The weather page</p>")}},
         "/météo.html?ville=Zürich", {"The weather page"}, {}},
        {"a meta refresh to another page",
         {{"moved.html", html("<meta http-equiv=\"refresh\" content=\"0; url=new place.html\">", "<p>Redirecting</p>")},
          {"new place.html", html("", "<p>The page that moved</p>")}},
         "/moved.html", {"The page that moved"}, {"Redirecting"}},
        {"a server's redirect, then a refresh relative to where the server sent the reader",
         {{"club/index.html", html("<meta http-equiv=\"refresh\" content=\"1;URL=../news/today.html\">", "<p>Moved</p>")},
          {"news/today.html", html("", "<p>Today at the club</p>")}},
         "/club", {"Today at the club"}, {"Moved"}},
        {"what the page hides",
         {{"hidden.html", html("", "<div hidden><p>Keyboard shortcuts</p></div>"
                                   "<div style=\"color: red; DISPLAY : none !important\">Popup text</div>"
                                   "<p>The visible text</p><p style=\"display:block\">Also shown</p>")}},
         "/hidden.html", {"The visible text", "Also shown"}, {"Keyboard", "Popup"}},
        {"a UTF-8 page with no label, its fetch ending inside an \"é\"", {{"menu.html", cutInAnAccent}}, "/menu.html",
         {"Café à la carte tonight"}, {"Ã"}},
        {"the fallback of media, frames and plug-ins",
         {{"fallback.html",
           html("", "<p>The visible text</p>"
                    "<video src='a.mp4'>Video fallback sentence.</video><audio src='a.mp3'>Audio fallback sentence.</audio>"
                    "<iframe src='a.html'>Iframe fallback sentence.</iframe><object data='a.swf'>Object fallback sentence.</object>"
                    "<noembed>Noembed fallback sentence.</noembed><noframes>Noframes fallback sentence.</noframes>"
                    "<canvas>Canvas fallback sentence.</canvas><p>Also shown</p>")}},
         "/fallback.html", {"The visible text", "Also shown"},
         {"Video", "Audio", "Iframe", "Object", "Noembed", "Noframes", "Canvas"}},
        {"a page of frames",
         {{"frames.html", "<html><head><title>Club</title></head><frameset cols='20%,80%'><frame src='/menu.html'>"
                          "<noframes><body>This page uses frames, but your browser does not support them.</body>"
                          "</noframes></frameset></html>"}},
         "/frames.html", {}, {"frames", "<body>"}},
        {"a meta tag in a comment", {{"comment.html", cp1251("<!-- <meta charset=\"koi8-r\"> --><meta charset=\"windows-1251\">")}},
         "/comment.html", {"Привет мир"}, {}},
        {"a meta tag in another tag's attribute",
         {{"attribute.html", cp1251("<link title='<meta charset=\"koi8-r\">'><meta charset=\"windows-1251\">")}},
         "/attribute.html", {"Привет мир"}, {}},
        {"a refresh in noscript",
         {{"script.html", html("<noscript><meta http-equiv='refresh' content='0; url=/nojs.html'></noscript>",
                               "<p>The page itself</p>")},
          {"nojs.html", html("", "<p>Please enable JavaScript to view this site.</p>")}},
         "/script.html", {"The page itself"}, {"JavaScript"}},
        {"a relative refresh under a base address",
         {{"wx/index.html", html("<base href='/wx/today/'><meta http-equiv='refresh' content='0; url=report.html'>",
                                 "<p>Moving on</p>")},
          {"wx/today/report.html", html("", "<p>Today's report</p>")},
          {"wx/report.html", html("", "<p>Yesterday's report</p>")}},
         "/wx/index.html", {"Today's report"}, {"Yesterday", "Moving on"}},
        {"a refresh at the delay followed at most",
         {{"five.html", html("<meta http-equiv='refresh' content='5; url=later.html'>", "<p>Waiting</p>")},
          {"later.html", html("", "<p>The later page</p>")}},
         "/five.html", {"The later page"}, {"Waiting"}},
        {"a refresh a second later than that",
         {{"six.html", html("<meta http-equiv='refresh' content='6; url=later.html'>", "<p>Waiting</p>")},
          {"later.html", html("", "<p>The later page</p>")}},
         "/six.html", {"Waiting"}, {"later page"}},
        {"the last byte fetched", {{"edge.html", [=] { return pieceAt("<html><body><p>Start</p>", fetched - 4, "ENDXY", "</p></body></html>"); }}},
         "/edge.html", {"Start", "ENDX"}, {"ENDXY"}},
        {"the status box's 2000 characters",
         {{"long.html", html("", "<p>" + times("é", 1998) + "XYZ</p>")}}, "/long.html", {"éXY"}, {"XYZ"}},
    };
}

class PageAsABrowserReadsIt : public testing::TestWithParam<int> {};

TEST_P(PageAsABrowserReadsIt, IsSpokenAsTheBrowserShowsIt) {
    const PageRow row = rows()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(row.what);
    TempFolder site;
    for (const auto& file : row.files) {
        std::filesystem::create_directories(std::filesystem::path(site.file(file.name)).parent_path());
        site.write(file.name, file.bytes());
    }
    LocalServer server(strictFolderServerScript(), {site.path()});
    ASSERT_TRUE(server.started()) << server.problem();
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port()) + row.typed;

    const auto lines = readAloud(address);
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    EXPECT_EQ(out.find("could not be read"), std::string::npos) << out;
    std::string spoken;
    for (const auto& line : lines)
        if (line.find(" WAV ") != std::string::npos && line.find("Stand By") == std::string::npos) spoken += line + "\n";
    for (const auto& piece : row.spoken) EXPECT_NE(spoken.find(piece), std::string::npos) << piece << "\n" << out;
    for (const auto& piece : row.unspoken) EXPECT_EQ(spoken.find(piece), std::string::npos) << piece << "\n" << out;
}

INSTANTIATE_TEST_SUITE_P(ThroughTheRealProgram, PageAsABrowserReadsIt, testing::Range(0, static_cast<int>(rows().size())));

// Two pages that refresh to each other for ever end at the reader's redirect limit, with the
// apology. (A page that refreshes to itself is read as it stands.)
TEST(PageRefresh, ALoopEndsAtTheRedirectLimit) {
    TempFolder site;
    site.write("ping.html", "<html><head><meta http-equiv=\"refresh\" content=\"0;URL='pong.html'\"></head><body>Ping</body></html>");
    site.write("pong.html", "<html><head><meta http-equiv=\"refresh\" content=\"0;URL='ping.html'\"></head><body>Pong</body></html>");
    LocalServer server(strictFolderServerScript(), {site.path()});
    ASSERT_TRUE(server.started()) << server.problem();
    std::string out;
    for (const auto& line : readAloud("http://127.0.0.1:" + std::to_string(server.port()) + "/ping.html")) out += line + "\n";
    EXPECT_NE(out.find("the page sends the reader on more than 5 times); the apology is spoken"), std::string::npos) << out;
    EXPECT_NE(out.find("\"Sorry the information is not available at this time\""), std::string::npos) << out;
}

}  // namespace

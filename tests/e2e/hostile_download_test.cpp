// News downloads from servers the test starts on 127.0.0.1, through the real program in real
// time: a gzip-encoded "bulletin" of a few hundred kilobytes that unpacks to 160 MiB is stopped
// as it passes what a bulletin may be, or the room its disk has, logged, its partial file
// removed and the old bulletin kept; an address with a password is logged without it.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/text.h"
#include "e2e/private_mounts.h"
#include "e2e/program_run.h"
#include "platform/local_servers.h"
#include "support/station_fixture.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* kOldNews = "last week's news";

// /bomb.mp3: 160 MiB of zeros, gzip-encoded (about 160 KB on the wire); 404 for anything else.
std::string bombServerScript() {
    return R"PY(
import zlib
from http.server import ThreadingHTTPServer, BaseHTTPRequestHandler
packer = zlib.compressobj(9, zlib.DEFLATED, 31)
chunk = bytes(1 << 20)
BOMB = b"".join(packer.compress(chunk) for _ in range(160)) + packer.flush()

class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        if self.path != "/bomb.mp3":
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", "audio/mpeg")
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(BOMB)))
        self.end_headers()
        self.wfile.write(BOMB)

server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";
}

std::string allOf(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

std::vector<std::string> partialFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".part") != std::string::npos) names.push_back(e.path().filename());
    return names;
}

// The download now button of the news downloads, on the address given, and time for it to end.
ProgramResult downloadNow(const TempFolder& t, const std::string& address, std::function<bool()> inChild = {}) {
    ProgramRun run;
    run.args = {"--headless", "--config", t.file("config"), "--data", t.file("data")};
    run.env = {{"XDG_RUNTIME_DIR", t.file("runtime")}, {"TMPDIR", t.path()}, {"MVSMALL_AUDIO_SINK", "fakesink sync=true"}};
    run.inChild = std::move(inChild);
    run.input = "set Form13.txtURL11 " + address + "\nclick Form13.Command12\nwait 20\nquit\n";
    run.signalAfter = "DOWNLOAD ";   // no need to wait the whole 20 s once it has ended
    run.signal = SIGTERM;
    run.timeoutSeconds = 60;
    return runProgram(run);
}

class HostileDownload : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(t.file("config"));
        fs::create_directories(t.file("data"));
        t.write("data/News1.mp3", kOldNews);
    }
    TempFolder t;
};

TEST_F(HostileDownload, ABulletinLargerThanABulletinMayBeIsStoppedAndTheOldOneKept) {
    LocalServer server(bombServerScript(), {});
    ASSERT_TRUE(server.started()) << server.problem();
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port()) + "/bomb.mp3";
    const ProgramResult result = downloadNow(t, address);
    EXPECT_FALSE(result.timedOut);
    EXPECT_TRUE(inOrder(result.out, {"LOG \"News download of " + address + " failed (larger than 134217728 bytes); " +
                                         t.file("data/News1.mp3") + " is kept",
                                     "DOWNLOAD " + ::quoted(address) + " " + ::quoted(t.file("data/News1.mp3")) +
                                         " failed"}));
    EXPECT_EQ(t.read("data/News1.mp3"), kOldNews);
    EXPECT_TRUE(partialFiles(t.file("data")).empty());
}

// The data folder is a small file system of the child's own; the old bulletin is made in it.
TEST_F(HostileDownload, ADownloadStopsBeforeItFillsTheDisk) {
    if (!privateMountsAvailable()) GTEST_SKIP() << "this machine gives a test no mount namespace";
    LocalServer server(bombServerScript(), {});
    ASSERT_TRUE(server.started()) << server.problem();
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port()) + "/bomb.mp3";
    const ProgramResult result = downloadNow(t, address, [&] {
        if (!enterPrivateMounts({{"", t.file("data"), "size=16m"}})) return false;
        t.write("data/News1.mp3", kOldNews);
        return true;
    });
    EXPECT_FALSE(result.timedOut);
    EXPECT_TRUE(inOrder(result.out, {"LOG \"News download of " + address + " failed (stopped at ",
                                     "DOWNLOAD " + ::quoted(address)}));
    EXPECT_NE(allOf(result.out).find("bytes: the disk would keep less than a twentieth of its size"), std::string::npos)
        << allOf(result.out);
}

// Wherever the address is logged or printed (the error log, the transcript), all that stands
// between its "//" and its last "@" is not, whatever the password holds; and the console's error
// log window shows the same.
TEST_F(HostileDownload, AnAddressIsLoggedWithoutItsUserPart) {
    LocalServer server(httpServerScript(), {});
    ASSERT_TRUE(server.started()) << server.problem();
    const std::string port = std::to_string(server.port());
    const struct {
        std::string address;   // "@" stands for the host and port
        const char* secret;
    } cases[] = {
        {"http://ham:s3cret@127.0.0.1:" + port + "/news.mp3", "s3cret"},   // a page the server does not have
        {"ftp://ham:s3cret@127.0.0.1:1/news.mp3", "s3cret"},              // a server that is not there
        {"ftp://sysop:sec#ret99@127.0.0.1:1/news.mp3", "ret99"},
        {"ftp://sysop:se/cr?et77@127.0.0.1:1/news.mp3", "et77"},
        {"ftp://sysop:sec ret55@127.0.0.1:1/news.mp3", "ret55"},
        {"http://sysop:p%40ss w#rd@127.0.0.1:" + port + "/news.mp3", "w#rd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const std::string rest = c.address.substr(c.address.rfind('@'));
        const std::string shown = c.address.substr(0, c.address.find("//") + 2) + "***" + rest;
        const ProgramResult result = downloadNow(t, c.address);
        EXPECT_TRUE(inOrder(result.out, {"LOG \"News download of " + shown + " failed", "DOWNLOAD " + ::quoted(shown)}))
            << result.err;
        for (const char* secret : {c.secret, "//sysop", "//ham"}) {
            EXPECT_EQ(allOf(result.out).find(secret), std::string::npos) << allOf(result.out);
            EXPECT_EQ(result.err.find(secret), std::string::npos) << result.err;
        }
        EXPECT_EQ(t.read("data/News1.mp3"), kOldNews);
    }
}
}  // namespace

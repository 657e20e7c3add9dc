// Transfers through the real libcurl against HTTP and FTP servers on 127.0.0.1.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "local_servers.h"
#include "platform/linux_services.h"
#include "support/station_fixture.h"

namespace {

std::string blob() {
    std::string b(100000, '\0');
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>(i % 251);
    return b;
}

std::vector<std::string> leftovers(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().find(".part") != std::string::npos) names.push_back(e.path().string());
    return names;
}

class HttpTransferTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.started()) << server.problem(); }
    std::string url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(server.port()) + path; }

    LocalServer server{httpServerScript(), {}};
    std::unique_ptr<TransferService> transfer = makeCurlTransfer();
    TempFolder dir;
};

TEST_F(HttpTransferTest, GetReadsTheWholeBodyAndReportsProgress) {
    std::string body;
    std::int64_t last = -1, total = 0;
    bool backwards = false;
    const auto r = transfer->get(url("/file.bin"), body, [&](std::int64_t done, std::int64_t all) {
        backwards = backwards || done < last;
        last = done;
        total = all;
        return true;
    });
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.bytes, 100000);
    EXPECT_EQ(body, blob());
    EXPECT_EQ(last, 100000);
    EXPECT_EQ(total, 100000);
    EXPECT_FALSE(backwards);
}

TEST_F(HttpTransferTest, ErrorStatusesTimeOutsAndRefusedConnectionsAreFailures) {
    std::string body = "old";
    auto r = transfer->get(url("/missing"), body);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 404);
    EXPECT_NE(r.error.find("404"), std::string::npos);
    EXPECT_EQ(body, "");

    r = transfer->get(url("/slow"), body, {}, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;

    r = transfer->get("http://127.0.0.1:1/", body, {}, 5);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());

    r = transfer->get("file:///etc/hostname", body);
    EXPECT_FALSE(r.ok);
}

TEST_F(HttpTransferTest, ADownloadReplacesTheOldFileOnlyWhenItSucceeds) {
    const std::string target = dir.file("news.mp3");
    dir.write("news.mp3", "last week's news");

    auto r = transfer->download(url("/missing"), target);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(dir.read("news.mp3"), "last week's news");

    r = transfer->download(url("/truncated"), target);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(dir.read("news.mp3"), "last week's news");

    bool asked = false;
    r = transfer->download(url("/file.bin"), target, [&](std::int64_t, std::int64_t) { return !(asked = true); });
    EXPECT_TRUE(asked);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "cancelled");
    EXPECT_EQ(dir.read("news.mp3"), "last week's news");

    r = transfer->download(url("/file.bin"), target);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(dir.read("news.mp3"), blob());
    EXPECT_TRUE(leftovers(dir.path()).empty());

    r = transfer->download(url("/file.bin"), dir.file("no/such/folder/news.mp3"));
    EXPECT_FALSE(r.ok);
}

// A stalled transfer fails long before its total time-out, and nothing larger than the cap is
// taken, into memory or into a file; the old file stays.
TEST_F(HttpTransferTest, StalledAndOversizedTransfersFailAndLeaveTheOldFile) {
    TransferLimits limits;
    limits.stallSeconds = 1;
    limits.largestDownload = 50000;
    limits.largestInMemory = 50000;
    const auto bounded = makeCurlTransfer(limits);
    const std::string target = dir.file("news.mp3");
    struct Case {
        const char* what;
        const char* path;
        const char* error;
        bool intoMemoryToo;   // a stall takes seconds to tell: once is enough, the check is shared
    };
    const std::vector<Case> cases = {
        {"stalled half-way", "/stall", "timed out", false},
        {"larger than the cap", "/file.bin", "larger than 50000 bytes", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("news.mp3", "last week's news");
        auto r = bounded->download(url(c.path), target);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        EXPECT_EQ(dir.read("news.mp3"), "last week's news");
        if (!c.intoMemoryToo) continue;
        std::string body = "old";
        r = bounded->get(url(c.path), body, {}, 15);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        EXPECT_EQ(body, "");
    }
    EXPECT_TRUE(leftovers(dir.path()).empty());
    std::string body;
    EXPECT_TRUE(bounded->get(url("/page.html"), body).ok) << "what fits still arrives";
}

TEST_F(HttpTransferTest, AnExceptionFromTheProgressHandlerEndsTheTransferAndPassesOn) {
    std::string body;
    EXPECT_THROW(transfer->get(url("/file.bin"), body, [](std::int64_t, std::int64_t) -> bool {
        throw std::runtime_error("the program ends");
    }),
                 std::runtime_error);
    EXPECT_THROW(transfer->download(url("/file.bin"), dir.file("x.bin"), [](std::int64_t, std::int64_t) -> bool {
        throw std::runtime_error("the program ends");
    }),
                 std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.bin")));
    EXPECT_TRUE(leftovers(dir.path()).empty());
}

TEST_F(HttpTransferTest, RemoteSizeIsTheServersContentLength) {
    EXPECT_EQ(transfer->remoteSize(url("/file.bin")), 100000);
    EXPECT_FALSE(transfer->remoteSize(url("/missing")));
    EXPECT_FALSE(transfer->remoteSize(url("/slow"), 1));
}

TEST(FtpTransferTest, GetAndPutAgainstALocalServer) {
    if (!pythonHas("pyftpdlib")) GTEST_SKIP() << "python3-pyftpdlib is not installed";
    TempFolder home, local;
    LocalServer server(ftpServerScript(), {home.path()});
    ASSERT_TRUE(server.started()) << server.problem();
    const std::string base = "ftp://ham:radio@127.0.0.1:" + std::to_string(server.port()) + "/";
    auto transfer = makeCurlTransfer();
    home.write("bulletin.txt", "QST de W1AW\n");

    std::string body;
    auto r = transfer->get(base + "bulletin.txt", body);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(body, "QST de W1AW\n");
    EXPECT_EQ(transfer->remoteSize(base + "bulletin.txt"), 12);

    r = transfer->download(base + "bulletin.txt", local.file("copy.txt"));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(local.read("copy.txt"), "QST de W1AW\n");

    local.write("upload.bin", blob());
    std::int64_t sent = 0;
    r = transfer->upload(local.file("upload.bin"), base + "upload.bin", [&](std::int64_t done, std::int64_t) {
        sent = done;
        return true;
    });
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(sent, 100000);
    EXPECT_EQ(home.read("upload.bin"), blob());

    r = transfer->get(base + "missing.txt", body);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 550);
    r = transfer->upload(local.file("absent.bin"), base + "absent.bin");
    EXPECT_FALSE(r.ok);
    r = transfer->get("ftp://ham:wrong@127.0.0.1:" + std::to_string(server.port()) + "/bulletin.txt", body);
    EXPECT_FALSE(r.ok);
}

}  // namespace

namespace {
// A private server's certificate, trusted as the curl tool trusts one: from the bundle that
// CURL_CA_BUNDLE or SSL_CERT_FILE names; without either, the system's store, which does not
// hold it.
std::string tlsServerScript() {
    return R"PY(
import ssl, sys
from http.server import ThreadingHTTPServer, BaseHTTPRequestHandler
class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        body = b"private news"
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
server.socket = context.wrap_socket(server.socket, server_side=True)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";
}

class CertificateVariables : public ::testing::Test {
protected:
    void SetUp() override { unsetAll(); }
    void TearDown() override { unsetAll(); }
    static void unsetAll() {
        for (const char* name : {"CURL_CA_BUNDLE", "SSL_CERT_FILE", "SSL_CERT_DIR"}) unsetenv(name);
    }
};

TEST_F(CertificateVariables, APrivateServersCertificateIsTrustedFromTheBundleTheyName) {
    TempFolder dir;
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                             "-addext subjectAltName=IP:127.0.0.1 -keyout '" + dir.file("key.pem") + "' -out '" +
                             dir.file("cert.pem") + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no openssl to make a certificate with";
    LocalServer server(tlsServerScript(), {dir.file("cert.pem"), dir.file("key.pem")});
    ASSERT_TRUE(server.started()) << server.problem();
    const std::string url = "https://127.0.0.1:" + std::to_string(server.port()) + "/news.mp3";
    const struct {
        const char* what;
        const char* variable;   // set to the bundle, or nothing
        bool ok;
    } cases[] = {
        {"the system's store alone", nullptr, false},
        {"CURL_CA_BUNDLE", "CURL_CA_BUNDLE", true},
        {"SSL_CERT_FILE", "SSL_CERT_FILE", true},
    };
    const auto transfer = makeCurlTransfer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        unsetenv("CURL_CA_BUNDLE");
        unsetenv("SSL_CERT_FILE");
        if (c.variable) setenv(c.variable, dir.file("cert.pem").c_str(), 1);
        std::string body;
        const auto r = transfer->get(url, body, {}, 10);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        EXPECT_EQ(body, c.ok ? "private news" : "");
    }
}
}  // namespace

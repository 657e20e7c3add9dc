// Web and FTP transfers on libcurl. A read into memory has a time-out; a transfer to or from a
// file has none, as a bulletin on a slow line may take an hour, and is bounded by the stall rule
// and its size instead. An HTTP error status, a transport error, a stall and a cancel are
// failures, and a download replaces the old file only when it arrived whole.
#include <curl/curl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>

#include "core/partial_file.h"
#include "platform/linux/curl_fetch.h"
#include "platform/linux_services.h"

namespace {

// A read into memory asked for without a time-out of its own gets this one; a transfer to or
// from a file passes kNoTimeout.
constexpr int kDefaultTimeout = 30;
constexpr int kNoTimeout = 0;
int readTimeout(int asked) { return asked > 0 ? asked : kDefaultTimeout; }
constexpr long kConnectLimit = 20;
// A download leaves its disk a twentieth of its size free, at most this much; the free room is
// looked at again after every kRoomCheckEvery bytes, as other writers fill the disk too.
constexpr std::int64_t kMostReserve = 64LL << 20;
constexpr std::int64_t kRoomCheckEvery = 1LL << 20;

// Bytes a download into `file` may still write before the disk keeps less than its reserve;
// nothing when the disk does not say.
std::optional<std::int64_t> roomOn(FILE* file) {
    struct statvfs fs {};
    if (::fstatvfs(fileno(file), &fs) != 0 || fs.f_frsize == 0) return std::nullopt;
    const auto unit = static_cast<std::int64_t>(fs.f_frsize);
    const std::int64_t reserve = std::min(kMostReserve, static_cast<std::int64_t>(fs.f_blocks) * unit / 20);
    return static_cast<std::int64_t>(fs.f_bavail) * unit - reserve;
}

// The certificates a secure address is checked against, as the curl tool takes them: a bundle
// named by CURL_CA_BUNDLE, else by SSL_CERT_FILE, and a folder named by SSL_CERT_DIR; without
// them, the system's store.
void trustFromEnvironment(CURL* easy) {
    const auto named = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v ? v : nullptr;
    };
    if (const char* bundle = named("CURL_CA_BUNDLE")) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, bundle);
        return;
    }
    if (const char* file = named("SSL_CERT_FILE")) curl_easy_setopt(easy, CURLOPT_CAINFO, file);
    if (const char* folder = named("SSL_CERT_DIR")) curl_easy_setopt(easy, CURLOPT_CAPATH, folder);
}

void startCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    CURL* easy = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    TransferProgress progress;
    bool upload = false;
    std::exception_ptr thrown;  // from the progress callback, passed on after curl has let go
    // Where the data goes, at most `largest` bytes of it.
    std::string* text = nullptr;
    FILE* file = nullptr;
    std::int64_t largest = 0;
    std::int64_t received = 0;
    bool tooLarge = false;
    bool headOnly = false;   // past `largest` the transfer ends, with what came so far kept
    bool headFull = false;
    // A file's disk: what may still be written before it keeps less than its reserve, as of
    // `roomAt` bytes received.
    std::optional<std::int64_t> room;
    std::int64_t roomAt = 0;
    bool diskFull = false;

    // `timeoutSeconds` bounds the whole transfer; kNoTimeout leaves it to the stall rule.
    Transfer(const std::string& url, const TransferProgress& p, int timeoutSeconds, const TransferLimits& limits)
        : progress(p) {
        startCurl();
        easy = curl_easy_init();
        if (!easy) return;
        // A stalled transfer fails, however long the whole may take.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max(1, limits.stallSeconds)));
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        if (timeoutSeconds > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT,
                         timeoutSeconds > 0 ? std::min<long>(timeoutSeconds, kConnectLimit) : kConnectLimit);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,ftp");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https,ftp");
        // A secure address is trusted only with a certificate that checks out for its host.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        trustFromEnvironment(easy);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMostRedirects);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "MVSmall/1.0");
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    }
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    // Receives into a text or a file, refusing what passes `most` bytes.
    void receiveInto(std::string* t, FILE* f, std::int64_t most) {
        text = t;
        file = f;
        largest = most;
        if (!easy) return;
        if (!headOnly) curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(most));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onData);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    }

    static size_t onData(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        if (t->received + static_cast<std::int64_t>(n) > t->largest) {
            if (t->headOnly && t->text) {
                t->text->append(data, static_cast<size_t>(t->largest - t->received));
                t->received = t->largest;
                t->headFull = true;
            } else {
                t->tooLarge = true;
            }
            return 0;   // curl ends the transfer with a write error
        }
        if (t->file && !t->roomLeftFor(static_cast<std::int64_t>(n))) {
            t->diskFull = true;
            return 0;
        }
        t->received += static_cast<std::int64_t>(n);
        if (t->text) {
            t->text->append(data, n);
            return n;
        }
        return t->file ? std::fwrite(data, 1, n, t->file) : n;
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Whether `n` more bytes leave the file's disk its reserve.
    bool roomLeftFor(std::int64_t n) {
        if (!room || received + n - roomAt > kRoomCheckEvery) {
            room = roomOn(file);
            roomAt = received;
        }
        return !room || received + n - roomAt <= *room;
    }

    static int onProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
        auto* t = static_cast<Transfer*>(self);
        if (!t->progress) return 0;
        const std::int64_t done = t->upload ? ulNow : dlNow;
        const std::int64_t total = t->upload ? ulTotal : dlTotal;
        try {
            return t->progress(done, total > 0 ? total : -1) ? 0 : 1;
        } catch (...) {
            t->thrown = std::current_exception();
            return 1;
        }
    }

    TransferResult perform() {
        TransferResult r;
        if (!easy) {
            r.error = "cannot start a transfer";
            return r;
        }
        const CURLcode code = curl_easy_perform(easy);
        if (thrown) std::rethrow_exception(thrown);
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
        curl_off_t bytes = 0;
        curl_easy_getinfo(easy, upload ? CURLINFO_SIZE_UPLOAD_T : CURLINFO_SIZE_DOWNLOAD_T, &bytes);
        r.bytes = bytes;
        if (headFull && code == CURLE_WRITE_ERROR) {
            r.ok = !(isHttp() && r.status >= 400);
            if (!r.ok) r.error = "HTTP status " + std::to_string(r.status);
        } else if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = "larger than " + std::to_string(largest) + " bytes";
        } else if (diskFull) {
            r.error = "stopped at " + std::to_string(received) +
                      " bytes: the disk would keep less than a twentieth of its size (at most 64 MiB) free";
        } else if (code == CURLE_ABORTED_BY_CALLBACK) {
            r.error = "cancelled";
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            r.error = std::string("timed out: ") + (error[0] ? error : curl_easy_strerror(code));
        } else if (code != CURLE_OK) {
            r.error = error[0] ? error : curl_easy_strerror(code);
        } else if (isHttp() && r.status >= 400) {
            r.error = "HTTP status " + std::to_string(r.status);
        } else {
            r.ok = true;
        }
        return r;
    }

    bool isHttp() const {
        const char* scheme = nullptr;
        curl_easy_getinfo(easy, CURLINFO_SCHEME, &scheme);
        const std::string s = scheme ? scheme : "";
        return s == "HTTP" || s == "HTTPS" || s == "http" || s == "https";
    }
};

size_t readFrom(char* data, size_t size, size_t count, void* file) {
    return std::fread(data, size, count, static_cast<FILE*>(file)) * size;
}

TransferResult failed(const std::string& why) {
    TransferResult r;
    r.error = why;
    return r;
}

class CurlTransfer final : public TransferService {
public:
    explicit CurlTransfer(TransferLimits limits) : limits_(limits) {}

    TransferResult get(const std::string& url, std::string& body, const TransferProgress& progress,
                       int timeoutSeconds) override {
        return curlFetch(url, body, nullptr, progress, timeoutSeconds, limits_);
    }

    TransferResult download(const std::string& url, const std::string& path,
                            const TransferProgress& progress) override {
        PartialFile temp(path);
        if (!temp.file()) return failed("cannot write " + path);
        Transfer t(url, progress, kNoTimeout, limits_);
        t.receiveInto(nullptr, temp.file(), limits_.largestDownload);
        TransferResult r = t.perform();
        if (r.ok && !temp.keep()) r = failed("cannot write " + path);
        return r;
    }

    TransferResult upload(const std::string& localPath, const std::string& url,
                          const TransferProgress& progress) override {
        FILE* file = std::fopen(localPath.c_str(), "rb");
        if (!file) return failed("cannot read " + localPath);
        TransferResult r;
        try {
            std::fseek(file, 0, SEEK_END);
            const long size = std::ftell(file);
            std::rewind(file);
            Transfer t(url, progress, kNoTimeout, limits_);
            t.upload = true;
            if (t.easy) {
                curl_easy_setopt(t.easy, CURLOPT_UPLOAD, 1L);
                curl_easy_setopt(t.easy, CURLOPT_READFUNCTION, &readFrom);
                curl_easy_setopt(t.easy, CURLOPT_READDATA, file);
                if (size >= 0) curl_easy_setopt(t.easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
            }
            r = t.perform();
        } catch (...) {
            std::fclose(file);
            throw;
        }
        std::fclose(file);
        return r;
    }

    std::optional<std::int64_t> remoteSize(const std::string& url, int timeoutSeconds) override {
        Transfer t(url, {}, readTimeout(timeoutSeconds), limits_);
        if (!t.easy) return std::nullopt;
        curl_easy_setopt(t.easy, CURLOPT_NOBODY, 1L);
        if (!t.perform().ok) return std::nullopt;
        curl_off_t size = -1;
        curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
        if (size < 0) return std::nullopt;
        return static_cast<std::int64_t>(size);
    }

private:
    TransferLimits limits_;
};

}  // namespace

TransferResult curlFetch(const std::string& url, std::string& body, std::string* contentType,
                         const TransferProgress& progress, int timeoutSeconds, const TransferLimits& limits) {
    FetchedPage page;
    TransferResult r = curlFetchHead(url, body, page, progress, timeoutSeconds, limits, 0);
    if (contentType) *contentType = page.contentType;
    return r;
}

TransferResult curlFetchHead(const std::string& url, std::string& body, FetchedPage& page,
                             const TransferProgress& progress, int timeoutSeconds, const TransferLimits& limits,
                             std::int64_t head, long redirectsLeft) {
    std::string received;
    Transfer t(url, progress, readTimeout(timeoutSeconds), limits);
    if (t.easy) curl_easy_setopt(t.easy, CURLOPT_MAXREDIRS, std::max(0L, redirectsLeft));
    t.headOnly = head > 0;
    t.receiveInto(&received, nullptr, head > 0 ? head : limits.largestInMemory);
    TransferResult r = t.perform();
    page = FetchedPage{};
    if (t.easy) {
        const char* type = nullptr;
        curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type);
        page.contentType = type ? type : "";
        const char* address = nullptr;
        curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &address);
        page.address = address ? address : url;
        curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_COUNT, &page.redirects);
    }
    body = r.ok ? std::move(received) : std::string();
    return r;
}

std::unique_ptr<TransferService> makeCurlTransfer(TransferLimits limits) {
    startCurl();
    return std::make_unique<CurlTransfer>(limits);
}

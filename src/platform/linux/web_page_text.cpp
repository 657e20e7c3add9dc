// Page text: the page is fetched like any other transfer and read by the HTML parser. Only a page
// served as HTML or plain text is read; anything else (an audio file, a picture) is a failed
// fetch, never binary read out as speech. The address is sent as a browser sends what is typed
// into its address bar, and a page that sends the browser on at once by its meta refresh is
// followed there, the refreshes and the server's redirects counted together against one limit.
#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <string_view>

#include "platform/html_text.h"
#include "platform/linux/curl_fetch.h"
#include "platform/linux_services.h"
#include "platform/web_address.h"

#include "core/text.h"

namespace {
// "text/html; charset=utf-8" -> "text/html".
std::string mediaType(const std::string& contentType) {
    return lcase(trimWhitespace(contentType.substr(0, contentType.find(';'))));
}

struct CloseUrl {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// `next` as the page at `base` names it, made whole; empty when it cannot be.
std::string resolved(const std::string& base, const std::string& next) {
    std::unique_ptr<CURLU, CloseUrl> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK) return "";
    if (curl_url_set(url.get(), CURLUPART_URL, browserAddress(next).c_str(), 0) != CURLUE_OK) return "";
    char* whole = nullptr;
    if (curl_url_get(url.get(), CURLUPART_URL, &whole, 0) != CURLUE_OK || !whole) return "";
    std::string out = whole;
    curl_free(whole);
    return out;
}

// What the page's own relative addresses are relative to: its <base href>, itself relative to
// where the page was found, or that address when the page names no base (or one that is none).
std::string baseOf(const std::string& address, const std::string& base) {
    if (base.empty()) return address;
    const std::string whole = resolved(address, base);
    return whole.empty() ? address : whole;
}

// An address without the part after "#", which names a place in the page, not another page.
std::string_view withoutFragment(std::string_view address) {
    return address.substr(0, address.find('#'));
}

// Where the page's refresh sends the reader, made whole; empty when it names no address. A
// reference that is only a place in a page ("#top") is in the page its base address names.
std::string refreshTarget(const std::string& here, const PageText& page) {
    if (page.refresh.empty()) return "";
    const std::string base = baseOf(here, page.base);
    if (page.refresh.front() == '#') {
        const std::string whole = resolved(base, base);
        return std::string(withoutFragment(whole.empty() ? base : whole)) + page.refresh;
    }
    return resolved(base, page.refresh);
}

// Whether the refresh's address names the page it is on: by its name, its whole address or only
// a place in it. A browser would only show the same page again, so the page is read as it stands.
bool samePage(const std::string& next, const std::string& here) {
    const std::string whole = resolved(here, here);
    return withoutFragment(next) == withoutFragment(whole.empty() ? here : whole);
}

class CurlWebPageText final : public WebPageText {
public:
    explicit CurlWebPageText(TransferLimits limits) : limits_(limits) {}

    TransferResult pageText(const std::string& typed, std::string& text, int timeoutSeconds,
                            const TransferProgress& progress) override {
        text.clear();
        const PageTextLimits pageLimits;
        // The time-out is the whole reading's, however many pages it is sent through.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        std::string address = browserAddress(typed);
        long hops = 0;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::seconds>(deadline - std::chrono::steady_clock::now());
            std::string body;
            FetchedPage fetched;
            TransferResult r = curlFetchHead(address, body, fetched, progress, std::max<int>(1, int(left.count())), limits_,
                                             static_cast<std::int64_t>(pageLimits.parsedBytes), kMostRedirects - hops);
            if (!r.ok) return r;
            hops += fetched.redirects;
            const std::string type = mediaType(fetched.contentType);
            if (type == "text/plain") {
                const bool cutShort = body.size() >= pageLimits.parsedBytes;
                text = replaceAll(replaceAll(plainTextToUtf8(body, fetched.contentType, cutShort), "\r\n", "\n"), "\r", "\n");
                return r;
            }
            if (type != "text/html") {
                r.ok = false;
                r.error = "not a web page (" + (type.empty() ? std::string("no content type") : type) + ")";
                return r;
            }
            // The parse asks what the transfer asked at each report: whether to go on.
            const auto keepGoing = [&] { return !progress || progress(std::int64_t(body.size()), std::int64_t(body.size())); };
            PageText page = readHtmlBody(body, fetched.contentType, keepGoing, pageLimits);
            if (!page.ok) {
                r.ok = false;
                r.error = page.why;
                return r;
            }
            const std::string next = refreshTarget(fetched.address, page);
            if (next.empty() || samePage(next, fetched.address)) {
                text = std::move(page.text);
                return r;
            }
            if (++hops > kMostRedirects) {
                r.ok = false;
                r.error = "the page sends the reader on more than " + std::to_string(kMostRedirects) + " times";
                return r;
            }
            address = next;
        }
    }

private:
    TransferLimits limits_;
};
}  // namespace

std::unique_ptr<WebPageText> makeWebPageText(TransferLimits limits) {
    return std::make_unique<CurlWebPageText>(limits);
}

#pragma once
// The one place that drives libcurl; the transfer service and the page reader share it.
#include <cstdint>
#include <string>

#include "platform/linux_services.h"
#include "platform/transfer.h"

// How many times a transfer follows the server (or a page) to another address.
constexpr long kMostRedirects = 5;

// Reads a URL into `body`; `contentType`, when given, receives the server's Content-Type.
TransferResult curlFetch(const std::string& url, std::string& body, std::string* contentType,
                         const TransferProgress& progress, int timeoutSeconds, const TransferLimits& limits);

// What a page's transfer tells besides its bytes.
struct FetchedPage {
    std::string contentType;   // the server's Content-Type
    std::string address;       // where the page was found, after the server's redirects
    long redirects = 0;        // how many of them
};
// As curlFetch, for a page a reader reads only the head of: with `head` above zero, the transfer
// ends once that many bytes have come and keeps them, whatever the page's size; with 0 a page
// larger than the limits is refused.
// `redirectsLeft` is what the server may still send it on, of kMostRedirects for the whole reading.
TransferResult curlFetchHead(const std::string& url, std::string& body, FetchedPage& page,
                             const TransferProgress& progress, int timeoutSeconds, const TransferLimits& limits,
                             std::int64_t head, long redirectsLeft = kMostRedirects);

#pragma once
// The plain text of an HTML page's body as a reader sees it: no markup, no scripts or styles,
// entities decoded, one line a block, in UTF-8 whatever the page's own character set.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

// What a page from outside may cost to read. Only the head of a longer page is parsed; a page
// that nests deeper than any real one is refused before it is parsed (the parser's time grows
// with the square of the nesting), and a parse that still runs past its time or holds more
// memory than its page's size allows is abandoned. The time is the parser's own processor time,
// so how busy the machine is never decides. The memory is so many bytes a byte of the page, with
// a floor: a small page the parser blows up (formatting elements re-opened in every block, each
// block holding a copy of all of them) stops where a real page of its size never goes.
struct PageTextLimits {
    std::size_t parsedBytes = 2 * 1024 * 1024;
    std::size_t nesting = 512;
    std::chrono::milliseconds parseTime{5000};
    std::size_t memoryPerPageByte = 48;
    std::size_t leastMemory = 16 * 1024 * 1024;
    // What the parse of a page of `bytes` may hold.
    std::size_t parseMemory(std::size_t bytes) const { return std::max(leastMemory, bytes * memoryPerPageByte); }
};

struct PageText {
    bool ok = true;
    std::string text;
    std::string why;   // when not ok
};

// `contentType` is the server's Content-Type header, which may name the character set;
// `keepGoing` is asked all along the parse (may be empty), and false abandons it.
PageText readHtmlBody(const std::string& html, const std::string& contentType = "",
                      const std::function<bool()>& keepGoing = {}, const PageTextLimits& limits = {});
// The text alone, empty for a page that cannot be read.
std::string htmlBodyText(const std::string& html, const std::string& contentType = "");
// The page's bytes in UTF-8: the character set from a byte-order mark, the header, or the
// page's own meta tag, else UTF-8 where the bytes are valid UTF-8 and Windows-1252 where not.
std::string htmlToUtf8(const std::string& html, const std::string& contentType = "");

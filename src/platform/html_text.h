#pragma once
// The plain text of an HTML page's body as a browser draws it: no markup, no scripts or styles,
// nothing the page hides from view (the hidden attribute, an inline "display: none" or
// "visibility: hidden"), of a drop-down list only its chosen entry, of a closed details only its
// summary, no closed dialog, data list or ruby parentheses; entities decoded, one line a block, in
// UTF-8 whatever the page's own character set.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

// What a page from outside may cost to read. Only the head of a longer page is fetched and parsed
// (a reader speaks its first lines, and the status box holds 2000 characters of them); a page that
// nests deeper than any real one is refused before it is parsed (the parser's time grows with the
// square of the nesting), and a parse that still runs past its time or holds more memory than its
// page's size allows is abandoned. The time is the parser's own processor time, so how busy the
// machine is never decides. The memory is so many bytes a byte of the page, with a floor: the
// densest ordinary markup (a letter between two short tags, "x<p>" or "a<br>", a table of
// unclosed cells) takes at most about 96, so every real page fits, while a page the parser blows
// up (formatting elements re-opened in every block, each block holding a copy of all of them)
// stops where a real page of its size never goes.
struct PageTextLimits {
    std::size_t parsedBytes = 1024 * 1024;
    std::size_t nesting = 512;
    std::chrono::milliseconds parseTime{5000};
    std::size_t memoryPerPageByte = 128;
    std::size_t leastMemory = 16 * 1024 * 1024;
    // A refresh the page asks for within this many seconds is followed, as a browser would have
    // moved on by the time the page is spoken; a later one leaves the page as it stands.
    int refreshSeconds = 5;
    // What the parse of a page of `bytes` may hold.
    std::size_t parseMemory(std::size_t bytes) const { return std::max(leastMemory, bytes * memoryPerPageByte); }
};

struct PageText {
    bool ok = true;
    std::string text;
    std::string why;   // when not ok
    // The address a meta refresh sends the browser on to within the limits' seconds, as the page
    // writes it (relative to `base`, not yet encoded); empty when the page stays.
    std::string refresh;
    // The page's <base href> as it writes it (relative to the page's own address), to which its
    // relative addresses are relative; empty when it names none.
    std::string base;
};

// `contentType` is the server's Content-Type header, which may name the character set;
// `keepGoing` is asked all along the parse (may be empty), and false abandons it.
PageText readHtmlBody(const std::string& html, const std::string& contentType = "",
                      const std::function<bool()>& keepGoing = {}, const PageTextLimits& limits = {});
// The text alone, empty for a page that cannot be read.
std::string htmlBodyText(const std::string& html, const std::string& contentType = "");
// The page's bytes in UTF-8: the encoding from a byte-order mark, the header's label, or a meta
// tag of the page's head (labels and decoders as browsers have them), else UTF-8 where the bytes
// are valid UTF-8 and windows-1252 where not. `cutShort` says the bytes are the head of a longer
// page: a UTF-8 letter cut in two at their end is dropped and counts for nothing.
std::string htmlToUtf8(const std::string& html, const std::string& contentType = "", bool cutShort = false);
// A plain-text page's bytes in UTF-8, as a browser decodes text that is no markup: by its
// byte-order mark, the header's label, or the default; what the text says of itself (a
// "<meta charset>" it quotes) decides nothing.
std::string plainTextToUtf8(const std::string& text, const std::string& contentType = "", bool cutShort = false);

#pragma once
// The HTML parser held to bounds. A parse its caller stops, or one that runs past its time (the
// processor time of the thread that parses, not the clock on the wall), past the memory it may
// hold (every block the parser holds counts, the elements it re-opens in each new block among
// them) or out of memory, is abandoned where it stands; the parsed tree is freed in one sweep over what the
// parser allocated, never node by node down its depth, and the memory goes back to the system.
#include <gumbo.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class BoundedHtmlParse {
public:
    enum class Outcome { Parsed, Stopped, TooSlow, TooBig, OutOfMemory };
    struct Arena;   // the parser's memory, every block on record

    // `keepGoing` is asked all along the parse (may be empty); false abandons it. `memoryLimit`
    // is in bytes.
    BoundedHtmlParse(const std::string& utf8, std::chrono::milliseconds timeLimit, std::size_t memoryLimit,
                     std::function<bool()> keepGoing);
    ~BoundedHtmlParse();
    BoundedHtmlParse(const BoundedHtmlParse&) = delete;
    BoundedHtmlParse& operator=(const BoundedHtmlParse&) = delete;

    Outcome outcome() const;
    // The document's root element; null unless the parse ended as Parsed.
    const GumboNode* root() const;

private:
    std::unique_ptr<Arena> arena_;
    GumboOutput* output_ = nullptr;
};

/*
 * Splits one line into fields by walking a view, rest, that shrinks past each field and its
 * delimiter. Positions are 1-based, as positionOf returns them with 0 for absent. Each position is
 * checked against kLargestPosition before it is used, so a long field raises OverflowError, as
 * does a field count above that limit. ParseCSVAsFarAsReadable catches that error and splits a
 * shortened prefix instead.
 */
#include "weather/read_csv.h"

#include <cstddef>

namespace ReadCSV {
namespace {

// 1-based position of `find` in `s` from `start` on, 0 when absent. Never reads outside `s`.
long positionOf(std::string_view s, std::string_view find, long start) {
    // An empty search text or a start below 1 counts as not found.
    if (find.empty() || start < 1) return 0;
    const auto from = static_cast<std::size_t>(start - 1);
    if (from >= s.size()) return 0;
    const auto at = s.find(find, from);
    return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1;
}

void checkPosition(long position) {
    if (position > kLargestPosition) throw OverflowError("ParseCSV: position beyond 32767");
}

std::string_view withoutLeadingBlanks(std::string_view s) {
    std::size_t b = 0;
    while (b < s.size() && s[b] == ' ') ++b;
    return s.substr(b);
}

}  // namespace

std::vector<std::string> ParseCSV(std::string_view line, std::string_view delimit, std::string_view quote) {
    std::vector<std::string> fields;
    std::string_view rest = line;
    for (;;) {
        std::string field;
        bool last = false;
        long cut = 0;
        const std::string_view trimmed = withoutLeadingBlanks(rest);
        const bool quoted = !rest.empty() && !quote.empty() && !trimmed.empty() && trimmed.substr(0, 1) == quote;
        if (quoted) {
            // Only a quoted field drops its leading blanks; an unquoted one keeps them.
            rest = trimmed;
            if (rest.size() == 1) {
                // A lone quote at the end gives one empty field and ends the line.
                last = true;
            } else {
                long closing = positionOf(rest, quote, 2);
                // With no closing quote the field runs to the end of the text; "\"abc" gives
                // "abc".
                if (closing == 0) closing = static_cast<long>(rest.size()) + 1;
                checkPosition(closing);
                // For "\"x:y\":z", closing is 5 and the field is the 3 bytes "x:y". The delimiter
                // is then searched from position 6.
                field = std::string(rest.substr(1, static_cast<std::size_t>(closing - 2)));
                if (closing >= static_cast<long>(rest.size())) {
                    last = true;
                } else {
                    checkPosition(closing + 1);
                    // Any text between the closing quote and this delimiter is skipped.
                    cut = positionOf(rest, delimit, closing + 1);
                    checkPosition(cut);
                    if (cut == 0) last = true;
                }
            }
        } else if (rest.empty()) {
            // Reached after a trailing delimiter, so "a:" splits into {"a", ""}.
            last = true;
        } else {
            cut = positionOf(rest, delimit, 1);
            if (cut == 0) {
                checkPosition(static_cast<long>(rest.size()) + 1);
                field = std::string(rest);
                last = true;
            } else {
                checkPosition(cut);
                // For "a:b", cut is 2 and the field is "a".
                field = std::string(rest.substr(0, static_cast<std::size_t>(cut - 1)));
            }
        }
        // Because cut is 1-based, rest.substr(cut) starts just past the delimiter's first byte.
        // For a one-byte delimiter, "a:b" leaves "b".
        if (!last) rest = rest.substr(static_cast<std::size_t>(cut));
        fields.push_back(std::move(field));
        if (static_cast<long>(fields.size()) > kLargestPosition) throw OverflowError("ParseCSV: more than 32767 fields");
        if (last) return fields;
    }
}

std::vector<std::string> ParseCSVAsFarAsReadable(std::string_view line, std::string_view delimit,
                                                 std::string_view quote, std::string* refused) {
    try {
        return ParseCSV(line, delimit, quote);
    } catch (const OverflowError& e) {
        if (refused) *refused = e.what();
    }
    // Reached only after ParseCSV refused the line; the header defines kMostSplitBytes as always
    // splittable.
    std::size_t end = kMostSplitBytes;
    // Back to the first byte of the character the cut would split.
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
    return ParseCSV(line.substr(0, end), delimit, quote);
}

}  // namespace ReadCSV

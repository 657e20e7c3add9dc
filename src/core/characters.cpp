#include "core/characters.h"

#include "core/text.h"

namespace {
// A continuation byte belongs to the character before it.
bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

size_t characterCount(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if (!continues(c)) ++n;
    return n;
}

std::string firstCharacters(std::string_view s, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (continues(s[i])) continue;
        if (seen++ == count) return std::string(s.substr(0, i));
    }
    return std::string(s);
}

std::optional<std::string> cutAtWord(const std::string& text, size_t most) {
    const size_t end = firstCharacters(text, most).size();
    if (end == text.size()) return std::nullopt;
    const size_t blank = text.find_last_of(' ', end);
    const size_t cut = blank != std::string::npos && blank > 0 ? blank : end;
    return rtrim(text.substr(0, cut));
}

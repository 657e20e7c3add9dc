#include "core/characters.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include "core/text.h"

namespace {
// A continuation byte belongs to the character before it.
bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool ascii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

template <class Map>
std::string asciiMapped(std::string_view s, Map map) {
    std::string r(s);
    for (char& c : r) c = map(c);
    return r;
}

char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// The root locale's mapping: no language's special rules (a Turkish dotless i) apply.
template <class Map>
std::string unicodeMapped(std::string_view s, Map map) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
    map(u);
    std::string out;
    u.toUTF8String(out);
    return out;
}
}  // namespace

size_t characterCount(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if (!continues(c)) ++n;
    return n;
}

size_t bytesOfCharacters(std::string_view s, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (continues(s[i])) continue;
        if (seen++ == count) return i;
    }
    return s.size();
}

std::string firstCharacters(std::string_view s, size_t count) { return std::string(s.substr(0, bytesOfCharacters(s, count))); }

size_t utf8SequenceAt(std::string_view s, size_t i) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    if (c < 0x80) return 1;
    size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;   // the allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size() || at(i + 1) < low || at(i + 1) > high) return 0;
    for (size_t k = 2; k < n; ++k)
        if ((at(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

bool isUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = utf8SequenceAt(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string repairedUtf8(std::string_view s) {
    if (isUtf8(s)) return std::string(s);
    std::string out;
    out.reserve(s.size() + 8);
    for (size_t i = 0; i < s.size();) {
        const size_t n = utf8SequenceAt(s, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(s, i, n);
            i += n;
        }
    }
    return out;
}

std::string upperCharacters(std::string_view s) {
    if (ascii(s) || !isUtf8(s)) return asciiMapped(s, asciiUpper);
    return unicodeMapped(s, [](icu::UnicodeString& u) { u.toUpper(icu::Locale::getRoot()); });
}

std::string lowerCharacters(std::string_view s) {
    if (ascii(s) || !isUtf8(s)) return asciiMapped(s, asciiLower);
    return unicodeMapped(s, [](icu::UnicodeString& u) { u.toLower(icu::Locale::getRoot()); });
}

std::optional<std::string> cutAtWord(const std::string& text, size_t most) {
    const size_t end = firstCharacters(text, most).size();
    if (end == text.size()) return std::nullopt;
    const size_t blank = text.find_last_of(' ', end);
    const size_t cut = blank != std::string::npos && blank > 0 ? blank : end;
    return rtrim(text.substr(0, cut));
}

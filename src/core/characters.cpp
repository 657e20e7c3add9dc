#include "core/characters.h"

#include <cstdint>
#include <cstring>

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

// Each stretch of well-formed UTF-8 mapped, the stray bytes between them kept as they are: one
// stray byte never leaves the letters around it unmapped.
template <class Map>
std::string caseMapped(std::string_view s, Map map) {
    std::string out;
    out.reserve(s.size());
    size_t from = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t n = utf8SequenceAt(s, i);
        if (n > 0) {
            i += n;
            continue;
        }
        out += unicodeMapped(s.substr(from, i - from), map);
        out += s[i];
        from = ++i;
    }
    out += unicodeMapped(s.substr(from), map);
    return out;
}

// Bytes 0x80 to 0x9F of windows-1252; the rest of its high half is Latin-1. The five bytes the
// code page leaves undefined are U+FFFD.
const char32_t kCp1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                  0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
}  // namespace

size_t characterCount(std::string_view s) {
    // Eight bytes at a time (a log box's whole text is counted at each line it takes): a
    // continuation byte has its top bit set and the one below it clear.
    size_t n = s.size(), i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        // One bit per continuation byte, at the bottom of its byte; the product sums the bytes
        // into the top one.
        const std::uint64_t marks = (w & ~(w << 1) & 0x8080808080808080ULL) >> 7;
        n -= static_cast<size_t>((marks * 0x0101010101010101ULL) >> 56);
    }
    for (; i < s.size(); ++i)
        if (continues(s[i])) --n;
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

std::string fromWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        appendUtf8(out, c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : static_cast<char32_t>(c));
    }
    return out;
}

std::string textOfBytes(std::string_view bytes) {
    if (isUtf8(bytes)) return std::string(bytes);
    for (size_t i = 0; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80 && utf8SequenceAt(bytes, i) > 1) return repairedUtf8(bytes);
    return fromWindows1252(bytes);
}

size_t lengthWithoutCutCharacter(std::string_view s) {
    // The last lead byte, at most three bytes back: dropped when fewer bytes follow it than it
    // announces. A byte that leads no character (C0, C1, F5 to FF) stays for the reader to judge.
    for (size_t back = 1; back <= 3 && back <= s.size(); ++back) {
        const char c = s[s.size() - back];
        if (continues(c)) continue;
        const auto lead = static_cast<unsigned char>(c);
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
        return length > back && lead <= 0xF4 ? s.size() - back : s.size();
    }
    return s.size();
}

std::string upperCharacters(std::string_view s) {
    if (ascii(s)) return asciiMapped(s, asciiUpper);
    return caseMapped(s, [](icu::UnicodeString& u) { u.toUpper(icu::Locale::getRoot()); });
}

std::string lowerCharacters(std::string_view s) {
    if (ascii(s)) return asciiMapped(s, asciiLower);
    return caseMapped(s, [](icu::UnicodeString& u) { u.toLower(icu::Locale::getRoot()); });
}

std::optional<std::string> cutAtWord(const std::string& text, size_t most) {
    const size_t end = firstCharacters(text, most).size();
    if (end == text.size()) return std::nullopt;
    const size_t blank = text.find_last_of(' ', end);
    // The letters of the word the cut leaves out, before the cut.
    const bool inReach = blank != std::string::npos && blank > 0 &&
                         characterCount(std::string_view(text).substr(blank + 1, end - blank - 1)) <= kWordReach;
    return rtrim(text.substr(0, inReach ? blank : end));
}

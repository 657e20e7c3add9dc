/*
 * Converts between text and numbers and cuts, searches and compares strings. toNumber reads a
 * whole trimmed text as one number, while val takes the leading number and gives 0 when there is
 * none. The long and int conversions round half to even and throw ConversionError when out of
 * range, while the clamp functions saturate instead. numberText prints whole values under 10^15
 * exactly and others to 15 significant digits, and numbersShowAlike compares values by that text.
 * logKeptFrom and appendToLog keep a growing log under a character bound by dropping whole leading
 * lines.
 */
#include "core/text.h"

#include "core/characters.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {
bool isBlank(char c) { return c == ' '; }

// Parses sign, digits and one decimal point, with an optional exponent. Returns the characters used.
size_t scanNumber(std::string_view s, size_t i, std::string& out) {
    const size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
    bool digits = false, point = false;
    while (i < s.size()) {
        const char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
            out += c;
        } else if (c == '.' && !point) {
            point = true;
            out += c;
        } else {
            break;
        }
        ++i;
    }
    // A number needs a digit before or after the point: ".5" and "5." parse, while "." or "-"
    // alone use nothing.
    if (!digits) {
        out.clear();
        return 0;
    }
    // An exponent is taken only when a digit follows it: in "12e" only "12" is used, so toNumber,
    // which needs the whole text, refuses it, while "1.5e-3" uses all six characters.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
        const size_t expDigitsStart = j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) exp += s[j++];
        if (j > expDigitsStart) {
            out += exp;
            i = j;
        }
    }
    return i - start;
}

// Labels and boxes hold whole numbers that timers read every tick: a plain integer of up to 15
// digits is exact in a double and needs no general parse.
std::optional<double> plainInteger(std::string_view s) {
    // Both callers pass a non-empty s. At most 15 digits keeps v below 10^15, exact in a double
    // and far from int64 overflow; "+0012" gives 12, and "-0" gives negative zero.
    size_t i = s[0] == '-' || s[0] == '+' ? 1 : 0;
    if (i == s.size() || s.size() - i > 15) return std::nullopt;
    std::int64_t v = 0;
    for (size_t k = i; k < s.size(); ++k) {
        const char c = s[k];
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return s[0] == '-' ? -static_cast<double>(v) : static_cast<double>(v);
}
}  // namespace

std::optional<double> toNumber(std::string_view text) {
    // A caption read on every tick is mostly one digit ("0").
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return text[0] - '0';
    // Spaces and tabs around the number are dropped, and the rest must be a single number: "  42 "
    // gives 42, while "4 2", "12abc" and "1e400", which strtod makes infinite, give nothing.
    size_t b = 0, e = text.size();
    while (b < e && (isBlank(text[b]) || text[b] == '\t')) ++b;
    while (e > b && (isBlank(text[e - 1]) || text[e - 1] == '\t')) --e;
    if (b == e) return std::nullopt;
    if (auto whole = plainInteger(text.substr(b, e - b))) return whole;
    std::string num;
    const size_t used = scanNumber(text, b, num);
    if (used == 0 || b + used != e) return std::nullopt;
    const double v = std::strtod(num.c_str(), nullptr);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

bool isNumeric(std::string_view text) { return toNumber(text).has_value(); }

double toDouble(std::string_view text) {
    auto v = toNumber(text);
    if (!v) throw ConversionError("not a number: \"" + std::string(text) + "\"");
    return *v;
}

long toLong(std::string_view text) {
    const double v = toDouble(text);
    const double r = std::nearbyint(v);  // default rounding mode: half to even
    if (r > static_cast<double>(std::numeric_limits<long>::max()) ||
        r < static_cast<double>(std::numeric_limits<long>::min()))
        throw ConversionError("number out of range: \"" + std::string(text) + "\"");
    return static_cast<long>(r);
}

int toInt(std::string_view text) {
    const long v = toLong(text);
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        throw ConversionError("number out of range: \"" + std::string(text) + "\"");
    return static_cast<int>(v);
}

// Saturates instead of throwing: NaN gives 0, a value past either end gives that end, and any
// other value truncates toward zero, 2.9 to 2 and -2.9 to -2.
int clampToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

long clampToLong(double v) {
    if (std::isnan(v)) return 0;
    // The largest long is not a double; the double just below 2^63 is the largest that converts.
    if (v >= 9223372036854775807.0) return std::numeric_limits<long>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<long>::min();
    return static_cast<long>(v);
}

// Unlike toNumber, every space, tab, CR and LF anywhere is dropped first and only the leading
// number is read: " 1 2abc" reads as "12abc" and gives 12. No leading number, or an infinite
// result, gives 0.
double val(std::string_view text) {
    if (!text.empty())
        if (auto whole = plainInteger(text)) return *whole;
    std::string compact;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') compact += c;
    std::string num;
    if (scanNumber(compact, 0, num) == 0) return 0.0;
    const double v = std::strtod(num.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

// The words are trimmed of spaces and matched in any case; otherwise any number counts, "0" as
// false and "-1" as true, and anything else gives nothing.
std::optional<bool> toBool(std::string_view text) {
    const std::string t = trim(text);
    if (equalsNoCase(t, "true")) return true;
    if (equalsNoCase(t, "false")) return false;
    if (auto v = toNumber(t)) return *v != 0.0;
    return std::nullopt;
}

const char* boolText(bool b) { return b ? "True" : "False"; }

std::string numberText(double v) {
    char buf[40];
    // Whole values under 10^15 print exactly through int64, 3.0 as "3"; others take 15 significant
    // digits, so 0.1+0.2 prints "0.3" and 1e15 prints "1e+15".
    if (std::nearbyint(v) == v && std::fabs(v) < 1e15) {
        if (v == 0 && std::signbit(v)) return "-0";   // as "%.0f" writes it
        const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(v)).ptr;
        return std::string(buf, end);
    }
    // The same text as "%.15g", without the cost of printf on every tick of a playing file.
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15).ptr;
    return std::string(buf, end);
}

bool numbersShowAlike(double a, double b) {
    // A relative gap above 1e-12 cannot vanish at 15 digits, so printing is skipped; otherwise the
    // texts decide: 0.1+0.2 and 0.3 differ by about 5.6e-17 and both print "0.3".
    if (a == b) return a != 0 || std::signbit(a) == std::signbit(b);   // 0 and -0 print apart
    // Fifteen significant digits alike put two numbers within 1e-14 of each other, relatively.
    if (std::fabs(a - b) > 1e-12 * std::max(std::fabs(a), std::fabs(b))) return false;
    return numberText(a) == numberText(b);
}

// Positions count from 1, in bytes; a start below 1 counts as 1, a start past the end gives "",
// and a negative length runs to the end: mid("abcdef", 2, 3) gives "bcd".
std::string mid(std::string_view s, long start, long length) {
    if (start < 1) start = 1;
    const auto from = static_cast<size_t>(start - 1);
    if (from >= s.size()) return {};
    if (length < 0) return std::string(s.substr(from));
    return std::string(s.substr(from, static_cast<size_t>(length)));
}

std::string left(std::string_view s, long n) {
    if (n <= 0) return {};
    return std::string(s.substr(0, static_cast<size_t>(n)));
}

std::string right(std::string_view s, long n) {
    if (n <= 0) return {};
    if (static_cast<size_t>(n) >= s.size()) return std::string(s);
    return std::string(s.substr(s.size() - static_cast<size_t>(n)));
}

// Gives the 1-based position of the first match at or after start, or 0: instr("abcabc", "c", 4)
// searches from byte 3 and gives 6. A start beyond size+1 gives 0.
long instr(std::string_view s, std::string_view find, long start) {
    if (start < 1) start = 1;
    if (static_cast<size_t>(start - 1) > s.size()) return 0;
    const auto pos = s.find(find, static_cast<size_t>(start - 1));
    return pos == std::string_view::npos ? 0 : static_cast<long>(pos) + 1;
}

long instrNoCase(std::string_view s, std::string_view find, long start) {
    return instr(ucase(s), ucase(find), start);
}

std::string ucase(std::string_view s) { return upperCharacters(s); }

std::string lcase(std::string_view s) { return lowerCharacters(s); }

// ltrim, rtrim and trim strip only spaces; trimWhitespace also strips tabs, CR and LF.
std::string ltrim(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && s[b] == ' ') ++b;
    return std::string(s.substr(b));
}

std::string rtrim(std::string_view s) {
    size_t e = s.size();
    while (e > 0 && s[e - 1] == ' ') --e;
    return std::string(s.substr(0, e));
}

std::string trim(std::string_view s) { return ltrim(rtrim(s)); }

std::string trimWhitespace(std::string_view s) {
    auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t b = 0, e = s.size();
    while (b < e && ws(s[b])) ++b;
    while (e > b && ws(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

// An empty `from` returns s unchanged. The search resumes after each replacement, so inserted text
// is never rescanned: replaceAll("aaa", "aa", "a") gives "aa".
std::string replaceAll(std::string_view s, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(s);
    std::string out;
    size_t pos = 0;
    while (true) {
        const size_t hit = s.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(s.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(s.substr(pos));
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    // Window and control names, asked for on every tick: ASCII letters fold here, and text beyond
    // ASCII goes through the full case mapping.
    const auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : static_cast<int>(c); };
    // ASCII bytes are compared one by one with a-z folded, returning false at the first mismatch;
    // a byte of 0x80 or above in either string within their common length hands both whole strings
    // to the full mapping.
    bool beyondAscii = false;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 0x80 || y >= 0x80) {
            beyondAscii = true;
            break;
        }
        if (x != y && upper(x) != upper(y)) return false;
    }
    if (!beyondAscii) return a.size() == b.size();
    return upperCharacters(a) == upperCharacters(b);
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Writes C-style escapes: a tab becomes \t, byte 0x01 becomes \x01 and DEL becomes \x7f, while
// bytes of 0x80 and above pass unchanged, so UTF-8 text stays as it is.
std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\x%02x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string appendToLog(std::string_view log, std::string_view entry, size_t maxChars) {
    const size_t from = logKeptFrom(log, entry, maxChars);
    std::string out;
    out.reserve(log.size() - from + entry.size());
    out.append(log.substr(from));
    out.append(entry);
    return out;
}

size_t logKeptFrom(std::string_view log, std::string_view entry, size_t maxChars) {
    size_t from = 0;
    // Counted in characters; bytes within the bound are characters within it, and need no count.
    if (log.size() + entry.size() > maxChars) {
        const size_t logChars = characterCount(log), total = logChars + characterCount(entry);
        if (total > maxChars) {
            // Cut after the first line end that brings the rest within bounds; an entry longer
            // than the whole bound is kept alone.
            const size_t excess = total - maxChars;
            // With maxChars 10, a log of 5 characters and an entry of 12 give an excess of 7,
            // which covers the whole log, so all of it goes and the entry stands alone.
            if (excess >= logChars) {
                from = log.size();
            } else {
                const size_t lineEnd = log.find('\n', bytesOfCharacters(log, excess) - 1);
                from = lineEnd == std::string_view::npos ? log.size() : lineEnd + 1;
            }
        }
    }
    return from;
}

#include "platform/encoding_prescan.h"

#include "platform/page_encoding.h"

#include <algorithm>
#include <vector>

namespace {

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool startsNoCase(std::string_view s, size_t at, std::string_view word) {
    if (s.size() - at < word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k)
        if (lower(s[at + k]) != word[k]) return false;
    return true;
}

struct Attribute {
    std::string name, value;
};

// One attribute of a tag from `at`, which moves past it; nothing at the tag's end (or the text's).
std::optional<Attribute> nextAttribute(std::string_view s, size_t& at) {
    while (at < s.size() && (space(s[at]) || s[at] == '/')) ++at;
    if (at >= s.size() || s[at] == '>') return std::nullopt;
    Attribute a;
    // The name: up to "=", a blank, "/" or ">"; an "=" that opens it belongs to it.
    for (;; ++at) {
        if (at >= s.size()) return std::nullopt;
        const char c = s[at];
        if (c == '=' && !a.name.empty()) {
            ++at;
            break;
        }
        if (space(c)) {
            while (at < s.size() && space(s[at])) ++at;
            if (at >= s.size()) return std::nullopt;
            if (s[at] != '=') return a;   // no value
            ++at;
            break;
        }
        if (c == '/' || c == '>') return a;
        a.name += lower(c);
    }
    while (at < s.size() && space(s[at])) ++at;
    if (at >= s.size()) return std::nullopt;
    if (s[at] == '"' || s[at] == '\'') {
        const char quote = s[at];
        const size_t close = s.find(quote, at + 1);
        if (close == std::string_view::npos) return std::nullopt;
        for (size_t k = at + 1; k < close; ++k) a.value += lower(s[k]);
        at = close + 1;
        return a;
    }
    if (s[at] == '>') return a;
    for (; at < s.size() && !space(s[at]) && s[at] != '>'; ++at) a.value += lower(s[at]);
    if (at >= s.size()) return std::nullopt;
    return a;
}

// The label after "charset=" in the content of a meta tag ("text/html; charset=koi8-r"): a
// quoted label runs to its closing quote, a bare one to a blank or ";".
std::string labelInContent(std::string_view content) {
    for (size_t at = content.find("charset"); at != std::string_view::npos; at = content.find("charset", at)) {
        size_t i = at + 7;
        while (i < content.size() && space(content[i])) ++i;
        if (i >= content.size() || content[i] != '=') {
            at = i;
            continue;
        }
        ++i;
        while (i < content.size() && space(content[i])) ++i;
        if (i >= content.size()) return "";
        if (content[i] == '"' || content[i] == '\'') {
            const size_t close = content.find(content[i], i + 1);
            return close == std::string_view::npos ? "" : std::string(content.substr(i + 1, close - i - 1));
        }
        size_t j = i;
        while (j < content.size() && !space(content[j]) && content[j] != ';') ++j;
        return std::string(content.substr(i, j - i));
    }
    return "";
}

// The encoding a <meta> tag's attributes name, from `at` just past "<meta"; `at` moves past it.
// Only the first of attributes of one name counts; a charset attribute outweighs a content's.
std::optional<std::string> metaTag(std::string_view s, size_t& at) {
    std::vector<std::string> seen;
    bool gotPragma = false;
    std::optional<bool> needPragma;
    std::optional<std::string> charset;
    while (auto a = nextAttribute(s, at)) {
        if (std::find(seen.begin(), seen.end(), a->name) != seen.end()) continue;
        seen.push_back(a->name);
        if (a->name == "http-equiv") {
            gotPragma = gotPragma || a->value == "content-type";
        } else if (a->name == "content") {
            if (const auto named = encodingOfLabel(labelInContent(a->value)); named && !charset) {
                charset = named;
                needPragma = true;
            }
        } else if (a->name == "charset") {
            charset = encodingOfLabel(a->value);
            needPragma = false;
        }
    }
    if (!needPragma || (*needPragma && !gotPragma) || !charset) return std::nullopt;
    if (*charset == "utf-16be" || *charset == "utf-16le") return std::string("utf-8");
    if (*charset == "x-user-defined") return std::string("windows-1252");
    return charset;
}

}  // namespace

std::optional<std::string> prescannedEncoding(std::string_view s) {
    for (size_t at = 0; at < s.size();) {
        if (s[at] != '<') {
            ++at;
        } else if (s.compare(at, 4, "<!--") == 0) {
            // Its two dashes may close it too: "<!-->" is a whole comment.
            const size_t close = s.find("-->", at + 2);
            if (close == std::string_view::npos) return std::nullopt;
            at = close + 3;
        } else if (startsNoCase(s, at, "<meta") && at + 5 < s.size() && (space(s[at + 5]) || s[at + 5] == '/')) {
            at += 5;
            if (auto found = metaTag(s, at)) return found;
        } else if (at + 1 < s.size() && (letter(s[at + 1]) || (s[at + 1] == '/' && at + 2 < s.size() && letter(s[at + 2])))) {
            // Any other tag: its name, then its attributes, so that none of them reads as a tag.
            while (at < s.size() && !space(s[at]) && s[at] != '>') ++at;
            while (nextAttribute(s, at)) {
            }
            if (at < s.size()) ++at;   // past the ">"
        } else if (at + 1 < s.size() && (s[at + 1] == '!' || s[at + 1] == '/' || s[at + 1] == '?')) {
            const size_t close = s.find('>', at);
            if (close == std::string_view::npos) return std::nullopt;
            at = close + 1;
        } else {
            ++at;
        }
    }
    return std::nullopt;
}

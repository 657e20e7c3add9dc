#include "core/address_text.h"

#include <algorithm>

namespace {
bool schemeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
           c == '.';
}

// Where the user part of an address ends: the characters an address's authority holds before
// its host (no blank, no slash, no quote: a line's text goes on after the address).
bool userInfoChar(char c) {
    return static_cast<unsigned char>(c) > ' ' && c != '/' && c != '?' && c != '#' && c != '"' && c != '\'' &&
           c != '<' && c != '>' && c != '\\';
}
}  // namespace

std::string withoutPasswords(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    for (size_t mark = text.find("://"); mark != std::string_view::npos; mark = text.find("://", std::max(mark + 3, copied))) {
        // A scheme before the mark, or this is no address.
        if (mark == 0 || !schemeChar(text[mark - 1])) continue;
        const size_t from = mark + 3;
        size_t end = from;
        while (end < text.size() && userInfoChar(text[end])) ++end;
        // The last '@' of the authority ends the user part; a password is after its first ':'.
        const size_t at = text.substr(from, end - from).rfind('@');
        if (at == std::string_view::npos) continue;
        const size_t colon = text.substr(from, at).find(':');
        if (colon == std::string_view::npos) continue;
        out.append(text.substr(copied, from + colon - copied));
        copied = from + at;
    }
    out.append(text.substr(copied));
    return out;
}

#include "core/address_text.h"

#include <algorithm>

namespace {
bool schemeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
           c == '.';
}

// The characters an address in running text may hold: no blank, no quote, no angle bracket (a
// line's text goes on after the address). A password may hold "/", "?" and "#", so they do not
// end the user part.
bool addressChar(char c) {
    return static_cast<unsigned char>(c) > ' ' && c != '"' && c != '\'' && c != '<' && c != '>' && c != '\\';
}

// `text[from, end)` with the user part before its last '@' replaced; `out` gets what stands
// before `end` from `copied` on.
void maskUserPart(std::string_view text, size_t from, size_t end, size_t& copied, std::string& out) {
    const size_t at = text.substr(from, end - from).rfind('@');
    if (at == std::string_view::npos) return;
    out.append(text.substr(copied, from - copied));
    out.append(kHiddenUser);
    copied = from + at;
}
}  // namespace

std::string shownAddress(std::string_view address) {
    const size_t mark = address.find("://");
    if (mark == std::string_view::npos) return std::string(address);
    std::string out;
    size_t copied = 0;
    maskUserPart(address, mark + 3, address.size(), copied, out);
    out.append(address.substr(copied));
    return out;
}

std::string withoutPasswords(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    for (size_t mark = text.find("://"); mark != std::string_view::npos;
         mark = text.find("://", std::max(mark + 3, copied))) {
        // A scheme before the mark, or this is no address.
        if (mark == 0 || !schemeChar(text[mark - 1])) continue;
        const size_t from = mark + 3;
        size_t end = from;
        while (end < text.size() && addressChar(text[end])) ++end;
        maskUserPart(text, from, end, copied, out);
    }
    out.append(text.substr(copied));
    return out;
}

/*
 * Turns a typed address into one a transfer can take. Tabs and line breaks are dropped and blanks
 * trimmed from the ends, the fragment is cut, and the rest is split into scheme, authority, path
 * and query. The path and the query are percent-encoded with their own character sets, and a
 * non-ASCII host goes through ICU's UTS #46 conversion. Text without "://" is percent-encoded
 * whole as a path.
 */
#include "platform/web_address.h"

#include <unicode/uidna.h>

#include <memory>

namespace {

bool ascii(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

std::string lowerAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return r;
}

// The characters of a path or a query a browser sends percent-encoded.
bool encodedInPath(unsigned char c) {
    // "%" is never in either set, so escapes already present pass through unchanged. The path set
    // also encodes the backtick and braces; the query set encodes the single quote instead.
    return c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '`' || c == '{' || c == '}';
}
bool encodedInQuery(unsigned char c) {
    return c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\'';
}

// Each byte is tested alone, so a multi-byte UTF-8 character becomes one escape per byte: "é" (C3
// A9) becomes "%C3%A9".
template <class Encoded>
std::string percentEncoded(std::string_view s, Encoded encoded) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (encoded(c)) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

struct CloseIdna {
    void operator()(UIDNA* idna) const { uidna_close(idna); }
};

// The ASCII form of a host name, or the name as it stands when it has none (the transfer then
// says why the host cannot be reached).
std::string asciiHost(std::string_view host) {
    // An ASCII host is returned as typed, without lowercasing or checks.
    if (ascii(host)) return std::string(host);
    UErrorCode error = U_ZERO_ERROR;
    // Opened once on the first call and shared by later calls. If opening fails, every non-ASCII
    // host stays raw.
    static const std::unique_ptr<UIDNA, CloseIdna> idna(
        uidna_openUTS46(UIDNA_NONTRANSITIONAL_TO_ASCII | UIDNA_CHECK_BIDI, &error));
    if (!idna) return std::string(host);
    char out[256];
    UIDNAInfo info = UIDNA_INFO_INITIALIZER;
    error = U_ZERO_ERROR;
    const int32_t n = uidna_nameToASCII_UTF8(idna.get(), host.data(), static_cast<int32_t>(host.size()), out,
                                             sizeof out, &info, &error);
    // Any error flag, or a result that fills the 256-byte buffer, gives back the host unchanged.
    if (U_FAILURE(error) || info.errors != 0 || n <= 0 || n >= static_cast<int32_t>(sizeof out)) return std::string(host);
    return std::string(out, static_cast<size_t>(n));
}

// user:password@host:port -> the same with the host in its ASCII form.
std::string authorityOf(std::string_view authority) {
    // rfind, so an "@" inside the password stays in the user part. That part, with its "@", uses
    // the path's encoding set.
    const size_t at = authority.rfind('@');
    const std::string_view user = at == std::string_view::npos ? std::string_view() : authority.substr(0, at + 1);
    std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
    std::string_view port;
    // A bracketed IPv6 literal is kept whole, so its colons are never taken for a port. A port
    // keeps its leading ":".
    if (!hostPort.empty() && hostPort.front() != '[') {
        const size_t colon = hostPort.rfind(':');
        if (colon != std::string_view::npos) {
            port = hostPort.substr(colon);
            hostPort = hostPort.substr(0, colon);
        }
    }
    return percentEncoded(user, encodedInPath) + asciiHost(hostPort) + std::string(port);
}

}  // namespace

std::string browserAddress(std::string_view typed) {
    std::string s;
    for (const char c : typed)
        if (c != '\t' && c != '\n' && c != '\r') s += c;
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    s = s.substr(b, e - b);

    const size_t schemeEnd = s.find("://");
    if (schemeEnd == std::string::npos) return percentEncoded(s, encodedInPath);
    const std::string scheme = lowerAscii(s.substr(0, schemeEnd));
    std::string rest = s.substr(schemeEnd + 3);
    if (scheme == "http" || scheme == "https")
        for (char& c : rest)
            if (c == '\\') c = '/';
    // The fragment is cut before the split, so a "#" inside the query also ends the address.
    if (const size_t hash = rest.find('#'); hash != std::string::npos) rest.resize(hash);
    const size_t pathAt = rest.find_first_of("/?");
    const std::string authority = rest.substr(0, pathAt);
    std::string path, query;
    if (pathAt != std::string::npos) {
        const size_t q = rest.find('?', pathAt);
        path = rest.substr(pathAt, q == std::string::npos ? std::string::npos : q - pathAt);
        if (q != std::string::npos) query = rest.substr(q);
    }
    return scheme + "://" + authorityOf(authority) + percentEncoded(path, encodedInPath) +
           percentEncoded(query, encodedInQuery);
}

#include "platform/page_encoding.h"

#include <iconv.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/characters.h"

namespace {

struct Label {
    const char* label;
    const char* encoding;
};
constexpr Label kLabels[] = {
#include "encoding_labels.inc"
};

// The converter that decodes each encoding of the web as its standard does: GBK for the gb2312
// labels, the Windows extension of Shift_JIS and of EUC-KR, the Hong Kong extension of Big5.
const char* converterOf(const std::string& encoding) {
    static const Label names[] = {
        {"utf-8", "UTF-8"},           {"ibm866", "ibm-866_P100-1995"}, {"iso-8859-8-i", "ISO-8859-8"},
        {"gbk", "windows-936-2000"},  {"gb18030", "GB18030"},          {"big5", "ibm-1375_P100-2008"},
        {"euc-jp", "EUC-JP"},         {"iso-2022-jp", "ISO-2022-JP"},  {"shift_jis", "ibm-943_P15A-2003"},
        {"euc-kr", "windows-949-2000"}, {"utf-16be", "UTF-16BE"},      {"utf-16le", "UTF-16LE"},
        {"windows-1250", "ibm-5346_P100-1998"}, {"windows-1251", "ibm-5347_P100-1998"},
        {"windows-1253", "ibm-5349_P100-1998"},
        {"windows-1254", "ibm-5350_P100-1998"}, {"windows-1255", "ibm-9447_P100-2002"},
        {"windows-1256", "ibm-9448_X100-2005"}, {"windows-1257", "ibm-9449_P100-2002"},
        {"windows-1258", "ibm-5354_P100-1998"}, {"macintosh", "macos-0_2-10.2"},
        {"x-mac-cyrillic", "macos-7_3-10.2"},
    };
    for (const Label& n : names)
        if (encoding == n.label) return n.encoding;
    return nullptr;   // the name itself ("iso-8859-2", "koi8-r", "windows-874")
}

std::string lowerAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return r;
}

constexpr const char* kReplacement = "\xEF\xBF\xBD";

struct CloseConverter {
    void operator()(UConverter* c) const { ucnv_close(c); }
};

// Through ICU, whose substitution for a byte sequence that is no character is U+FFFD. Nothing
// when ICU has no converter of that name.
std::optional<std::string> icuDecode(const std::string& bytes, const char* converter) {
    UErrorCode error = U_ZERO_ERROR;
    std::unique_ptr<UConverter, CloseConverter> c(ucnv_open(converter, &error));
    if (U_FAILURE(error) || !c) return std::nullopt;
    ucnv_setToUCallBack(c.get(), UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &error);
    std::u16string wide;
    wide.resize(bytes.size() + 16);
    error = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(c.get(), wide.data(), static_cast<int32_t>(wide.size()), bytes.data(),
                                    static_cast<int32_t>(bytes.size()), &error);
    if (error == U_BUFFER_OVERFLOW_ERROR) {
        wide.resize(static_cast<size_t>(n) + 1);
        error = U_ZERO_ERROR;
        ucnv_resetToUnicode(c.get());
        ucnv_toUChars(c.get(), wide.data(), static_cast<int32_t>(wide.size()), bytes.data(),
                      static_cast<int32_t>(bytes.size()), &error);
    }
    if (U_FAILURE(error)) return std::nullopt;
    wide.resize(static_cast<size_t>(n));
    error = U_ZERO_ERROR;
    std::unique_ptr<UConverter, CloseConverter> utf8(ucnv_open("UTF-8", &error));
    if (U_FAILURE(error)) return std::nullopt;
    std::string out;
    out.resize(wide.size() * 3 + 1);
    const int32_t m = ucnv_fromUChars(utf8.get(), out.data(), static_cast<int32_t>(out.size()), wide.data(),
                                      static_cast<int32_t>(wide.size()), &error);
    if (U_FAILURE(error)) return std::nullopt;
    out.resize(static_cast<size_t>(m));
    return out;
}

// The system's converter, for an encoding ICU's data leaves out (ISO-8859-16).
std::optional<std::string> iconvDecode(const std::string& bytes, const std::string& encoding) {
    iconv_t cd = iconv_open("UTF-8", encoding.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    std::vector<char> buf(8192);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* outPtr = buf.data();
        size_t outLeft = buf.size();
        const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        const int why = errno;
        out.append(buf.data(), buf.size() - outLeft);
        if (r != static_cast<size_t>(-1) || why == E2BIG) continue;
        out += kReplacement;
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

// Bytes below 0x80 are ASCII; the others stand for U+F780 on.
std::string userDefined(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            const unsigned cp = 0xF780 + b - 0x80;
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> encodingOfLabel(std::string_view label) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    while (!label.empty() && blank(label.front())) label.remove_prefix(1);
    while (!label.empty() && blank(label.back())) label.remove_suffix(1);
    const std::string key = lowerAscii(label);
    for (const Label& l : kLabels)
        if (key == l.label) return std::string(l.encoding);
    // Labels the web added after the table was taken.
    if (key == "x-user-defined") return std::string("x-user-defined");
    if (key == "iso-2022-cn" || key == "iso-2022-cn-ext" || key == "csiso2022kr" || key == "replacement")
        return std::string("replacement");
    if (key == "unicodefffe") return std::string("utf-16be");
    if (key == "csunicode" || key == "iso-10646-ucs-2" || key == "ucs-2" || key == "unicode" || key == "unicodefeff")
        return std::string("utf-16le");
    return std::nullopt;
}

std::string decodeFrom(const std::string& bytes, const std::string& encoding) {
    // Encodings that let script pass for text are read as one replacement character.
    if (encoding == "replacement" || encoding == "hz-gb-2312" || encoding == "iso-2022-kr")
        return bytes.empty() ? std::string() : std::string(kReplacement);
    if (encoding == "x-user-defined") return userDefined(bytes);
    // The old Windows code page is read by the one decoder every reader of the station shares.
    if (encoding == "windows-1252") return fromWindows1252(bytes);
    const char* converter = converterOf(encoding);
    std::optional<std::string> text = icuDecode(bytes, converter ? converter : encoding.c_str());
    if (!text) text = iconvDecode(bytes, encoding);
    if (!text) return fromWindows1252(bytes);   // as for no label
    return repairedUtf8(*text);
}

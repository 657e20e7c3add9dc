// The pieces of reading a page as a browser does: the web's encoding labels and decoders, the
// address as a browser sends what is typed, a meta refresh, and what the page hides from view.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/html_text.h"
#include "platform/page_encoding.h"
#include "platform/web_address.h"

TEST(BrowserReading, EncodingLabelsAreTheWebs) {
    const struct {
        const char* label;
        std::optional<std::string> encoding;
    } rows[] = {
        {"utf-8", "utf-8"},          {" UTF8 ", "utf-8"},          {"unicode-1-1-utf-8", "utf-8"},
        {"latin1", "windows-1252"},  {"ISO-8859-1", "windows-1252"}, {"us-ascii", "windows-1252"},
        {"ks_c_5601-1987", "euc-kr"}, {"x-sjis", "shift_jis"},     {"gb2312", "gbk"},
        {"utf-16", "utf-16le"},      {"koi8-r", "koi8-r"},          {"x-nonsense", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& r : rows) EXPECT_EQ(encodingOfLabel(r.label), r.encoding) << r.label;
}

TEST(BrowserReading, EachEncodingDecodesAsTheWebDecodesIt) {
    const struct {
        const char* what;
        std::string bytes, encoding, text;
    } rows[] = {
        {"EUC-KR", "\xB3\xAF\xBE\xBE", "euc-kr", "날씨"},
        {"Shift_JIS", "\x93\x56\x8B\x43", "shift_jis", "天気"},
        {"GBK beyond GB2312", "\xD6\xD0\x81\x40", "gbk", "中丂"},
        {"windows-1252's own letters", "\x80\x93x\x94", "windows-1252", "€“x”"},
        {"ISO-8859-16", "\xA1", "iso-8859-16", "Ą"},
        {"KOI8-R", "\xF0\xD2\xC9\xD7\xC5\xD4", "koi8-r", "Привет"},
        {"UTF-16LE", std::string("h\0i\0", 4), "utf-16le", "hi"},
        {"a byte that is no character", "a\xFF" "b", "utf-8", "a\xEF\xBF\xBD" "b"},
        {"x-user-defined", "a\x80", "x-user-defined", "a\xEF\x9E\x80"},
        {"the replacement encoding", "<script>", "replacement", "\xEF\xBF\xBD"},
    };
    for (const auto& r : rows) EXPECT_EQ(decodeFrom(r.bytes, r.encoding), r.text) << r.what;
}

TEST(BrowserReading, APageIsDecodedByItsLabels) {
    const struct {
        const char* what;
        std::string page, contentType, text;
    } rows[] = {
        {"a meta tag saying utf-16 on a UTF-8 page", "<meta charset=utf-16><p>Grüße</p>", "text/html", "Grüße"},
        {"gb2312 in the header", "<p>\xD6\xD0\x81\x40</p>", "text/html; charset=gb2312", "中丂"},
        {"a label the web does not know is passed over",
         "<meta charset=x-nonsense><meta charset=ks_c_5601-1987><p>\xB3\xAF\xBE\xBE</p>", "", "날씨"},
        {"a meta tag in a comment is passed over", "<!-- <meta charset=koi8-r> --><meta charset=windows-1251><p>\xCF\xF0</p>",
         "", "Пр"},
        {"\"<!-->\" is a whole comment", "<!--><meta charset=windows-1251><p>\xCF\xF0</p>", "", "Пр"},
        {"a content-type pragma", "<meta http-equiv=Content-Type content='text/html; charset=\"windows-1251\"'><p>\xCF\xF0</p>",
         "", "Пр"},
        {"a content charset without the pragma names nothing", "<meta content='charset=windows-1251'><p>caf\xE9</p>", "",
         "café"},
        {"the charset attribute outweighs the content", "<meta content='text/html; charset=koi8-r' http-equiv=content-type "
         "charset=windows-1251><p>\xCF\xF0</p>", "", "Пр"},
    };
    for (const auto& r : rows) EXPECT_EQ(htmlBodyText(r.page, r.contentType), r.text) << r.what;
}

TEST(BrowserReading, AnAddressIsSentAsABrowserSendsWhatIsTyped) {
    const struct {
        const char* typed;
        const char* sent;
    } rows[] = {
        {"http://127.0.0.1:8000/club news.html", "http://127.0.0.1:8000/club%20news.html"},
        {"  http://example.org/météo/été.html?q=été&x=a b#top ",
         "http://example.org/m%C3%A9t%C3%A9o/%C3%A9t%C3%A9.html?q=%C3%A9t%C3%A9&x=a%20b"},
        {"http://example.org/a%20b.html?x=%41", "http://example.org/a%20b.html?x=%41"},
        {"http://bücher.example/", "http://xn--bcher-kva.example/"},
        {"https://user@bücher.example:8443/a\\b", "https://user@xn--bcher-kva.example:8443/a/b"},
        {"http://example.org/a\tb\nc", "http://example.org/abc"},
        {"http://example.org/<\"`{}>", "http://example.org/%3C%22%60%7B%7D%3E"},
        {"http://example.org", "http://example.org"},
    };
    for (const auto& r : rows) EXPECT_EQ(browserAddress(r.typed), r.sent) << r.typed;
}

TEST(BrowserReading, AMetaRefreshNamesThePageToGoOnTo) {
    const struct {
        const char* content;
        const char* refresh;
    } rows[] = {
        {"0; url=next.html", "next.html"},
        {"0;URL='new place.html'", "new place.html"},
        {" 2 , url = 'q.html' ", "q.html"},
        {"0.5; http://example.org/", "http://example.org/"},
        {"5", ""},
        {"600; url=later.html", ""},
        {"x; url=bad.html", ""},
    };
    for (const auto& r : rows) {
        const std::string page = std::string("<head><meta http-equiv=\"Refresh\" content=\"") + r.content +
                                 "\"></head><body>Redirecting</body>";
        const PageText read = readHtmlBody(page, "text/html");
        EXPECT_TRUE(read.ok);
        EXPECT_EQ(read.refresh, r.refresh) << r.content;
    }
}

TEST(BrowserReading, WhatThePageHidesIsNotRead) {
    const struct {
        const char* html;
        const char* text;
    } rows[] = {
        {"<div hidden>Keyboard shortcuts</div><p>Shown</p>", "Shown"},
        {"<div hidden=\"until-found\">Found later</div><p>Shown</p>", "Shown"},
        {"<div style=\"display:none\">Popup</div><p>Shown</p>", "Shown"},
        {"<div style=\"color:red; Display : NONE !important\"><p>Popup</p></div><p>Shown</p>", "Shown"},
        {"<div style=\"display:none; display:block\">Drawn</div>", "Drawn"},
        {"<div style=\"visibility:visible\">Drawn</div><span style=\"display:inline\">too</span>", "Drawn\ntoo"},
    };
    for (const auto& r : rows) EXPECT_EQ(htmlBodyText(r.html), r.text) << r.html;
}

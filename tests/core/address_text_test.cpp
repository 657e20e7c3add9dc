// An address's password never reaches the log: wherever the address stands in a line.
#include <gtest/gtest.h>

#include "core/address_text.h"

TEST(AddressText, APasswordIsLeftOutWhereverTheAddressStands) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"ftp://user:secret@host/f.mp3", "ftp://user@host/f.mp3"},
        {"News download of ftp://u:p@h:21/a b failed", "News download of ftp://u@h:21/a b failed"},
        {"\"https://me:pa:ss@news.example.com/x\"", "\"https://me@news.example.com/x\""},
        {"a:b@c://x:y@h and http://k:l@m/", "a:b@c://x@h and http://k@m/"},
        {"ftp://p%40ss:w@rd@host/f", "ftp://p%40ss@host/f"},            // the last @ ends the user part
        {"ftp://user@host/f", "ftp://user@host/f"},                    // no password
        {"http://host/path:x@y", "http://host/path:x@y"},              // past the host
        {"ftp://:secret@host/", "ftp://@host/"},
        {"mailto:a@b http:// ://x:y@z", "mailto:a@b http:// ://x:y@z"},  // no scheme before the mark
        {"", ""},
        {"plain text", "plain text"},
    };
    for (const auto& c : cases) EXPECT_EQ(withoutPasswords(c.text), c.shown) << c.text;
}

// An address's user part never reaches the log: wherever the address stands in a line, and
// whatever the password holds where the address is known whole.
#include <gtest/gtest.h>

#include "core/address_text.h"

TEST(AddressText, TheUserPartIsLeftOutWhereverTheAddressStands) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"ftp://user:secret@host/f.mp3", "ftp://***@host/f.mp3"},
        {"News download of ftp://u:p@h:21/a b failed", "News download of ftp://***@h:21/a b failed"},
        {"\"https://me:pa:ss@news.example.com/x\"", "\"https://***@news.example.com/x\""},
        {"a:b@c://x:y@h and http://k:l@m/", "a:b@c://***@h and http://***@m/"},
        {"ftp://p%40ss:w@rd@host/f", "ftp://***@host/f"},                  // the last @ ends the user part
        {"ftp://sysop:sec#ret99@news.example.com/news.mp3 failed", "ftp://***@news.example.com/news.mp3 failed"},
        {"(ftp://sysop:a/b?c@h/f)", "(ftp://***@h/f)"},
        {"ftp://user@host/f", "ftp://***@host/f"},                          // a user without a password
        {"http://host/path:x@y", "http://***@y"},                           // a path's @ hides the host too
        {"ftp://:secret@host/", "ftp://***@host/"},
        {"ftp://***@host/f", "ftp://***@host/f"},                           // shown twice, the same
        {"mailto:a@b http:// ://x:y@z", "mailto:a@b http:// ://x:y@z"},   // no scheme before the mark
        {"http://host/f.mp3 from me@example.org", "http://host/f.mp3 from me@example.org"},
        {"", ""},
        {"plain text", "plain text"},
    };
    for (const auto& c : cases) EXPECT_EQ(withoutPasswords(c.text), c.shown) << c.text;
}

// A value known whole is masked up to its last "@", blanks and all.
TEST(AddressText, AnAddressKnownWholeHidesAllBeforeItsLastAt) {
    const struct {
        const char* address;
        const char* shown;
    } cases[] = {
        {"ftp://sysop:sec ret@news.example.com/news.mp3", "ftp://***@news.example.com/news.mp3"},
        {"ftp://sysop:a b#c/d?e@host:2121/x y.mp3", "ftp://***@host:2121/x y.mp3"},
        {"https://é:ü@bücher.example/a", "https://***@bücher.example/a"},
        {"http://news.example.com/bulletin.mp3", "http://news.example.com/bulletin.mp3"},
        {"Enter Your URL here", "Enter Your URL here"},
        {"file://u:p@x/y", "file://***@x/y"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(shownAddress(c.address), c.shown) << c.address;
}

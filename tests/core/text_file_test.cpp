// Spoken text files read as far as their text needs: the empty lines before and between the lines
// cost nothing of the text's bound, and have a bound of their own.
#include <gtest/gtest.h>

#include <string>

#include "core/text_file.h"
#include "support/station_fixture.h"

namespace {

TEST(SpokenTextFile, EmptyLinesCountApartFromTheTextUpToTheirOwnBound) {
    const struct {
        const char* what;
        std::string bytes;
        std::string text;
    } files[] = {
        {"a text after empty lines of every kind", std::string(9000, '\n') + "Net\r\n\r\r\n\ntonight", "Net tonight"},
        {"a text just within the line ends' bound", std::string(kMostLineEndBytes, '\n') + "within", "within"},
        {"a text past it is not read", std::string(kMostLineEndBytes + 3, '\n') + "past", ""},
        {"the box's characters, whatever the lines' breaks", std::string(20000, '\n') + "abcdefghij\nklmnopqrstuvwxyz",
         "abcdefghij klmnopqrs"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        TempFolder folder;
        folder.write("f.txt", f.bytes);
        const auto text = readSpokenTextFile(folder.file("f.txt"), 20);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, f.text);
    }
}

}  // namespace

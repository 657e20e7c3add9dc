#include "core/text_file.h"

#include "core/characters.h"
#include "core/file_read.h"
#include "core/text.h"

std::optional<std::string> readSpokenTextFile(const std::string& path, size_t maxChars, std::string* why) {
    // Up to four bytes a character in UTF-8, and the byte-order mark before them; line breaks
    // count too, so a file of one endless line, or of endless empty lines, costs no more.
    const size_t maxBytes = maxChars < SIZE_MAX / 4 - 3 ? maxChars * 4 + 3 : SIZE_MAX;
    FileRead file = readFileHead(path, maxBytes);
    if (!file.ok) {
        if (why && file.existed) *why = file.why;
        return std::nullopt;
    }
    std::string& bytes = file.bytes;
    // A read that stopped part-way may have cut the last character of UTF-8 text in two; its
    // first bytes are dropped, so that the cut does not make the whole text look like the old
    // code page.
    if (!file.whole) bytes.resize(lengthWithoutCutCharacter(bytes));
    // A UTF-8 byte-order mark says how the file is written, whatever bytes follow it; it is no
    // part of the text.
    const bool marked = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    const size_t start = marked ? 3 : 0;
    std::string joined, line;
    auto endLine = [&] {
        if (line.empty()) return;
        if (!joined.empty()) joined += ' ';
        joined += line;
        line.clear();
    };
    for (size_t i = start; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            endLine();
        } else if (c == '\n') {
            endLine();
        } else {
            line += c;
        }
    }
    endLine();
    return firstCharacters(marked ? repairedUtf8(joined) : textOfBytes(joined), maxChars);
}

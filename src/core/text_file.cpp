#include "core/text_file.h"

#include "core/characters.h"
#include "core/file_read.h"
#include "core/text.h"

#include <algorithm>
#include <cstdint>

std::optional<std::string> readSpokenTextFile(const std::string& path, size_t maxChars, std::string* why) {
    // The lines' text is read up to four bytes a character in UTF-8, blanks between lines
    // included; the line ends before and between them cost nothing of it (a text after thousands
    // of empty lines is read whole), up to a bound of their own, so a file of endless empty lines
    // is still read only so far.
    const size_t textBytes = maxChars < SIZE_MAX / 4 ? maxChars * 4 : SIZE_MAX;
    const size_t readBytes = textBytes < SIZE_MAX - kMostLineEndBytes - 3 ? textBytes + kMostLineEndBytes + 3 : SIZE_MAX;
    std::string joined;
    size_t lineEnds = 0;
    bool marked = false, first = true, inLine = false, textFull = false;
    const auto take = [&](std::string_view block) {
        // A UTF-8 byte-order mark says how the file is written, whatever bytes follow it; it is
        // no part of the text.
        if (first && block.substr(0, 3) == "\xEF\xBB\xBF") {
            marked = true;
            block.remove_prefix(3);
        }
        first = false;
        for (const char c : block) {
            if (c == '\r' || c == '\n') {
                if (++lineEnds > kMostLineEndBytes) return false;
                inLine = false;   // empty lines, and the LF of a CR LF, add nothing
                continue;
            }
            if (!inLine && !joined.empty()) joined += ' ';
            inLine = true;
            joined += c;
            if (joined.size() >= textBytes) {
                textFull = true;
                return false;
            }
        }
        return true;
    };
    const FileRead file = readFileBlocks(path, readBytes, std::min<size_t>(textBytes + 3, 65536), take);
    if (!file.ok) {
        if (why && file.existed) *why = file.why;
        return std::nullopt;
    }
    // A read that stopped part-way through a line may have cut its last character of UTF-8 text
    // in two; its first bytes are dropped, so that the cut does not make the whole text look like
    // the old code page.
    if (textFull) joined.resize(lengthWithoutCutCharacter(joined));
    return firstCharacters(marked ? repairedUtf8(joined) : textOfBytes(joined), maxChars);
}

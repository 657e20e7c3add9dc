#pragma once
// Text files that are spoken: the DTMF player's and the beacons' alike. Lines end at CR, CR LF or
// LF, and each line is one stretch of text, so lines are joined with a blank and the last word of
// one line never runs into the first of the next; empty lines add nothing. A file that starts
// with the UTF-8 byte-order mark is UTF-8 whatever follows (a stray byte in it is one U+FFFD);
// the mark is dropped. Any other file is read as textOfBytes reads bytes: UTF-8, UTF-8 that a
// stray byte spoiled, or the old Windows code page (windows-1252).
#include <cstddef>
#include <optional>
#include <string>

// The line ends a spoken text file may hold before and between its lines beside the text read:
// a text that follows thousands of empty lines is read whole, and a file of endless empty lines
// costs no more than this.
constexpr size_t kMostLineEndBytes = 1024 * 1024;

// The file's text in UTF-8, or nothing when it cannot be read (and why, when asked and something
// is at the path: "is not a regular file", say), cut to its first `maxChars` characters, for a box
// that could not hold more. Of the lines' text, only as many bytes as that many characters may
// take are read; line ends count apart (kMostLineEndBytes).
std::optional<std::string> readSpokenTextFile(const std::string& path, size_t maxChars, std::string* why = nullptr);

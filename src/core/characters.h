#pragma once
// Characters of UTF-8 text, not bytes: a count or a cut never splits a character, and upper- or
// lower-casing maps every letter, not ASCII alone.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

size_t characterCount(std::string_view s);
// The first `count` characters of `s`, or all of it.
std::string firstCharacters(std::string_view s, size_t count);
// How many bytes the first `count` characters of `s` take (all of it when it has fewer).
size_t bytesOfCharacters(std::string_view s, size_t count);
// Whether `s` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool isUtf8(std::string_view s);
// The length of the well-formed UTF-8 sequence at s[i], or 0 where none starts.
size_t utf8SequenceAt(std::string_view s, size_t i);
// `s` with every byte that starts no well-formed sequence replaced by U+FFFD.
std::string repairedUtf8(std::string_view s);
// Upper and lower case by the full Unicode mapping ("straße" -> "STRASSE", "été" -> "ÉTÉ"),
// the same in every locale. Text that is not UTF-8 has its ASCII letters mapped and every other
// byte kept as it is.
std::string upperCharacters(std::string_view s);
std::string lowerCharacters(std::string_view s);
// The text cut to at most `most` characters, at the last blank that keeps it within them (in
// the middle of a word only when no blank does); nothing when it is short enough already. What
// is spoken at length (a chat line, a weather report) is bounded with it.
std::optional<std::string> cutAtWord(const std::string& text, size_t most);

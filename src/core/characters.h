#pragma once
// Characters of UTF-8 text, not bytes: a count or a cut never splits a character.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

size_t characterCount(std::string_view s);
// The first `count` characters of `s`, or all of it.
std::string firstCharacters(std::string_view s, size_t count);
// The text cut to at most `most` characters, at the last blank that keeps it within them (in
// the middle of a word only when no blank does); nothing when it is short enough already. What
// is spoken at length (a chat line, a weather report) is bounded with it.
std::optional<std::string> cutAtWord(const std::string& text, size_t most);

#pragma once
// Characters of UTF-8 text, not bytes: a count or a cut never splits a character.
#include <cstddef>
#include <string>
#include <string_view>

size_t characterCount(std::string_view s);
// The first `count` characters of `s`, or all of it.
std::string firstCharacters(std::string_view s, size_t count);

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
// `s` with every byte that starts no well-formed sequence replaced by U+FFFD: one stray byte
// spoils one letter, never the rest of the text.
std::string repairedUtf8(std::string_view s);
// Bytes of the old Windows code page (windows-1252) in UTF-8; its five undefined bytes are each
// U+FFFD. The station's one decoder of it: stored values, files, chat lines and web pages alike.
std::string fromWindows1252(std::string_view bytes);
// Bytes from outside (a file, a stored value, a chat line) as text. Valid UTF-8 stands as it is.
// Bytes that hold UTF-8 letters beyond ASCII beside stray bytes are UTF-8 that a stray byte
// spoiled: each such byte becomes U+FFFD. Bytes with no UTF-8 letter beyond ASCII at all were
// written in the old Windows code page, as the Windows station wrote its files, and are converted
// from windows-1252.
std::string textOfBytes(std::string_view bytes);
// How many bytes of `s` are left when a UTF-8 character its end cut in two is dropped (a read or
// a transfer that stopped at a count of bytes): s.size() when its end is whole.
size_t lengthWithoutCutCharacter(std::string_view s);
// Upper and lower case by the full Unicode mapping ("straße" -> "STRASSE", "été" -> "ÉTÉ"),
// the same in every locale. In text with stray bytes every letter around them is mapped and the
// stray bytes are kept as they are.
std::string upperCharacters(std::string_view s);
std::string lowerCharacters(std::string_view s);
// The text cut to at most `most` characters, at the last blank that keeps it within them;
// nothing when it is short enough already. Where that would leave out more than kWordReach
// characters before the cut (no blank in reach: Japanese and Chinese are written without them),
// the text is cut at a character, so that its words are spoken and not only what came before
// its first blank.
// What is spoken at length (a chat line, a weather report) is bounded with it.
constexpr size_t kWordReach = 40;
std::optional<std::string> cutAtWord(const std::string& text, size_t most);

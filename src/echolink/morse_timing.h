#pragma once
// How long EchoLink keeps the transmitter keyed for a CW text: the Morse's own length at a speed
// in words a minute, timed as the "PARIS" standard word of 50 dot units (a dot is one unit, a
// dash three, one unit between the elements of a character, three between characters, seven
// between words), so a dot lasts 1200 / wpm milliseconds.
#include <cstdint>
#include <string>

namespace morse {

// The speed a CW text is sent at when the caller gives none (speed 0).
constexpr int kDefaultWordsPerMinute = 20;

// The Morse's length in milliseconds; characters Morse has no sign for are not sent, blanks (and
// a run of them) are one word gap, and an empty text (or one of blanks alone) takes no time.
std::int64_t sendingMs(const std::string& text, int wordsPerMinute = kDefaultWordsPerMinute);

}  // namespace morse

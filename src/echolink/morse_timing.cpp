/*
 * Computes how long a CW text keeps the transmitter keyed: sign gives each character's dot and
 * dash elements, unitsOf counts one character's own units, and sendingMs adds the gaps between
 * characters and words, then scales the units to milliseconds.
 */
#include "echolink/morse_timing.h"

#include <cctype>

namespace morse {
namespace {

// The elements of a character's sign, or nullptr for a character Morse does not send.
const char* sign(char c) {
    static const char* const letters[26] = {".-",   "-...", "-.-.", "-..",  ".",    "..-.", "--.",  "....", "..",
                                            ".---", "-.-",  ".-..", "--",   "-.",   "---",  ".--.", "--.-", ".-.",
                                            "...",  "-",    "..-",  "...-", ".--",  "-..-", "-.--", "--.."};
    static const char* const digits[10] = {"-----", ".----", "..---", "...--", "....-",
                                           ".....", "-....", "--...", "---..", "----."};
    const unsigned char u = static_cast<unsigned char>(c);
    // The character goes through unsigned char first, so bytes above 127 do not reach isalpha or
    // isdigit as negative values.
    if (std::isalpha(u)) return letters[std::toupper(u) - 'A'];
    if (std::isdigit(u)) return digits[u - '0'];
    switch (c) {
        case '/': return "-..-.";
        case '?': return "..--..";
        case '.': return ".-.-.-";
        case ',': return "--..--";
        case '-': return "-....-";
        case '=': return "-...-";
        default: return nullptr;
    }
}

// A character's own units: its elements and the gaps between them.
int unitsOf(const char* elements) {
    int units = 0;
    // A dot adds 1 and a dash 3, plus one gap unit when another element follows; "-.-" is
    // 3+1+1+1+3 = 9 units.
    for (const char* e = elements; *e; ++e) units += (*e == '-' ? 3 : 1) + (e[1] ? 1 : 0);
    return units;
}

}  // namespace

std::int64_t sendingMs(const std::string& text, int wordsPerMinute) {
    if (wordsPerMinute <= 0) wordsPerMinute = kDefaultWordsPerMinute;
    std::int64_t units = 0;
    bool sentAny = false, gapOwed = false;
    for (char c : text) {
        if (c == ' ') {
            // A blank owes a word gap only after something was sent, so leading blanks cost
            // nothing and trailing ones are never paid.
            gapOwed = sentAny;
            continue;
        }
        const char* elements = sign(c);
        if (!elements) continue;
        // The owed gap is paid before the next sent character; a skipped character between them
        // leaves it unchanged.
        if (sentAny) units += gapOwed ? 7 : 3;
        units += unitsOf(elements);
        sentAny = true;
        gapOwed = false;
    }
    // "EE" at 20 wpm is 1+3+1 = 5 units, and 5 * 1200 / 20 = 300 ms.
    return units * 1200 / wordsPerMinute;
}

}  // namespace morse

// The conversions every window relies on, in one table each.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <limits>
#include <optional>

#include "core/characters.h"
#include "core/datetime.h"
#include "core/text.h"

TEST(Text, StrictNumberReads) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"5", true, 5},   {" 12 ", true, 12}, {"-3.5", true, -3.5}, {"00", true, 0},  {"+7", true, 7},
        {"", false, 0},   {"  ", false, 0},   {"abc", false, 0},    {"5a", false, 0}, {"1.2.3", false, 0},
        {"-", false, 0},  {".5", true, 0.5},  {"1e3", true, 1000},
    };
    for (const auto& c : cases) {
        auto v = toNumber(c.text);
        EXPECT_EQ(v.has_value(), c.ok) << '"' << c.text << '"';
        if (v && c.ok) {
            EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
        }
    }
    EXPECT_THROW(toLong(""), ConversionError);
    EXPECT_THROW(toLong("x1"), ConversionError);
    EXPECT_EQ(toLong("2.5"), 2) << "rounds half to even";
    EXPECT_EQ(toLong("3.5"), 4);
    EXPECT_THROW(toInt("99999999999"), ConversionError);
}

TEST(Text, LenientLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"12abc", 12}, {" 1 2 3", 123}, {"abc", 0}, {"", 0}, {"-4.5x", -4.5}, {"3.14.15", 3.14}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(val(c.text), c.value) << c.text;
}

TEST(Text, BooleansAndNumberText) {
    EXPECT_EQ(toBool("True"), true);
    EXPECT_EQ(toBool("false"), false);
    EXPECT_EQ(toBool("1"), true);
    EXPECT_EQ(toBool("0"), false);
    EXPECT_EQ(toBool("-1"), true);
    EXPECT_FALSE(toBool("maybe").has_value());
    EXPECT_EQ(numberText(5), "5");
    EXPECT_EQ(numberText(1.5), "1.5");
    EXPECT_EQ(numberText(-1500), "-1500");
}

// Whole numbers take a short way through both conversions; it must agree with the general one.
TEST(Text, WholeNumbersReadAndWriteAsTheGeneralConversionsDo) {
    std::mt19937_64 random(25);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 17);
        std::string text = std::string(random() % 4 == 0 ? "-" : random() % 8 == 0 ? "+" : "");
        for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
        const double general = std::strtod(text.c_str(), nullptr);
        ASSERT_EQ(toNumber(text), general) << text;
        ASSERT_EQ(val(text), general) << text;
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.0f", general);
        if (std::fabs(general) < 1e15) {
            ASSERT_EQ(numberText(general), printed) << text;
        }
    }
    std::uniform_real_distribution<double> fraction(-1, 1);
    for (int i = 0; i < 20000; ++i) {
        const double v = fraction(random) * std::pow(10.0, static_cast<int>(random() % 40) - 20);
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.15g", v);
        ASSERT_EQ(numberText(v), printed) << printed;
    }
    EXPECT_EQ(numberText(-0.0), "-0");
    EXPECT_EQ(numberText(999999999999999.0), "999999999999999");
    EXPECT_EQ(numberText(1e15), "1e+15");
}

// The short way must answer as comparing the two texts does, at the edges of the rounding too.
TEST(Text, NumbersShowAlikeExactlyWhenTheirTextsAreEqual) {
    const double cases[][2] = {
        {0, 0}, {0, -0.0}, {-0.0, -0.0}, {5, 5}, {5, 5.000000000000001}, {4.9999999999999991, 5},
        {1e15, 1e15 + 1}, {123.456, 123.45600000000001}, {123.456, 123.4561}, {1, 2},
        {NAN, NAN}, {NAN, 1}, {INFINITY, INFINITY}, {INFINITY, -INFINITY}, {1e-300, 1.0000000000000001e-300},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numbersShowAlike(c[0], c[1]), numberText(c[0]) == numberText(c[1])) << c[0] << " " << c[1];
    }
    std::mt19937_64 random(26);
    std::uniform_real_distribution<double> fraction(0, 1000);
    for (int i = 0; i < 20000; ++i) {
        const double a = fraction(random);
        // Neighbours a few units in the last place away, and a whole tick of playing away.
        const double b = i % 2 ? std::nextafter(a + static_cast<double>(random() % 8) * a * 1e-16, 2000)
                               : a + 0.016;
        ASSERT_EQ(numbersShowAlike(a, b), numberText(a) == numberText(b)) << a << " " << b;
    }
}

TEST(Text, StringFunctionsHaveForgivingBounds) {
    EXPECT_EQ(mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(mid("abc", 5), "");
    EXPECT_EQ(mid("abc", 0, 2), "ab");
    EXPECT_EQ(left("abc", 10), "abc");
    EXPECT_EQ(right("abc", 2), "bc");
    EXPECT_EQ(right("abc", -1), "");
    EXPECT_EQ(instr("hello", "l"), 3);
    EXPECT_EQ(instr("hello", "l", 4), 4);
    EXPECT_EQ(instr("hello", "z"), 0);
    EXPECT_EQ(instr("hello", "o", 99), 0);
    EXPECT_EQ(instrNoCase("Hello", "LL"), 3);
    EXPECT_EQ(trim("  a b  "), "a b");
    EXPECT_EQ(trim("\ta\t"), "\ta\t") << "only blanks are trimmed";
    EXPECT_EQ(replaceAll("a.b.c", ".", ". "), "a. b. c");
    EXPECT_EQ(quoted("say \"hi\"\n"), "\"say \\\"hi\\\"\\n\"");
}

TEST(DateTime, TextFormsAndWeekdays) {
    struct Case {
        const char* when;
        const char* time;
        const char* date;
        int weekday;
    } cases[] = {
        {"2026-12-10 13:59:58", "13:59:58", "10/12/2026", 5},  // a Thursday
        {"2026-12-13 00:00:00", "00:00:00", "13/12/2026", 1},  // Sunday is 1
        {"2026-12-19 23:59:59", "23:59:59", "19/12/2026", 7},  // Saturday is 7
        {"2024-02-29 09:05:00", "09:05:00", "29/02/2024", 5},
        {"1969-12-31 23:00:00", "23:00:00", "31/12/1969", 4},
    };
    for (const auto& c : cases) {
        auto t = parseDateTime(c.when);
        ASSERT_TRUE(t) << c.when;
        EXPECT_EQ(timeText(*t), c.time);
        EXPECT_EQ(shortDate(*t), c.date);
        EXPECT_EQ(weekday(*t), c.weekday) << c.when;
    }
    EXPECT_FALSE(parseDateTime("2026-13-01 00:00:00"));
    EXPECT_FALSE(parseDateTime("yesterday"));
}

TEST(Text, NumbersTooLargeForAnIntAreHeldAtItsEnds) {
    const int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    struct Case {
        double in;
        int out;
    } cases[] = {
        {99999999999.0, top}, {1e300, top}, {-1e300, bottom}, {2147483647.0, top}, {2147483648.0, top},
        {-2147483649.0, bottom}, {12.9, 12}, {-12.9, -12}, {std::nan(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(clampToInt(c.in), c.out) << c.in;
    EXPECT_EQ(clampToLong(1e300), std::numeric_limits<long>::max());
    EXPECT_EQ(clampToLong(-1e300), std::numeric_limits<long>::min());
    EXPECT_EQ(clampToLong(9223372036854775807.0), std::numeric_limits<long>::max());
    EXPECT_EQ(clampToLong(-42.5), -42);
}

TEST(DateTime, OnlyRealDatesInTheExactShapeAreTaken) {
    struct Case {
        const char* text;
        bool taken;
    } cases[] = {
        {"2026-12-10 12:00:00", true}, {"2026-12-10 12:00", true},   {"2024-02-29 00:00:00", true},
        {"2000-02-29 00:00:00", true}, {"2026-02-30 12:00:00", false}, {"2023-02-29 12:00:00", false},
        {"1900-02-29 12:00:00", false}, {"2026-04-31 12:00:00", false}, {"2026-12-10 12:00:00junk", false},
        {"2026-12-10 12:00:00 ", false}, {"12026-12-10 12:00:00", false}, {"2026-1-10 12:00:00", false},
        {"2026-12-10 24:00:00", false}, {"2026-12-10 12:60:00", false}, {"2026-12-10T12:00:00", false},
        {"+026-12-10 12:00:00", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(parseDateTime(c.text).has_value(), c.taken) << c.text;
}

TEST(Text, ALogKeepsItsNewestWholeLinesWithinItsBound) {
    struct Case {
        const char* log;
        const char* entry;
        size_t bound;
        const char* kept;
    } cases[] = {
        {"", "one\r\n", 100, "one\r\n"},
        {"one\r\ntwo\r\n", "three\r\n", 100, "one\r\ntwo\r\nthree\r\n"},
        {"one\r\ntwo\r\n", "three\r\n", 12, "two\r\nthree\r\n"},
        {"one\r\ntwo\r\n", "three\r\n", 7, "three\r\n"},
        {"one\r\n", "a longer entry than the bound\r\n", 5, "a longer entry than the bound\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(appendToLog(c.log, c.entry, c.bound), c.kept) << c.log << "+" << c.entry;
    std::string log;
    for (int i = 0; i < 5000; ++i) log = appendToLog(log, "entry number " + std::to_string(i) + "\r\n\r\n");
    EXPECT_LE(log.size(), kLogBoxChars);
    EXPECT_TRUE(endsWith(log, "entry number 4999\r\n\r\n"));
    EXPECT_EQ(trimWhitespace(log).rfind("entry number ", 0), 0u) << "starts at a whole line";
}

// Upper- and lower-casing map every letter by the full Unicode mapping, in any locale; bytes that
// are not UTF-8 keep all but their ASCII letters as they are.
// Characters are counted eight bytes at a time: every length and every place of a character of
// two, three or four bytes, and bytes that are not UTF-8, against a count byte by byte.
TEST(Text, CharactersAreCountedWhereverTheyFallInTheText) {
    auto byByte = [](const std::string& s) {
        size_t n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    for (const std::string piece : {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x93\xBB", "\x80\xBF", "\xFF"}) {
        for (size_t before = 0; before < 20; ++before) {
            const std::string s = std::string(before, 'a') + piece + std::string(19 - before, 'b') + piece;
            EXPECT_EQ(characterCount(s), byByte(s)) << before;
            EXPECT_EQ(characterCount(std::string_view(s).substr(before)), byByte(s.substr(before))) << before;
        }
    }
}

TEST(Text, CaseMapsEveryLetterNotAsciiAlone) {
    const struct {
        const char* text;
        const char* upper;
        const char* lower;
    } rows[] = {
        {"hello W1ABC", "HELLO W1ABC", "hello w1abc"},
        {"été", "ÉTÉ", "été"},
        {"Grüße", "GRÜSSE", "grüße"},
        {"Привет", "ПРИВЕТ", "привет"},
        {"istanbul", "ISTANBUL", "istanbul"},
        {"\xE9t\xE9", "\xE9T\xE9", "\xE9t\xE9"},
        {"das ist übel \xFF", "DAS IST ÜBEL \xFF", "das ist übel \xFF"},
        {"\xFFGrüße\xC3", "\xFFGRÜSSE\xC3", "\xFFgrüße\xC3"},
        {"", "", ""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(ucase(r.text), r.upper) << r.text;
        EXPECT_EQ(lcase(r.text), r.lower) << r.text;
    }
    EXPECT_TRUE(equalsNoCase("Grüße", "GRÜSSE"));
    EXPECT_TRUE(equalsNoCase("été", "ÉTÉ"));
    EXPECT_TRUE(equalsNoCase("Form23", "FORM23"));
    EXPECT_FALSE(equalsNoCase("Form23", "Form2"));
    EXPECT_FALSE(equalsNoCase("été", "ete"));
    EXPECT_EQ(instrNoCase("das ist ÜBEL", "übel"), 9);
}

// Bytes from outside as text: UTF-8 stands, UTF-8 with a stray byte keeps every letter but that
// byte, and bytes with no UTF-8 letter at all are the old Windows code page.
TEST(Text, BytesFromOutsideAreText) {
    const struct {
        const char* bytes;
        const char* text;
    } rows[] = {
        {"Grüße", "Grüße"},
        {"plain", "plain"},
        {"Grüße \xB0", "Grüße \xEF\xBF\xBD"},
        {"\xFF\xFE Köln \xC3", "\xEF\xBF\xBD\xEF\xBF\xBD Köln \xEF\xBF\xBD"},
        {"Gr\xFC\xDF" "e, 25\xB0" "C \x80 \x81", "Grüße, 25°C € \xEF\xBF\xBD"},
        {"\xC0\xAF", "À¯"},   // an overlong form is no UTF-8 letter
    };
    for (const auto& r : rows) EXPECT_EQ(textOfBytes(r.bytes), r.text) << r.bytes;
}

// A cut at a word keeps whole words where a blank lies within reach of the bound, and cuts at a
// character where none does; a text within the bound is not cut.
TEST(Text, ACutAtAWordFallsBackToACharacter) {
    const std::string kana = "あいうえおかきくけこ";   // ten characters, no blank
    const struct {
        const char* what;
        std::string text;
        size_t most;
        std::optional<std::string> cut;
    } rows[] = {
        {"at its bound", "one two", 7, std::nullopt},
        {"a blank just past the bound", "one two three", 7, "one two"},
        {"the last blank within it", "one two three", 9, "one two"},
        {"no blank in reach", "JA1ABC " + kana + kana + kana + kana + kana, 50,
         "JA1ABC " + kana + kana + kana + kana + "あいう"},
        {"a word of kWordReach letters cut off", "x " + std::string(kWordReach + 5, 'y'), 2 + kWordReach, "x"},
        {"a word of one letter more", "x " + std::string(kWordReach + 5, 'y'), 3 + kWordReach,
         "x " + std::string(kWordReach + 1, 'y')},
    };
    for (const auto& r : rows) EXPECT_EQ(cutAtWord(r.text, r.most), r.cut) << r.what;
}

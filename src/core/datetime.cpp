/*
 * Converts a count of local milliseconds to calendar fields and back, and formats and parses that
 * time as text. toCivil floors the count into whole days plus a time of day, so times before the
 * epoch still get a time of day of zero or more; civilFromDays then maps the days to year, month
 * and day. fromCivil reverses this through daysFromCivil. The text, weekday and field helpers all
 * go through toCivil, and parseDateTime checks its text's shape and ranges before building a count
 * with fromCivil.
 */
#include "core/datetime.h"

#include <cstdio>

namespace {
// Howard Hinnant's days-from-civil algorithms: exact over the proleptic Gregorian calendar.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end.
    y -= m <= 2;
    // Floors the division for negative years, so era stays correct before year 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: March 1 gives (153*0+2)/5 = 0, January 1 gives (153*10+2)/5 =
    // 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Traced for 1970-01-01: era 4 and doe 135080 sum to 719468, so the epoch day is 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

CivilTime toCivil(LocalMs t) {
    CivilTime c;
    // Floored, so t = -1 gives day -1 with rest 86399999: 1969-12-31 23:59:59.999.
    const long long days = floorDiv(t, 86400000LL);
    long long rest = t - days * 86400000LL;
    civilFromDays(days, c.year, c.month, c.day);
    c.hour = static_cast<int>(rest / 3600000);
    rest %= 3600000;
    c.minute = static_cast<int>(rest / 60000);
    rest %= 60000;
    c.second = static_cast<int>(rest / 1000);
    c.millisecond = static_cast<int>(rest % 1000);
    return c;
}

LocalMs fromCivil(const CivilTime& c) {
    // Fields are not range-checked: a minute of 60 simply adds another hour's worth.
    return daysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day)) * 86400000LL +
           c.hour * 3600000LL + c.minute * 60000LL + c.second * 1000LL + c.millisecond;
}

std::string timeText(LocalMs t) {
    // Written every second by several windows: the digits set by hand, not through printf.
    const CivilTime c = toCivil(t);
    // The colons stay; each pair is overwritten, which assumes values 0 to 99.
    std::string text = "00:00:00";
    const auto two = [&](std::size_t at, int v) {
        text[at] = static_cast<char>('0' + v / 10);
        text[at + 1] = static_cast<char>('0' + v % 10);
    };
    two(0, c.hour);
    two(3, c.minute);
    two(6, c.second);
    return text;
}

std::string shortDate(LocalMs t) {
    const CivilTime c = toCivil(t);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", c.day, c.month, c.year);
    return buf;
}

std::string stampText(LocalMs t) {
    const CivilTime c = toCivil(t);
    char buf[20];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", c.hour, c.minute, c.second, c.millisecond);
    return buf;
}

int weekday(LocalMs t) {
    const long long days = floorDiv(t, 86400000LL);  // 1970-01-01 was a Thursday (5)
    // C++ remainder can be negative, hence the +7. Day 0 gives 5 and day 3 gives 1, so Sunday is
    // 1.
    return static_cast<int>(((days % 7) + 7 + 4) % 7) + 1;
}

int hourOf(LocalMs t) { return toCivil(t).hour; }
int minuteOf(LocalMs t) { return toCivil(t).minute; }
int secondOf(LocalMs t) { return toCivil(t).second; }

std::optional<LocalMs> parseDateTime(const std::string& text) {
    // Exactly "YYYY-MM-DD hh:mm:ss" (the seconds may be left off), a day the month has.
    if (text.size() != 19 && text.size() != 16) return std::nullopt;
    // '9' in the shape stands for any digit; every other character must match exactly.
    const std::string shape = std::string("9999-99-99 99:99:99").substr(0, text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == '9' ? !digit : text[i] != shape[i]) return std::nullopt;
    }
    auto number = [&](size_t at, size_t width) {
        int v = 0;
        for (size_t i = at; i < at + width; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    CivilTime c;
    c.year = number(0, 4);
    c.month = number(5, 2);
    c.day = number(8, 2);
    c.hour = number(11, 2);
    c.minute = number(14, 2);
    c.second = text.size() == 19 ? number(17, 2) : 0;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Checked before kDays is indexed by the month.
    if (c.month < 1 || c.month > 12) return std::nullopt;
    // Gregorian rule: 1900 is not leap, 2000 is.
    const bool leap = (c.year % 4 == 0 && c.year % 100 != 0) || c.year % 400 == 0;
    const int days = kDays[c.month - 1] + (c.month == 2 && leap ? 1 : 0);
    if (c.day < 1 || c.day > days || c.hour > 23 || c.minute > 59 || c.second > 59) return std::nullopt;
    return fromCivil(c);
}

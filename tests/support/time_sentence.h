#pragma once
// The spoken time of a quarter hour as the idents window words it: the greeting by the hour when
// "Use Preamble" is ticked, then at once the hour and minutes in the 12- or 24-hour wording.
#include <string>

inline std::string timeSentence(int hour, int minute, bool preamble, bool twelveHour) {
    const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    std::string s = !preamble    ? "The Time Is"
                    : hour < 12  ? "Good Morning, The Time Is"
                    : hour < 18  ? "Good Afternoon, The Time Is"
                                 : "Good Evening, The Time Is";
    if (twelveHour) {
        const int h12 = hour % 12 == 0 ? 12 : hour % 12;
        return s + std::to_string(h12) + (minute == 0 ? "" : " " + two(minute)) + (hour < 12 ? " A M" : " P M");
    }
    return s + two(hour) + (minute == 0 ? " Hundred Hours" : " " + two(minute));
}

// The spoken time: on the hour, quarter and half hour, on demand, and as a tail after a notice.
#include <cstdio>

#include "core/datetime.h"
#include "core/text.h"
#include "echolink/echolink_app.h"
#include "speech/idents_window.h"

namespace {
// Zero-pads to two digits, so 7 gives "07" and 23 stays "23".
std::string twoDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}
}  // namespace

// Hour 0 gives "12" with "A M", 12 gives "12" with "P M", and 13 gives "01", stripped to "1", with
// "P M". Only the hour loses its leading zero; the minutes keep it, so 9:05 becomes "9", "05", "A
// M".
Form3::TimeParts Form3::takeTimeParts() const {
    const LocalMs t = now();
    const int h = hourOf(t);
    const std::string hh = twoDigits(h % 12 == 0 ? 12 : h % 12);
    return {hh[0] == '0' ? hh.substr(1) : hh, twoDigits(minuteOf(t)), h < 12 ? "A M" : "P M"};
}

std::string Form3::TimePhrase(const TimeParts& parts) const {
    std::string preamble = "The Time Is";
    // The greeting follows the hour: 0 to 11 is morning, 12 to 17 is afternoon, and 18 to 23 is
    // evening.
    if (Check3.value() != 0) {
        const int h = hourOf(now());
        if (h < 12)
            preamble = "Good Morning, The Time Is";
        else if (h < 18)
            preamble = "Good Afternoon, The Time Is";
        else
            preamble = "Good Evening, The Time Is";
    }
    // In the twelve-hour form the minutes are left out on the hour, so 15:00 gives the hour "3"
    // and then "P M".
    if (Option1.value()) {
        if (parts.minutes == "00") return preamble + parts.hour12 + " " + parts.designator;
        return preamble + parts.hour12 + " " + parts.minutes + " " + parts.designator;
    }
    const LocalMs t = now();
    // In the twenty-four-hour form the hour is read again from now() rather than taken from parts.
    // For example, 09:00 is spoken as "09 Hundred Hours".
    if (parts.minutes == "00") return preamble + twoDigits(hourOf(t)) + " Hundred Hours";
    return preamble + twoDigits(hourOf(t)) + " " + twoDigits(minuteOf(t));
}

// Queues the text rather than speaking it. flag2 makes the next clock tick speak it, and flagtime
// makes SpeechDelay skip its wait once.
void Form3::TheTimeBit() {
    const TimeParts parts = takeTimeParts();
    if (Option1.value()) {
        SayTheText = "at" + parts.hour12 + " " + parts.minutes + "  " + parts.designator;
    } else {
        const LocalMs t = now();
        SayTheText = "at" + twoDigits(hourOf(t)) + " " + twoDigits(minuteOf(t));
    }
    flagtime = 1;
    flag2 = 1;
}

// The last five characters of the clock text are minutes and seconds, so speech starts only at
// second 00 of minutes 00, 15, 30 and 45. It is spoken at once, not through the queue.
void Form3::announceTime(const TimeParts& parts, const std::string& clockText) {
    if (InUse == 1) return;
    if (EchoLink().CarrierDetected() || signalShown()) return;
    const auto lastFive = [&] { return right(clockText, 5); };
    if (lastFive() == "00:00" && OnHour.value() == 1) {
        SayTheText = TimePhrase(parts);
        SpeakTheText();
    }
    if ((lastFive() == "15:00" || lastFive() == "45:00") && QuarterHour.value() == 1) {
        SayTheText = TimePhrase(parts);
        SpeakTheText();
    }
    if (lastFive() == "30:00" && HalfHour.value() == 1) {
        SayTheText = TimePhrase(parts);
        SpeakTheText();
    }
}

void Form3::wireAnnouncements() {
    TheTime.onClick([this] {
        // A click only queues the phrase: flag2 lets the next clock tick speak it.
        SayTheText = TimePhrase(takeTimeParts());
        flag2 = 1;
    });
    BeaconPeriod1.numberOnly = true;
    PlusSeconds.numberOnly = true;
    BeaconPeriod1.onChange([this] { BeaconPeriod1_Change(); });
    // Switched off, the schedule ends its waiting turn then, however soon it is switched on again.
    StopClock1.onClick([this] {
        if (StopClock1.value() == 0) timedBeacon_.drop();
    });
    PlusSeconds.onChange([this] { PlusSeconds.numberOnly = true; });
    SpeakInfo.onClick([this] { SpeakInfo_Click(); });
}

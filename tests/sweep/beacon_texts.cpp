#include "sweep/beacon_texts.h"

#include <map>
#include <set>

#include "core/text.h"
#include "support/transcript_fields.h"

namespace beacon_texts {

namespace {

using station_day::Command;
using station_day::setting;

// What a beacon set's timed beacon says where its text box is left as designed.
constexpr const char* kDesignedBeaconText = "Enter your beacon text here";
// A test button's beacon goes out in its click's handler, which blocking speech may hold.
constexpr std::int64_t kTestHeldAtMost = 30'000;
// A beacon's tick reads the active set and puts its text on the air in the same handler; speech
// already on the air may hold that handler a few seconds between the two.
constexpr std::int64_t kSetReadBefore = 10'000;

bool ticked(const std::string& file, const std::string& key) { return trim(setting(file, key)) == "1"; }

const char* setFile(int set) { return set == 1 ? "beaconabc.ini" : "beaconabc2.ini"; }

// A set's information texts: its twenty slots the settings fill.
std::vector<std::string> informationTexts(int set) {
    std::vector<std::string> out;
    for (int slot = 1; slot <= 20; ++slot)
        if (const std::string t = setting(setFile(set), "TEXT" + std::to_string(slot)); !trim(t).empty()) out.push_back(t);
    return out;
}

// What a set's timed beacon says: its own text, or one of its information texts where it is
// told to choose among them.
std::vector<std::string> timedTexts(int set) {
    if (ticked(setFile(set), "CHECK1")) return informationTexts(set);
    const std::string own = setting(setFile(set), "TEXT21");
    return {trim(own).empty() ? kDesignedBeaconText : own};
}

// A text as the transcript writes it: quoted, its escapes kept.
std::string asWritten(const std::string& text) {
    const std::string q = quoted(text);
    return q.substr(1, q.size() - 2);
}

// The same text but for its letters' case and its runs of blanks.
std::string folded(const std::string& text) {
    std::string out;
    for (char c : ucase(trim(text)))
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    return out;
}

// Who may put a text on the air: set 1 or 2 while that set may be active (`bySet`), that set's
// test button just before (`byTest`), or anybody at any time.
struct Sources {
    std::set<int> bySet, byTest;
    bool anyTime = false;
};

std::map<std::string, Sources> sourcesOfTheSetsTexts() {
    std::map<std::string, Sources> out;
    for (int set : {1, 2}) {
        for (const std::string& t : informationTexts(set)) {
            // The information beacons and the idents window's information announcements speak
            // the active set's; the test button the set's own.
            out[asWritten(t)].bySet.insert(set);
            out[asWritten(t)].byTest.insert(set);
            // The idents window's timed beacon chooses among set 1's whatever set is active.
            if (set == 1 && ticked("identabc.ini", "StopClockx")) out[asWritten(t)].anyTime = true;
        }
        for (const std::string& t : timedTexts(set)) out[asWritten(t)].bySet.insert(set);
    }
    return out;
}

}  // namespace

std::string spokenText(const std::string& event) {
    if (startsWith(event, "WAV ")) return quotedField(event, 1);
    if (startsWith(event, "SPEAK ") || startsWith(event, "CW ")) return quotedField(event, 0);
    return "";
}

std::vector<std::string> differences(const std::vector<std::string>& transcript, const std::vector<Command>& commands,
                                     const std::vector<settled_captions::SetChange>& sets) {
    std::vector<std::string> problems;
    const std::map<std::string, Sources> bySet = sourcesOfTheSetsTexts();
    // Every fixed text of the idents and the beacons, as the settings spell it.
    std::map<std::string, std::string> spellings;   // folded -> as written
    for (const char* key : {"CALLSIGN", "CWCALLSIGN", "CWCALLSIGNLONG"})
        if (const std::string t = setting("identabc.ini", key); !trim(t).empty()) spellings[folded(asWritten(t))] = asWritten(t);
    for (const auto& [text, sources] : bySet) spellings[folded(text)] = text;
    std::set<std::string> spelt;
    for (const auto& [f, text] : spellings) spelt.insert(text);
    // Set 2's timed beacon runs while set 1 is active too, where set 1 allows it.
    const bool set2TimedUnderSet1 = ticked("beaconabc.ini", "CHECK2");

    const auto testClicked = [&](int set, std::int64_t t) {
        const std::string button = set == 1 ? "click Form111.Command15" : "click Form110.Command15";
        for (const Command& c : commands)
            if (c.line == button && c.ms <= t && c.ms >= t - kTestHeldAtMost) return true;
        return false;
    };
    for (const std::string& line : transcript) {
        const std::string e = station_day::event(line);
        const std::string text = spokenText(e);
        if (text.empty()) continue;
        const std::int64_t t = station_day::msOf(line);
        if (const auto s = spellings.find(folded(text)); s != spellings.end() && !spelt.count(text)) {
            problems.push_back("\"" + text + "\" went on the air at " + station_day::clockText(t) + ", not as the settings spell it: \"" +
                               s->second + "\"");
            continue;
        }
        const auto src = bySet.find(text);
        if (src == bySet.end() || src->second.anyTime || !startsWith(e, "WAV ")) continue;
        bool allowed = false;
        for (int set : src->second.bySet) {
            allowed = allowed || settled_captions::maybeActive(sets, set == 2, t - kSetReadBefore, t);
            if (set == 2 && set2TimedUnderSet1)
                allowed = allowed || settled_captions::maybeActive(sets, false, t - kSetReadBefore, t);
        }
        for (int set : src->second.byTest) allowed = allowed || testClicked(set, t);
        if (!allowed) {
            std::string owners;
            for (int set : src->second.bySet) owners += (owners.empty() ? "" : " or ") + std::to_string(set);
            problems.push_back("set " + owners + "'s \"" + text + "\" went on the air at " + station_day::clockText(t) +
                               " with that set inactive and its test button not pressed");
        }
    }
    return problems;
}

}  // namespace beacon_texts

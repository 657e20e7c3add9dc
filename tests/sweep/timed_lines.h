#pragma once
// The lines the station day's fixed chains put on the air and send to the node, each with the
// moment the settings give it on the sweep's own clock: a line is never made before its moment;
// while EchoLink answers every call from a little before that moment to its bound, it is made
// once, by that bound, and not again soon after. The texts are whole: the warning, the end
// announcement and the chat line as the settings (or, where they leave it, the program's
// designed text) say.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace timed_lines {

struct Expected {
    std::string chain;       // what it belongs to, for the report
    std::string line;        // the transcript event, whole ("DISCONNECT W9NET", "CHAT \"...\"")
    std::string ending;      // when set, `line` starts the event and this ends it (a file's path between)
    std::int64_t from = 0;   // never before (ms from the day's start)
    std::int64_t by = 0;     // made by then, when EchoLink answered throughout
    bool once = true;        // and not again soon after
    bool never = false;      // a line the settings leave out: never made from `from` to `by`
};

// The lines the day's chains owe within `hours` from its start.
std::vector<Expected> expectedWithin(double hours);

// How far before its moment a line counts as early, and after its bound as made again.
constexpr std::int64_t kEarlyLook = 120'000;
constexpr std::int64_t kAgainLook = 60'000;

// What differs: a line early; and, where `judgedFully(from, by)` (EchoLink answered every call
// from two seconds before `from` to `by`), a line late or left out, or made twice.
// A line another rule explains (the idle watch dropping everybody) is left out: `explained(ms,
// event)`.
std::vector<std::string> differences(const std::vector<Expected>& expected, const std::vector<std::string>& transcript,
                                     const std::vector<bool>& judgedFully,
                                     const std::function<bool(std::int64_t, const std::string&)>& explained);

}  // namespace timed_lines

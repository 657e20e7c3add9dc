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
    // Made by a handler that the station's blocking work may hold (a button's, a timer's): its
    // handler is due `from - delay` and runs where the work over that lets go, and its line comes
    // `delay` after that, held again by the work then. `heldBy` gives the moments so moved.
    bool held = false;
    std::int64_t delay = 0;
    // Only its bound so moved: a line due in its moment's second may come as early as that (a key
    // release EchoLink refused stretches a span in the transcript past the work that held the
    // thread, so the transcript cannot show that the handler came later).
    bool boundHeld = false;
    // Made as a file of the chain ends (`from` stands at that file's end when it plays whole):
    // the file's path ending ("/news4.wav") and its length. `takenOver` moves it where another
    // file took the player first.
    std::string afterFile;
    std::int64_t fileMs = 0;
};

// The station's blocking work in the transcript: where the work over `m` lets go (speech from its
// key to the key's release, a file's lead-in from its key or cue to its start, a file's tail up
// to the key's release; what was queued meanwhile may hold on from that very moment). Work begun
// at `m` itself holds it or not, as `workBegunThenHolds` says: the order of two things in one
// moment is not in the transcript.
std::int64_t threadFreeFrom(const std::vector<std::string>& transcript, std::int64_t m, bool workBegunThenHolds);

// The lines with the moments of the held ones moved as the transcript's blocking work holds them.
std::vector<Expected> heldBy(const std::vector<Expected>& expected, const std::vector<std::string>& transcript);

// The lines with the moments of those made as a file ends moved where another file took the
// player while it played: a file started then replaces the one playing, and the chain goes on as
// the one that took it ends (in turn as long as its own length, or as whatever took it in turn).
std::vector<Expected> takenOver(const std::vector<Expected>& expected, const std::vector<std::string>& transcript);

// The length of a file of the station day that the player plays (-1 for one not known, such as
// a rendered speech).
std::int64_t fileMsOf(const std::string& path);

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

#pragma once
// What the station day's schedule leaves the node with, moment by moment, taken from the day's
// settings and the rules alone: a chain's end lists the node not busy and drops its station, a
// net's end lifts listen-only, the daily disconnect lists busy and drops everybody, the daily
// connect calls its station and lists the node not busy, the silence takes the link down and
// brings it back, the profile change selects its profile. Each check stands a while after the
// moment its chain owes, once EchoLink answers again; the traffic keeps clear of the chain until
// then, so nothing else decides what the node shows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace schedule_checks {

struct Checkpoint {
    std::string chain;         // the chain whose end (or action) it looks at
    std::int64_t from = 0;     // the chain's start, ms from the day's start
    std::int64_t at = 0;       // when the node is read
    std::optional<bool> busy, listenOnly, link;
    std::vector<std::string> gone;   // stations its end dropped
    std::string profile;             // the profile selected, when set
    std::string action;              // an event that must have come between `from` and `at`
    // The seconds in which the action is tried (twice in each, on the half-second ticks): the
    // check stands only when EchoLink answered through one of them. Empty: what the chain owes
    // is made once EchoLink answers, whenever that is.
    std::vector<std::int64_t> tries;
};

// Guard before a check: nothing fails in it, so the chain has had its time to make what it owes.
constexpr std::int64_t kGuard = 60'000;

// The day's checks that fall within `hours` from its start.
std::vector<Checkpoint> checkpoints(double hours);

// The controls read at each check: the two captions that show the busy listing.
const std::vector<std::string>& listingCaptions();

// What the node is in at `ms`, from the transcript's state lines (clock already unwrapped).
struct NodeState {
    bool busy = false, listenOnly = false, link = true;
    std::vector<std::string> connected;
    std::string profile;
};
NodeState stateAt(const std::vector<std::string>& transcript, std::int64_t ms);

// "busy, listen-only off, W9NET gone" and the like: what a check saw.
std::string describe(const Checkpoint& c, const NodeState& s, const std::vector<std::string>& transcript);

// What differs from the check's expectation (empty when none). `captions` are the answers to
// `listingCaptions()` read at the check.
std::vector<std::string> differences(const Checkpoint& c, const NodeState& s, const std::vector<std::string>& transcript,
                                     const std::vector<std::string>& captions);

}  // namespace schedule_checks

/*
 * Turns the station day's schedule into timed checkpoints and judges a recorded transcript against
 * them. checkpoints builds one record per chain, sets only the expectations that chain owes, drops
 * the records that fall too late for the run and sorts the rest by reading time. stateAt replays
 * the transcript up to a checkpoint's moment into a NodeState. describe and differences then
 * compare that state, the transcript's actions and the listing captions read at the check with the
 * record. Both skip any field left unset: an empty optional, string or list.
 */
#include "sweep/schedule_checks.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "core/text.h"
#include "sweep/station_day.h"

namespace schedule_checks {

using station_day::at;

namespace {
// Milliseconds, the unit of every moment here.
constexpr std::int64_t kSecond = 1000;

// The seconds 15 to 15 + n - 1 of a scheduled minute, in each of which an action is tried.
std::vector<std::int64_t> secondsFrom(std::int64_t first, int n) {
    std::vector<std::int64_t> out;
    for (int k = 0; k < n; ++k) out.push_back(first + k * kSecond);
    return out;
}

// Builds a check read 90 s after `end`: kGuard (60 s) plus 30 s. Only `busy` is set, to not listed
// busy, so describe and differences look at nothing else unless the caller adds it.
Checkpoint chainEnd(const std::string& chain, std::int64_t from, std::int64_t end) {
    Checkpoint c;
    c.chain = chain;
    c.from = from;
    // For a bulletin starting at S, end is S + 150000, so the node is read at S + 240000, four
    // minutes after the start.
    c.at = end + kGuard + 30 * kSecond;
    c.busy = false;
    return c;
}
}  // namespace

std::vector<Checkpoint> checkpoints(double hours) {
    std::vector<Checkpoint> all;
    // A bulletin ends after its files (two minutes; set 3 and its 2nd File one minute each) and
    // the end announcement: listed not busy.
    all.push_back(chainEnd("bulletin 08:00", at(station_day::kBulletinStart), at(station_day::kBulletinStart) + 150'000));
    all.push_back(chainEnd("bulletin 10:00", at(station_day::kBulletinAgain), at(station_day::kBulletinAgain) + 150'000));
    all.push_back(chainEnd("bulletin 10:15 with its 2nd File", at(station_day::kBulletinWith2nd),
                           at(station_day::kBulletinWith2nd) + 150'000));
    // A timed connection's end drops everybody and lists the node not busy.
    for (const auto& [chain, start] : {std::pair<std::string, const char*>{"timed connection by button", station_day::kTimedByButton},
                                       {"timed connection by DTMF", station_day::kTimedByDtmf}}) {
        // A timed connection's end is taken as its longest run plus 30 s after the start, so the
        // check stands however early the connection ends.
        Checkpoint c = chainEnd(chain, at(start), at(start) + station_day::kTimedLongest + 30'000);
        c.gone = {station_day::kTimedStation};
        all.push_back(c);
    }
    // A net's end: not busy, listen-only lifted, its station dropped.
    for (const auto& [chain, start, end, call] :
         {std::tuple<std::string, const char*, const char*, const char*>{"weekly net", station_day::kNetStart, station_day::kNetEnd,
                                                                          station_day::kNetStation},
          {"dated net", station_day::kDatedNetStart, station_day::kDatedNetEnd, station_day::kDatedNetStation}}) {
        // A net's check is measured from its end time, not from its start plus a fixed length.
        Checkpoint c = chainEnd(chain, at(start), at(end));
        c.listenOnly = false;
        c.gone = {call};
        all.push_back(c);
    }
    // The daily disconnect lists the node busy and drops everybody; the daily connect calls its
    // station and lists the node not busy. Each acts in its second 15 and, failing, in the tick after.
    {
        // Built by hand rather than through chainEnd, because the daily disconnect expects the
        // node listed busy and an action in the transcript.
        Checkpoint c;
        c.chain = "daily disconnect";
        c.from = at(station_day::kDailyDisconnect);
        c.at = c.from + kGuard + 30 * kSecond;
        c.busy = true;
        c.action = "DISCONNECT-ALL";
        c.tries = {c.from};
        all.push_back(c);
        // The same record is reused for the daily connect: chain, from, at, busy and action are
        // overwritten before the second push_back.
        c.chain = "daily connect";
        c.from = at(station_day::kDailyConnect);
        c.at = c.from + kGuard + 30 * kSecond;
        c.busy = false;
        c.action = std::string("CONNECT ") + station_day::kDailyStation;
        all.push_back(c);
    }
    // The silence takes the link down and brings it back in one of its seconds 15 to 18.
    for (const auto& [chain, start, up] : {std::tuple<std::string, const char*, bool>{"silence start", station_day::kSilenceOn, false},
                                           {"silence end", station_day::kSilenceOff, true}}) {
        Checkpoint c;
        c.chain = chain;
        c.from = at(start);
        c.at = c.from + kGuard + 30 * kSecond;
        c.link = up;
        // Four tries, one second apart: from, from + 1000, from + 2000, from + 3000.
        c.tries = secondsFrom(c.from, 4);
        all.push_back(c);
    }
    // The profile change selects its profile in one of its seconds 15 to 17.
    {
        Checkpoint c;
        c.chain = "profile change";
        c.from = at(station_day::kProfileChange);
        c.at = c.from + kGuard + 30 * kSecond;
        c.profile = "Evening";
        // Three tries for the profile change, one second apart.
        c.tries = secondsFrom(c.from, 3);
        all.push_back(c);
    }
    // Checks in the last ten minutes of the run are dropped. For hours = 2, end = 7200000 - 600000
    // = 6600000 ms, so a check read at 1 h 50 min stays and one read a millisecond later goes.
    const auto end = static_cast<std::int64_t>(hours * 3600'000.0) - 600'000;
    all.erase(std::remove_if(all.begin(), all.end(), [&](const Checkpoint& c) { return c.at > end; }), all.end());
    // Ordered by reading time. std::sort is not stable, so checks read at the same moment may come
    // in any order.
    std::sort(all.begin(), all.end(), [](const Checkpoint& a, const Checkpoint& b) { return a.at < b.at; });
    return all;
}

const std::vector<std::string>& listingCaptions() {
    // Built once on first call; the reference stays valid for the program's life.
    static const std::vector<std::string> captions = {"Form4.Label43", "Form4.Label45"};
    return captions;
}

// Replays the transcript in order and stops at the first line later than `ms`. Lines at exactly
// `ms` count, and the lines must already be in time order. The state starts not busy, listen-only
// off, link up, nobody connected and no profile.
NodeState stateAt(const std::vector<std::string>& transcript, std::int64_t ms) {
    NodeState s;
    for (const auto& line : transcript) {
        const std::int64_t t = station_day::msOf(line);
        if (t > ms) break;
        const std::string e = station_day::event(line);
        auto& c = s.connected;
        // Each on/off pair overwrites its flag, so only the latest line up to `ms` counts. CONNECT
        // adds a call only once; DISCONNECT removes every copy; DISCONNECT-ALL empties the list.
        if (e == "BUSY on" || e == "BUSY off") s.busy = e == "BUSY on";
        else if (e == "LISTEN-ONLY on" || e == "LISTEN-ONLY off") s.listenOnly = e == "LISTEN-ONLY on";
        else if (e == "LINK on" || e == "LINK off") s.link = e == "LINK on";
        else if (startsWith(e, "PROFILE ")) s.profile = e.substr(8);
        else if (e == "DISCONNECT-ALL") c.clear();
        else if (startsWith(e, "CONNECT ") && std::find(c.begin(), c.end(), e.substr(8)) == c.end()) c.push_back(e.substr(8));
        else if (startsWith(e, "DISCONNECT ")) c.erase(std::remove(c.begin(), c.end(), e.substr(11)), c.end());
    }
    return s;
}

namespace {
bool isConnected(const NodeState& s, const std::string& call) {
    return std::find(s.connected.begin(), s.connected.end(), call) != s.connected.end();
}
const char* onOff(bool b) { return b ? "on" : "off"; }
// True when a line with exactly the action's event text lies between the chain's start and the
// reading moment, both ends included.
bool actionMade(const Checkpoint& c, const std::vector<std::string>& transcript) {
    return std::any_of(transcript.begin(), transcript.end(), [&](const std::string& l) {
        const std::int64_t t = station_day::msOf(l);
        return t >= c.from && t <= c.at && station_day::event(l) == c.action;
    });
}
// The text each listing caption should show for the busy flag the check expects.
std::string listing(bool busy) { return busy ? "Listed As Busy" : "Listed Not Busy"; }
}  // namespace

// Reports what was seen, not what was expected, and only for the fields the check sets. A check
// expecting busy and gone {X} that finds the node not busy with X connected gives "not busy, X
// still connected".
std::string describe(const Checkpoint& c, const NodeState& s, const std::vector<std::string>& transcript) {
    std::string out;
    auto add = [&](const std::string& part) { out += (out.empty() ? "" : ", ") + part; };
    if (c.busy) add(s.busy ? "busy" : "not busy");
    if (c.listenOnly) add(std::string("listen-only ") + onOff(s.listenOnly));
    if (c.link) add(std::string("link ") + onOff(s.link));
    if (!c.profile.empty()) add("profile " + s.profile);
    for (const auto& call : c.gone) add(call + (isConnected(s, call) ? " still connected" : " gone"));
    if (!c.action.empty()) add(c.action + (actionMade(c, transcript) ? " made" : " never made"));
    return out;
}

// One message per mismatch, each ending with the reading time and the chain. An empty result means
// the check passed.
std::vector<std::string> differences(const Checkpoint& c, const NodeState& s, const std::vector<std::string>& transcript,
                                     const std::vector<std::string>& captions) {
    std::vector<std::string> out;
    const std::string when = " at " + station_day::clockText(c.at) + " after the " + c.chain;
    if (c.busy && s.busy != *c.busy) out.push_back(std::string("the node is listed ") + (s.busy ? "busy" : "not busy") + when);
    // Each caption read is compared with the text for the expected busy flag, as far as the
    // shorter of the two lists goes. When fewer captions were read, the missing ones are not
    // checked.
    if (c.busy)
        for (std::size_t k = 0; k < captions.size() && k < listingCaptions().size(); ++k)
            if (captions[k] != listing(*c.busy))
                out.push_back(listingCaptions()[k] + " reads \"" + captions[k] + "\"" + when);
    if (c.listenOnly && s.listenOnly != *c.listenOnly) out.push_back(std::string("listen-only is ") + onOff(s.listenOnly) + when);
    if (c.link && s.link != *c.link) out.push_back(std::string("the link is ") + onOff(s.link) + when);
    // The replayed profile keeps the event's text after "PROFILE ", so it is compared with the
    // quoted form of the expected name.
    if (!c.profile.empty() && s.profile != quoted(c.profile)) out.push_back("the profile is " + s.profile + when);
    for (const auto& call : c.gone)
        if (isConnected(s, call)) out.push_back(call + " is still connected" + when);
    if (!c.action.empty() && !actionMade(c, transcript)) out.push_back("no " + c.action + when);
    return out;
}

}  // namespace schedule_checks

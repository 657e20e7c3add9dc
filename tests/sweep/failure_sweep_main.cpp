// EchoLink failing one operation at a time, through the real program: on a station day with every
// schedule on, traffic coming in and the operator's buttons pressed, each operation of the
// automation interface in turn fails for stretches of seconds, some at random points of the day
// and some over the moments a check needs (the bulletin's start, a CW ident, the net's start and
// end, the timed connections, the silence's end) or that come once a day (the profile change, the
// control line's run-on, beacon set 2's DTMF strings). Each run must hold what the station
// promises whatever call fails: no internal error; the key off and both control lines low once
// the day settles; the bulletin played; a held CW ident sent once the link is free; the net's end
// made once EchoLink answers; the timed connections listed busy and ended; the link back after the
// silence; the transmit and receive captions and the active beacon set as the settings and the
// rules leave them once the day has settled; each line a fixed chain owes neither early nor late,
// its text whole; each scheduled news download fetched once at its time, its failure logged and
// its old file kept (and, in a short real-time run beside the days, a file served whole replacing
// it); and every one-call failure logged or made again by the handler that took it, soon after. It prints one row an operation: the calls
// failed, the handlers those failures reached against the handlers that call that operation at
// all, and the result.
//
//   mvsmall_failure_sweep [--seed N] [--hours H] [--jobs J] [--only OPERATION] [--handlers] [--once OP,OP...]
//                         [--program PATH]
//                         [--show OPERATION|OPERATIONx1-K|none|quiet]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/text.h"
#include "e2e/program_run.h"
#include "echolink/simulated_node.h"
#include "support/station_fixture.h"
#include "sweep/beacon_periods.h"
#include "sweep/beacon_texts.h"
#include "sweep/key_spans.h"
#include "sweep/news_downloads.h"
#include "sweep/real_time_downloads.h"
#include "sweep/schedule_checks.h"
#include "sweep/settled_captions.h"
#include "sweep/timed_lines.h"
#include "sweep/station_day.h"

namespace {

using schedule_checks::Checkpoint;
using station_day::at;
using station_day::clockText;
using station_day::event;
using station_day::msOf;

struct Options {
    std::uint32_t seed = 20261210;
    double hours = station_day::kDayHours;
    int jobs = 0;   // 0: from the machine's processors
    std::string only;
    bool handlers = false;   // list the handlers reached, by operation
    std::string show;        // print that run's transcript and standard error ("none": the day without failures)
    std::string once;        // ",OP,OP,": the operations failed for one call at each step (empty: all)
};

// The captions that stand for the transmit and receive state, and the active beacon set, read once
// the day has settled.
const std::vector<std::string>& kStateCaptions = settled_captions::captions();

// A timed connection's idle minutes: its end comes no sooner, and its calls fail over all the
// minutes it may fall in, to the longest.
constexpr std::int64_t kTimedIdle = 60'000;
using station_day::kTimedLongest;
// The same for the alternate control line's run-on, from its signal.
constexpr std::int64_t kRunOn = 60'000;
constexpr std::int64_t kRunOnLongest = 240'000;

// One failure stretch: the operation fails from `from` to `to` (ms from the day's start).
struct Stretch {
    std::int64_t from, to;
    std::string why;   // "random", or the moment it covers
};

// The moments of the day the checks aim at: fixed ones, and those a quiet day shows.
struct Moments {
    std::int64_t bulletin = at(station_day::kBulletinStart);
    std::int64_t netStart = at(station_day::kNetStart);
    std::int64_t netEnd = at(station_day::kNetEnd);
    std::int64_t timedByButton = at(station_day::kTimedByButton);
    std::int64_t timedByDtmf = at(station_day::kTimedByDtmf);
    std::int64_t alternateSignal = at(station_day::kAlternateSignal);
    std::int64_t silenceOn = at(station_day::kSilenceOn);
    std::int64_t silenceOff = at(station_day::kSilenceOff);
    std::int64_t profileChange = at(station_day::kProfileChange);
    std::vector<std::int64_t> cwIdents;   // when the day sent its scheduled CW idents
    std::int64_t lastCommand = 0;         // the day's last command; the settling starts there
    // When the day sent beacon set 2's DTMF string (after each of its beacons, whoever asked).
    std::vector<std::int64_t> set2Dtmf;
    // The news downloads the settings schedule, each fetched once in its seconds 02 to 07.
    std::vector<news_downloads::Due> downloads;
    // The lines the fixed chains owe, each at its moment.
    std::vector<timed_lines::Expected> lines;
    double hours = station_day::kDayHours;
};

// One step of a chain where an operation fails for exactly one call of the chain's own handler
// (the one the day without failures shows making that call at that moment): armed a little
// before, called off at `end`, where the counts are read.
struct Step {
    std::string chain, what;   // the chain (as its check names it) and what it does there
    std::int64_t at = 0, end = 0;
    std::int64_t moment = 0;   // when the day without failures does it
    std::string handler;       // the chain's handler the failure is aimed at
};

struct Run {
    std::string operation;   // "" for the day without failures
    std::vector<Stretch> stretches;
    std::vector<Step> steps;   // the one-call failures; a run has stretches or steps
    // The day without failures counting the calls around each step's moment, to find the handler
    // that makes each of the step's calls (no failures: its steps are only read).
    bool findsHandlers = false;
    std::size_t round = 0;     // which of each chain's steps
    // A round run again with one step aimed where that round's own day moved it: its rows start
    // at that step (the steps before repeat the round, to move the day the same way). In the
    // round itself, the steps so aimed again are answered for by those runs.
    std::size_t reportFrom = 0;
    std::set<std::size_t> aimedAgain;
    ProgramResult result;
    news_downloads::Left newsFiles;   // the news files and what a fetch left beside them, at the end
    double wallSeconds = 0;
};

struct Row {
    std::string operation, step = "stretches";
    long failed = 0;
    std::string leftWith;
    std::set<std::string> reached, callers;
    std::vector<std::string> problems;
};

// What a run asks the console, in the order of its answers: the counts at the end of a step, the
// listing captions at a check, and once the day has settled the counts and the state captions.
// A step's counts are read as it is armed, at its end, and once its handler has had its time to
// make a failed call again.
enum class StepCounts { AtEnd, AtArm, After };
struct Query {
    int step = -1, checkpoint = -1;
    bool calls = false, settled = false;
    StepCounts when = StepCounts::AtEnd;
};

// What a failure swallowed by a step is given to be logged or made again: the tick that reads
// again, a retry every two seconds, a chain's owed call made once EchoLink answers the next call.
constexpr std::int64_t kRetryWindow = 10'000;
// How long before its moment a step's failure is armed.
constexpr std::int64_t kArmedBefore = 2000;

// The moments the node is read at, from the settings alone.
const std::vector<Checkpoint>& dayCheckpoints(double hours) {
    static const std::vector<Checkpoint> all = schedule_checks::checkpoints(hours);
    return all;
}


// The stretches of one operation: over each moment a check needs, and at random points.
std::vector<Stretch> stretchesFor(const std::string& operation, const Moments& m,
                                  const std::vector<station_day::Command>& traffic, double hours, std::uint32_t seed) {
    std::mt19937 rng(seed);
    auto between = [&](std::int64_t lo, std::int64_t hi) { return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng); };
    std::vector<Stretch> out;
    // The bulletin's start falls inside (its second 15 and the retries to second 20 may not all fail).
    const std::int64_t b = m.bulletin - between(0, 1500);
    out.push_back({b, b + between(2000, 4000), "bulletin start"});
    const std::int64_t n = m.netStart - between(0, 3000);
    out.push_back({n, n + between(2000, 10'000), "net start"});
    const std::int64_t e = m.netEnd - between(0, 3000);
    out.push_back({e, e + between(4000, 20'000), "net end"});
    // The profile change's second 15 falls inside; 16 and 17 may not.
    const std::int64_t p = m.profileChange - between(0, 1500);
    out.push_back({p, p + between(2000, 3500), "profile change"});
    // The operator's timed connection: the button and the busy listing two seconds after it.
    const std::int64_t tb = m.timedByButton - between(0, 1000);
    out.push_back({tb, tb + between(3000, 6000), "timed connection start"});
    // The one by DTMF from the second after its code: the connect and the busy listing.
    const std::int64_t td = m.timedByDtmf + between(200, 800);
    out.push_back({td, td + between(2500, 6000), "timed connection start"});
    // A timed connection ends after an idle minute, which what comes in and the station's own
    // transmissions lengthen: the calls of its end fail over all the minutes it may fall in.
    // A busy listing that fails from the DTMF one's listing to past its end must not land after it.
    if (operation == "DisconnectAllStations" || operation == "Busy" || operation == "Connect")
        for (std::int64_t start : {m.timedByButton, m.timedByDtmf}) {
            const std::int64_t from = operation == "Busy" && start == m.timedByDtmf ? td : start + kTimedIdle - between(0, 5000);
            out.push_back({from, start + kTimedLongest + between(0, 30'000), "timed connection end"});
        }
    // The alternate control line: raised with the signal, lowered at the end of its run-on, a
    // minute after the last signal or transmission, which the station's own may lengthen.
    const std::int64_t a = m.alternateSignal - between(0, 1000);
    out.push_back({a, a + between(2000, 6000), "control line raised"});
    if (operation == "DTRLine")
        out.push_back({m.alternateSignal + kRunOn, m.alternateSignal + kRunOnLongest + between(0, 30'000),
                       "control line lowered"});
    // The silence's start and end: second 15 inside, not all of 15 to 18.
    for (std::int64_t sl : {m.silenceOn, m.silenceOff}) {
        const std::int64_t from = sl - between(0, 1000);
        out.push_back({from, from + between(1500, 3000), "silence"});
    }
    if (operation == "SendDTMF")
        for (std::int64_t dtmf : m.set2Dtmf) {
            const std::int64_t from = dtmf - between(500, 1500);
            out.push_back({from, from + between(2000, 6000), "beacon set 2"});
        }
    // Each news download falls inside one: the fetch goes on whatever EchoLink does.
    for (const auto& dl : m.downloads) {
        if (dl.slot % 2 == 0) continue;   // one stretch a schedule
        const std::int64_t from = dl.at - between(0, 3000);
        out.push_back({from, from + between(4000, 12'000), "news download"});
    }
    for (std::int64_t cw : m.cwIdents) {
        const std::int64_t c = cw - between(0, 1500);
        out.push_back({c, c + between(2000, 8000), "CW ident"});
    }
    // Over half of what comes in and every press of the operator's buttons, starting a little
    // before it.
    for (const auto& c : traffic) {
        const bool button = startsWith(c.line, "click ");
        if ((std::uniform_int_distribution<int>(0, 1)(rng) == 0 && !button) || startsWith(c.line, "set ")) continue;
        const std::int64_t from = c.ms - between(0, 2000);
        out.push_back({from, from + between(2000, 12'000), "traffic"});
    }
    const auto end = static_cast<std::int64_t>(hours * 3600'000.0) - 600'000;
    for (int k = 0; k < 40; ++k) {
        const std::int64_t from = between(60'000, end);
        out.push_back({from, from + between(1000, 30'000), "random"});
    }
    // Before each check EchoLink answers for a while, so the chain has had its time.
    const auto& checks = dayCheckpoints(hours);
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](const Stretch& s) {
                                 return std::any_of(checks.begin(), checks.end(), [&](const Checkpoint& c) {
                                     return s.from < c.at && s.to > c.at - schedule_checks::kGuard;
                                 });
                             }),
              out.end());
    return out;
}

// Spans where the checks need the station to itself: no traffic there.
std::vector<std::pair<std::int64_t, std::int64_t>> quietSpans(const Moments& m, double hours) {
    std::vector<std::pair<std::int64_t, std::int64_t>> q = {{m.bulletin - 90'000, m.bulletin + 30'000},
                                                           {m.netStart - 30'000, m.netStart + 30'000},
                                                           {m.netEnd - 30'000, m.netEnd + 60'000},
                                                           {m.silenceOn - 30'000, m.silenceOn + 30'000},
                                                           {m.silenceOff - 30'000, m.silenceOff + 30'000},
                                                           {m.profileChange - 30'000, m.profileChange + 30'000}};
    for (std::int64_t cw : m.cwIdents) q.emplace_back(cw - 30'000, cw + 30'000);
    // A timed connection lasts an idle minute at least: nothing comes in from before the longest file
    // could start that would still play into them, to its end.
    for (std::int64_t start : {m.timedByButton, m.timedByDtmf}) q.emplace_back(start - 240'000, start + kTimedLongest);
    q.emplace_back(m.alternateSignal - 240'000, m.alternateSignal + kRunOnLongest);
    // Nothing the traffic starts (a timed connection by DTMF, a button's busy listing) may still
    // run into a chain's end, nor come between the end and the check of what it left.
    for (const Checkpoint& c : dayCheckpoints(hours)) q.emplace_back(c.from - kTimedLongest - 30'000, c.at);
    return q;
}

// What ends every day: EchoLink answers everything again, the outside world goes quiet, the
// control line a DTMF code may have switched on goes off, and ten minutes pass.
constexpr std::int64_t kSettling = 600'000;
// The longest the station transmits at a stretch on this day (the long file with its breaks, a
// bulletin with its end): a key or line on for longer when the day has settled was left on.
constexpr std::int64_t kLongestTransmission = 300'000;

std::string settleAndReport() {
    std::string tail = "fail all off\nrx off\ncarrier off\nsignal off\nactivity off\ndtmf ###0\nwait " +
                       std::to_string(kSettling / 1000) + "\ncalls\n";
    for (const auto& c : kStateCaptions) tail += "get " + c + "\n";
    return tail;
}

// The program the days run (`--program`; empty: the one built beside the sweep), so that another
// build of it can be held to the same account.
std::string programUnderTest;

// One day in folders of its own; "@DATA@" in the input names its data folder. The news files
// are read once it has ended.
ProgramResult runDay(const std::string& input, news_downloads::Left& newsFiles) {
    TempFolder folder;
    const std::string data = folder.file("data");
    station_day::prepare(folder.file("config"), data, std::string(MVSMALL_TEST_DATA) + "/weather");
    ProgramRun run;
    run.program = programUnderTest;
    run.args = {"--headless", "--config", folder.file("config"), "--data", data, "--virtual-time", station_day::kStart};
    run.input = replaceAll(input, "@DATA@", data);
    run.timeoutSeconds = 900;
    ProgramResult result = runProgram(run);
    newsFiles = news_downloads::readLeft(data);
    return result;
}

// The commands of a run in the order the console takes them, with what each query answers.
struct Input {
    std::string text;
    std::vector<Query> queries;
};

Input inputFor(const Run& r, const std::vector<station_day::Command>& day, double hours) {
    std::vector<station_day::Command> commands = day;
    commands.insert(commands.begin(), {0, "calls on"});
    // Overlapping stretches make one: an end inside a later stretch would cut it short.
    std::vector<std::pair<std::int64_t, std::int64_t>> spans;
    for (const Stretch& s : r.stretches) spans.emplace_back(s.from, s.to);
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<std::int64_t, std::int64_t>> merged;
    for (const auto& span : spans) {
        if (!merged.empty() && span.first <= merged.back().second) merged.back().second = std::max(merged.back().second, span.second);
        else merged.push_back(span);
    }
    for (const auto& [from, to] : merged) {
        commands.push_back({from, "fail " + r.operation});
        commands.push_back({to, "fail " + r.operation + " off"});
    }
    // A query's line carries its place in `tags` until the order is known.
    std::vector<Query> tags;
    auto queryInto = [&](std::vector<station_day::Command>& into, std::int64_t ms, const std::string& line, Query q) {
        into.push_back({ms, line + "\n#" + std::to_string(tags.size())});
        tags.push_back(q);
    };
    auto query = [&](std::int64_t ms, const std::string& line, Query q) { queryInto(commands, ms, line, q); };
    // A step's failure goes before what the day does at that moment (the button it presses), and
    // a step that ends at the next one's moment is called off before that one is armed.
    std::vector<station_day::Command> ends, arms;
    for (std::size_t k = 0; k < r.steps.size() && r.findsHandlers; ++k) {
        // Who calls at the moment, less who also called from the step's arming on (the display's
        // reads): the step's own handlers. The loop runs a timer at its next stop after the time
        // it is due, up to a few tens of milliseconds before the moment when a console line stops
        // it there: the moment's window opens a tenth of a second ahead.
        const Step& st = r.steps[k];
        const int step = static_cast<int>(k);
        query(st.at - 1, "calls", {step, -1, true, false, StepCounts::AtArm});
        query(st.moment - 100, "calls", {step, -1, true, false, StepCounts::AtEnd});
        query(st.moment + 1, "calls", {step, -1, true, false, StepCounts::After});
    }
    for (std::size_t k = 0; k < r.steps.size() && !r.findsHandlers; ++k) {
        const Step& st = r.steps[k];
        const int step = static_cast<int>(k);
        queryInto(arms, st.at, "calls", {step, -1, true, false, StepCounts::AtArm});
        arms.push_back({st.at, "fail " + r.operation + " 1 " + st.handler});
        ends.push_back({st.end, "fail " + r.operation + " off"});
        queryInto(ends, st.end, "calls", {step, -1, true, false, StepCounts::AtEnd});
        query(st.end + kRetryWindow, "calls", {step, -1, true, false, StepCounts::After});
    }
    commands.insert(commands.begin(), arms.begin(), arms.end());
    commands.insert(commands.begin(), ends.begin(), ends.end());
    const auto& checks = dayCheckpoints(hours);
    for (std::size_t k = 0; k < checks.size(); ++k)
        for (const auto& caption : schedule_checks::listingCaptions())
            query(checks[k].at, "get " + caption, {-1, static_cast<int>(k), false, false});
    std::stable_sort(commands.begin(), commands.end(),
                     [](const station_day::Command& x, const station_day::Command& y) { return x.ms < y.ms; });
    Input in;
    for (const auto& c : commands)
        if (const auto mark = c.line.find("\n#"); mark != std::string::npos)
            in.queries.push_back(tags[std::stoul(c.line.substr(mark + 2))]);
    in.queries.push_back({-1, -1, true, true});
    for (std::size_t k = 0; k < kStateCaptions.size(); ++k) in.queries.push_back({-1, -1, false, true});
    in.text = station_day::script(commands, settleAndReport());
    return in;
}

// ---- the checks

struct Calls {
    long calls = 0, failed = 0;
};
using CallsByOperation = std::map<std::string, std::map<std::string, Calls>>;   // operation -> handler -> counts

struct Day {
    std::vector<std::string> transcript;   // the time-stamped lines, their clock past midnight unwrapped
    std::size_t settled = 0;               // how many of them came before the settled day's report
    std::map<std::string, std::string> captions;
    CallsByOperation byOperation;
    std::map<int, CallsByOperation> atStepEnd;                 // the counts at each step's end
    std::map<int, CallsByOperation> atArm, afterStep;          // as it is armed, and a while after its end
    std::map<int, std::vector<std::string>> listings;          // the listing captions at each check
};

bool callsLine(const std::string& answer, CallsByOperation& into) {
    std::istringstream words(answer);
    std::string operation, handler;
    long calls = 0, failed = 0;
    const auto& names = SimulatedNode::operationNames();
    if (!(words >> operation >> handler >> calls >> failed) || !words.eof() ||
        std::find(names.begin(), names.end(), operation) == names.end())
        return false;
    into[operation][handler] = {calls, failed};
    return true;
}

// The answers (`= ...`) go to the queries in order; the counts of one `calls` are the lines that
// read as counts.
Day read(const ProgramResult& result, const std::vector<Query>& queries) {
    Day d;
    std::size_t q = 0;
    bool inCalls = false;
    std::vector<std::string> answers;
    for (const auto& line : station_day::unwrapped(result.out)) {
        if (!startsWith(line, "= ")) {
            if (line.size() > 13 && line[2] == ':') d.transcript.push_back(line);
            continue;
        }
        const std::string answer = line.substr(2);
        // The controls the window opened at the start lists answer no query.
        if (startsWith(answer, std::string(station_day::kSet2NetWindow) + ".")) continue;
        while (q < queries.size()) {
            const Query& at = queries[q];
            if (at.calls) {
                CallsByOperation& into = at.settled                         ? d.byOperation
                                         : at.when == StepCounts::AtArm ? d.atArm[at.step]
                                         : at.when == StepCounts::After ? d.afterStep[at.step]
                                                                        : d.atStepEnd[at.step];
                if (at.settled && !inCalls) d.settled = d.transcript.size();
                CallsByOperation one;
                // Each `calls` names an operation and handler once: a name again is the next one's.
                if (callsLine(answer, one)) {
                    const auto& [operation, handlers] = *one.begin();
                    if (inCalls && into.count(operation) && into[operation].count(handlers.begin()->first)) {
                        inCalls = false;
                        ++q;
                        continue;
                    }
                    into[operation][handlers.begin()->first] = handlers.begin()->second;
                    inCalls = true;
                    break;
                }
                inCalls = false;
                ++q;   // the counts have ended; the answer is the next query's
                continue;
            }
            if (at.checkpoint >= 0) d.listings[at.checkpoint].push_back(answer);
            else answers.push_back(answer);
            ++q;
            break;
        }
    }
    for (std::size_t k = 0; k < kStateCaptions.size() && k < answers.size(); ++k)
        d.captions[kStateCaptions[kStateCaptions.size() - 1 - k]] = answers[answers.size() - 1 - k];
    return d;
}

// When WHAT went on for the last time among the first `lines` lines before `before`, or -1 when
// it was off there.
std::int64_t onSince(const Day& d, const std::string& what, std::int64_t before = INT64_MAX,
                     std::size_t lines = SIZE_MAX) {
    std::int64_t since = -1;
    for (std::size_t i = 0; i < std::min(lines, d.transcript.size()); ++i) {
        const std::int64_t t = msOf(d.transcript[i]);
        if (t >= before) break;
        const std::string e = event(d.transcript[i]);
        if (e == what + " on" && since < 0) since = t;
        else if (e == what + " off") since = -1;
    }
    return since;
}

bool on(const Day& d, const std::string& what, std::int64_t before = INT64_MAX) { return onSince(d, what, before) >= 0; }

// The same once the day has settled: the program's closing releases everything at the instant
// of the report, so the lines it writes as it ends are left out.
std::int64_t onSinceWhenSettled(const Day& d, const std::string& what) { return onSince(d, what, INT64_MAX, d.settled); }

// When the day settles: ten minutes after its last command, the end of a failure included.
std::int64_t settledAt(const Run& r, const Moments& m) {
    std::int64_t last = m.lastCommand;
    for (const Stretch& s : r.stretches) last = std::max(last, s.to);
    return last + kSettling;
}

// The last "WHAT ..." line before `before`, or "" when there is none.
std::string lastOf(const Day& d, const std::string& what, std::int64_t before) {
    std::string last;
    for (const auto& line : d.transcript) {
        if (msOf(line) >= before) break;
        if (startsWith(event(line), what + " ")) last = event(line);
    }
    return last;
}

bool failingAt(const Run& r, std::int64_t ms) {
    return std::any_of(r.stretches.begin(), r.stretches.end(), [&](const Stretch& s) { return s.from <= ms && ms < s.to; });
}

// When the operation fails no more from `ms` on: the end of the stretches that run on from it
// (`ms` when it is not failing then).
std::int64_t failingUntil(const Run& r, std::int64_t ms) {
    std::int64_t end = ms;
    for (bool longer = true; longer;) {
        longer = false;
        for (const Stretch& s : r.stretches)
            if (s.from <= end && end < s.to) {
                end = s.to;
                longer = true;
            }
    }
    return end;
}

// When the station's own transmission that holds `from` (or keys within two seconds of it) has
// let go: a held CW ident waits for that too.
std::int64_t transmissionEndFrom(const Day& d, std::int64_t from) {
    std::int64_t free = from, keyedAt = -1;
    for (const auto& line : d.transcript) {
        const std::int64_t t = msOf(line);
        const std::string e = event(line);
        if (e == "KEY on" && keyedAt < 0) keyedAt = t;
        if (e != "KEY off" || keyedAt < 0) continue;
        if (keyedAt > free + 2000) break;
        if (t > free) free = t;
        keyedAt = -1;
    }
    return free;
}

bool logged(const Day& d, const std::string& text, std::int64_t from, std::int64_t to) {
    return std::any_of(d.transcript.begin(), d.transcript.end(), [&](const std::string& l) {
        const std::int64_t t = msOf(l);
        return t >= from && t <= to && startsWith(event(l), "LOG ") && l.find(text) != std::string::npos;
    });
}

// Whether `call` is connected (or on its way) at the end of the day.
bool connectedAtEnd(const Day& d, const std::string& call) {
    bool connected = false;
    for (const auto& line : d.transcript) {
        const std::string e = event(line);
        if (e == "CONNECT " + call) connected = true;
        else if (e == "DISCONNECT " + call || e == "DISCONNECT-ALL") connected = false;
    }
    return connected;
}

// A span of the day in which a decision's write comes: from its moment to its bound.
struct Window {
    std::int64_t from, by;
};

// A timed connection is listed busy once EchoLink takes it (the listing is tried every two
// seconds until it gets through), unless the operator's button could not start it (its first
// disconnect failed, which ends the button's handler). `listingCleared`: when the day's decisions
// that clear the listing come.
void checkTimedConnection(const Run& r, const Day& d, std::int64_t start, const std::string& what,
                          const std::vector<Window>& listingCleared, std::vector<std::string>& problems) {
    // (The button's handler runs once blocking work before it, speech say, has let it.) Its line
    // names the button; only a failed disconnect-all ends it, a failed connect runs on.
    if (r.operation == "DisconnectAllStations" && logged(d, "Form4 Command23 ", start, start + 30'000)) return;
    // A listing still pending when the end may come (an idle minute on) is never made after it.
    if (failingUntil(r, start + 2000) >= start + kTimedIdle) return;
    // Spoken disconnect notices of the stations its start dropped may hold the listing's tick.
    const std::int64_t listed = failingUntil(r, start + 2000) + 30'000;
    // A listing still owed is one decision of the node's: a later one that clears it while
    // EchoLink still refuses the listing (a bulletin's end, the stop-player code) takes its place,
    // and the node is rightly left not busy.
    const std::int64_t owedUntil = failingUntil(r, start + 2000);
    if (std::any_of(listingCleared.begin(), listingCleared.end(),
                    [&](const Window& w) { return w.by > start + 2000 && w.from <= owedUntil; }))
        return;
    const bool busy = on(d, "BUSY", start) || std::any_of(d.transcript.begin(), d.transcript.end(), [&](const std::string& l) {
                          return msOf(l) >= start && msOf(l) <= listed && event(l) == "BUSY on";
                      });
    if (!busy) problems.push_back("the " + what + " was not listed busy by " + clockText(listed));
}

// Whether EchoLink's profile write may have failed for a handler that ran at `ms` (or held a little
// by blocking work after it).
bool profileWriteMayFail(const Run& r, std::int64_t ms) {
    if (r.operation != "Profile") return false;
    const std::int64_t late = ms + 30'000;
    return std::any_of(r.stretches.begin(), r.stretches.end(), [&](const Stretch& s) { return s.from <= late && ms < s.to; }) ||
           std::any_of(r.steps.begin(), r.steps.end(), [&](const Step& st) { return st.at <= late && ms < st.end; });
}

// When the idle watch may run out and drop everybody, from the settings and the sweep's own
// commands: its minutes count on a one-second clock from the start and again from each run-out,
// and a local carrier (one the sweep sends, or one that cannot be read while CarrierDetected
// fails) starts them again, on a tick of the carrier's own clock. The station's blocking work
// holds the idle clock, so each run-out comes from its minutes on to as much later as the work
// begun meanwhile held the thread.
struct RunOut {
    std::int64_t earliest, latest;
};
std::vector<RunOut> idleRunOuts(const Run& r, const Day& d, const std::vector<station_day::Command>& day, double hours) {
    std::vector<RunOut> out;
    if (station_day::setting("dtmfctrl.ini", "STOPCLOCK17") != "1") return out;
    const double minutes = std::atof(station_day::setting("dtmfctrl.ini", "BEACONPERIOD17").c_str());
    if (minutes <= 0) return out;
    const auto period = static_cast<std::int64_t>(minutes * 60'000);
    const std::vector<key_spans::Span> spans = key_spans::of(d.transcript);
    // The carrier is one switch that overlapping overs of the day turn on and off in turn: only a
    // change of it restarts the count, so the first "off" of two overlapping overs is the one the
    // minutes run from, and the run-out comes that much sooner than from the second.
    std::vector<std::pair<std::int64_t, bool>> switches;
    for (const auto& c : day)
        if (c.line == "carrier on" || c.line == "carrier off") switches.emplace_back(c.ms, c.line == "carrier on");
    std::stable_sort(switches.begin(), switches.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::int64_t> restarts;
    bool carrier = false;
    for (const auto& [ms, on] : switches) {
        if (on != carrier) restarts.push_back(ms);
        carrier = on;
    }
    if (r.operation == "CarrierDetected") {
        for (const Stretch& s : r.stretches) restarts.insert(restarts.end(), {s.from, s.to});
        for (const Step& st : r.steps) restarts.insert(restarts.end(), {st.at, st.end});
    }
    restarts.push_back(static_cast<std::int64_t>(hours * 3600'000.0) + kSettling + period);
    std::sort(restarts.begin(), restarts.end());
    RunOut last{0, 0};
    for (std::int64_t restart : restarts) {
        for (;;) {
            RunOut next{last.earliest + period, last.latest + period};
            for (int held = 0; held < 8; ++held) {
                const std::int64_t later = last.latest + period + key_spans::blockedWithin(spans, last.earliest, next.latest);
                if (later == next.latest) break;
                next.latest = later;
            }
            if (next.earliest > restart) break;
            out.push_back(next);
            last = next;
        }
        // The carrier reloads the count on a tick of its own 100 ms clock: the idle clock's next
        // tick may come up to a second sooner than a whole one after it.
        last = {restart - 1000, restart};
    }
    return out;
}

// Whether the idle watch explains everybody dropped at `t`.
bool idleDrop(const std::vector<RunOut>& runOuts, std::int64_t t) {
    return std::any_of(runOuts.begin(), runOuts.end(), [&](const RunOut& o) { return t >= o.earliest - 1500 && t <= o.latest + 3000; });
}

// A timed connection's end drops everybody, lifts its busy listing and calls the ticked
// stay-connected stations back in that very moment. Judged where EchoLink answered every call from its start to the latest its
// end may come, and where the boxes stand as the settings have them: no listener's code for them
// and no net (which clears them while it runs) before that.
void checkCallBacksAtTimedEnd(const Run& r, const Day& d, const std::vector<station_day::Command>& day, const Moments& m,
                              std::int64_t start, const std::string& what, std::vector<std::string>& problems) {
    const std::int64_t latest = start + kTimedLongest;
    const bool failing = std::any_of(r.stretches.begin(), r.stretches.end(), [&](const Stretch& s) { return s.from <= latest && s.to >= start - 2000; }) ||
                         std::any_of(r.steps.begin(), r.steps.end(), [&](const Step& st) { return st.at <= latest && st.end >= start - 2000; });
    if (failing || m.netStart < latest) return;
    for (const char* key : {"ENABLEAUTOCONNECT", "DISABLEAUTOCONNECT"})
        for (const station_day::Command& c : day)
            if (c.ms < latest && c.line == "dtmf " + station_day::setting("identabc.ini", key)) return;
    // Its end lifts the listing its start made in the same instant: the idle watch's drop of
    // everybody does not.
    const auto liftsTheListing = [&](std::vector<std::string>::const_iterator drop) {
        for (auto it = drop; it != d.transcript.end() && msOf(*it) == msOf(*drop); ++it)
            if (event(*it) == "BUSY off") return true;
        return false;
    };
    auto end = d.transcript.cbegin();
    for (; end != d.transcript.cend(); ++end) {
        const std::int64_t t = msOf(*end);
        if (t >= start + kTimedIdle && t <= latest && event(*end) == "DISCONNECT-ALL" && liftsTheListing(end)) break;
    }
    if (end == d.transcript.cend()) return;   // never ended: its own check says so
    const std::int64_t t = msOf(*end);
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        const std::string call = ucase(trim(station_day::setting("identabc.ini", "CONNECTSTATION" + n)));
        if (call.empty() || trim(station_day::setting("identabc.ini", "STAYCON" + n)) != "1") continue;
        const bool calledBack = std::any_of(end, d.transcript.end(), [&](const std::string& l) {
            return msOf(l) <= t + 1000 && event(l) == "CONNECT " + call;
        });
        if (!calledBack)
            problems.push_back("the " + what + "'s end at " + clockText(t) + " did not call " + call +
                               " back, whose stay-connected box the settings tick");
    }
}

// A timed connection's end comes at its idle minute counted from the tick that connected its
// station, which every span of the key or of a local carrier loads again (its clock reads the
// keyed and receive captions, which follow within a few seconds): no later than a minute after
// the last such span that began before the count ran out, and a tick. Judged where EchoLink
// answered every call from its start to the latest its end may come.
void checkTimedEndNoLater(const Run& r, const Day& d, const std::vector<station_day::Command>& day, std::int64_t start,
                          const std::string& what, std::vector<std::string>& problems) {
    const std::int64_t latest = start + kTimedLongest;
    const bool failing = std::any_of(r.stretches.begin(), r.stretches.end(), [&](const Stretch& s) { return s.from <= latest && s.to >= start - 2000; }) ||
                         std::any_of(r.steps.begin(), r.steps.end(), [&](const Step& st) { return st.at <= latest && st.end >= start - 2000; });
    if (failing) return;
    const std::string call = std::string("CONNECT ") + station_day::kTimedStation;
    std::int64_t connected = -1;
    for (const auto& l : d.transcript)
        if (msOf(l) >= start && msOf(l) <= start + 30'000 && event(l) == call) {
            connected = msOf(l);
            break;
        }
    if (connected < 0) return;
    std::vector<std::pair<std::int64_t, std::int64_t>> reloads;
    for (const key_spans::Span& s : key_spans::of(d.transcript)) reloads.emplace_back(s.on, s.off);
    std::int64_t carrier = -1;
    for (const auto& c : day) {
        if (c.line == "carrier on") carrier = c.ms;
        else if (c.line == "carrier off" && carrier >= 0) reloads.emplace_back(carrier, c.ms), carrier = -1;
    }
    std::sort(reloads.begin(), reloads.end());
    constexpr std::int64_t kCaptionsLag = 3000, kTick = 1000;
    std::int64_t x = connected;
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto& [from, to] : reloads) {
            if (from >= x + kTimedIdle) break;
            if (to + kCaptionsLag > x) x = to + kCaptionsLag, moved = true;
        }
    }
    const std::int64_t bound = x + kTimedIdle + kTick;
    for (const auto& l : d.transcript) {
        const std::int64_t t = msOf(l);
        if (t < start + kTimedIdle || event(l) != "DISCONNECT-ALL") continue;
        if (t > bound + 60'000) break;
        // Its end lifts the listing in the same instant.
        bool lifts = false;
        for (const auto& o : d.transcript)
            if (msOf(o) == t && event(o) == "BUSY off") lifts = true;
        if (!lifts) continue;
        if (t > bound)
            problems.push_back("the " + what + "'s end came late, at " + clockText(t) + ": its idle minute from " + clockText(connected) +
                               " and the key's and carrier's spans since end it by " + clockText(bound));
        return;
    }
}

// A news Play button whose first write EchoLink refused ends there, with the bulletin's start
// marked and no file on the air: the player's next file takes the mark up, listed busy as it goes
// on the air (and the bulletin's end follows that file's end). The moments of the files that took
// a mark up.
std::set<std::int64_t> marksTakenUp(const Day& d) {
    std::set<std::int64_t> out;
    bool marked = false;
    for (const auto& l : d.transcript) {
        const std::string e = event(l);
        if (startsWith(e, "LOG \"Form24 Command") && e.find(" (Play) <-- ") != std::string::npos) marked = true;
        else if (marked && startsWith(e, "PLAY ")) out.insert(msOf(l)), marked = false;
    }
    return out;
}

// The silence codes by DTMF say in the chat and do to the link what a silence schedule's start and
// end do, with the clock text of the code's own handler: the first such chat line after the code
// (its handler held by blocking speech for up to a minute), and a change of the link within a
// second of it, are the code's, not a schedule's, though they fall in the Fridays-only schedule's
// moments.
std::set<std::pair<std::int64_t, std::string>> linesBySilenceCodes(const Day& d, const std::vector<station_day::Command>& day) {
    std::set<std::pair<std::int64_t, std::string>> out;
    const auto firstAfter = [&](std::int64_t from, std::int64_t to, const std::string& ending) {
        return std::find_if(d.transcript.begin(), d.transcript.end(), [&](const std::string& l) {
            const std::int64_t t = msOf(l);
            return t >= from && t <= to && endsWith(event(l), ending) && !out.count({t, event(l)});
        });
    };
    for (const bool start : {true, false}) {
        const std::string code = station_day::setting("identabc.ini", start ? "ANNOUNCEOFF" : "ANNOUNCEON");
        if (code.empty()) continue;
        for (const station_day::Command& c : day) {
            if (c.line != "dtmf " + code) continue;
            const auto chat = firstAfter(c.ms, c.ms + 60'000, start ? "<Silence Mode Enabled>\"" : "<Silence Mode Disabled>\"");
            if (chat == d.transcript.end()) continue;
            out.insert({msOf(*chat), event(*chat)});
            const auto link = firstAfter(msOf(*chat), msOf(*chat) + 1000, start ? "LINK off" : "LINK on");
            if (link != d.transcript.end()) out.insert({msOf(*link), event(*link)});
        }
    }
    return out;
}

// When the day's decisions that clear the busy listing come, on the sweep's own account of the
// day: the fixed chains' unlistings at their moments (a bulletin's end, the net's end, the daily
// connect); the end of each bulletin whose start a refused news Play button marked, as the file
// that took the mark up ends (or whatever took the player from it in turn); and the stop-player
// code, whose handler runs where the blocking work over it lets go.
std::vector<Window> listingClears(const Day& d, const std::vector<station_day::Command>& day,
                                  const std::vector<timed_lines::Expected>& lines, const std::set<std::int64_t>& takenUp) {
    std::vector<Window> out;
    for (const auto& x : lines)
        if (x.line == "BUSY off" && !x.never) out.push_back({x.from, x.by});
    // A file whose length is not known (a rendered speech) may end this long after its start.
    constexpr std::int64_t kUnknownLongest = 120'000, kEndBound = 2000;
    for (const auto& l : d.transcript) {
        const std::int64_t t = msOf(l);
        if (!takenUp.count(t) || !startsWith(event(l), "PLAY \"")) continue;
        const std::string e = event(l);
        const std::string path = e.substr(6, e.find('"', 6) - 6);
        const std::int64_t length = timed_lines::fileMsOf(path);
        if (length < 0) {
            out.push_back({t, t + kUnknownLongest + kEndBound});
            continue;
        }
        timed_lines::Expected end;
        end.chain = "bulletin marked by a news Play button";
        end.line = "BUSY off";
        end.from = t + length;
        end.by = end.from + kEndBound;
        end.afterFile = path.substr(path.rfind('/'));
        end.fileMs = length;
        end = timed_lines::takenOver({end}, d.transcript).front();
        out.push_back({end.from, end.by});
    }
    const std::string stopCode = station_day::setting("dtmfctrl.ini", "STOPPLAYER");
    for (const station_day::Command& c : day)
        if (!stopCode.empty() && c.line == "dtmf " + stopCode)
            out.push_back({c.ms, timed_lines::threadFreeFrom(d.transcript, c.ms, true) + 1000});
    return out;
}

std::vector<std::string> check(const Run& r, const Day& d, const std::vector<station_day::Command>& day, const Moments& m) {
    std::vector<std::string> problems;
    const ProgramResult& res = r.result;
    if (res.timedOut) problems.push_back("the run did not end");
    if (res.exitCode != 0) problems.push_back("exit status " + std::to_string(res.exitCode));
    if (const auto e = res.err.find("ERROR"); e != std::string::npos)
        problems.push_back("the console refused a command: " + res.err.substr(e, res.err.find('\n', e) - e));
    for (const auto& line : d.transcript) {
        const std::string e = event(line);
        if (e.find("Internal error") != std::string::npos) {
            problems.push_back(line);
            break;
        }
        if (startsWith(e, "DROPPED")) problems.push_back("the transcript lost lines: " + line);
    }
    if (d.settled == 0) problems.push_back("no report once the day had settled");
    // A retry repeats only the call that failed: everybody dropped again and again, second after
    // second, drops whoever connects meanwhile.
    for (std::size_t i = 0, j = 0; j < d.transcript.size(); ++j) {
        if (event(d.transcript[j]) != "DISCONNECT-ALL") continue;
        while (msOf(d.transcript[i]) < msOf(d.transcript[j]) - 10'000 || event(d.transcript[i]) != "DISCONNECT-ALL") ++i;
        const auto within = std::count_if(d.transcript.begin() + i, d.transcript.begin() + j + 1,
                                          [](const std::string& l) { return event(l) == "DISCONNECT-ALL"; });
        if (within > 5) {
            problems.push_back("everybody dropped " + std::to_string(within) + " times in the ten seconds to " +
                               clockText(msOf(d.transcript[j])));
            break;
        }
    }
    // Something may fall due at the very moment of the report (a station called back with its
    // bell); what has been on for longer than any transmission of the day was left on.
    const std::int64_t settled = settledAt(r, m);
    for (const char* what : {"KEY", "RTS", "DTR"}) {
        const std::int64_t since = onSinceWhenSettled(d, what);
        if (since >= 0 && since < settled - kLongestTransmission)
            problems.push_back(std::string(what) + " has been on since " + clockText(since) + " when the day settled");
    }
    // Something that falls due at the very moment of the report keys the transmitter: the captions
    // that follow the transmission then show it.
    const bool transmittingAtReport = onSinceWhenSettled(d, "KEY") >= 0;
    // The bulletin plays, whatever failed at its start.
    const bool played = std::any_of(d.transcript.begin(), d.transcript.end(), [&](const std::string& l) {
        const std::int64_t t = msOf(l);
        return t >= m.bulletin && t <= m.bulletin + 60'000 && startsWith(event(l), "PLAY ") &&
               l.find("/news.wav\"") != std::string::npos;
    });
    if (!played) problems.push_back("no bulletin after " + std::string(station_day::kBulletinStart));
    // The net's end is made once EchoLink answers: listen-only lifted and its station dropped.
    if (on(d, "LISTEN-ONLY")) problems.push_back("listen-only still on after the net's end");
    const bool netDropped = std::any_of(d.transcript.begin(), d.transcript.end(), [&](const std::string& l) {
        const std::string e = event(l);
        return msOf(l) >= m.netStart && (e == "DISCONNECT " + std::string(station_day::kNetStation) || e == "DISCONNECT-ALL");
    });
    const bool netConnected = std::any_of(d.transcript.begin(), d.transcript.end(), [&](const std::string& l) {
        return msOf(l) >= m.netStart && event(l) == "CONNECT " + std::string(station_day::kNetStation);
    });
    if (netConnected && !netDropped) problems.push_back("the net's station was never dropped");
    // Nothing but its end drops the net's station: its minutes count from its start, which comes no
    // sooner than its second, so a drop before that end is no end of it (the traffic keeps clear;
    // the idle watch, which drops everybody when its minutes run out, is a rule of its own).
    const auto runOuts = idleRunOuts(r, d, day, m.hours);
    for (const auto& l : d.transcript) {
        const std::int64_t t = msOf(l);
        if (t < m.netStart) continue;
        if (t >= m.netEnd) break;
        const std::string e = event(l);
        if (e == "DISCONNECT " + std::string(station_day::kNetStation) || (e == "DISCONNECT-ALL" && !idleDrop(runOuts, t))) {
            problems.push_back("the net's station dropped at " + clockText(t) + ", before the net's end at " + clockText(m.netEnd));
            break;
        }
    }
    // A station's coming is noticed in the chat once: no station gets more connect notices ("CALL
    // ... Connected") than it came, by the sweep's own connects and the station's own calls.
    {
        std::map<std::string, int> came, noticed;
        for (const station_day::Command& c : day)
            if (startsWith(c.line, "connect ")) ++came[ucase(c.line.substr(8, c.line.find(' ', 8) - 8))];
        for (const auto& l : d.transcript) {
            const std::string e = event(l);
            if (startsWith(e, "CONNECT ")) ++came[e.substr(8)];
            if (startsWith(e, "CHAT \"") && endsWith(e, " Connected\"") && e.find(' ', 6) != std::string::npos) {
                const std::string call = ucase(e.substr(6, e.find(' ', 6) - 6));
                if (++noticed[call] > came[call]) {
                    problems.push_back("more connect notices for " + call + " than it came (" + std::to_string(came[call]) +
                                       "): " + l);
                    break;
                }
            }
        }
    }
    // Every bulletin of the day plays news (its own file and the 2nd File): each end announcement
    // is the news end text of the settings, whole.
    {
        std::string endText = station_day::setting("newsabc.ini", "WARNEND");
        if (endText.empty()) endText = "End of local news. Link : On.";
        for (const auto& l : d.transcript) {
            const std::string e = event(l);
            if (!startsWith(e, "WAV ") || e.find("\"End of local") == std::string::npos) continue;
            if (e.find("\"" + endText + "\"") == std::string::npos)
                problems.push_back("an end announcement at " + clockText(msOf(l)) + " is not \"" + endText + "\": " + e.substr(0, 120));
        }
    }
    // Whoever selects a profile (the schedule, an apply-now button, a DTMF code) selects one of the
    // settings' entries, its name whole.
    {
        std::set<std::string> names;
        for (int k = 1; k <= 4; ++k) {
            // Where the settings leave an entry, its designed name: "MAIN" for the first, none after.
            std::string n = station_day::setting("profiles.ini", "Profile" + std::to_string(k));
            if (n.empty() && k == 1) n = "MAIN";
            if (!n.empty()) names.insert("PROFILE " + ::quoted(n));
        }
        for (const auto& l : d.transcript)
            if (startsWith(event(l), "PROFILE ") && !names.count(event(l))) {
                problems.push_back("a profile no entry of the settings names was selected: " + l);
                break;
            }
    }
    // The idents' and the beacons' texts whole, as the settings spell them, and a beacon set's own
    // only while that set may be active (or its test button was pressed).
    {
        const auto sets = settled_captions::activeSets(day, settled, [&](std::int64_t ms) { return profileWriteMayFail(r, ms); });
        for (const auto& p : beacon_texts::differences(d.transcript, day, sets)) problems.push_back(p);
    }
    // The weather beacons' airings a whole number of their periods apart, with the waits and the
    // holds of the clock between.
    {
        const auto keyUnseen = [&](std::int64_t from, std::int64_t to) {
            if (r.operation != "KeyTransmitter") return false;
            return std::any_of(r.stretches.begin(), r.stretches.end(), [&](const Stretch& s) { return s.from <= to && s.to >= from; }) ||
                   std::any_of(r.steps.begin(), r.steps.end(), [&](const Step& st) { return st.at <= to && st.end >= from; });
        };
        for (const auto& p : beacon_periods::differences(d.transcript, day, keyUnseen)) problems.push_back(p);
    }
    // The timed connections' handlers run once the blocking work before them lets go.
    // A file that took the player moves what follows the chain's own file to that one's end.
    const std::vector<timed_lines::Expected> lines =
        timed_lines::takenOver(timed_lines::heldBy(m.lines, d.transcript), d.transcript);
    const std::set<std::int64_t> markTakenUp = marksTakenUp(d);
    // Each line a fixed chain owes comes no sooner than its moment; where EchoLink answered every
    // call from two seconds before it to its bound, by that bound and once.
    {
        std::vector<bool> judged;
        for (const auto& x : lines) {
            const bool quiet = std::none_of(r.stretches.begin(), r.stretches.end(), [&](const Stretch& s) {
                                   return s.from <= x.by && s.to >= x.from - 2000;
                               }) &&
                               std::none_of(r.steps.begin(), r.steps.end(), [&](const Step& st) {
                                   return st.at <= x.by && st.end >= x.from - 2000;
                               });
            judged.push_back(quiet);
        }
        const std::set<std::pair<std::int64_t, std::string>> bySilenceCode = linesBySilenceCodes(d, day);
        const auto explained = [&](std::int64_t t, const std::string& e) {
            return (e == "DISCONNECT-ALL" && idleDrop(runOuts, t)) || (e == "BUSY on" && markTakenUp.count(t)) ||
                   bySilenceCode.count({t, e});
        };
        for (const auto& p : timed_lines::differences(lines, d.transcript, judged, explained)) problems.push_back(p);
    }
    // Each scheduled news download fetched once in its seconds, its failure logged and its old file
    // kept whole; nothing else fetched.
    for (const auto& p : news_downloads::differences(m.downloads, d.transcript, r.newsFiles)) problems.push_back(p);
    // A CW ident held while the busy test could not be read goes out once the link is free. (Earlier
    // failures may have moved it a little ahead of the stretch aimed at it, or behind it, as blocking
    // speech they brought about holds its count: within a minute it was not lost, as the next
    // comes ten minutes on.)
    if (r.operation == "Activity" || r.operation == "ReceivingSignal" || r.operation == "CarrierDetected")
        for (const Stretch& s : r.stretches) {
            if (s.why != "CW ident") continue;
            const bool sent = std::any_of(d.transcript.begin(), d.transcript.end(), [&](const std::string& l) {
                const std::int64_t t = msOf(l);
                const std::int64_t latest = std::max(transmissionEndFrom(d, failingUntil(r, s.from)) + 5000, s.from + 60'000);
                return t >= s.from - 30'000 && t <= latest &&
                       startsWith(event(l), "CW \"" + std::string(station_day::kCwCallsign));
            });
            if (!sent) problems.push_back("the CW ident due at " + clockText(s.from) + " was not held and sent");
        }
    const std::vector<Window> listingCleared = listingClears(d, day, lines, markTakenUp);
    checkTimedConnection(r, d, m.timedByButton, "operator's timed connection", listingCleared, problems);
    checkTimedConnection(r, d, m.timedByDtmf, "timed connection by DTMF", listingCleared, problems);
    checkCallBacksAtTimedEnd(r, d, day, m, m.timedByButton, "operator's timed connection", problems);
    checkCallBacksAtTimedEnd(r, d, day, m, m.timedByDtmf, "timed connection by DTMF", problems);
    checkTimedEndNoLater(r, d, day, m.timedByButton, "operator's timed connection", problems);
    checkTimedEndNoLater(r, d, day, m.timedByDtmf, "timed connection by DTMF", problems);
    // Its end is made once EchoLink answers (the idle minutes stand still while the station
    // seems to transmit or receive): none is left running when the day has settled.
    if (connectedAtEnd(d, station_day::kTimedStation)) problems.push_back("a timed connection never ended");
    // The silence's end brings the link back in one of its seconds 15 to 18 that EchoLink answers.
    bool answered = false;
    for (int k = 0; k < 4; ++k) answered = answered || !failingAt(r, m.silenceOff + k * 1000 + 500);
    if (answered && lastOf(d, "LINK", m.silenceOff + 4000) == "LINK off")
        problems.push_back("the link is still down after the silence's end at " + clockText(m.silenceOff));
    // The captions that stand for the transmit and receive state, and the active beacon set, read
    // what the settings and the rules leave them at once the day has settled; those that follow
    // the transmission are excused while the station transmits at the report.
    for (const auto& e : settled_captions::expectedAtReport(day, settled - kSettling, settled,
                                                            [&](std::int64_t ms) { return profileWriteMayFail(r, ms); })) {
        if (transmittingAtReport && e.followsTransmission) continue;
        const auto it = d.captions.find(e.caption);
        const std::string read = it == d.captions.end() ? "?" : it->second;
        if (std::find(e.values.begin(), e.values.end(), read) == e.values.end())
            problems.push_back(e.caption + " reads \"" + read + "\", not \"" + e.values.front() + "\" (" + e.rule + ")");
    }
    return problems;
}

// Whether EchoLink answered through one whole second the check's action is tried in (always, for
// what a chain owes once EchoLink answers).
bool stands(const Run& r, const Checkpoint& c) {
    return c.tries.empty() || std::any_of(c.tries.begin(), c.tries.end(), [&](std::int64_t second) {
               return std::none_of(r.stretches.begin(), r.stretches.end(),
                                   [&](const Stretch& s) { return s.from < second + 1000 && s.to > second; });
           });
}

// What the node was left with at a chain's check, and what differs from the schedule.
struct Left {
    std::string leftWith;
    std::vector<std::string> problems;
};

std::map<std::string, Left> leftByChain(const Run& r, const Day& d, double hours) {
    std::map<std::string, Left> out;
    const auto& checks = dayCheckpoints(hours);
    for (std::size_t k = 0; k < checks.size(); ++k) {
        const Checkpoint& c = checks[k];
        Left& left = out[c.chain];
        if (!stands(r, c)) {
            left.leftWith = "not looked at: EchoLink failed through each of its seconds";
            continue;
        }
        // The operator's button drops everybody first; that drop refused ends its handler, so no
        // timed connection starts and its end decides nothing: the listing stays whatever the
        // latest decision before made it (the operator's "List as Busy", say).
        if (c.chain == "timed connection by button" && r.operation == "DisconnectAllStations" &&
            logged(d, "Form4 Command23 ", c.from, c.from + 30'000)) {
            left.leftWith = "never started: the button's drop of everybody was refused";
            continue;
        }
        const auto state = schedule_checks::stateAt(d.transcript, c.at);
        const auto read = d.listings.find(static_cast<int>(k));
        const std::vector<std::string> captions = read == d.listings.end() ? std::vector<std::string>{} : read->second;
        left.leftWith = schedule_checks::describe(c, state, d.transcript);
        left.problems = schedule_checks::differences(c, state, d.transcript, captions);
        if (captions.size() != schedule_checks::listingCaptions().size())
            left.problems.push_back("the listing captions were not read at " + clockText(c.at));
    }
    return out;
}

// The steps of each chain on the day without failures: the moments it lists the node, drops or
// connects its station, goes listen-only, takes the link, selects a profile or plays a news
// file; what happens at one moment is one step. The failure is armed two seconds before the
// moment: a handler due in a second that other work (an ident's speech) holds runs as that work
// ends, maybe before the console's next line. Aimed at the chain's handler, which makes no such
// call in those two seconds on the day without failures, it is taken by no other call.
std::map<std::string, std::vector<Step>> stepsByChain(const Day& baseline, double hours) {
    std::map<std::string, std::vector<Step>> out;
    for (const Checkpoint& c : dayCheckpoints(hours)) {
        std::vector<Step>& steps = out[c.chain];
        for (const auto& line : baseline.transcript) {
            const std::int64_t t = msOf(line);
            if (t < c.from - 1000 || t > c.at - schedule_checks::kGuard) continue;
            std::string e = event(line);
            bool mine = startsWith(e, "BUSY ") || startsWith(e, "LISTEN-ONLY ") || startsWith(e, "LINK ") ||
                        startsWith(e, "PROFILE ") || e == "DISCONNECT-ALL" || e == c.action;
            for (const auto& call : c.gone) mine = mine || e == "CONNECT " + call || e == "DISCONNECT " + call;
            if (startsWith(e, "PLAY ") && e.find("/news") != std::string::npos) {
                mine = true;
                e = "PLAY " + e.substr(e.rfind('/') + 1, e.find('"', e.rfind('/')) - e.rfind('/') - 1);
            }
            if (!mine) continue;
            if (!steps.empty() && steps.back().moment == t) {
                for (Step& st : steps)
                    if (st.moment == t) st.what += " + " + e;
                continue;
            }
            steps.push_back({c.chain, e, t - kArmedBefore, 0, t, ""});
        }
    }
    return out;
}

// The handlers that called `operation` at each step's moment on the day without failures (read
// by the run that finds them) and not in the two seconds before (the display's reads do), of
// those that made one of the step's writes there (a read another window's timer makes at that
// moment is no step of the chain): each step with such a handler becomes a step aimed at it, by
// chain.
std::map<std::string, std::vector<Step>> aimedSteps(const std::vector<Step>& all, const Day& found,
                                                    const std::string& operation) {
    auto calls = [&](const std::map<int, CallsByOperation>& at, int k, const std::string& op, const std::string& handler) {
        const auto it = at.find(k);
        if (it == at.end() || !it->second.count(op) || !it->second.at(op).count(handler)) return 0L;
        return it->second.at(op).at(handler).calls;
    };
    // Whose calls of `op` at step k are the step's own.
    auto ownCallers = [&](int k, const std::string& op) {
        std::set<std::string> out;
        const auto after = found.afterStep.find(k);
        if (after == found.afterStep.end() || !after->second.count(op)) return out;
        for (const auto& [handler, c] : after->second.at(op)) {
            const long atMoment = c.calls - calls(found.atStepEnd, k, op, handler);
            const long before = calls(found.atStepEnd, k, op, handler) - calls(found.atArm, k, op, handler);
            if (atMoment > 0 && before == 0) out.insert(handler);
        }
        return out;
    };
    const std::map<std::string, std::string> writeOf = {
        {"BUSY", "Busy"},       {"LISTEN-ONLY", "ListenOnly"}, {"LINK", "LinkEnabled"}, {"PROFILE", "Profile"},
        {"CONNECT", "Connect"}, {"DISCONNECT", "Disconnect"},  {"DISCONNECT-ALL", "DisconnectAllStations"}};
    std::map<std::string, std::vector<Step>> out;
    std::set<std::pair<std::int64_t, std::string>> aimed;   // a call two chains' windows hold is aimed once
    for (std::size_t k = 0; k < all.size(); ++k) {
        const int step = static_cast<int>(k);
        std::set<std::string> chainHandlers;
        std::istringstream events(all[k].what);   // "BUSY on + DISCONNECT-ALL + CONNECT W9NET"
        for (std::string word; events >> word;)
            if (const auto w = writeOf.find(word); w != writeOf.end())
                for (const auto& h : ownCallers(step, w->second)) chainHandlers.insert(h);
        for (const auto& handler : ownCallers(step, operation)) {
            if (!chainHandlers.count(handler) || !aimed.insert({all[k].moment, handler}).second) continue;
            Step st = all[k];
            st.handler = handler;
            out[st.chain].push_back(st);
        }
    }
    return out;
}

// Round `round` of the one-call failures: the round-th step of each chain (a chain's check then
// answers for that one step), each called off four seconds on or at the next step.
std::vector<Step> round(const std::map<std::string, std::vector<Step>>& byChain, std::size_t round) {
    std::vector<Step> out;
    for (const auto& [chain, steps] : byChain)
        if (round < steps.size()) out.push_back(steps[round]);
    std::sort(out.begin(), out.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
    for (std::size_t k = 0; k < out.size(); ++k)
        out[k].end = k + 1 < out.size() ? std::min(out[k].moment + 4000, out[k + 1].at) : out[k].moment + 4000;
    return out;
}

// The calls of `operation` that failed at a step, by handler: the counts at its end less those
// at the end of the step before.
std::map<std::string, long> failedAtStep(const Day& d, const std::string& operation, int step) {
    std::map<std::string, long> out;
    const auto now = d.atStepEnd.find(step);
    if (now == d.atStepEnd.end() || !now->second.count(operation)) return out;
    const auto before = d.atStepEnd.find(step - 1);
    for (const auto& [handler, c] : now->second.at(operation)) {
        long earlier = 0;
        if (before != d.atStepEnd.end() && before->second.count(operation) && before->second.at(operation).count(handler))
            earlier = before->second.at(operation).at(handler).failed;
        if (c.failed > earlier) out[handler] = c.failed - earlier;
    }
    return out;
}

// How the failed calls a handler took were answered, by handler and operation: logged, made
// again (the same handler calling the same operation with success soon after, as a tick that
// reads again next time or a retry does), or neither, which loses the failure unseen.
struct Answered {
    long failed = 0, logged = 0, again = 0, neither = 0;
};
using HandlerCall = std::pair<std::string, std::string>;   // (handler, operation)
using AnsweredBy = std::map<HandlerCall, Answered>;

long succeeded(const CallsByOperation& counts, const std::string& operation, const std::string& handler) {
    const auto op = counts.find(operation);
    if (op == counts.end()) return 0;
    const auto h = op->second.find(handler);
    return h == op->second.end() ? 0 : h->second.calls - h->second.failed;
}

long succeededBetween(const Day& d, const std::string& operation, const std::string& handler, int step) {
    const auto from = d.atArm.find(step), to = d.afterStep.find(step);
    if (from == d.atArm.end() || to == d.afterStep.end()) return 0;
    return succeeded(to->second, operation, handler) - succeeded(from->second, operation, handler);
}

// A line of the error log from `from` to `to` that names the handler's window or says that
// EchoLink did not answer.
bool failureLogged(const Day& d, const std::string& handler, std::int64_t from, std::int64_t to) {
    const std::string window = "LOG \"" + handler.substr(0, handler.find('.')) + " ";
    return std::any_of(d.transcript.begin(), d.transcript.end(), [&](const std::string& l) {
        const std::int64_t t = msOf(l);
        const std::string e = event(l);
        return t >= from && t <= to && startsWith(e, "LOG ") &&
               (startsWith(e, window) || e.find("EchoLink is not answering") != std::string::npos);
    });
}

// The transmitter's state is read for the PTT labels alone, and the player's PTT driver paints
// them from its own read on every tick: a handler's failed read is made again by the driver's next.
bool readAgainByItsOwner(const Day& d, const std::string& operation, std::size_t k) {
    return operation == "TransmitterKeyed" && succeededBetween(d, operation, "Form1.Timer3", static_cast<int>(k)) > 0;
}

// Each handler that took a failure at step `k`: logged or made again within the retry window
// after the step's end, or a problem of the row.
void answerStep(const Run& r, const Day& d, std::size_t k, const std::map<std::string, long>& failed,
                AnsweredBy& answered, Row& row) {
    const Step& st = r.steps[k];
    const std::int64_t by = st.end + kRetryWindow;
    for (const auto& [handler, n] : failed) {
        Answered& a = answered[{handler, r.operation}];
        a.failed += n;
        const bool logged = failureLogged(d, handler, st.at, by);
        const bool again = succeededBetween(d, r.operation, handler, static_cast<int>(k)) > 0 || readAgainByItsOwner(d, r.operation, k);
        if (logged) a.logged += n;
        if (again) a.again += n;
        if (logged || again) continue;
        a.neither += n;
        const std::string lost = handler + "'s failed " + r.operation + " was neither logged nor made again by " + clockText(by);
        row.problems.push_back(lost);
    }
}

// A day's CW idents (the courtesy letters are CW too, but never the callsign).
// The operator's Send ID sends the callsign too: a CW line just after a command is not the
// schedule's, and the handler that sends it may end at a failure.
void cwIdentsOf(const Day& d, const std::vector<station_day::Command>& commands, Moments& m) {
    m.cwIdents.clear();
    auto afterACommand = [&](std::int64_t t) {
        return std::any_of(commands.begin(), commands.end(), [&](const station_day::Command& c) {
            return c.ms <= t && t - c.ms <= 2000 && (startsWith(c.line, "click ") || startsWith(c.line, "dtmf "));
        });
    };
    for (const auto& line : d.transcript)
        if (startsWith(event(line), "CW \"" + std::string(station_day::kCwCallsign)) &&
            msOf(line) < at(station_day::kNetStart) && !afterACommand(msOf(line)))
            m.cwIdents.push_back(msOf(line));
    // Only the first two, so the checks stay quick to read; the rest of the day is random.
    if (m.cwIdents.size() > 2) m.cwIdents.resize(2);
}

// Where a day sent beacon set 2's DTMF string.
void set2DtmfOf(const Day& d, Moments& m) {
    m.set2Dtmf.clear();
    for (const auto& line : d.transcript)
        if (startsWith(event(line), "DTMF-OUT")) m.set2Dtmf.push_back(msOf(line));
}

Options parse(int argc, char** argv) {
    Options o;
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        auto value = [&]() -> std::string {
            if (k + 1 >= argc) {
                std::fprintf(stderr, "missing value after %s\n", a.c_str());
                std::exit(2);
            }
            return argv[++k];
        };
        if (a == "--seed") o.seed = static_cast<std::uint32_t>(std::strtoul(value().c_str(), nullptr, 10));
        else if (a == "--hours") o.hours = std::atof(value().c_str());
        else if (a == "--jobs") o.jobs = std::max(1, std::atoi(value().c_str()));
        else if (a == "--only") o.only = value();
        else if (a == "--program") programUnderTest = value();
        else if (a == "--handlers") o.handlers = true;
        else if (a == "--show") o.show = value();
        else if (a == "--once") o.once = "," + value() + ",";
        else {
            std::fprintf(stderr, "usage: %s [--seed N] [--hours H] [--jobs J] [--only OPERATION] [--handlers] [--once OP,OP...] [--show OPERATION|OPERATIONx1-K|none|quiet] [--program PATH]\n",
                         argv[0]);
            std::exit(2);
        }
    }
    return o;
}

// A run's input (`<`), transcript (`|`) and standard error.
void show(const Run& r, const std::vector<station_day::Command>& commands, double hours) {
    std::istringstream input(inputFor(r, commands, hours).text);
    for (std::string line; std::getline(input, line);) std::printf("  < %s\n", line.c_str());
    for (const auto& line : r.result.out) std::printf("  | %s\n", line.c_str());
    std::printf("  standard error:\n%s\n", r.result.err.c_str());
}

// Where a round's own day made step `k`'s first write, when its earlier failures moved it from
// the moment the day without failures shows (-1 where it did not move or was not made): the
// write nearest that moment within its chain's window.
std::int64_t movedTo(const Step& st, const Day& d, double hours) {
    const std::string first = st.what.substr(0, st.what.find(" + "));
    const auto is = [&](const std::string& e) {
        if (!startsWith(first, "PLAY ")) return e == first;
        return startsWith(e, "PLAY ") && e.find("/" + first.substr(5) + "\"") != std::string::npos;
    };
    for (const Checkpoint& c : dayCheckpoints(hours)) {
        if (c.chain != st.chain) continue;
        std::int64_t nearest = -1;
        for (const auto& line : d.transcript) {
            const std::int64_t t = msOf(line);
            if (t < c.from - 1000 || t > c.at - schedule_checks::kGuard || !is(event(line))) continue;
            if (nearest < 0 || std::llabs(t - st.moment) < std::llabs(nearest - st.moment)) nearest = t;
        }
        return nearest == st.moment ? -1 : nearest;
    }
    return -1;
}

// Each step of a round that no chain handler took because the round's earlier failures moved
// its write: the round again up to that step, the step aimed where the round's day made it.
std::vector<Run> aimedAgain(std::vector<Run>& runs, std::size_t first, const std::vector<station_day::Command>& day, double hours) {
    std::vector<Run> out;
    for (std::size_t i = first; i < runs.size(); ++i) {
        Run& r = runs[i];
        if (r.steps.empty()) continue;
        const Day d = read(r.result, inputFor(r, day, hours).queries);
        for (std::size_t k = 1; k < r.steps.size(); ++k) {
            if (!failedAtStep(d, r.operation, static_cast<int>(k)).empty()) continue;
            const std::int64_t moved = movedTo(r.steps[k], d, hours);
            if (moved < 0 || moved - kArmedBefore <= r.steps[k - 1].moment) continue;
            Run again;
            again.operation = r.operation;
            again.round = r.round;
            again.reportFrom = k;
            again.steps.assign(r.steps.begin(), r.steps.begin() + static_cast<std::ptrdiff_t>(k) + 1);
            Step& st = again.steps[k];
            st.moment = moved, st.at = moved - kArmedBefore, st.end = moved + 4000;
            again.steps[k - 1].end = std::min(again.steps[k - 1].moment + 4000, st.at);
            r.aimedAgain.insert(k);
            out.push_back(again);
        }
    }
    return out;
}

// Runs every day from the `first`, `jobs` at a time.
void runAll(std::vector<Run>& runs, const std::vector<station_day::Command>& commands, int jobs, double hours,
            std::size_t first = 0) {
    std::mutex mutex;
    std::size_t next = first;
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            while (true) {
                Run* r;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    if (next >= runs.size()) return;
                    r = &runs[next++];
                }
                const std::string input = inputFor(*r, commands, hours).text;
                const auto started = std::chrono::steady_clock::now();
                r->result = runDay(input, r->newsFiles);
                r->wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            }
        });
    for (auto& w : workers) w.join();
}

// The row of a run with stretches (or of the day without failures): every call of its operation
// that failed, the handlers they reached, and every check of the day.
Row stretchRow(const Run& r, const Day& d, const Day& baseline, const std::vector<std::string>& dayProblems,
               const std::map<std::string, Left>& left) {
    Row row;
    row.operation = r.operation.empty() ? "(none)" : r.operation;
    row.step = r.operation.empty() ? "(no failure)" : "stretches (" + std::to_string(r.stretches.size()) + ")";
    row.problems = dayProblems;
    int asScheduled = 0;
    for (const auto& [chain, l] : left) {
        if (l.problems.empty()) ++asScheduled;
        row.problems.insert(row.problems.end(), l.problems.begin(), l.problems.end());
    }
    row.leftWith = std::to_string(asScheduled) + " of " + std::to_string(left.size()) + " chains' ends as scheduled";
    for (const auto& [op, handlers] : d.byOperation)
        for (const auto& [handler, c] : handlers) {
            if (r.operation.empty() && c.calls > 0) row.callers.insert(handler);
            if (op != r.operation) continue;
            row.callers.insert(handler);
            if (c.failed > 0) {
                row.failed += c.failed;
                row.reached.insert(handler);
            }
        }
    for (const auto& [op, handlers] : baseline.byOperation)
        if (op == r.operation)
            for (const auto& [handler, c] : handlers) row.callers.insert(handler);
    return row;
}

// The rows of a run with one-call failures: one for each step where the call failed (or whose
// chain was left wrong), with the handler that took it, and one for the run's whole day.
std::vector<Row> stepRows(const Run& r, const Day& d, const std::vector<std::string>& dayProblems,
                          const std::map<std::string, Left>& left, AnsweredBy& answered) {
    std::vector<Row> rows;
    int took = 0;
    std::set<std::string> chainsShown;   // a chain left wrong goes on the rows of its steps that took a failure
    for (std::size_t k = 0; k < r.steps.size(); ++k) {
        if (k < r.reportFrom || r.aimedAgain.count(k)) continue;
        const Step& st = r.steps[k];
        const auto failed = failedAtStep(d, r.operation, static_cast<int>(k));
        Row row;
        row.operation = r.operation;
        row.step = st.chain + ": " + st.what + " " + clockText(st.moment) + " (" + st.handler + ", armed " +
                   std::to_string(st.moment - st.at) + " ms before)";
        if (failed.empty()) {
            // The chain's handler made no such call this time: the step went untested.
            row.problems.push_back("the failure aimed at " + st.handler + " was taken by no chain handler");
            rows.push_back(row);
            continue;
        }
        ++took;
        const auto l = left.find(st.chain);
        chainsShown.insert(st.chain);
        for (const auto& [handler, n] : failed) {
            row.failed += n;
            row.reached.insert(handler);
        }
        if (l != left.end()) {
            row.leftWith = l->second.leftWith;
            row.problems = l->second.problems;
        }
        answerStep(r, d, k, failed, answered, row);
        rows.push_back(row);
    }
    Row day;
    day.operation = r.operation;
    day.step = "whole day: " + std::to_string(r.steps.size()) + " steps, " + std::to_string(took) + " took the failure" +
               (r.reportFrom > 0 ? " (the round again, its step " + std::to_string(r.reportFrom + 1) + " aimed where it moved)" : "");
    day.problems = dayProblems;
    for (const auto& [chain, l] : left)
        if (!chainsShown.count(chain)) day.problems.insert(day.problems.end(), l.problems.begin(), l.problems.end());
    rows.push_back(day);
    return rows;
}

void printTable(const std::vector<Row>& rows) {
    std::printf("| operation | chain step | calls failed | left with | result |\n|---|---|---|---|---|\n");
    for (const Row& row : rows) {
        std::string failed = std::to_string(row.failed);
        if (row.step.rfind("stretches", 0) == 0 || row.step == "(no failure)")
            failed += " (" + std::to_string(row.reached.size()) + " of " + std::to_string(row.callers.size()) + " handlers)";
        else if (!row.reached.empty())
            failed += " (" + *row.reached.begin() + (row.reached.size() > 1 ? " ..." : "") + ")";
        const std::string result = !row.problems.empty() ? "FAIL: " + row.problems.front() : "pass";
        std::printf("| %s | %s | %s | %s | %s |\n", row.operation.c_str(), row.step.c_str(), failed.c_str(),
                    row.leftWith.c_str(), result.c_str());
    }
}

// Beside the rows: each handler that took a one-call failure, and how its failures were answered.
void printAnswered(const AnsweredBy& answered) {
    std::printf("\n| handler | operation | failed calls | logged | made again | neither |\n|---|---|---|---|---|---|\n");
    for (const auto& [key, a] : answered)
        std::printf("| %s | %s | %ld | %ld | %ld | %ld |\n", key.first.c_str(), key.second.c_str(), a.failed, a.logged,
                    a.again, a.neither);
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    const auto started = std::chrono::steady_clock::now();
    const int jobs = o.jobs > 0 ? o.jobs : std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 8);

    // A quiet day first, with the day's fixed items alone: a first guess at where the CW idents
    // fall and the timed connections and the control line's run-on end, for the traffic to keep
    // clear of.
    // Beside the days, the news downloads in real time, where a fetch can succeed: it waits for
    // the coming minute.
    auto inRealTime = std::async(std::launch::async, [] { return real_time_downloads::run(programUnderTest); });
    const auto fixed = station_day::fixedItems();
    std::vector<Run> probe(1);
    runAll(probe, fixed, 1, o.hours);
    Moments moments;
    moments.downloads = news_downloads::dueWithin(o.hours);
    moments.lines = timed_lines::expectedWithin(o.hours);
    moments.hours = o.hours;
    cwIdentsOf(read(probe[0].result, inputFor(probe[0], fixed, o.hours).queries), fixed, moments);

    const auto traffic = station_day::traffic(o.seed, o.hours, "@DATA@", quietSpans(moments, o.hours));
    std::vector<station_day::Command> day = traffic;
    day.insert(day.end(), fixed.begin(), fixed.end());
    // Then the day without failures, with the traffic: where those moments fall on it (the
    // traffic moves the idents and holds the idle minutes), for the failures to aim at.
    std::vector<Run> runs(1);
    runAll(runs, day, 1, o.hours);
    const Day baseline = read(runs[0].result, inputFor(runs[0], day, o.hours).queries);
    cwIdentsOf(baseline, day, moments);
    for (const auto& c : day) moments.lastCommand = std::max(moments.lastCommand, c.ms);
    set2DtmfOf(baseline, moments);
    const auto steps = stepsByChain(baseline, o.hours);
    // The day without failures again, counting the calls around each step, beside the stretches.
    Run finder;
    finder.findsHandlers = true;
    for (const auto& [chain, list] : steps) finder.steps.insert(finder.steps.end(), list.begin(), list.end());
    std::sort(finder.steps.begin(), finder.steps.end(), [](const Step& a, const Step& b) { return a.moment < b.moment; });
    runs.push_back(finder);
    std::vector<std::string> onceOperations;
    for (const auto& op : SimulatedNode::operationNames()) {
        if (op == "CloseProgram") continue;   // ends the day; its failure is the quit button's own test
        if (!o.only.empty() && op != o.only) continue;
        Run r;
        r.operation = op;
        r.stretches = stretchesFor(op, moments, traffic, o.hours, o.seed + static_cast<std::uint32_t>(std::hash<std::string>{}(op) % 100000));
        runs.push_back(r);
        if (o.once.empty() || o.once.find("," + op + ",") != std::string::npos) onceOperations.push_back(op);
    }
    runAll(runs, day, jobs, o.hours, 1);   // the day without failures has its result already
    // The same operation failing for exactly one call of the chain's own handler at each step
    // where that handler makes it, one step of each chain a run.
    const Day found = read(runs[1].result, inputFor(runs[1], day, o.hours).queries);
    std::size_t stepCount = 0;
    const std::size_t firstOnce = runs.size();
    for (const auto& op : onceOperations) {
        const auto aimed = aimedSteps(finder.steps, found, op);
        if (o.handlers)
            for (const auto& [chain, list] : aimed)
                for (const Step& st : list)
                    std::printf("  %s aimed at %s: %s %s\n", op.c_str(), st.handler.c_str(), chain.c_str(),
                                clockText(st.moment).c_str());
        std::size_t rounds = 0;
        for (const auto& [chain, list] : aimed) {
            rounds = std::max(rounds, list.size());
            stepCount += list.size();
        }
        for (std::size_t k = 0; k < rounds; ++k) {
            Run once;
            once.operation = op;
            once.steps = round(aimed, k);
            once.round = k;
            runs.push_back(once);
        }
    }
    runAll(runs, day, jobs, o.hours, firstOnce);
    // A round's later aims follow the day that round actually ran.
    {
        const std::size_t firstAgain = runs.size();
        for (Run& again : aimedAgain(runs, firstOnce, day, o.hours)) runs.push_back(std::move(again));
        runAll(runs, day, jobs, o.hours, firstAgain);
    }
    std::vector<Row> rows;
    AnsweredBy answered;
    std::set<std::string> allReached, allCallers;
    for (const Run& r : runs) {
        if (r.findsHandlers) continue;
        const Day d = r.operation.empty() ? baseline : read(r.result, inputFor(r, day, o.hours).queries);
        const auto dayProblems = check(r, d, day, moments);
        const auto left = leftByChain(r, d, o.hours);
        for (const auto& [op, handlers] : d.byOperation)
            for (const auto& [handler, c] : handlers) {
                if (c.calls > 0 || c.failed > 0) allCallers.insert(handler);
                if (op == r.operation && c.failed > 0) allReached.insert(handler);
            }
        if (r.steps.empty()) rows.push_back(stretchRow(r, d, baseline, dayProblems, left));
        else for (Row& row : stepRows(r, d, dayProblems, left, answered)) rows.push_back(std::move(row));
        const std::string name = r.operation.empty()   ? "none"
                                 : r.steps.empty()     ? r.operation
                                 : r.operation + "x1-" + std::to_string(r.round);
        if (o.show == name) show(r, day, o.hours);
        if (o.show == "quiet" && r.operation.empty()) show(probe[0], fixed, o.hours);
    }
    {
        Row real;
        real.operation = "(none)";
        real.step = "news downloads in real time";
        real.leftWith = "News1.mp3 to News4.mp3";
        real.problems = inRealTime.get();
        rows.push_back(real);
    }
    const bool ok = std::all_of(rows.begin(), rows.end(), [](const Row& row) { return row.problems.empty(); });

    std::printf("EchoLink failing one operation at a time, over stretches and for one call of its own handler at each of %zu chain steps: "
                "seed %u, %.1f h from %s, %d runs %d at a time\n\n",
                stepCount, o.seed, o.hours, station_day::kStart, static_cast<int>(runs.size()), jobs);
    printTable(rows);
    printAnswered(answered);
    std::printf("\nhandlers reached by a failing call: %zu of the %zu handlers that call EchoLink on this day\n",
                allReached.size(), allCallers.size());
    for (const Row& row : rows) {
        for (std::size_t k = 1; k < row.problems.size(); ++k)
            std::printf("  %s (%s) also: %s\n", row.operation.c_str(), row.step.c_str(), row.problems[k].c_str());
        if (o.handlers) {
            std::string list;
            for (const auto& h : row.reached) list += " " + h;
            std::printf("  %s (%s) reached:%s\n", row.operation.c_str(), row.step.c_str(), list.c_str());
        }
    }
    if (o.handlers) {
        std::string missed;
        for (const auto& h : allCallers)
            if (!allReached.count(h)) missed += " " + h;
        std::printf("  never reached:%s\n", missed.c_str());
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("\n%.1f s wall\n", wall);
    return ok ? 0 : 1;
}

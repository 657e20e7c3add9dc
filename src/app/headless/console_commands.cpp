/*
 * Carries out the console's commands one input line at a time. `split` reduces a line to a
 * lowercased command word and the rest, and `run` dispatches on that word to the simulated node,
 * the windows and controls, the dialog answers, or the output stream. Every printed value line
 * starts with "= ", and every refusal goes through `errorLine` as an ERROR line. `waitMs` and
 * `waitError` are static and are used by the run loops, which handle `wait` themselves before a
 * line ever reaches `execute`.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/headless/answering_dialogs.h"
#include "app/headless/console.h"
#include "core/datetime.h"
#include "core/text.h"

namespace {
// Splits on whitespace by stream extraction, so runs of blanks collapse and a blank string gives
// no words. This is why `set` and `chat` read `rest` rather than these words: they must keep the
// spacing.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// A value on one output line: line breaks shown as \r and \n.
std::string oneLine(const std::string& s) { return replaceAll(replaceAll(s, "\r", "\\r"), "\n", "\\n"); }

// What `help` prints: each command with its arguments and what it does.
const char* const kHelp[] = {
    "wait SECONDS | wait until hh:mm[:ss[.mmm]]: let the station run",
    "dtmf DIGITS: a DTMF code comes in",
    "connect CALL [NAME [ADDRESS]] | disconnect CALL: a station connects or drops",
    "chat CALL>TEXT: a chat line comes in",
    "rx|carrier|signal|activity on|off: Internet audio, carrier, receiving signal, activity",
    "unreachable on|off: every EchoLink call fails",
    "fail OPERATION|all [CALLS [HANDLER]] | fail OPERATION|all off: one EchoLink operation fails",
    "calls on|off | calls: count EchoLink calls by handler; print the counts",
    "close: EchoLink closes",
    "show FORM: open a window and list its controls as = FORM.CONTROL VALUE",
    "set FORM.CONTROL VALUE | click FORM.CONTROL | get FORM.CONTROL: as the operator",
    "answer yes|no|ok|cancel|PATH: the answer to the next dialog",
    "quit: end at once; nothing is saved (click Form5.Command5 saves and ends)",
    "help: this list",
};
}  // namespace

Console::Console(App& app, AnsweringDialogs* dialogs, std::ostream& out, std::ostream& err)
    : app_(app), dialogs_(dialogs), out_(out), err_(err) {}

// Trailing CR and LF are stripped first, so CRLF input splits like LF input. Example: "  Set
// Form1.Text1  hi  " gives ("set", "Form1.Text1  hi  "); trailing blanks stay in the rest.
std::optional<std::pair<std::string, std::string>> Console::split(const std::string& raw) {
    std::string line = raw;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    const auto start = line.find_first_not_of(" \t");
    // '#' starts a comment only at the head of a line: it is also a DTMF digit and chat text.
    if (start == std::string::npos || line[start] == '#') return std::nullopt;
    const auto end = line.find_first_of(" \t", start);
    // With no blank after the word, the command is the whole remainder and the rest stays empty.
    std::string command = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string rest;
    if (end != std::string::npos) {
        const auto r = line.find_first_not_of(" \t", end);
        if (r != std::string::npos) rest = line.substr(r);
    }
    return std::make_pair(lcase(command), rest);
}

// Negative, non-finite and over-a-week values are refused; the rest round to the nearest
// millisecond, so "2.5" gives 2500 and "0.0004" gives 0.
std::optional<std::int64_t> Console::waitMs(const std::string& argument) {
    const auto seconds = toNumber(trim(argument));
    if (!seconds || *seconds < 0 || !std::isfinite(*seconds) || *seconds > kLongestWaitSeconds) return std::nullopt;
    return static_cast<std::int64_t>(std::llround(*seconds * 1000.0));
}

namespace {
constexpr const char* kUntil = "until ";

// An empty string counts as not all digits, so "12:00:00." with nothing after the dot is refused.
bool allDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "hh:mm", "hh:mm:ss" or "hh:mm:ss.mmm" on the day of `now`.
std::optional<LocalMs> clockTimeToday(std::string clock, LocalMs now) {
    // A fraction of up to three digits is padded on the right: ".5" becomes "500", 500 ms, and
    // ".05" becomes "050", 50 ms. With a fraction, the part before the dot must be exactly eight
    // characters, so "12:30.5" is refused.
    int ms = 0;
    if (const auto dot = clock.find('.'); dot != std::string::npos) {
        std::string fraction = clock.substr(dot + 1);
        if (clock.size() - dot - 1 > 3 || !allDigits(fraction)) return std::nullopt;
        fraction.resize(3, '0');
        ms = std::stoi(fraction);
        clock.resize(dot);
        if (clock.size() != 8) return std::nullopt;
    }
    const CivilTime today = toCivil(now);
    // The day of `now` plus a trailing blank, so that date and clock join as one date-time text
    // for `parseDateTime`. The milliseconds are added after parsing because the parser never sees
    // the fraction.
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d ", today.year, today.month, today.day);
    const auto at = parseDateTime(date + clock);
    if (!at) return std::nullopt;
    return *at + ms;
}
}  // namespace

// "until" is matched in any case; anything else is read as plain seconds. A clock time already
// passed gives 0 rather than nothing, so the wait ends at once. Example: now 10:00:00.000 and
// "until 10:00:01.5" give 1500.
std::optional<std::int64_t> Console::waitMs(const std::string& argument, LocalMs now) {
    const std::string a = trim(argument);
    if (!startsWith(lcase(a), kUntil)) return waitMs(a);
    const auto at = clockTimeToday(trim(a.substr(std::string(kUntil).size())), now);
    if (!at) return std::nullopt;
    return std::max<std::int64_t>(0, *at - now);
}

// Checks the same cases in the same order as `waitMs`: the until form first, then a number over
// the limit, then anything else.
std::string Console::waitError(const std::string& argument) {
    const std::string a = trim(argument);
    // The form `help` names, and only what stands after the keyword: that is what was wrong.
    if (startsWith(lcase(a), kUntil))
        return "wait until wants a clock time hh:mm[:ss[.mmm]], not \"" + trim(a.substr(std::string(kUntil).size())) + "\"";
    const auto seconds = toNumber(trim(argument));
    if (seconds && *seconds > kLongestWaitSeconds)
        return "wait is at most " + std::to_string(kLongestWaitSeconds) + " seconds, not \"" + argument + "\"";
    return "wait wants seconds, not \"" + argument + "\"";
}

void Console::errorLine(std::ostream& err, const std::string& message) {
    const std::string line = "ERROR " + message + "\n";
    err.write(line.data(), static_cast<std::streamsize>(line.size()));
    err.flush();
}

void Console::error(const std::string& message) { errorLine(err_, message); }

// Trimmed and compared in lowercase, so " ON" is true; any other word gives nothing.
std::optional<bool> Console::onOff(const std::string& argument) {
    const std::string a = lcase(trim(argument));
    if (a == "on") return true;
    if (a == "off") return false;
    return std::nullopt;
}

// Splits at the first dot only, so "F.a.b" looks up control "a.b" in window F. Each failure prints
// its own error and returns nullptr, so callers need only test the pointer.
Control* Console::control(const std::string& formControl) {
    const auto dot = formControl.find('.');
    if (dot == std::string::npos) {
        error("expected FORM.CONTROL, not \"" + formControl + "\"");
        return nullptr;
    }
    Form* form = app_.formByName(formControl.substr(0, dot));
    if (!form) {
        error("no window " + formControl.substr(0, dot));
        return nullptr;
    }
    Control* c = form->findControl(formControl.substr(dot + 1));
    if (!c) error("no control " + formControl);
    return c;
}

// Blank and comment lines do nothing and print no error.
void Console::execute(const std::string& line) {
    const auto parts = split(line);
    if (!parts) return;
    run(parts->first, parts->second);
}

// `split` leaves `rest` either empty or starting with a non-blank, so once `needs` passes, `args`
// holds at least one word and `args[0]` is safe.
void Console::run(const std::string& command, const std::string& rest) {
    SimulatedNode& node = app_.node();
    const auto args = words(rest);
    auto needs = [&](const char* what) {
        if (!rest.empty()) return true;
        error(command + " needs " + what);
        return false;
    };
    // Applies the parsed on or off to whichever node setter is passed in; a bad word changes
    // nothing.
    auto toggle = [&](void (SimulatedNode::*set)(bool)) {
        if (auto on = onOff(rest)) (node.*set)(*on);
        else error(command + " wants on or off, not \"" + rest + "\"");
    };

    if (command == "dtmf") {
        if (needs("digits")) node.receiveDtmf(trim(rest));
    } else if (command == "connect") {
        if (!needs("a callsign")) return;
        std::string name, address;
        if (args.size() == 2) name = args[1];
        if (args.size() >= 3) {
            address = args.back();
            for (size_t i = 1; i + 1 < args.size(); ++i) name += (i > 1 ? " " : "") + args[i];
        }
        node.stationConnects(args[0], name, address);
    } else if (command == "disconnect") {
        if (needs("a callsign")) node.stationDisconnects(args[0]);
    } else if (command == "chat") {
        // The chat line goes to the node exactly as typed, blanks included.
        if (needs("a chat line")) node.receiveChat(rest);
    } else if (command == "rx") {
        toggle(&SimulatedNode::setInternetAudio);
    } else if (command == "carrier") {
        toggle(&SimulatedNode::setCarrier);
    } else if (command == "signal") {
        toggle(&SimulatedNode::setReceivingSignal);
    } else if (command == "activity") {
        toggle(&SimulatedNode::setActivity);
    } else if (command == "unreachable") {
        toggle(&SimulatedNode::setUnreachable);
    } else if (command == "fail") {
        fail(args);
    } else if (command == "calls") {
        calls(rest);
    } else if (command == "close") {
        node.close();
    } else if (command == "show") {
        if (!needs("a window")) return;
        if (Form* f = app_.formByName(args[0])) show(*f);
        else error("no window " + args[0]);
    } else if (command == "set") {
        // The first blank in `rest` ends the FORM.CONTROL word, and the value is everything after
        // the blanks that follow, inner spaces kept. "set Form1.Text1" alone sets an empty value.
        if (!needs("FORM.CONTROL VALUE")) return;
        const auto blank = rest.find_first_of(" \t");
        std::string value;
        if (blank != std::string::npos) {
            const auto v = rest.find_first_not_of(" \t", blank);
            if (v != std::string::npos) value = rest.substr(v);
        }
        if (Control* c = control(args[0])) c->owner().asOperator(*c, [&] { c->operatorSet(value); });
    } else if (command == "click") {
        if (!needs("FORM.CONTROL")) return;
        bool clicked = true;
        // `clicked` starts true so that a missing control reports only the lookup error, not also
        // "cannot be clicked".
        if (Control* c = control(args[0])) c->owner().asOperator(*c, [&] { clicked = c->operatorClick(); });
        if (!clicked) error(args[0] + " cannot be clicked now");
    } else if (command == "get") {
        if (!needs("FORM.CONTROL")) return;
        if (Control* c = control(args[0])) out_ << "= " << oneLine(c->valueText()) << '\n' << std::flush;
    } else if (command == "answer") {
        if (!needs("yes, no, ok, cancel or a path")) return;
        if (dialogs_) dialogs_->answer(rest);
        else error("no dialogs to answer in this run");
    } else if (command == "quit") {
        quit_ = true;
        app_.endProgram();
    } else if (command == "help") {
        for (const char* line : kHelp) out_ << "= " << line << '\n';
        out_ << std::flush;
    } else if (command == "wait") {
        // Both run loops take `wait` before `execute`, so this branch is reached only when a
        // caller passes a wait line straight in.
        error("wait is handled by the run, not here");
    } else {
        error("unknown command " + command);
    }
}

// The window comes up and its controls are listed with their values, as `set` and `get` name them.
void Console::show(Form& form) {
    // The window is shown before listing so that its controls are there to list.
    form.Show();
    for (const Control* c : form.controls())
        out_ << "= " << form.name() << '.' << c->name() << ' ' << oneLine(c->valueText()) << '\n';
    out_ << std::flush;
}

// `fail OPERATION|all [CALLS [HANDLER]]` and `fail OPERATION|all off`.
void Console::fail(const std::vector<std::string>& args) {
    SimulatedNode& node = app_.node();
    const std::string usage =
        "fail wants an operation of EchoLink or all, then a number of calls (and a handler) or off";
    // Accepted shapes are OPERATION, OPERATION off, OPERATION N and OPERATION N HANDLER; "off"
    // followed by a handler is refused. With no count given, `calls` stays 0 for `failOperation`.
    if (args.empty() || args.size() > 3 || (args.size() == 3 && lcase(args[1]) == "off")) return error(usage);
    const std::string& operation = args[0];
    bool known;
    if (args.size() == 2 && lcase(args[1]) == "off") {
        known = node.stopFailing(operation);
    } else {
        int calls = 0;
        if (args.size() >= 2) {
            const auto n = toNumber(args[1]);
            // The count must be a whole number from 1 to 1e9, which keeps the cast to int in
            // range.
            if (!n || *n < 1 || *n > 1e9 || *n != std::floor(*n)) return error(usage + ", not \"" + args[1] + "\"");
            calls = static_cast<int>(*n);
        }
        const auto& names = SimulatedNode::operationNames();
        if (operation != "all" && std::find(names.begin(), names.end(), operation) == names.end())
            return error("EchoLink has no operation " + operation);
        // A misspelt handler would arm a failure that never fires.
        if (args.size() == 3 && !knownHandler(args[2]))
            return error("the station has no handler " + args[2] +
                         " (a handler is named as calls names it: Form4.Timer8, Form3.DTMFString, Form24.Command1, "
                         "start-up or event); nothing is made to fail");
        known = node.failOperation(operation, calls, args.size() == 3 ? args[2] : "");
    }
    // The off path reaches the node without checking the name first, so an unknown operation is
    // reported from the node's answer here.
    if (!known) error("EchoLink has no operation " + operation);
}

// Whether the station has this handler, named as `calls` names it: start-up, queued work, or a
// window's timer, control or EchoLink event. A window not created yet gets its timers and controls
// when it is, so of such a window only the name is checked.
bool Console::knownHandler(const std::string& handler) {
    // Example: "Form4.Timer8" passes if Form4 is a known window and either is not created yet or
    // has a timer or control named Timer8. "EchoLink.X" passes only when X is an event name, and
    // an event name passes on any known window.
    if (handler == "start-up" || handler == "event" || handler == "timer") return true;
    const size_t dot = handler.find('.');
    if (dot == std::string::npos) return false;
    const std::string window = handler.substr(0, dot), member = handler.substr(dot + 1);
    const auto& events = SimulatedNode::eventNames();
    const bool event = std::find(events.begin(), events.end(), member) != events.end();
    if (window == "EchoLink") return event;
    const auto& windows = App::windowNames();
    if (std::find(windows.begin(), windows.end(), window) == windows.end()) return false;
    if (event || !app_.exists(window)) return true;
    const Form* form = app_.formByName(window);
    const auto named = [&](const auto* item) { return item->name() == member; };
    return std::any_of(form->timers().begin(), form->timers().end(), named) ||
           std::any_of(form->controls().begin(), form->controls().end(), named);
}

// `calls on|off` counts every call to EchoLink by handler; `calls` prints the counts.
void Console::calls(const std::string& rest) {
    // Prints one line per count: operation, handler, calls and failures.
    if (rest.empty()) {
        for (const auto& c : app_.node().callCounts())
            out_ << "= " << c.operation << ' ' << c.handler << ' ' << c.calls << ' ' << c.failed << '\n';
        out_ << std::flush;
        return;
    }
    if (auto on = onOff(rest)) app_.node().countCalls(*on);
    else error("calls wants on or off, or nothing, not \"" + rest + "\"");
}

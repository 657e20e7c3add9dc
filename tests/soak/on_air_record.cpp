#include "soak/on_air_record.h"

#include <algorithm>
#include <set>

#include "support/transcript_fields.h"

namespace soak {
namespace {

// A break is at most the longest break length the soak draws (400 ticks of 16 ms) and the
// driver's tick; a gap longer than that ends the transmission.
constexpr LocalMs kLongestBreak = 8000;

}  // namespace

void StateSpans::set(bool on, LocalMs at) {
    const bool now = !spans_.empty() && spans_.back().to == kOpen;
    if (on == now) return;
    if (on) spans_.push_back({at, kOpen});
    else spans_.back().to = at;
}

bool StateSpans::at(LocalMs t) const { return during(t, t); }

bool StateSpans::during(LocalMs from, LocalMs to) const {
    // Spans are in order; the last one starting at or before `to` is the only candidate besides
    // earlier ones that reach into the interval.
    auto it = std::upper_bound(spans_.begin(), spans_.end(), to, [](LocalMs t, const Span& s) { return t < s.from; });
    while (it != spans_.begin()) {
        --it;
        if (it->to >= from) return true;
        if (it->to < from) return false;
    }
    return false;
}

LocalMs StateSpans::since(LocalMs t) const {
    auto it = std::upper_bound(spans_.begin(), spans_.end(), t, [](LocalMs v, const Span& s) { return v < s.from; });
    if (it == spans_.begin()) return kOpen;
    --it;
    return it->to >= t ? it->from : kOpen;
}

LocalMs StateSpans::freeFor(LocalMs from, LocalMs quietMs) const {
    LocalMs t = from;
    auto it = std::upper_bound(spans_.begin(), spans_.end(), t, [](LocalMs v, const Span& s) { return v < s.from; });
    if (it != spans_.begin() && std::prev(it)->to > t) t = std::prev(it)->to;
    for (; it != spans_.end(); ++it) {
        if (it->from - t >= quietMs) return t;
        t = std::max(t, it->to);
        if (t == kOpen) return kOpen;
    }
    return t;
}

void OnAirRecord::keyLine(bool on, LocalMs at) {
    keyed_.set(on, at);
    if (on) {
        own_.set(true, at);
        if (keyOffAt_ >= 0) gapKeyFrom_ = at;
    } else {
        own_.set(false, at);
        // A file started while EchoLink does not answer finds the Morse's key coming off in its
        // very moment and cannot key its own: it plays on, keyed once EchoLink answers. No break.
        if (at == lastPlayAt_ && !lastPlayed_.empty() && outside(Outside::EchoLinkAway).at(at)) return;
        // A file's key off may be a break; speech in the break (its own key on and off, no
        // file played) leaves the break as it is. That speech holds the one thread, and the
        // break's own count with it: the break lasts its length of the time the key is off.
        if (!lastPlayed_.empty()) {
            keyOffAt_ = at;
            playedBeforeOff_ = lastPlayed_;
            keyedInGap_ = 0;
        } else if (gapKeyFrom_ >= 0) {
            keyedInGap_ += at - gapKeyFrom_;
        }
        gapKeyFrom_ = -1;
        lastPlayed_.clear();
    }
}

void OnAirRecord::nodeAfresh(LocalMs at) {
    // As a Save / Exit that EchoLink answered shows it: the key off, then the listing.
    if (!keyed_.spans().empty() && keyed_.spans().back().to == kOpen) keyLine(false, at);
    busy_.set(false, at);
    listenOnly_.set(false, at);
}

void OnAirRecord::line(LocalMs at, const std::string& line) {
    const std::string verb = line.substr(0, line.find(' '));
    if (verb == "KEY") {
        keyLine(line == "KEY on", at);
        return;
    }
    // A break the player takes while its key cannot come off (EchoLink not answering) shows
    // only the stop: the file that plays on after it is still the same transmission.
    if (verb == "STOP") {
        playerStops_.push_back(at);
        if (!lastPlayed_.empty()) {
            stopAt_ = at;
            stoppedFile_ = lastPlayed_;
        }
        return;
    }
    // What the station told its error log, kept apart from the air (its text as logged).
    if (verb == "LOG") {
        logged_.push_back({at, verb, quotedField(line, 0), false});
        return;
    }
    std::string text;
    if (verb == "WAV") text = quotedField(line, 1);
    else if (verb == "SPEAK" || verb == "CW" || verb == "CHAT" || verb == "PLAY" || verb == "PROFILE" || verb == "DOWNLOAD")
        text = quotedField(line, 0);
    else if (verb == "CONNECT" || verb == "DISCONNECT" || verb == "BUSY" || verb == "LISTEN-ONLY" || verb == "LINK" ||
             verb == "DTR" || verb == "RTS")
        text = line.substr(line.find(' ') + 1);
    else if (verb == "DISCONNECT-ALL" || verb == "EXIT")
        text = "";
    else
        return;
    if (verb == "PLAY") {
        // A file that plays on after a break: the same transmission. It plays on before its key
        // comes up again; a new transmission keys first.
        const bool keyedNow = !keyed_.spans().empty() && keyed_.spans().back().to == kOpen;
        // The Morse EchoLink sends in a break keys the transmitter itself: a file that plays on
        // under that key is still the one the break broke off.
        const bool keyedByMorse = keyedNow && keyed_.spans().back().from == morseKeyFrom_;
        // A break that runs out under that Morse plays on only at its end, so the Morse's time
        // is no part of the break's; nor is the time of speech keyed in the break and still keyed
        // as another file takes the player (a station's notice, and its bell played under that key).
        const LocalMs unkeyedInGap = at - keyOffAt_ - keyedInGap_ - (keyedNow && gapKeyFrom_ >= 0 ? at - gapKeyFrom_ : 0);
        const bool resumed = (!keyedNow || keyedByMorse) && keyOffAt_ >= 0 && unkeyedInGap <= kLongestBreak && text == playedBeforeOff_;
        // While EchoLink does not answer no key line is written at all: the break shows only as
        // the stop, whether the key was down or never came up.
        const bool keyUnseen = outside(Outside::EchoLinkAway).during(stopAt_, at);
        // Speech rendered since into the very file the stop cut off (the one file all speech is
        // rendered to) is a new transmission, not that file playing on.
        const bool resumedUnderTheKey = !resumed && (keyedNow || keyUnseen) && stopAt_ >= 0 && at - stopAt_ <= kLongestBreak &&
                                        text == stoppedFile_ && !(speechRendered_ && text == renderedFile_);
        // Another file the player takes in a break (a connect bell, or a speech file: a chat
        // line's), before the file broken off plays on: the break lasted until then, and the
        // file it broke off never plays on.
        const bool takenInTheBreak = !resumed && !resumedUnderTheKey && keyOffAt_ >= 0 && stopAt_ == keyOffAt_ &&
                                     unkeyedInGap <= kLongestBreak && text != playedBeforeOff_ &&
                                     std::find(stops_.begin(), stops_.end(), keyOffAt_) == stops_.end();
        // A code that asked for this very file after it began (its handler stops the file to cue a
        // new player, so the stop follows the code) plays it from its start: no break ends here.
        const LocalMs cut = stopAt_ >= 0 ? stopAt_ : keyOffAt_;
        const bool askedAfresh =
            (resumed || resumedUnderTheKey) && askedFor(text, std::max(lastPlayAt_ + 1, cut - kLongestBreak), at);
        // A code that came in a break (after its stop) finds the break on, and the break holds
        // the air until the file it asked for starts: the break lasts until then.
        const bool askedInTheBreak = askedAfresh && !askedFor(text, std::max(lastPlayAt_ + 1, cut - kLongestBreak), cut);
        if (askedAfresh) playedAfresh_.push_back(at);
        if ((resumed || resumedUnderTheKey) && (!askedAfresh || askedInTheBreak)) {
            own_.set(true, at);
            breaks_.set(true, resumed ? keyOffAt_ : stopAt_);
            breaks_.set(false, at);
        } else if (takenInTheBreak) {
            breaks_.set(true, keyOffAt_);
            breaks_.set(false, at);
        }
        speechRendered_ = false;
        stopAt_ = -1;
        keyOffAt_ = -1;
        gapKeyFrom_ = -1;
        keyedInGap_ = 0;
        lastPlayed_ = text;
        lastPlayAt_ = at;
    } else if (verb == "WAV") {
        lastPlayed_.clear();
        speechRendered_ = true;
        renderedFile_ = quotedField(line, 0);
    } else if (verb == "CW") {
        // The node keys for its Morse in the very moment it starts it.
        if (!keyed_.spans().empty() && keyed_.spans().back().to == kOpen && keyed_.spans().back().from == at)
            morseKeyFrom_ = at;
    } else if (verb == "DOWNLOAD") {
        // The address, the file it was written into, and whether it arrived.
        text += " -> " + quotedField(line, 1);
        text += line.size() > 2 && line.compare(line.size() - 2, 2, "ok") == 0 ? " ok" : " failed";
    } else if (verb == "CONNECT") {
        stationCame(text, at);
        connections_.back().byStation = true;
    } else if (verb == "DISCONNECT") {
        stationLeft(text, at);
        connections_.back().byStation = true;
    } else if (verb == "DISCONNECT-ALL" || verb == "EXIT") {
        stationsGone(at);
        connections_.back().byStation = verb == "DISCONNECT-ALL";
    } else if (verb == "BUSY") {
        busy_.set(text == "on", at);
    } else if (verb == "LISTEN-ONLY") {
        listenOnly_.set(text == "on", at);
    }
    const bool keyedNow = !keyed_.spans().empty() && keyed_.spans().back().to == kOpen;
    aired_.push_back({at, verb, text, false, false, keyedNow});
}

void OnAirRecord::stopAsked(LocalMs at) {
    // A stop asked for in a break of a file (its player's stop and its key off in one moment)
    // ends the file there: the break lasted until the stop, and the file never plays on.
    const bool keyedNow = !keyed_.spans().empty() && keyed_.spans().back().to == kOpen;
    const bool inABreak = keyOffAt_ >= 0 && stopAt_ == keyOffAt_ && !keyedNow && at - keyOffAt_ - keyedInGap_ <= kLongestBreak &&
                          std::find(stops_.begin(), stops_.end(), keyOffAt_) == stops_.end();
    if (inABreak) {
        breaks_.set(true, keyOffAt_);
        breaks_.set(false, at);
        stopAt_ = keyOffAt_ = gapKeyFrom_ = -1;
        keyedInGap_ = 0;
    }
    stops_.push_back(at);
}

bool OnAirRecord::askedFor(const std::string& path, LocalMs from, LocalMs to) const {
    return std::any_of(filesAsked_.begin(), filesAsked_.end(), [&](const Aired& a) { return a.text == path && a.at >= from && a.at <= to; });
}

bool OnAirRecord::stopBetween(LocalMs from, LocalMs to) const {
    return std::any_of(stops_.begin(), stops_.end(), [&](LocalMs t) { return t >= from && t <= to; });
}

bool OnAirRecord::connectedAt(const std::string& call, LocalMs t) const {
    bool in = false;
    for (const Aired& c : connections_) {
        if (c.at > t) break;
        if (c.verb == "*") in = false;
        else if (c.text == call) in = c.verb == "+";
    }
    return in;
}

bool OnAirRecord::anyConnectedDuring(LocalMs from, LocalMs to) const {
    std::set<std::string> in;
    for (const Aired& c : connections_) {
        if (c.at > to) break;
        if (c.at > from && !in.empty()) return true;
        if (c.verb == "*") in.clear();
        else if (c.verb == "+") in.insert(c.text);
        else in.erase(c.text);
    }
    return !in.empty();
}

std::size_t OnAirRecord::heapBytes() const {
    // An allocation's own bookkeeping, as the C library's allocator keeps it.
    constexpr std::size_t kPerBlock = 16;
    const auto strings = [&](const std::vector<Aired>& v) {
        std::size_t n = v.capacity() * sizeof(Aired) + kPerBlock;
        for (const Aired& a : v)
            for (const std::string* s : {&a.verb, &a.text})
                if (s->capacity() > std::string().capacity()) n += s->capacity() + 1 + kPerBlock;
        return n;
    };
    std::size_t n = strings(aired_) + strings(dtmf_) + strings(chats_) + strings(connections_) + strings(logged_) + strings(filesAsked_) + (stops_.capacity() + codesOnTheLoop_.capacity() + connectsOnTheLoop_.capacity() + playerStops_.capacity() + playedAfresh_.capacity()) * sizeof(LocalMs);
    for (const StateSpans* s : {&keyed_, &own_, &breaks_, &busy_, &listenOnly_}) n += s->spans().capacity() * sizeof(StateSpans::Span);
    for (const StateSpans& s : outside_) n += s.spans().capacity() * sizeof(StateSpans::Span);
    return n;
}

}  // namespace soak

#pragma once
// What the soak saw: the transcript's lines that tell what went on the air, and the states
// the soak itself put the outside world in (a station talking, Internet audio, EchoLink away,
// a stop asked for, the station off between its Save / Exit and its restart). Both are only
// what an observer outside the program knows; the expectation model asks its questions here.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/clock.h"

namespace soak {

constexpr LocalMs kOpen = std::numeric_limits<LocalMs>::max();

// A state over time: spans in which it held.
class StateSpans {
public:
    void set(bool on, LocalMs at);
    bool at(LocalMs t) const;
    // Whether it held at any moment of [from, to].
    bool during(LocalMs from, LocalMs to) const;
    // The span holding `t`, if any (its start; kOpen when none).
    LocalMs since(LocalMs t) const;
    // The first moment at or after `from` from which it does not hold for `quietMs` on end.
    LocalMs freeFor(LocalMs from, LocalMs quietMs) const;
    struct Span {
        LocalMs from, to;
    };
    const std::vector<Span>& spans() const { return spans_; }

private:
    std::vector<Span> spans_;
};

enum class Outside { Carrier, Signal, Activity, InternetAudio, EchoLinkAway, StationOff, Count };

struct Aired {
    LocalMs at;
    std::string verb;   // the transcript's word: WAV, SPEAK, CW, CHAT, PLAY, CONNECT, ...
    std::string text;   // its text: the spoken text, the file, the callsign, the chat line
    bool used = false;  // taken by an expected item
    bool byStation = false;   // a connection change the transcript shows (the program's), not the soak's own
    // Whether the transmitter was keyed as the line was written: of the lines of one moment, those
    // written before a key came off or after it came up.
    bool keyedAtTheLine = false;
};

class OnAirRecord {
public:
    // A transcript line, its stamp cut off.
    void line(LocalMs at, const std::string& line);
    void outside(Outside what, bool on, LocalMs at) { outside_[static_cast<int>(what)].set(on, at); }
    void stopAsked(LocalMs at);
    // `onTheLoop`: posted on the station's loop to come due at its moment, where it runs inside the
    // "let pending events run" of the first timer due in that step, not after the step's timers.
    void dtmf(LocalMs at, const std::string& digits, bool onTheLoop = false) {
        dtmf_.push_back({at, "DTMF", digits, false});
        if (onTheLoop) codesOnTheLoop_.push_back(at);
    }
    // The soak sent a code that asks the player for `path`: the file it plays is that file from its
    // start, even where it is the file a stop just cut off.
    void fileAsked(LocalMs at, const std::string& path) { filesAsked_.push_back({at, "ASK", path, false}); }
    // Whether the PLAY at `t` is a file a code asked for again after a stop cut it off: the file
    // from its start, where the transcript alone would read it playing on after a break.
    bool playedAfresh(LocalMs t) const { return std::find(playedAfresh_.begin(), playedAfresh_.end(), t) != playedAfresh_.end(); }
    bool codeOnTheLoopAt(LocalMs t) const {
        return std::find(codesOnTheLoop_.begin(), codesOnTheLoop_.end(), t) != codesOnTheLoop_.end();
    }
    // A chat line a station sent the node.
    void chatReceived(LocalMs at, const std::string& line) { chats_.push_back({at, "CHAT-IN", line, false}); }
    // The transmitter's key as the transcript shows it.
    const StateSpans& keyed() const { return keyed_; }
    const StateSpans& outside(Outside what) const { return outside_[static_cast<int>(what)]; }
    // The station's own transmission: keyed spans joined across the breaks of a file (a gap
    // after which the same file plays on).
    const StateSpans& ownTransmission() const { return own_; }
    // The breaks of a file: from its key off to the moment the same file plays on.
    const StateSpans& breaks() const { return breaks_; }
    bool stopBetween(LocalMs from, LocalMs to) const;
    const std::vector<LocalMs>& stops() const { return stops_; }
    // The player's own stops the transcript shows: another file taking the player (a connect
    // bell) cues it so, and its lead-in runs from there.
    const std::vector<LocalMs>& playerStops() const { return playerStops_; }
    const std::vector<Aired>& dtmfSent() const { return dtmf_; }
    const std::vector<Aired>& chatsReceived() const { return chats_; }
    // The error log's lines (verb "LOG"), each with the moment the transcript showed it.
    const std::vector<Aired>& logged() const { return logged_; }
    std::vector<Aired>& aired() { return aired_; }
    const std::vector<Aired>& aired() const { return aired_; }
    // A call connected to the node at `t`, as far as the transcript and the soak's own
    // connects and drops tell.
    bool connectedAt(const std::string& call, LocalMs t) const;
    // Whether a station came or left at `t` (by the soak's own connects and drops or by the
    // program's).
    bool connectionChangedAt(LocalMs t) const {
        for (const Aired& c : connections_)
            if (c.at == t) return true;
        return false;
    }
    // Whether any station was connected at some moment of [from, to].
    bool anyConnectedDuring(LocalMs from, LocalMs to) const;
    void stationLeft(const std::string& call, LocalMs at) { connections_.push_back({at, "-", call}); }
    // `onTheLoop`: posted on the station's loop (a connect in a CW ident's step), run as a code so
    // posted is (`dtmf`).
    void stationCame(const std::string& call, LocalMs at, bool onTheLoop = false) {
        connections_.push_back({at, "+", call});
        if (onTheLoop) connectsOnTheLoop_.push_back(at);
    }
    bool connectOnTheLoopAt(LocalMs t) const {
        return std::find(connectsOnTheLoop_.begin(), connectsOnTheLoop_.end(), t) != connectsOnTheLoop_.end();
    }
    void stationsGone(LocalMs at) { connections_.push_back({at, "*", ""}); }
    // The station ended by a Save / Exit is started again on an EchoLink of its own, not keyed,
    // listed neither busy nor listen-only, whatever the one before was left with (a release of the
    // key or the listing that EchoLink did not take as the program ended included).
    void nodeAfresh(LocalMs at);
    // Every change of the stations connected, in order: verb "+", "-" or "*" (all gone), text the
    // call, `byStation` when the transcript shows the program making it.
    const std::vector<Aired>& connections() const { return connections_; }
    // The node's busy listing as the transcript's BUSY lines show it.
    const StateSpans& busy() const { return busy_; }
    // The node's listen-only state as the transcript's LISTEN-ONLY lines show it.
    const StateSpans& listenOnly() const { return listenOnly_; }
    // The heap this record holds, so the memory the soak reports can leave it out.
    std::size_t heapBytes() const;

private:
    void keyLine(bool on, LocalMs at);
    // Whether a code asked for `path` afresh from `from` to `to`.
    bool askedFor(const std::string& path, LocalMs from, LocalMs to) const;
    StateSpans keyed_, own_, breaks_, busy_, listenOnly_;
    StateSpans outside_[static_cast<int>(Outside::Count)];
    std::vector<LocalMs> stops_, codesOnTheLoop_, connectsOnTheLoop_, playerStops_, playedAfresh_;
    std::vector<Aired> aired_, dtmf_, chats_, logged_, filesAsked_;
    std::vector<Aired> connections_;   // verb "+", "-" or "*" (all gone), text the call
    std::string lastPlayed_;
    LocalMs lastPlayAt_ = -1;   // the moment of the last PLAY
    LocalMs keyOffAt_ = -1;
    LocalMs gapKeyFrom_ = -1, keyedInGap_ = 0;   // speech keyed since that key off, and for how long
    LocalMs morseKeyFrom_ = -1;   // when the key the Morse raised came up
    std::string playedBeforeOff_;
    bool speechRendered_ = false;   // a WAV line since the last PLAY: the next file is speech
    std::string renderedFile_;      // the file the last WAV line rendered into
    LocalMs stopAt_ = -1;   // the player's last stop of a file, and that file
    std::string stoppedFile_;
};

}  // namespace soak

/*
 * Keeps one end tick per kind of hold and answers every question from those ends and the clock's
 * tick count. `hold` and `morseSent` set an end and `end` sets it back to zero. Each query
 * compares an end with now, so a hold lapses by itself once the clock passes it, with no call
 * needed. `keyed`, `transmission` and `fileHasTimeLeft` build on `holds`, and `ask` turns them
 * into each source's Go, Wait or Drop.
 */
#include "echolink/on_air.h"

#include <algorithm>
#include <initializer_list>

#include "core/clock.h"
#include "echolink/echolink_app.h"
#include "echolink/morse_timing.h"

namespace {
// Indexed by the hold's number in `heldBy`, so these names must stay in the order of the AirHold
// enumerators.
constexpr const char* kNames[] = {"LeadIn", "File", "Courtesy", "Tail", "Break", "Speech", "Morse"};
}

std::int64_t OnAir::now() const { return clock_.tickCount(); }

void OnAir::hold(AirHold kind, std::int64_t ms) {
    // kUntilEnded is stored as it is rather than added to now, which would overflow. A negative
    // `ms` counts as 0, so the end is now and `holds` (end > now) is already false. Example:
    // hold(File, 3000) at tick 10000 ends at 13000 and holds through tick 12999.
    endOf(kind) = ms == kUntilEnded ? kUntilEnded : now() + std::max<std::int64_t>(ms, 0);
}

void OnAir::end(AirHold kind) { endOf(kind) = 0; }

void OnAir::morseSent(const std::string& text, int wordsPerMinute) {
    const std::int64_t length =
        morse::sendingMs(text, wordsPerMinute > 0 ? wordsPerMinute : morse::kDefaultWordsPerMinute);
    // A text with no sending length holds nothing and leaves a Morse already going untouched.
    if (length <= 0) return;
    // Example: the Morse ends at 5000, now is 4000 and the new text takes 1200 ms, so it ends at
    // 6200. Had the old one ended at 3000, the new one would run from 4000 to 5200.
    endOf(AirHold::Morse) = std::max(now(), endOf(AirHold::Morse)) + length;
}

void OnAir::sendMorse(EchoLinkApp& link, const std::string& text) {
    // The call comes first: if it throws, `morseSent` is never reached. Speed 0 here and the
    // default 0 of `morseSent` both mean EchoLink's default speed.
    link.SendCWText(0, text);
    morseSent(text);
}

bool OnAir::holds(AirHold kind) const { return endOf(kind) > now(); }

std::int64_t OnAir::msLeft(AirHold kind) const { return holds(kind) ? endOf(kind) - now() : 0; }

// Asked on every driver tick: the clock is read once for all the holds.
bool OnAir::keyed() const {
    const std::int64_t t = now();
    const auto held = [&](AirHold k) { return endOf(k) > t; };
    // Any of these four keys the transmitter even inside a file's break.
    for (AirHold k : {AirHold::LeadIn, AirHold::Tail, AirHold::Speech, AirHold::Morse})
        if (held(k)) return true;
    // A file held off by its break has the key up.
    return (held(AirHold::File) || held(AirHold::Courtesy)) && !held(AirHold::Break);
}

// A break counts here though it keys nothing, so a held beacon also waits through a file's breaks.
bool OnAir::transmission() const { return keyed() || fileHasTimeLeft() || holds(AirHold::Break); }

AirAnswer OnAir::ask(AirSource source) const {
    switch (source) {
        case AirSource::CwIdent:
        // Both look only at the key, so they may go during a file's break.
        case AirSource::QueuedSpeech: return keyed() ? AirAnswer::Wait : AirAnswer::Go;
        case AirSource::HeldBeacon: return transmission() ? AirAnswer::Wait : AirAnswer::Go;
        // A voice ident is dropped, not held, while anything is on the air.
        case AirSource::VoiceIdent: return transmission() ? AirAnswer::Drop : AirAnswer::Go;
        // A tone would cut a file short (its breaks included) or garble the Morse.
        case AirSource::AudioCourtesy:
            return fileHasTimeLeft() || holds(AirHold::Morse) ? AirAnswer::Drop : AirAnswer::Go;
        case AirSource::Notice: {
            // A speech's key left down after its last word puts nothing on the air.
            const bool onlyATail = holds(AirHold::Tail) && !holds(AirHold::LeadIn) && !holds(AirHold::Speech) &&
                                   !holds(AirHold::Morse) && (!fileHasTimeLeft() || holds(AirHold::Break));
            return keyed() && !onlyATail ? AirAnswer::Drop : AirAnswer::Go;
        }
        case AirSource::FileStart:
        // A new file or a resumed one waits only for the Morse; any other hold is no reason to
        // wait.
        case AirSource::BreakResume: return holds(AirHold::Morse) ? AirAnswer::Wait : AirAnswer::Go;
    }
    // Reached only by a value outside the named sources, which then waits.
    return AirAnswer::Wait;
}

std::string OnAir::heldBy() const {
    std::string held;
    // Walks every kind in enum order, space-separated; an empty string means the air is free.
    for (std::size_t k = 0; k < kKinds; ++k) {
        if (!holds(static_cast<AirHold>(k))) continue;
        if (!held.empty()) held += ' ';
        held += kNames[k];
    }
    return held;
}

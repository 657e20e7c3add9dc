#pragma once
// The station's air, held once: whether it is free, what holds it (a file with its lead-in and
// tail, a break in a file, speech, the Morse EchoLink sends, a courtesy tone) and until when.
// Every source of airtime asks here before it keys or plays, and every transmit caption is
// painted from here; no one reads a caption back to learn whether the station is transmitting.
#include <array>
#include <cstdint>
#include <string>

class Clock;
class EchoLinkApp;

enum class AirHold { LeadIn, File, Courtesy, Tail, Break, Speech, Morse };

// Who asks for the air: each has its own rule for a held air.
enum class AirSource {
    CwIdent,         // a due CW ident is held and sent at the first free tick
    VoiceIdent,      // a voice ident that finds the air held is skipped
    HeldBeacon,      // a scheduled beacon waits while a transmission (its breaks too) is on
    QueuedSpeech,    // the speech queue is served once the transmitter is free
    Notice,          // direct speech (a connect notice, the time) is dropped while keyed, save
                     // by a speech's key left down after its last word
    AudioCourtesy,   // a courtesy tone is dropped while a file has time left or Morse goes
    FileStart,       // a new file replaces one on the air, but waits for the Morse's end
    BreakResume,     // a file resumes after its break once the Morse has ended
};

enum class AirAnswer { Go, Wait, Drop };

class OnAir {
public:
    static constexpr std::int64_t kUntilEnded = INT64_MAX;

    explicit OnAir(const Clock& clock) : clock_(clock) {}

    // Held from now for `ms` (by default until ended); holding again moves the end.
    void hold(AirHold kind, std::int64_t ms = kUntilEnded);
    void end(AirHold kind);
    // The Morse of `text` at `wordsPerMinute` (0: EchoLink's default speed); a text sent while
    // another goes follows it, as EchoLink sends one after the other.
    void morseSent(const std::string& text, int wordsPerMinute = 0);
    // Sends `text` as a CW text through `link` and holds the air for its Morse. A call EchoLink
    // does not take throws as the call does and holds nothing.
    void sendMorse(EchoLinkApp& link, const std::string& text);

    bool holds(AirHold kind) const;
    std::int64_t msLeft(AirHold kind) const;   // 0 when not held
    // A file (or courtesy tone) is loaded with time left, played or held off by a break.
    bool fileHasTimeLeft() const { return holds(AirHold::File) || holds(AirHold::Courtesy); }
    // The transmitter is keyed by the station or by EchoLink's Morse: a break keys nothing.
    bool keyed() const;
    // Anything is on the air, a break in a file included.
    bool transmission() const;
    AirAnswer ask(AirSource source) const;
    // The holds now, in a fixed order ("File Morse"): for logs and tests.
    std::string heldBy() const;

private:
    static constexpr std::size_t kKinds = 7;
    std::int64_t now() const;
    std::int64_t& endOf(AirHold kind) { return ends_[static_cast<std::size_t>(kind)]; }
    std::int64_t endOf(AirHold kind) const { return ends_[static_cast<std::size_t>(kind)]; }

    const Clock& clock_;
    std::array<std::int64_t, kKinds> ends_{};   // tick count at which each hold ends; 0: none
};

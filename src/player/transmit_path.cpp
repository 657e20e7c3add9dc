// The transmit path: TXFile keys the transmitter and starts a file; the PTT driver keeps the key
// down while a file has time left and releases it (after a requested tail) when it has none.
#include <cmath>
#include <filesystem>

#include "app/app.h"
#include "core/step.h"
#include "core/text.h"
#include "dtmfplayer/dtmf_player_window.h"
#include "echolink/echolink_app.h"
#include "echolink/node_decisions.h"
#include "echolink/on_air.h"
#include "news/news_player_window.h"
#include "player/cross_window.h"
#include "player/player_window.h"
#include "speech/courtesy_window.h"
#include "speech/idents_window.h"

using namespace player_detail;

void Form1::TXFile(WhoAsks who, AirHold as) {
    app().endOnEndSignal();
    if (txtFile.text().empty() && who == WhoAsks::Sysop) {
        // The operator is asked before anything changes: one who cancels leaves the air as it was.
        const std::string chosen = askForFile();
        if (chosen.empty()) return;
        txtFile.setText(chosen);
    }
    // A new transmission ends a running break: the driver must own the key again, or a file
    // shorter than the break would leave the transmitter keyed until the break ran out.
    cancelBreak();
    LoadedFile.clear();   // always a new player, even for the same file
    const std::uint64_t load = loads_ + 1;
    step([&] { LoadFile(false, who); });
    // The sysop's box about this file stayed open while another request took the player: that
    // one is on the air now, and this one ends here.
    if (loads_ != load) return;
    // Loading a file (or the speech file before it) takes a moment: a signal that came meanwhile
    // ends the program here, before the key goes down.
    app().endOnEndSignal();
    step([&] { graph().setVolume(toLong(TempVolSet.text())); });
    step([&] { app().form3().Beacon6.enable(); });
    step([&] { app().form3().Beacon7.enable(); });
    waitForTheMorse();
    app().endOnEndSignal();
    OnAir& air = app().onAir();
    air.hold(AirHold::LeadIn);
    keyTransmitter();
    showTimeLeft(1);   // no driver tick may take the new file for an ended one
    endFileHolds();
    air.end(AirHold::Tail);   // the key is wanted down again, for this file
    air.hold(as);
    // Every reader of the transmit state sees this transmission from now on, not from the
    // driver's next tick: a second request in the same loop turn must find the station on air.
    showTransmitState();
    // Cue: the new player stands stopped at the start of the file.
    step([&] { stopGraph(); });
    step([&] { graph().setPosition(0); });
    Beacon8.disable();
    keyTransmitter();
    showTimeLeft(1);
    step([&] { graph().setVolume(toLong(TempVolSet.text())); });
    step([&] { Sleep(); });
    step([&] { speechDelay(); });
    // A signal inside the key-up or speech delay cut it short: the key comes down and the file
    // never starts.
    app().endOnEndSignal();
    Beacon8.enable();
    step([&] { runGraph(); });
    air.end(AirHold::LeadIn);
    step([&] {
        Form24& news = app().form24();
        if (news.ferrin2 == 1) {
            // The scheduled bulletin is on the air: list the node busy. A listing EchoLink does
            // not take is owed until the bulletin's end (or another decision) replaces it.
            news.ferrin2 = 0;
            app().nodeDecisions().write({"News player, bulletin on the air: busy listing once EchoLink answers", "", ""},
                                        NodeDecisions::Setting::Busy, "1");
        }
    });
    step([&] { graph().setVolume(toLong(TempVolSet.text())); });
}

// EchoLink keys the transmitter for the Morse it sends: a file waits for the Morse's end before
// its key-up delay, so neither garbles the other.
void Form1::waitForTheMorse() {
    OnAir& air = app().onAir();
    if (air.ask(AirSource::FileStart) == AirAnswer::Wait) app().blockingDelay(air.msLeft(AirHold::Morse));
}

void Form1::endFileHolds() {
    app().onAir().end(AirHold::File);
    app().onAir().end(AirHold::Courtesy);
}

// The idents window's speech delay before each file, skipped once after `flagtime`.
void Form1::speechDelay() {
    Form3& idents = app().form3();
    if (controlValue(idents.TTSCTRL) != 1) return;
    if (firstBranchOnFailure([&] { return toDouble(idents.TTSPeriod.text()) > 9; })) idents.TTSPeriod.setText("9");
    if (idents.flagtime == 1) {
        idents.flagtime = 0;
        return;
    }
    const double steps = std::floor(toDouble(idents.TTSPeriod.text()));
    TTSDelay = 0;
    for (int i = 1; i <= steps; ++i) {
        TTSDelay = i;
        idents.SleepTTS();
    }
}

void Form1::PlayFile() {
    TempVolSet.setText(VolSet.text());
    TXFile();
}

void Form1::StopFile(StopCause cause) {
    const bool keyWasDown = stationHoldsTheKey();
    Timer6.disable();
    Check2.setValue(0);
    step([&] { Beacon8.disable(); });
    cancelBreak();
    if (cause == StopCause::Asked || firstBranchOnFailure([&] { return !listingHeldByAChain(); }))
        step([&] { EchoLink().Busy(false); });
    step([&] { stopGraph(); });
    step([&] { CleanUp(); });
    showTimeLeft(0);
    showPosition(0);
    showLength(0);
    endFileHolds();
    app().onAir().end(AirHold::LeadIn);
    releaseKey(keyWasDown);
    showTransmitState();
}

void Form1::StopOnRequest() {
    StopFile();
    ++requestedStops_;
}

bool Form1::transmissionOnAir() const {
    // A file with time left, its break, speech, the Morse: a turn that goes now would cut it.
    if (app().onAir().transmission()) return true;
    return app().exists("Form24") && app().form24().ferrin2 == 0;
}

void Form1::KillFile() {
    step([&] { Beacon8.disable(); });
    cancelBreak();
    step([&] { stopGraph(); });
    step([&] { CleanUp(); });
    step([&] {
        const std::string& name = app().form3().wavfile.text();
        if (name.empty()) return;
        std::error_code ignored;   // a file that is not there is no error
        std::filesystem::remove(app().mapPath(name), ignored);
    });
}

// ---- the PTT driver (Timer3)

void Form1::pttDriverTick() {
    // A transmission break holds the transmitter off: the release is asked again on every tick,
    // so one that EchoLink did not answer (an outage as the break began) is not the last word.
    if (TempDelay == 1) {
        step([&] { EchoLink().KeyTransmitter(false); });
        return;
    }
    if (noTimeLeft()) {
        const bool keyWasDown = stationHoldsTheKey();
        endFileHolds();
        if (firstBranchOnFailure([&] { return app().form22().Option3.value(); }))
            tailDelayThenRelease(&Form1::Sleep2, keyWasDown);   // "Delay 1"
        else if (firstBranchOnFailure([&] { return app().form22().Option4.value(); }))
            tailDelayThenRelease(&Form1::Sleep3, keyWasDown);   // "Delay 2"
        else
            releaseKey(keyWasDown);
    } else {
        keyTransmitter();
    }
    paintTransmitState(true);
    paintPlayState();
}

// With a tail requested, the transmitter stays keyed for the delay and is then released.
void Form1::tailDelayThenRelease(void (Form1::*delay)(), bool keyWasDown) {
    if (ferrin == 1) {
        app().onAir().hold(AirHold::Tail);
        step([&] { (this->*delay)(); });
        releaseKey(true);
        ferrin = 0;
    } else {
        releaseKey(keyWasDown);
    }
}

// A release EchoLink did not take leaves the transmitter keyed after the file's last moment: the
// air stays held, as by a tail, until a release gets through (the driver asks on every tick).
// A release asked while the station held no key leaves nothing keyed, whatever EchoLink answers:
// the driver asks on every idle tick, and an outage must not make an idle air look held.
void Form1::keyTransmitter() {
    keyAsked_ = true;
    step([&] { EchoLink().KeyTransmitter(true); });
}

void Form1::releaseKey(bool keyWasDown) {
    bool released = false;
    step([&] {
        EchoLink().KeyTransmitter(false);
        released = true;
    });
    if (released) {
        keyAsked_ = false;
        app().onAir().end(AirHold::Tail);
    } else if (keyWasDown) app().onAir().hold(AirHold::Tail);
}

bool Form1::stationHoldsTheKey() const { return keyAsked_; }

void Form1::showTransmitState() {
    paintTransmitState(false);   // a transmission never creates a window
}

void Form1::paintTransmitState(bool createWindows) {
    auto paint = [](Label& label, std::int64_t back, const char* caption) {
        step([&] {
            label.setBackColor(back);
            label.setCaption(caption);
        });
    };
    // Painted from what holds the air; a transmitter that cannot be asked shows as released.
    const bool released =
        !app().onAir().keyed() || firstBranchOnFailure([&] { return !EchoLink().TransmitterKeyed(); });
    const auto there = [&](const char* name) { return createWindows || app().exists(name); };
    Label* own[] = {&PTT, nullptr, nullptr};
    step([&] {
        if (there("Form23")) own[1] = &app().form23().PTT;
    });
    step([&] {
        if (there("Form24")) own[2] = &app().form24().PTT;
    });
    for (Label* l : own)
        if (l) paint(*l, released ? kLightGreen : kRed, released ? "PTT OFF" : "PTT ON");
    // The idents window shows a file's end at once, not at its own 100 ms repaint.
    step([&] {
        if (app().exists("Form3")) app().form3().showTransmitState();
    });
    step([&] {
        if (!there("Form22")) return;
        Form22& courtesy = app().form22();
        const bool localRf = courtesy.Option6.value() && app().onReceive().carrier();
        if (!released || localRf)
            paint(courtesy.PTT, kRed, "PTT ON");
        else
            paint(courtesy.PTT, kButtonFace, "PTT OFF");
    });
}

void Form1::paintPlayState() {
    // A position or length that is no number (a player that cannot tell) shows nothing playing.
    const auto none = [](double v) { return !std::isfinite(v) || v == 0; };
    const bool stopped = noTimeLeft() || none(position_) || none(length_);
    if (stopped) {
        PTT2.setBackColor(kRed);
        PTT2.setCaption("STOP");
        // Every transmission starts a full break period.
        step([&] { BeaconSeconds8.setCaption(numberText(toDouble(BeaconPeriod8.text()) * 60)); });
    } else {
        PTT2.setBackColor(kLightGreen);
        PTT2.setCaption("PLAY");
        Timer6.enable();
    }
}

// ---- small timers

void Form1::stopAfterLoadFailure() {
    StopFile(StopCause::FileFailed);
    Timer5.disable();
}

void Form1::markDtmfToBeSent() {
    Check2.setValue(1);
    Timer6.disable();
}

void Form1::secondPartStarted() {
    step([&] { app().form24().Play2ndFile = 0; });
    Timer7.disable();
}

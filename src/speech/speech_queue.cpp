// Live speech with the transmitter keyed, the one-slot speech queue and the speech delay.
#include <algorithm>
#include <optional>

#include "app/app.h"
#include "core/colours.h"
#include "core/event_loop.h"
#include "core/step.h"
#include "core/text.h"
#include "core/timing.h"
#include "echolink/echolink_app.h"
#include "player/player_window.h"
#include "speech/courtesy_window.h"
#include "speech/idents_window.h"

namespace {
using namespace colours;

void paint(Label& ptt, bool keyed) {
    ptt.setBackColor(keyed ? kRed : kButtonFace);
    ptt.setCaption(keyed ? "PTT ON" : "PTT OFF");
}
}  // namespace

void Form3::wireSpeech() {
    VoiceSpeed.onChange([this] { Label6.setCaption(std::to_string(VoiceSpeed.value())); });
    VolLev.onChange([this] {
        TTSVolSet.setText(std::to_string(VolLev.value()));
        Label13.setCaption(std::to_string(VolLev.value()));
    });
    V1.onChange([this] {
        step([&] { app().form1().V1.setValue(V1.value()); });
        step([&] { VolSet.setText(std::to_string(V1.value())); });
        step([&] { Label29.setCaption(std::to_string(V1.value())); });
    });
    TTSPeriod.numberOnly = true;
    TTSPeriod.onChange([this] { TTSPeriod.numberOnly = true; });
    Command2.onClick([this] {
        SayTheText = Text1.text();
        SpeakTheText();
    });
}

void Form3::SpeakTheText() {
    if (StopTTS == 1) return;
    if (EchoLink().CarrierDetected() || signalShown()) return;
    if (Check1.value() == 1) return;
    app().endOnEndSignal();
    // However the speech ends, it holds the air no longer.
    struct SpeechHold {
        OnAir& air;
        ~SpeechHold() {
            air.end(AirHold::Speech);
            air.end(AirHold::Tail);
        }
    } speechHold{app().onAir()};
    // Keyed by a file or by EchoLink's Morse: the text is dropped rather than spoken over it.
    const bool playerOnAir = app().onAir().ask(AirSource::Notice) == AirAnswer::Drop;
    // The speech blocks the thread with the key down: what falls due meanwhile, the clock seconds
    // included, waits until the key is up again, so it finds the station free.
    std::optional<EventLoop::TimersHeld> held;
    std::optional<LocalMs> keyedFrom;
    if (!playerOnAir) {
        held.emplace(loop());
        if (!EchoLink().CarrierDetected() && !signalShown()) keyedFrom = keyForSpeech();
        SayTheText = replaceAll(replaceAll(SayTheText, "*", " "), "-", ":");
        SpeechDelay();
        app().speech().setRate(VoiceSpeed.value());
        app().speech().setVolume(VolLev.value());
        stepOr([&] { app().speech().speak(SayTheText); },
               [&](const std::string& why) { LogError("\"" + SayTheText + "\" not spoken (" + why + ") "); });
    }
    // Spoken: the key stays down with nothing on the air until it is released below.
    app().onAir().end(AirHold::Speech);
    if (keyedFrom) app().onAir().hold(AirHold::Tail);
    // The queue is cleared before pending events run, so a text queued meanwhile stays queued.
    flag2 = 0;
    step([&] { loop().doEvents(); });
    app().onAir().end(AirHold::Tail);
    // A file with time left keeps the key down: releasing it here would cut a gap into it.
    if (!playerHasTimeLeft()) {
        step([&] { EchoLink().KeyTransmitter(false); });
        step([&] { paint(PTT, app().onAir().keyed()); });
        step([&] { paint(app().form22().PTT, app().onAir().keyed()); });
    }
    if (keyedFrom) rememberSpeechKeyed(*keyedFrom, clock().now());
    // The control line drops after every speech; a running fan raises it again at its next tick.
    step([&] { app().raisedLines().lower(EchoLink(), LineReason::ControlLine); });
}

LocalMs Form3::keyForSpeech() {
    app().onAir().hold(AirHold::Speech);
    paint(PTT, true);
    paint(app().form22().PTT, true);
    if (FanCTRL.value() == 1 || FanCTRL2.value() == 1) {
        DelaySeconds.setCaption(DelayPeriod.text());
        FanOn();
    }
    EchoLink().KeyTransmitter(true);
    return clock().now();
}

void Form3::rememberSpeechKeyed(LocalMs from, LocalMs until) {
    constexpr LocalMs kKept = 3600 * 1000;
    // Spans are kept in the order they end; a clock set back starts the list afresh.
    if (!speechKeyedSpans_.empty() && speechKeyedSpans_.back().second > until) speechKeyedSpans_.clear();
    std::erase_if(speechKeyedSpans_, [&](const auto& span) { return span.second < until - kKept; });
    speechKeyedSpans_.emplace_back(from, until);
}

// Asked every second: from the latest span back, and no further than the first that ended before it.
bool Form3::spokeOnAirIn(LocalMs second) const {
    for (auto span = speechKeyedSpans_.rbegin(); span != speechKeyedSpans_.rend() && span->second >= second; ++span)
        if (span->first < second + 1000) return true;
    return false;
}

bool Form3::playerHasTimeLeft() { return app().onAir().fileHasTimeLeft(); }

void Form3::SpeechDelay() {
    if (TTSCTRL.value() != 1) return;
    // An empty or unreadable box counts as the most increments, as the player's copy of the
    // delay treats it, so a speech neither hangs nor retries for ever.
    const auto increments = toNumber(TTSPeriod.text());
    if (!increments || *increments > 9) TTSPeriod.setText("9");
    if (flagtime == 1) {
        flagtime = 0;
        return;
    }
    const long n = toLong(TTSPeriod.text());
    for (long k = 1; k <= n; ++k) SleepTTS();
}

void Form3::SleepTTS() {
    // One blocking increment: nothing else runs meanwhile.
    HowLongSec = 0;
    app().blockingDelay(timing::kSpeechDelayStepMs);
    HowLongSec = 10000;
}

void Form3::EchoLink_RX(bool bRX) {
    // Follows every event, so a silence period cannot leave the idents and announcements held.
    InUse = bRX ? 1 : 0;
}

void Form3::Timer7_Timer() {
    Timer7.disable();
    StopTTS = 0;
}

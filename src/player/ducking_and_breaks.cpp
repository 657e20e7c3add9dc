// Two services that act on a running transmission: the volume drops while an Internet station
// talks, and long transmissions are broken for radios with a built-in time-out. The 100 ms
// timer also mirrors the progress boxes onto the news player.
#include <cmath>

#include "app/app.h"
#include "core/event_loop.h"
#include "core/step.h"
#include "core/text.h"
#include "echolink/echolink_app.h"
#include "linkcontrol/connect_control_window.h"
#include "news/news_player_window.h"
#include "player/cross_window.h"
#include "player/player_window.h"
#include "speech/courtesy_window.h"
#include "speech/idents_window.h"

using namespace player_detail;

namespace {
// A whole number inside the slider's range, or a failure that leaves the slider alone.
int sliderValueOf(const std::string& text, const Slider& slider) {
    const auto n = toNumber(text);
    if (!n || *n != std::floor(*n) || *n < slider.min() || *n > slider.max())
        throw ConversionError("not a volume: " + text);
    return static_cast<int>(*n);
}

// Periods and countdowns are compared by value: "00" is 0, and a count below 0 has run out.
bool atOrBelowZero(const std::string& text) {
    const auto n = toNumber(text);
    return n && *n <= 0;
}
}  // namespace

void Form1::duckingTick() {
    step([&] { app().form24().Label2.setCaption(Text1.text()); });
    step([&] { app().form24().Label3.setCaption(Text2.text()); });
    step([&] { app().form24().Label4.setCaption(Text3.text()); });
    step([&] {
        if (!fileUnderway()) Beacon8.disable();
    });
    step([&] {
        if (Check1.value() == 1 && app().onReceive().internet())
            V1.setValue(sliderValueOf(Text4.text(), V1));
        else
            V1.setValue(app().form3().V1.value());
    });
}

// ---- transmission breaks

void Form1::wireBreakControls() {
    BeaconPeriod8.numberOnly = true;
    Text6.numberOnly = true;
    BeaconPeriod8.onChange([this] { onBreakPeriodChange(); });
    Text6.onChange([this] { onBreakLengthChange(); });
    StopClock8.onClick([this] { onUseBreaksClick(); });
}

void Form1::breakTimerTick() {
    step([&] { loop().doEvents(); });
    step([&] {
        if (atOrBelowZero(BeaconPeriod8.text())) BeaconPeriod8.setText("1");
    });
    if (StopClock8.value() != 0) {
        step([&] { BeaconSeconds8.setCaption(numberText(toDouble(BeaconSeconds8.caption()) - 1)); });
        step([&] { app().form3().Beacon6.enable(); });
        step([&] { app().form3().Beacon7.enable(); });
    }
    if (atOrBelowZero(BeaconSeconds8.caption())) {
        Timer4.enable();
        Beacon8.disable();
        if (StopClock8.value() == 1) {
            TempDelay = 1;
            app().onAir().hold(AirHold::Break);
            step([&] { stopGraph(); });   // keeps its position
        }
        paintPttText(app().onAir().keyed());
        step([&] { EchoLink().KeyTransmitter(false); });
        step([&] { BeaconSeconds8.setCaption(numberText(toDouble(BeaconPeriod8.text()) * 60)); });
    }
    if (!fileUnderway()) {
        paintPttText(app().onAir().keyed());
        if (firstBranchOnFailure([&] { return !listingHeldByAChain(); })) step([&] { EchoLink().Busy(false); });
    }
}

// A busy listing is the chain's that made it, cleared when that chain ends. The station's decisions
// are its one owner: while the latest one lists the node busy (a bulletin, a daily disconnect, a
// timed connection, a net, the busy button), a file that merely ends leaves the listing alone,
// and once a later decision cleared it (whoever made it), nothing holds it. A bulletin's file is no
// end of its chain while the 2nd File or the end announcement is still to come.
bool Form1::listingHeldByAChain() {
    return app().form24().ferrin2 == 0 ||
           app().nodeDecisions().wanted(NodeDecisions::Setting::Busy) == std::optional<std::string>("1");
}

void Form1::breakLengthTick() {
    step([&] { loop().doEvents(); });
    if (StopClock8.value() != 0)
        step([&] { Label19.setCaption(numberText(toDouble(Label19.caption()) - 1)); });
    // A count that cannot be read has run out: a break must never hold the player.
    const auto left = toNumber(Label19.caption());
    if (left && *left > 0) return;
    if (!left && StopClock8.value() == 0 && TempDelay == 0) return;
    // The break ends once EchoLink's Morse has: the ident sent in it is never played over.
    if (TempDelay == 1 && app().onAir().ask(AirSource::BreakResume) == AirAnswer::Wait) return;
    Timer4.disable();
    // Only a running break is resumed: the length timer also runs outside one (a stored or
    // edited break length starts it), and keying then would put nothing on the air.
    if (TempDelay == 1) resumeAfterBreak();
    Beacon8.enable();
    Label19.setCaption(Text6.text());
}

void Form1::resumeAfterBreak() {
    TempDelay = 0;
    app().onAir().end(AirHold::Break);
    Beacon8.enable();
    step([&] { runGraph(); });   // continues where it stopped
    // A file whose output let it go around the break (it hung as the break paused it) has nothing
    // left to play: the break's end keys nothing, and the driver keeps the transmitter released.
    if (!graph_ || hung_ || !graph_->running()) {
        endFileHolds();
        return;
    }
    paintPttText(app().onAir().keyed());
    keyTransmitter();
}

// Stopping or killing the file ends a break that is running, so nothing is left on hold.
void Form1::cancelBreak() {
    if (TempDelay != 1) return;
    Timer4.disable();
    TempDelay = 0;
    app().onAir().end(AirHold::Break);
    Label19.setCaption(Text6.text());
}

void Form1::paintPttText(bool on) {
    PTT.setForeColor(on ? kRed : kGreen);
    PTT.setCaption(on ? "PTT ON" : "PTT OFF");
}

void Form1::onBreakPeriodChange() {
    step([&] {
        if (BeaconPeriod8.text().empty() || atOrBelowZero(BeaconPeriod8.text())) {
            BeaconPeriod8.setText("0");
            Beacon8.disable();
        } else {
            Beacon8.enable();
        }
    });
    step([&] { BeaconSeconds8.setCaption(numberText(toDouble(BeaconPeriod8.text()) * 60)); });
}

void Form1::onBreakLengthChange() {
    Text6.numberOnly = true;
    step([&] {
        if (Text6.text().empty() || atOrBelowZero(Text6.text())) {
            Text6.setText("0");
            Timer4.disable();
            // A break whose length timer stops would never end: end it now.
            if (TempDelay == 1) resumeAfterBreak();
        } else {
            Timer4.enable();
        }
    });
    step([&] { Label19.setCaption(Text6.text()); });
}

// Unticking "Use" during a break ends it at once; the transmission goes on.
void Form1::onUseBreaksClick() {
    if (StopClock8.value() != 0 || TempDelay != 1) return;
    Timer4.disable();
    resumeAfterBreak();
    Beacon8.enable();
    Label19.setCaption(Text6.text());
}

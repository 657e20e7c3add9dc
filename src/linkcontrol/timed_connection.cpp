// The timed connection, the DTMF-use switch, the DTMF delay and the close-down.
#include "app/app.h"
#include "core/event_loop.h"
#include "echolink/echolink_app.h"
#include "linkcontrol/connect_control_window.h"
#include "linkcontrol/countdowns_and_calls.h"
#include "speech/courtesy_window.h"
#include "speech/idents_window.h"

using namespace linkcontrol;

// ---- timed connection

// One second after the start command: connect the station and start the countdown.
void Form4::Timer12_Timer() {
    endsOnFailure("Form4 timed connection by DTMF: connect", [&] { EchoLink().Connect(upperCallOf(Text1x), true); });
    timedEndOwed_ = false;   // a new connection takes over from an end still being made
    step([&] { Timer10.enable(); });
    step([&] { DelayCTRL.setValue(1); });
    step([&] { reloadTimedCountdown(); });
    step([&] { Timer12.disable(); });
}

namespace {
constexpr const char* kTimedStart = "timed connection start";
constexpr const char* kTimedEnd = "timed connection end";
}  // namespace

// Two seconds after the start command: list the node busy if the window asks for it. A listing
// EchoLink does not take is owed to the node; the connection's end or a stop calls it off.
void Form4::Timer11_Timer() {
    Timer11.disable();
    if (!ticked(Check12)) return;
    ListBusy = "1";
    app().nodeDecisions().write(nodeChain("Form4 timed connection: busy listing", kTimedStart),
                                NodeDecisions::Setting::Busy, "1");
}

// The countdown: DelayPeriod minutes without local transmission or RF, then everybody is
// dropped and the idents window's stay-connected stations are called back.
void Form4::Timer10_Timer() {
    step([&] { loop().doEvents(); });
    step([&] {
        if (readsZero(DelayPeriod.text())) DelayPeriod.setText("1");
    });
    if (!timedEndOwed_) {
        step([&] { countDown(DelaySeconds); });
        if (!runOut(DelaySeconds)) return;
        step([&] { reloadTimedCountdown(); });
        endTimedConnection("Form4 timed connection end", "");
    }
    settleTimedEnd();
}

// What a timed connection's end (its countdown run out, or the stop command with its station)
// decides for the node: everybody dropped where asked, the station dropped, the busy listing
// cleared. A listing its start still owes EchoLink is called off. Timer11 is left alone: the
// count only runs out a minute or more after its start's listing, so a listing still to come
// belongs to a start code taken since, which connects its station again after this end and is
// listed busy with it (the stop command calls that off itself).
void Form4::endTimedConnection(const std::string& by, const std::string& station) {
    NodeDecisions& node = app().nodeDecisions();
    const std::string what = by + ": tried again each second until EchoLink answers";
    node.dropSchedule(kTimedStart);
    timedEndOwed_ = true;
    timedEndBy_ = by;
    if (station.empty() || ticked(Check10)) node.disconnectAll(nodeChain(what, kTimedEnd));
    if (!station.empty()) node.disconnect(nodeChain(what, kTimedEnd), station);
    ListBusy = "0";
    node.write(nodeChain(what, kTimedEnd), NodeDecisions::Setting::Busy, "0");
}

// While the node still owes the end, Timer10 stays on with the countdown at its end; the
// stay-connected stations are called back once the end is through, or a later decision has
// taken its place.
void Form4::settleTimedEnd() {
    if (app().nodeDecisions().owes(kTimedEnd)) {
        step([&] { Timer10.enable(); });
        return;
    }
    timedEndOwed_ = false;
    step([&] { Timer10.disable(); });
    reconnectStayConnectedStations(timedEndBy_);
}

void Form4::DelayPeriod_Change() {
    step([&] {
        if (DelayPeriod.text().empty() || readsZero(DelayPeriod.text())) DelayPeriod.setText("1");
    });
    step([&] { reloadTimedCountdown(); });
}

void Form4::reloadTimedCountdown() { setSecondsFromMinutes(DelaySeconds, DelayPeriod); }

// What every stop of the timed connection undoes. The delayed connect and busy listing of a start
// that has not come through yet are called off too, so nothing of it happens after the stop.
void Form4::cancelTimedConnection() {
    Timer10.disable();
    timedEndOwed_ = false;
    Timer11.disable();
    app().nodeDecisions().dropSchedule(kTimedStart);
    Timer12.disable();
    DelayCTRL.setValue(0);
    step([&] { reloadTimedCountdown(); });
}

// The idents window's stay-connected stations, 1 to 4 in order; an empty box calls nobody. Each
// call-back is the end's decision about that station: one EchoLink does not take is logged and owed
// to the node until it is made or a later decision about that station takes its place. It belongs
// to no schedule, so the end it follows is through and is not waited for again.
void Form4::reconnectStayConnectedStations(const std::string& by) {
    Form3& idents = app().form3();
    const std::array<std::pair<CheckBox*, TextBox*>, 4> stations{{{&idents.StayCon1, &idents.ConnectStation1},
                                                                  {&idents.StayCon2, &idents.ConnectStation2},
                                                                  {&idents.StayCon3, &idents.ConnectStation3},
                                                                  {&idents.StayCon4, &idents.ConnectStation4}}};
    NodeDecisions& node = app().nodeDecisions();
    for (const auto& [stay, station] : stations) {
        if (!ticked(*stay) || callOf(*station).empty()) continue;
        const std::string call = upperCallOf(*station);
        node.connect(nodeChain(by + ": call back " + call + " once EchoLink answers", ""), call);
    }
}

// ---- DTMF use switch and DTMF delay

void Form4::Timer1_Timer() {
    step([&] {
        if (readsZero(BeaconPeriod.text())) BeaconPeriod.setText("1");
    });
    step([&] {
        if (Check1.value() == 0) countDown(BeaconSeconds);
    });
    step([&] {
        if (runOut(BeaconSeconds)) {
            setSecondsFromMinutes(BeaconSeconds, BeaconPeriod);
            Check1.setValue(1);
        }
    });
    // With no local carrier the DTMF delay is armed again with its full length.
    step([&] {
        if (ticked(UseDTMFDelay) && !app().onReceive().carrier()) {
            DTMFDelay.enable();
            DTMFDelayPeriod.setCaption(DTMFDelaySeconds.text());
        }
    });
}

// While a signal is received the delay counts down; connect and disconnect commands are
// accepted only once it has run out.
void Form4::DTMFDelay_Timer() {
    step([&] { loop().doEvents(); });
    // This tick's own reading of the signal: PTT3 shows it, and the count follows it.
    bool receiving = false;
    step([&] {
        // A signal that cannot be read counts as none: the delay is loaded again.
        receiving = !firstBranchOnFailure([&] { return !EchoLink().ReceivingSignal(); });
        if (!receiving) {
            PTT3.setCaption("      ");
            DTMFDelayPeriod.setCaption(DTMFDelaySeconds.text());
        } else {
            PTT3.setCaption("Receiving Signal");
        }
    });
    step([&] {
        if (ticked(UseDTMFDelay) && receiving) countDown(DTMFDelayPeriod);
    });
    step([&] {
        if (runOut(DTMFDelayPeriod)) DTMFDelay.disable();
    });
}

void Form4::DTMFDelaySeconds_Change() {
    step([&] {
        if (DTMFDelaySeconds.text().empty()) {
            DTMFDelaySeconds.setText("0");
            DTMFDelay.disable();
        } else {
            DTMFDelay.enable();
        }
    });
    step([&] { DTMFDelayPeriod.setCaption(DTMFDelaySeconds.text()); });
}

// ---- close-down

// Five seconds after the close-down command: EchoLink closes, and its Closing event ends the program.
void Form4::Timer16_Timer() {
    tickEndsOnFailure("Form4 close-down", [&] {
        EchoLink().CloseProgram();
        Timer16.disable();
    });
}

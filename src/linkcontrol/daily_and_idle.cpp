// The daily scheduled disconnect and connect, the idle disconnect and the last connected station.
#include "core/datetime.h"
#include "core/text.h"
#include "echolink/echolink_app.h"
#include "linkcontrol/connect_control_window.h"
#include "linkcontrol/countdowns_and_calls.h"

using namespace linkcontrol;

// Each second of the one-second clock, once: the two daily times ("hh:mm:15", compared as text
// with that second's clock text). A second the thread was blocked in still comes, late. What the
// action owes EchoLink is made at once; a call that fails is made again on the next ticks of the
// half-second clock, within its second when EchoLink answers by then, else once it answers.
void Form4::dailySchedule(LocalMs second) {
    const std::string shown = timeText(second);
    if (shown == Hour0.text() + ":" + Mins0.text() + ":15") oweDailyDisconnect();
    if (shown == Hour00.text() + ":" + Mins00.text() + ":15") oweDailyConnect();
    if (!daily_.empty()) daily_.settle();
}

// Twice a second: what the daily actions still owe, the clock text and whether EchoLink lists the
// node busy.
void Form4::Timer8_Timer() {
    if (!daily_.empty()) daily_.settle();
    ShowTime2.setCaption(timeNow());
    tickEndsOnFailure("Form4 busy display", [&] {
        const char* listing = EchoLink().Busy() ? "Listed As Busy" : "Listed Not Busy";
        Label43.setCaption(listing);
        Label45.setCaption(listing);
    });
}

// The boxes are read at the action's second; each call is owed on its own, so a retry makes only
// the call that failed and those after it.
void Form4::oweDailyDisconnect() {
    const std::string what = "Form4 daily disconnect";
    if (ticked(Check7))
        daily_.owe(what, [this] {
            ListBusy = "1";
            EchoLink().Busy(true);
        });
    if (ticked(Check5)) daily_.owe(what, [this] { EchoLink().DisconnectAllStations(); });
    const std::string call = upperCallOf(Disconnect1);
    if (!call.empty() && ticked(Check8))
        daily_.owe(what, [this, call] {
            if (EchoLink().IsConnected(call)) EchoLink().Disconnect(call);
        });
}

// "List as Available" acts only together with the daily connect.
void Form4::oweDailyConnect() {
    if (!ticked(Check6) || callOf(Connect1).empty()) return;
    const std::string what = "Form4 daily connect";
    const std::string call = upperCallOf(Connect1);
    daily_.owe(what, [this, call] { EchoLink().Connect(call, true); });
    if (ticked(Check9))
        daily_.owe(what, [this] {
            ListBusy = "0";
            EchoLink().Busy(false);
        });
}

// Every 100 ms: the number of connected stations, and a local carrier restarts the idle count
// while DTMF use is enabled (a carrier that cannot be read counts as present).
void Form4::Timer13_Timer() {
    step([&] { HowManyConnected.setCaption(std::to_string(EchoLink().ConnectedCount())); });
    step([&] {
        if (firstBranchOnFailure([&] { return EchoLink().CarrierDetected(); }) && ticked(Check1))
            setSecondsFromMinutes(BeaconSeconds17, BeaconPeriod17);
    });
}

// Every second: the idle count. When it runs out everybody is dropped, unless the home station
// is the only one connected; the home station may then be called back.
void Form4::Timer14_Timer() {
    step([&] {
        if (StopClock17.value() != 0) countDown(BeaconSeconds17);
    });
    if (!runOut(BeaconSeconds17)) return;
    setSecondsFromMinutes(BeaconSeconds17, BeaconPeriod17);
    bool callBack = false;
    const bool reached = tickEndsOnFailure("Form4 idle disconnect", [&] {
        if (ticked(Check4) && EchoLink().CarrierDetected()) return;
        const std::string home = callOf(Text5);
        if (home.empty()) return;
        const bool homeAlone = EchoLink().IsConnected(home) && toNumber(HowManyConnected.caption()) == 1.0;
        if (!homeAlone) EchoLink().DisconnectAllStations();
        callBack = ticked(Check13) && !EchoLink().IsConnected(home);
    });
    if (reached && callBack) step([&] { EchoLink().Connect(callOf(Text5), true); });
}

void Form4::Echolink_connected(const std::string& sCallConnected, const std::string&, const std::string&) {
    LastConnected.setText(sCallConnected);
}

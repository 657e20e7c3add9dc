// The daily scheduled disconnect and connect, the idle disconnect and the last connected station.
#include "app/app.h"
#include "core/datetime.h"
#include "core/text.h"
#include "echolink/echolink_app.h"
#include "linkcontrol/connect_control_window.h"
#include "linkcontrol/countdowns_and_calls.h"

using namespace linkcontrol;

// Each second of the one-second clock, once: the two daily times ("hh:mm:15", compared as text
// with that second's clock text). A second the thread was blocked in still comes, late. Each of
// the action's writes is a decision of its own; one EchoLink does not take is owed to the node and
// made again on the half-second clock until it gets through or a later decision replaces it.
void Form4::dailySchedule(LocalMs second) {
    const std::string shown = timeText(second);
    if (shown == Hour0.text() + ":" + Mins0.text() + ":15") dailyDisconnect();
    if (shown == Hour00.text() + ":" + Mins00.text() + ":15") dailyConnect();
}

// Twice a second: what any chain still owes the node, the clock text and whether EchoLink lists
// the node busy.
void Form4::Timer8_Timer() {
    app().nodeDecisions().settle();
    ShowTime2.setCaption(timeNow());
    tickEndsOnFailure("Form4 busy display", [&] {
        const char* listing = EchoLink().Busy() ? "Listed As Busy" : "Listed Not Busy";
        Label43.setCaption(listing);
        Label45.setCaption(listing);
    });
}

namespace {
constexpr const char* kDailyDisconnect = "daily disconnect";
constexpr const char* kDailyConnect = "daily connect";
}  // namespace

NodeDecisions::Chain Form4::nodeChain(const std::string& what, const std::string& schedule, const std::string& part) {
    return {what, schedule, part};
}

// The boxes are read at the action's second; each write stands on its own, as the steps do.
void Form4::dailyDisconnect() {
    NodeDecisions& node = app().nodeDecisions();
    const std::string what = "Form4 daily disconnect";
    if (ticked(Check7)) {
        ListBusy = "1";
        node.write(nodeChain(what, kDailyDisconnect, "Check7"), NodeDecisions::Setting::Busy, "1");
    }
    if (ticked(Check5)) node.disconnectAll(nodeChain(what, kDailyDisconnect, "Check5"));
    const std::string call = upperCallOf(Disconnect1);
    if (!call.empty() && ticked(Check8)) node.disconnect(nodeChain(what, kDailyDisconnect, "Check8"), call);
}

// "List as Available" acts only together with the daily connect.
void Form4::dailyConnect() {
    if (!ticked(Check6) || callOf(Connect1).empty()) return;
    NodeDecisions& node = app().nodeDecisions();
    const std::string what = "Form4 daily connect";
    node.connect(nodeChain(what, kDailyConnect, "Check6"), upperCallOf(Connect1));
    if (ticked(Check9)) {
        ListBusy = "0";
        node.write(nodeChain(what, kDailyConnect, "Check9"), NodeDecisions::Setting::Busy, "0");
    }
}

// The sysop unticking a daily action's box, or changing its time or station, ends what that
// action still owes the node at that moment.
void Form4::wireDailySwitches() {
    NodeDecisions& node = app().nodeDecisions();
    auto drops = [&node](Control& box, const char* schedule, const char* part) {
        node.dropWhenEdited(box, schedule, part);
    };
    drops(Check7, kDailyDisconnect, "Check7");
    drops(Check5, kDailyDisconnect, "Check5");
    drops(Check8, kDailyDisconnect, "Check8");
    drops(Disconnect1, kDailyDisconnect, "Check8");
    drops(Hour0, kDailyDisconnect, "");
    drops(Mins0, kDailyDisconnect, "");
    drops(Check6, kDailyConnect, "");
    drops(Connect1, kDailyConnect, "");
    drops(Check9, kDailyConnect, "Check9");
    drops(Hour00, kDailyConnect, "");
    drops(Mins00, kDailyConnect, "");
}

// Every 100 ms: the number of connected stations, and a local carrier restarts the idle count
// while DTMF use is enabled (a carrier that cannot be read counts as present).
void Form4::Timer13_Timer() {
    step([&] { showConnected(EchoLink().ConnectedCount()); });
    step([&] {
        if (firstBranchOnFailure([&] { return EchoLink().CarrierDetected(); }) && ticked(Check1)) {
            setSecondsFromMinutes(BeaconSeconds17, BeaconPeriod17);
            idleCountCarrierTick_ = loop().clock().tickCount();
        }
    });
}

// Blocking work holds both timers; as it lets go the 100 ms timer may read a carrier first and
// load the count, then the seconds held meanwhile come in, late. Those passed before the carrier
// was heard: counting them against the fresh count would drop everybody that much short of the
// idle minutes after the last carrier.
bool Form4::beganBeforeCarrierLoadedIdleCount(LocalMs second) const {
    const std::int64_t late = loop().clock().now() - second;
    return loop().clock().tickCount() - late < idleCountCarrierTick_;
}

void Form4::showConnected(long count) {
    connected_ = count;
    HowManyConnected.setCaption(std::to_string(count));
}

// Every second: the idle count. When it runs out everybody is dropped, unless the home station
// is the only one connected; the home station may then be called back.
void Form4::Timer14_Timer(LocalMs second) {
    step([&] {
        if (StopClock17.value() != 0 && !beganBeforeCarrierLoadedIdleCount(second)) countDown(BeaconSeconds17);
    });
    if (!runOut(BeaconSeconds17)) return;
    setSecondsFromMinutes(BeaconSeconds17, BeaconPeriod17);
    bool callBack = false;
    // Each run-out is an attempt of its own, a whole period after the last: its failure is logged
    // every time, not taken for one failure repeating tick after tick.
    const bool reached = endsOnFailure("Form4 idle disconnect", [&] {
        if (ticked(Check4) && EchoLink().CarrierDetected()) return;
        const std::string home = callOf(Text5);
        if (home.empty()) return;
        const bool homeAlone = EchoLink().IsConnected(home) && connected_ == 1;
        if (!homeAlone) EchoLink().DisconnectAllStations();
        callBack = ticked(Check13) && !EchoLink().IsConnected(home);
    });
    if (reached && callBack)
        endsOnFailure("Form4 idle disconnect: call back " + upperCallOf(Text5), [&] { EchoLink().Connect(callOf(Text5), true); });
}

void Form4::Echolink_connected(const std::string& sCallConnected, const std::string&, const std::string&) {
    LastConnected.setText(sCallConnected);
}

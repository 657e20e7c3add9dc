// How the connect-control window looks: four tab pages with their groups, every box behind the
// caption that names it, and the Save and Hide buttons below the tabs; the window keeps the place
// its settings file stores.
#include "linkcontrol/connect_control_window.h"

#include <array>

namespace {
// A caption-less button as the profile window draws its apply-now buttons: 41 x 22 pixels.
constexpr int kButtonWidthTwips = 615, kButtonHeightTwips = 330;
}  // namespace

// Fixed frame, opening at the stored place. The tab control comes first, then Save (Command14,
// which calls SaveData) and Hide (Command16) in one row below it.
void Form4::declareLayout() {
    WindowLayout& l = layout();
    l.frame = FrameStyle::Fixed;
    l.opening = Opening::Stored;
    l.row({SSTab1});
    l.row({Command14, Command16});

    // ---- DTMF Control
    l.rows({{FrameGroup1, FrameSingles}, {FrameGroup2}, {FrameDtmfUse}, {FrameDtmfDelay}, {FrameTimedConnect}});
    l.row({Label45});
    // Group 1's three callsigns with their connect and disconnect codes. Command3 and Command4 end
    // the first two rows and connect or disconnect these three boxes. The third row holds only a
    // callsign.
    l.rows({{labelFor("Call 1", GroupCall1), GroupCall1, labelFor("DTMF Connect", DTMFGroup1Connect), DTMFGroup1Connect,
             Command3},
            {labelFor("Call 2", GroupCall2), GroupCall2, labelFor("DTMF Disconnect", DTMFGroup1Disc), DTMFGroup1Disc,
             Command4},
            {labelFor("Call 3", GroupCall3), GroupCall3}});
    // Group 2 follows the same pattern, with Command5 and Command6 acting on GroupCall4 to
    // GroupCall6.
    l.rows({{labelFor("Call 1", GroupCall4), GroupCall4, labelFor("DTMF Connect", DTMFGroup2Connect), DTMFGroup2Connect,
             Command5},
            {labelFor("Call 2", GroupCall5), GroupCall5, labelFor("DTMF Disconnect", DTMFGroup2Disc), DTMFGroup2Disc,
             Command6},
            {labelFor("Call 3", GroupCall6), GroupCall6}});
    // Three parallel arrays: index k pairs Call k+1, DTMF k+1 and its toggle. Command14 is the
    // Save button, so the eighth toggle is Command15. All three arrays must keep the same order
    // and length for the loop below.
    TextBox* calls[] = {&Call1, &Call2, &Call3, &Call4, &Call5, &Call6, &Call7, &Call8};
    TextBox* codes[] = {&DTMF1, &DTMF2, &DTMF3, &DTMF4, &DTMF5, &DTMF6, &DTMF7, &DTMF8};
    CommandButton* toggles[] = {&Command7, &Command8, &Command9, &Command10, &Command11, &Command12, &Command13, &Command15};
    std::vector<std::vector<LayoutItem>> singles;
    // Builds one row per station, e.g. k = 0 gives the captions "Call 1" and "DTMF 1" with Call1,
    // DTMF1 and Command7.
    for (int k = 0; k < 8; ++k) {
        const std::string n = std::to_string(k + 1);
        singles.push_back({labelFor("Call " + n, *calls[k]), *calls[k], labelFor("DTMF " + n, *codes[k]), *codes[k],
                           *toggles[k]});
    }
    l.rows(std::move(singles));
    // BeaconPeriod holds the minutes before DTMF is re-enabled; BeaconSeconds beside it is
    // recomputed from those minutes by BeaconPeriod_Change.
    l.rows({{labelFor("Disconnect All", Text111), Text111, labelFor("Disconnect Last Call", Text555), Text555,
             labelFor("Last Connected", LastConnected), LastConnected},
            {Check1, labelFor("Enable", Text222), Text222, labelFor("Disable", Text333), Text333},
            {labelFor("Disable All DTMF     Re-Enable after           Mins", BeaconPeriod), BeaconPeriod, BeaconSeconds}});
    l.rows({{UseDTMFDelay, labelFor("Seconds", DTMFDelaySeconds), DTMFDelaySeconds, DTMFDelayPeriod, PTT3},
            {labelFor("Delay On", Text1111), Text1111, labelFor("Delay Off", Text2222), Text2222}});
    // The timed connection: Text1x is the node, with Command23 to start and Command24 to stop.
    // Check10 and Label49 share the last row; showDisconnectAllState shows one of them at a time,
    // and shows Label49 when Text1x holds the test station.
    l.rows({{labelFor("Node                                Con", Text1x), Text1x, Text2x, Command23},
            {labelFor("On for            Mins     Dis Con", DelayPeriod), DelayPeriod, Text3x, Command24},
            {DelayCTRL, DelaySeconds, Check10, Label49, Check12}});
    // Callsign boxes are 10 characters wide, code boxes 6 and minute boxes 4.
    for (TextBox* t : {&GroupCall1, &GroupCall2, &GroupCall3, &GroupCall4, &GroupCall5, &GroupCall6, &Call1, &Call2,
                       &Call3, &Call4, &Call5, &Call6, &Call7, &Call8, &Text1x, &LastConnected})
        l.widthInChars(*t, 10);
    for (TextBox* t : {&DTMFGroup1Connect, &DTMFGroup1Disc, &DTMFGroup2Connect, &DTMFGroup2Disc, &DTMF1, &DTMF2, &DTMF3,
                       &DTMF4, &DTMF5, &DTMF6, &DTMF7, &DTMF8, &Text111, &Text555, &Text222, &Text333, &Text1111,
                       &Text2222, &Text2x, &Text3x})
        l.widthInChars(*t, 6);
    for (TextBox* t : {&BeaconPeriod, &DTMFDelaySeconds, &DelayPeriod}) l.widthInChars(*t, 4);
    // The toggles and the timed connection's start and stop have no caption: they are drawn as
    // ordinary buttons at the ends of their rows, big enough to see and reach (they were 9-pixel
    // squares), and their tooltips say what they do.
    for (CommandButton* b : toggles) l.sizeTwips(*b, kButtonWidthTwips, kButtonHeightTwips);
    for (CommandButton* b : {&Command23, &Command24}) l.sizeTwips(*b, kButtonWidthTwips, kButtonHeightTwips);

    // ---- Net Scheduler: four weekly nets
    struct Net {
        // References to one net slot's controls, so that one loop lays out all four.
        // Initialisation is by position, so the member order must match the values in nets[], e.g.
        // net 1's stay is Check14 and its running box is Check15.
        Frame& frame;
        std::array<CheckBox*, 7> days;
        CheckBox &disconnectAll, &showBusy;
        TextBox& discMins;
        CheckBox& use;
        Label& discPeriod;
        TextBox &netCall, &hour, &mins;
        CheckBox &stay, &listenOnly, &running;
    };
    // DiscMins k and DiscPeriod k here are the same pair that wireChangeHandlers hands to
    // DiscMinsChange with Timer3 to Timer6.
    const Net nets[] = {
        {FrameNet1, {&Sun, &Mon, &Tue, &Wed, &Thur, &Fri, &Sat}, DisconnectAll1, ShowBusy1, DiscMins1, Check3, DiscPeriod1,
         NetCall1, Hour, Mins, Check14, Check23, Check15},
        {FrameNet2, {&Sun2, &Mon2, &Tue2, &Wed2, &Thur2, &Fri2, &Sat2}, DisconnectAll2, ShowBusy2, DiscMins2, Check2,
         DiscPeriod2, NetCall2, Hour2, Mins2, Check16, Check24, Check17},
        {FrameNet3, {&Sun3, &Mon3, &Tue3, &Wed3, &Thur3, &Fri3, &Sat3}, DisconnectAll3, ShowBusy3, DiscMins3, Check11,
         DiscPeriod3, NetCall3, Hour3, Mins3, Check18, Check25, Check19},
        {FrameNet4, {&Sun4, &Mon4, &Tue4, &Wed4, &Thur4, &Fri4, &Sat4}, DisconnectAll4, ShowBusy4, DiscMins4, Check20,
         DiscPeriod4, NetCall4, Hour4, Mins4, Check21, Check26, Check22},
    };
    // ShowTime is the clock caption that Timer2_Timer sets each second. Command25 opens form117,
    // and Command18 turns listen-only off.
    l.rows({{FrameNet1}, {FrameNet2}, {FrameNet3}, {FrameNet4}, {RFBusy}, {ShowTime, Command25, Command18}});
    for (const Net& n : nets) {
        std::vector<LayoutItem> days;
        for (CheckBox* d : n.days) days.emplace_back(*d);
        l.row(std::move(days));
        l.outsideView({&n.running});
        // A plain string such as ":" is a text item that sits between the hour and minute boxes.
        l.row({labelFor("Net Callsign", n.netCall), n.netCall, labelFor("Time", n.hour), n.hour, ":", n.mins,
               n.disconnectAll, n.showBusy, n.stay, n.listenOnly});
        l.row({labelFor("Disconnect Net / Callsign after", n.discMins), n.discMins, "Mins", n.use, n.discPeriod});
        l.widthInChars(n.netCall, 10);
        l.widthInChars(n.hour, 2);
        l.widthInChars(n.mins, 2);
        l.widthInChars(n.discMins, 4);
    }

    // ---- Scheduler: the daily connect and disconnect, the idle disconnect, busy and profiles
    l.rows({{FrameDaily}, {FrameIdle}});
    // Command21 and Command22 set the list busy state on and off; Command1 opens form123.
    l.rows({{Command21, Command22, Command1}, {labelFor("Stop Player DTMF", StopPlayer), StopPlayer}, {ShowTime2, Label43}});
    // Hour0 and Mins0 hold the daily disconnect time, Hour00 and Mins00 the connect time. The
    // connect row has two check boxes to the disconnect row's three, and the empty text item takes
    // the third's position.
    l.rows({{labelFor("Disconnect at", Hour0), Hour0, ":", Mins0, Check7, Check5, Check8,
             labelFor("Disconnect Call", Disconnect1), Disconnect1},
            {labelFor("Connect at", Hour00), Hour00, ":", Mins00, Check9, Check6, "", labelFor("Connect Call", Connect1),
             Connect1}});
    // BeaconPeriod17 holds the idle minutes, which BeaconPeriod17_Change keeps at 1 or more;
    // BeaconSeconds17 beside it is derived from them.
    l.rows({{StopClock17, labelFor("Idle Minutes", BeaconPeriod17), BeaconPeriod17, BeaconSeconds17},
            {labelFor("Home Station", Text5), Text5, Check13},
            {Check4},
            {labelFor("Connected", HowManyConnected), HowManyConnected}});
    for (TextBox* t : {&Hour0, &Mins0, &Hour00, &Mins00}) l.widthInChars(*t, 2);
    for (TextBox* t : {&Disconnect1, &Connect1, &Text5}) l.widthInChars(*t, 10);
    for (TextBox* t : {&StopPlayer, &BeaconPeriod17}) l.widthInChars(*t, 6);

    // ---- Re-Start
    l.row({FrameCloseDown});
    l.row({labelFor("Re-Start DTMF", ReStart), ReStart});   // beside its caption, not under the frame's columns
    l.row({labelFor("Close Down DTMF", CloseDown), CloseDown});
    l.widthInChars(ReStart, 6);
    l.widthInChars(CloseDown, 6);
}

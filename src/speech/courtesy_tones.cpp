// Courtesy letters and tones after each over, the anti-kerchunker and hang time, the node's
// receive state captions and repeater keying.
#include "app/app.h"
#include "beacons/beacon_set1_window.h"
#include "core/colours.h"
#include "core/step.h"
#include "core/text.h"
#include "echolink/echolink_app.h"
#include "news/news_player_window.h"
#include "player/player_window.h"
#include "speech/courtesy_window.h"
#include "speech/idents_window.h"

namespace {
using namespace colours;
constexpr std::int64_t kOrange = 0x80C0FF;

void show(TextBox& box, const char* text, std::int64_t back) {
    box.backColor = back;
    box.setText(text);
}

// Something holds the air (a file with time left, the Morse): a courtesy now would cut into it,
// and is dropped.
bool airHeld(App& app) { return app.onAir().ask(AirSource::AudioCourtesy) == AirAnswer::Drop; }
}  // namespace

void Form22::transmitTone(const std::string& path) {
    Form1& player = app().form1();
    player.txtFile.setText(path);
    player.ferrin = 1;
    player.TempVolSet.setText(VolSet.text());
    player.TXFile(WhoAsks::Unattended, AirHold::Courtesy);
}

void Form22::EchoLink_RX(bool bRX) {
    Form24& news = app().form24();
    if (news.ferrin == 1) {
        news.ferrin = 0;
        return;
    }
    // A courtesy that cannot go out is logged; the Internet state below still follows the over,
    // or every later file would play ducked until the next over.
    endsOnFailure("Form22 Internet courtesy", [&] {
        if (bRX || Check1.value() != 1) return;
        if (Option1.value()) {
            app().onAir().sendMorse(EchoLink(), IPCourtesy.text());
        } else if (app().form3().StopTTS != 1 && !airHeld(app())) {
            transmitTone(InetTone.text());
        }
    });
    showInternetOver(bRX);
}

void Form22::showInternetOver(bool on) {
    onReceive_.internetOver(on);
    if (on)
        show(PTT1, kInternetOn, kRed);
    else
        show(PTT1, kInternetOff, kButtonFace);
}

void Form22::EchoLink_CarrierDetect(bool bCD) {
    if (bCD)
        Kerchunker.enable();
    else
        KickBackCheck.enable();
}

void Form22::Kerchunker_Timer() {
    step([&] { Kerchunker.disable(); });
    // The test is "no carrier now: a kerchunk", so a carrier that cannot be read earns nothing.
    if (firstBranchOnFailure([&] { return !EchoLink().CarrierDetected(); })) return;
    step([&] { showKerchunkPassed(true); });
    step([&] { KickBackCheck.enable(); });
}

void Form22::KickBackCheck_Timer() {
    if (firstBranchOnFailure([&] { return app().form3().StopTTS == 1; })) return;
    if (firstBranchOnFailure([&] { return EchoLink().CarrierDetected(); })) return;
    if (!kerchunkPassed_) return;
    step([&] { KickBackCheck.disable(); });
    if (firstBranchOnFailure([&] { return Check1.value() == 1; })) step([&] { sendRFCourtesy(); });
    step([&] { showKerchunkPassed(false); });
}

void Form22::showKerchunkPassed(bool passed) {
    kerchunkPassed_ = passed;
    OK2Kerchunk.setCaption(passed ? "Yes" : "No");
}

void Form22::sendRFCourtesy() {
    const bool noStation = NoCon.value() == 1 && connected_ == 0;
    if (Option1.value()) {
        step([&] { app().onAir().sendMorse(EchoLink(), CourtesyID.text()); });
        if (noStation) step([&] { sendNoStationNotice(); });
    } else if (noStation) {
        step([&] { sendNoStationNotice(); });
    } else if (!airHeld(app())) {
        step([&] { transmitTone(RFTone.text()); });
    }
}

void Form22::sendNoStationNotice() {
    if (Option8.value()) {
        app().form111().TempText = NoStationCon.text();
        app().form111().TestTTW();
    } else {
        app().onAir().sendMorse(EchoLink(), Text11.text());
    }
}

void Form22::Timer2_Timer() {
    step([&] { showConnected(EchoLink().ConnectedCount()); });
}

void Form22::showConnected(long count) {
    connected_ = count;
    HowManyConnected.setCaption(std::to_string(count));
}

void Form22::Timer3_Timer() {
    const bool heard = firstBranchOnFailure([&] { return EchoLink().CarrierDetected(); });
    step([&] { showCarrier(heard); });
}

void Form22::showCarrier(bool heard) {
    onReceive_.carrierRead(heard);
    if (heard)
        show(RFUser, kReceivingRF, kOrange);
    else
        show(RFUser, kStandby, kButtonFace);
}

void Form22::showKerchunk() {
    if (!kerchunkPassed_)
        step([&] { show(Kerchunk, "Kerchunker Set", kButtonFace); });
    else
        step([&] { show(Kerchunk, "Clear to Send", kLightGreen); });
}

void Form22::Timer6_Timer() {
    const bool rf = onReceive_.carrier();
    RaisedLines& lines = app().raisedLines();
    if (Option6.value() && rf) {
        step([&] {
            PTT.setBackColor(kRed);
            PTT.setCaption("PTT ON");
        });
        step([&] {
            lines.raise(EchoLink(), LineReason::RepeaterKeying, UseRTS.value() ? SerialLine::RTS : SerialLine::DTR);
        });
        return;
    }
    // The line raised for repeater keying drops once the RF has ended or the link type changed,
    // unless this program is transmitting.
    if (lines.lineOf(LineReason::RepeaterKeying)) {
        step([&] {
            if (EchoLink().TransmitterKeyed()) return;
            lines.lower(EchoLink(), LineReason::RepeaterKeying);
        });
    }
}

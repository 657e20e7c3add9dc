// What the station hears, held once: the local carrier, the receiving signal and an Internet over
// as the windows read them, through the whole station in virtual time. Each reading changes only
// where its window reads the node, so a value can outlast what the node says now (the holds), and
// the captions the sysop sees are painted from the same state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "news/news_player_window.h"
#include "speech/courtesy_window.h"
#include "speech/idents_window.h"
#include "support/station_fixture.h"
#include "support/timed_rows.h"

namespace {
// Milliseconds from 10:00:05.000. The idents window's clock ticks at every whole second.
struct ReceiveRow {
    const char* name;
    // "carrier on|off", "signal on|off", "rx on|off", "unreachable on|off", "bulletin", or "tick
    // signal on": the signal rises inside the clock's tick of that second, in its pending events.
    std::vector<TimedEvent> events;
    // Carrier, signal shown, Internet over: "CSI", a dash for each that is not.
    std::vector<TimedLook> looks;
};

void apply(Station& s, const std::string& what) {
    SimulatedNode& node = s.node();
    if (what == "bulletin") {
        s.app().form24().ferrin = 1;   // a bulletin's start: the courtesy window ignores one over event
        return;
    }
    const auto blank = what.find(' ');
    const std::string thing = what.substr(0, blank);
    const bool on = what.substr(blank + 1) == "on";
    if (thing == "carrier") node.setCarrier(on);
    if (thing == "signal") node.setReceivingSignal(on);
    if (thing == "rx") node.setInternetAudio(on);
    if (thing == "unreachable") node.setUnreachable(on);
}

std::string heard(App& app) {
    const OnReceive& r = app.onReceive();
    return std::string(r.carrier() ? "C" : "-") + (r.signal() ? "S" : "-") + (r.internet() ? "I" : "-");
}

// The captions as the sysop sees them, in the same letters.
std::string shown(App& app) {
    Form22& courtesy = app.form22();
    const std::string rf = courtesy.RFUser.text(), signal = app.form3().PTT2.caption(), over = courtesy.PTT1.text();
    const auto letter = [](const std::string& text, const char* on, const char* off, char c) {
        return text == on ? c : text == off ? '-' : '?';
    };
    return {letter(rf, Form22::kReceivingRF, Form22::kStandby, 'C'),
            letter(signal, Form3::kReceiving, Form3::kNotReceiving, 'S'),
            letter(over, Form22::kInternetOn, Form22::kInternetOff, 'I')};
}

StationOptions at10() {
    StationOptions o;
    o.start = "2026-12-10 10:00:05";
    o.createStartupWindows = true;
    return o;
}

// Each event is queued to come at its moment, as the node's own events come. A signal that rises
// inside a clock tick is raised as the tick starts, so it comes in the tick's pending events, as a
// node's event that arrives while the tick runs.
void schedule(Station& s, const std::vector<TimedEvent>& events) {
    Form3& idents = s.app().form3();
    const LocalMs start = s.clock().now();
    std::vector<LocalMs> risesInTick;
    for (const TimedEvent& e : events) {
        const std::string what = e.what;
        if (what == "tick signal on")
            risesInTick.push_back(start + e.ms);
        else
            s.loop().post([&s, what] { apply(s, what); }, e.ms);
    }
    idents.Timer1.setSecondHandler([&s, &idents, risesInTick](LocalMs second) {
        for (LocalMs at : risesInTick)
            if (second == at) s.loop().post([&s] { s.node().setReceivingSignal(true); });
        idents.Timer1_Timer(second);
    });
}

class ReceiveState : public ::testing::TestWithParam<ReceiveRow> {};

TEST_P(ReceiveState, EachReadingChangesWhereItsWindowReadsTheNode) {
    const ReceiveRow& row = GetParam();
    Station s(at10());
    schedule(s, row.events);
    lookInTurn(s, row.looks, heard, shown);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReceiveState,
    ::testing::Values(
        ReceiveRow{"carrier_follows_within_a_repaint",
                   {{2000, "carrier on"}, {4000, "carrier off"}},
                   {{1500, "---"}, {2020, "C--"}, {3990, "C--"}, {4020, "---"}}},
        // The courtesy window reads a carrier it cannot read as heard.
        ReceiveRow{"a_carrier_that_cannot_be_read_is_heard",
                   {{2000, "unreachable on"}, {3000, "unreachable off"}},
                   {{1990, "---"}, {2020, "C--"}, {3020, "---"}}},
        ReceiveRow{"internet_over_on_and_off",
                   {{2000, "rx on"}, {5000, "rx off"}},
                   {{1990, "---"}, {2001, "--I"}, {4999, "--I"}, {5001, "---"}}},
        ReceiveRow{"an_over_under_a_carrier",
                   {{2000, "carrier on"}, {3000, "rx on"}, {4000, "carrier off"}, {5000, "rx off"}},
                   {{2500, "C--"}, {3500, "C-I"}, {4500, "--I"}, {5500, "---"}}},
        // A bulletin's start swallows the next over event: an over that began before it is still
        // shown after its end, until the next over ends.
        ReceiveRow{"an_over_end_swallowed_at_a_bulletins_start",
                   {{2000, "rx on"}, {2500, "bulletin"}, {3000, "rx off"}, {4000, "rx on"}, {5000, "rx off"}},
                   {{2600, "--I"}, {3500, "--I"}, {4500, "--I"}, {5500, "---"}}},
        ReceiveRow{"an_over_start_swallowed_at_a_bulletins_start",
                   {{1500, "bulletin"}, {2000, "rx on"}, {3000, "rx off"}, {4000, "rx on"}},
                   {{2500, "---"}, {3500, "---"}, {4500, "--I"}}},
        // The clock reads the signal only on a tick that starts with the link free: a signal that
        // is already there when a tick starts makes the tick busy and is never shown.
        ReceiveRow{"a_signal_present_at_each_tick_is_never_shown",
                   {{1500, "signal on"}, {4500, "signal off"}},
                   {{2500, "---"}, {4400, "---"}, {5500, "---"}}},
        // A signal rising in a free tick's pending events is shown from that tick; it stays shown
        // while the link is busy, and after the signal has gone until the next tick clears it.
        ReceiveRow{"a_signal_rising_in_a_free_tick_is_held_until_the_next_free_tick",
                   {{2000, "tick signal on"}, {3500, "signal off"}},
                   {{1990, "---"}, {2010, "-S-"}, {3400, "-S-"}, {3600, "-S-"}, {3990, "-S-"}, {4010, "---"}}},
        ReceiveRow{"the_shown_signal_outlasts_it_while_a_carrier_keeps_the_link_busy",
                   {{2000, "tick signal on"}, {2500, "signal off"}, {2600, "carrier on"}, {4600, "carrier off"}},
                   {{2100, "-S-"}, {2700, "CS-"}, {4500, "CS-"}, {4700, "-S-"}, {5010, "---"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The direct callers of live speech hold while the idents window shows a receiving signal, also
// once the node's signal has gone, and speak again once a free tick has cleared it. The signal
// rises in the tick of +2 s and goes at +2.3 s; the next tick is at +3 s.
TEST(ReceiveStateReaders, DirectSpeechWaitsOutTheShownSignal) {
    const struct {
        const char* name;
        std::function<void(Station&)> setUp;
        std::function<void(Station&)> ask;
        const char* spoken;
    } callers[] = {
        {"a connect notice", [](Station& s) { s.set("Form3.ConDisc", "1"); },
         [](Station& s) { s.node().stationConnects("W1ABC", "John", ""); }, "SPEAK \"W 1 A B C  , Connected\""},
        {"a DTMF reply", [](Station& s) { s.set("Form4.StopPlayer", "12"); },
         [](Station& s) { s.node().receiveDtmf("12"); }, "SPEAK \"Player stopped. System Ready\""},
        {"the weather's stand-by", [](Station&) {}, [](Station& s) { s.node().receiveDtmf("**1"); },
         "SPEAK \"Stand By\""},
        {"Test TTS", [](Station& s) { s.set("Form3.Text1", "hello there"); },
         [](Station& s) { s.click("Form3.Command2"); }, "SPEAK \"hello there\""},
    };
    const struct {
        int askAt;
        bool speaks;
    } moments[] = {{2400, false}, {3400, true}};
    for (const auto& c : callers) {
        for (const auto& m : moments) {
            SCOPED_TRACE(std::string(c.name) + " at +" + std::to_string(m.askAt) + " ms");
            Station s(at10());
            c.setUp(s);
            schedule(s, {{2000, "tick signal on"}, {2300, "signal off"}});
            s.advance(m.askAt / 1000.0);
            ASSERT_EQ(heard(s.app()), m.askAt < 3000 ? "-S-" : "---");
            const std::size_t before = s.transcript().lines().size();
            c.ask(s);
            s.advance(0.5);
            std::vector<std::string> spoken;
            for (std::size_t i = before; i < s.transcript().lines().size(); ++i)
                if (s.transcript().lines()[i].rfind("SPEAK ", 0) == 0) spoken.push_back(s.transcript().lines()[i]);
            EXPECT_EQ(spoken, m.speaks ? std::vector<std::string>{c.spoken} : std::vector<std::string>{});
        }
    }
}
}  // namespace

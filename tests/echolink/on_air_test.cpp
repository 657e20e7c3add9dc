// The station's one transmitter state: what holds the air until when, and what each source of
// airtime is told while it is held.
#include "echolink/on_air.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/clock.h"
#include "echolink/morse_timing.h"

namespace {

struct Hold {
    AirHold kind;
    std::int64_t ms;   // OnAir::kUntilEnded: until ended
};

const std::vector<AirSource> kSources{AirSource::CwIdent,       AirSource::VoiceIdent,    AirSource::HeldBeacon,
                                      AirSource::QueuedSpeech,  AirSource::Notice,        AirSource::AudioCourtesy,
                                      AirSource::FileStart,     AirSource::BreakResume};

struct AirRow {
    const char* name;
    std::vector<Hold> holds;
    bool keyed;
    bool transmission;
    // One letter a source, in the order of kSources: G go, W wait, D drop.
    std::string answers;
};

char letter(AirAnswer a) { return a == AirAnswer::Go ? 'G' : a == AirAnswer::Wait ? 'W' : 'D'; }

class OnAirRules : public ::testing::TestWithParam<AirRow> {};

TEST_P(OnAirRules, EachSourceIsToldItsOwnRule) {
    const AirRow& row = GetParam();
    VirtualClock clock(0);
    OnAir air(clock);
    for (const Hold& h : row.holds) air.hold(h.kind, h.ms);
    EXPECT_EQ(air.keyed(), row.keyed);
    EXPECT_EQ(air.transmission(), row.transmission);
    std::string answers;
    for (AirSource s : kSources) answers += letter(air.ask(s));
    EXPECT_EQ(answers, row.answers) << "held by " << air.heldBy();
}

constexpr std::int64_t kEnded = OnAir::kUntilEnded;

INSTANTIATE_TEST_SUITE_P(
    Holds, OnAirRules,
    ::testing::Values(
        //                                      cw voice beacon queue notice tone file resume
        AirRow{"free", {}, false, false, "GGGGGGGG"},
        AirRow{"file", {{AirHold::File, kEnded}}, true, true, "WDWWDDGG"},
        AirRow{"courtesy_tone", {{AirHold::Courtesy, kEnded}}, true, true, "WDWWDDGG"},
        AirRow{"lead_in", {{AirHold::LeadIn, 300}}, true, true, "WDWWDGGG"},
        // The key left down after a file or a speech's last word: nothing is heard, so a notice,
        // a courtesy and a file may go; what waits for the key still waits.
        AirRow{"tail", {{AirHold::Tail, 150}}, true, true, "WDWWGGGG"},
        AirRow{"speech", {{AirHold::Speech, kEnded}}, true, true, "WDWWDGGG"},
        // A break keys nothing: the CW ident, the speech queue and notices go in it; beacons
        // and the voice ident take it for the file it belongs to.
        AirRow{"file_in_its_break", {{AirHold::File, kEnded}, {AirHold::Break, kEnded}}, false, true, "GDWGGDGG"},
        // The Morse is airtime: everything waits for its end or is dropped.
        AirRow{"morse", {{AirHold::Morse, 4380}}, true, true, "WDWWDDWW"},
        AirRow{"morse_in_a_break",
               {{AirHold::File, kEnded}, {AirHold::Break, kEnded}, {AirHold::Morse, 4380}},
               true, true, "WDWWDDWW"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OnAir, AHoldEndsAtItsMomentOrWhenEnded) {
    VirtualClock clock(0);
    OnAir air(clock);
    air.hold(AirHold::LeadIn, 300);
    air.hold(AirHold::File);
    EXPECT_EQ(air.heldBy(), "LeadIn File");
    clock.advance(299);
    EXPECT_EQ(air.msLeft(AirHold::LeadIn), 1);
    clock.advance(1);
    EXPECT_FALSE(air.holds(AirHold::LeadIn));
    EXPECT_EQ(air.heldBy(), "File");
    clock.advance(3600 * 1000);
    EXPECT_TRUE(air.holds(AirHold::File));   // a file holds until the player says it ended
    air.end(AirHold::File);
    EXPECT_EQ(air.heldBy(), "");
    EXPECT_FALSE(air.transmission());
}

TEST(OnAir, MorseLastsItsLengthAndATextSentMeanwhileFollowsIt) {
    VirtualClock clock(0);
    OnAir air(clock);
    const std::int64_t call = morse::sendingMs("N0CALL");
    ASSERT_EQ(call, 4380);
    air.morseSent("N0CALL");
    clock.advance(1000);
    air.morseSent("K");   // a courtesy letter sent while the ident goes
    EXPECT_EQ(air.msLeft(AirHold::Morse), call - 1000 + morse::sendingMs("K"));
    clock.advance(air.msLeft(AirHold::Morse));
    EXPECT_FALSE(air.holds(AirHold::Morse));
    EXPECT_FALSE(air.keyed());
    // After it has ended, a new text starts from now; an empty one holds nothing.
    air.morseSent("E");
    EXPECT_EQ(air.msLeft(AirHold::Morse), morse::sendingMs("E"));
    clock.advance(1000);
    air.morseSent("  ");
    EXPECT_FALSE(air.holds(AirHold::Morse));
}

TEST(OnAir, OverlappingRequestsEachKeepTheirOwnEnd) {
    VirtualClock clock(0);
    OnAir air(clock);
    air.hold(AirHold::File);
    air.hold(AirHold::Break);
    air.morseSent("N0CALL");   // the ident goes in the break
    EXPECT_EQ(air.ask(AirSource::BreakResume), AirAnswer::Wait);
    clock.advance(morse::sendingMs("N0CALL") - 1);
    EXPECT_EQ(air.ask(AirSource::BreakResume), AirAnswer::Wait);
    clock.advance(1);
    EXPECT_EQ(air.ask(AirSource::BreakResume), AirAnswer::Go);
    EXPECT_FALSE(air.keyed());   // still in the break
    air.end(AirHold::Break);
    EXPECT_TRUE(air.keyed());    // the file again
    // Holding a kind again moves its end rather than adding a second hold.
    air.hold(AirHold::Tail, 150);
    air.hold(AirHold::Tail, 50);
    EXPECT_EQ(air.msLeft(AirHold::Tail), 50);
}

}  // namespace

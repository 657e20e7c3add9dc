// The direct callers of live speech through the real program (virtual time): a connect notice, a
// DTMF reply, the weather's "Stand By" and the Test TTS button say nothing, and key nothing, while
// a local carrier is up; an Internet over does not hold them, nor does a receiving signal that the
// idents window's clock has not shown (its ticks find the link busy and leave the indicator as it
// was). While the indicator shows the signal they hold too (tests/speech/receive_state_test.cpp:
// the indicator rises only inside a clock tick, which the console cannot reach in virtual time).
#include <gtest/gtest.h>

#include "core/text.h"
#include "e2e/run_binary.h"

namespace {
struct Caller {
    const char* name;
    const char* input;
    const char* spoken;
};

const Caller kCallers[] = {
    {"a connect notice", "set Form3.ConDisc 1\nconnect W1ABC John\n", "SPEAK \"W 1 A B C  , Connected\""},
    {"a DTMF reply", "set Form4.StopPlayer 12\ndtmf 12\n", "SPEAK \"Player stopped. System Ready\""},
    {"the weather's stand-by", "dtmf **1\n", "SPEAK \"Stand By\""},
    {"Test TTS", "set Form3.Text1 hello there\nclick Form3.Command2\n", "SPEAK \"hello there\""},
};

struct Condition {
    const char* name;
    const char* input;   // just before the caller's lines, with no clock tick in between
    bool speaks;
};

const Condition kConditions[] = {
    {"a local carrier", "carrier on\n", false},
    {"a receiving signal not shown", "signal on\n", true},
    {"an Internet over", "rx on\n", true},
};

// The key and the speech, without their times.
std::vector<std::string> onTheAir(const std::string& input) {
    TempFolder folder;
    const auto run = runHeadless(folder, input, "--virtual-time \"2026-12-10 10:00:00\"");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> out;
    for (const auto& line : run.out)
        if (line.size() > 13 && (startsWith(line.substr(13), "KEY ") || startsWith(line.substr(13), "SPEAK ")))
            out.push_back(line.substr(13));
    return out;
}

TEST(BusySpeech, DirectCallersSpeakOnlyWithNoCarrier) {
    for (const Condition& c : kConditions) {
        for (const Caller& caller : kCallers) {
            SCOPED_TRACE(std::string(caller.name) + " with " + c.name);
            const auto got = onTheAir(std::string("wait 3\n") + c.input + caller.input + "wait 5\n");
            const std::vector<std::string> spoken = {"KEY on", caller.spoken, "KEY off"};
            EXPECT_EQ(got, c.speaks ? spoken : std::vector<std::string>{});
        }
    }
}
}  // namespace

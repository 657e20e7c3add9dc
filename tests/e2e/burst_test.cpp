// A burst of outside events all waiting at once (a runaway or hostile station sending as fast as
// the network carries it): the station takes every one in turn and in order, with a bounded
// stack, and Save / Exit afterwards ends the program as always. Through the real program in real
// time, where the console hands every line to the station the moment it is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "core/event_loop.h"
#include "core/text.h"
#include "e2e/run_binary.h"

namespace {

constexpr int kBurst = 20000;

// Spoken notices would take seconds each in real time: the burst is what is under test.
void noticesOff(const TempFolder& folder) {
    std::filesystem::create_directories(folder.file("config"));
    folder.write("config/identabc.ini", "[SETTINGS]\nCONDISC=0\nONHOUR=0\nHALFHOUR=0\nQUARTERHOUR=0\n");
}

// A `get` answer with its line ends read back.
std::vector<std::string> answerLines(const std::string& line) {
    const std::string text = replaceAll(line.substr(2), "\\r\\n", "\n");
    std::vector<std::string> lines;
    for (size_t from = 0; from < text.size();) {
        const size_t end = text.find('\n', from);
        lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return lines;
}

// The numbers the lines end with, in the order shown.
std::vector<int> trailingNumbers(const std::vector<std::string>& lines, const std::string& before) {
    std::vector<int> numbers;
    for (const std::string& l : lines) {
        const size_t at = l.rfind(before);
        if (at == std::string::npos) continue;
        numbers.push_back(std::stoi(l.substr(at + before.size())));
    }
    return numbers;
}

// The numbers of the burst shown, in the order their handlers finished: each handler lets pending
// events run before it shows its line, so the few whose pending events took the rest of the burst
// show theirs after it; every other line is shown in turn. None is shown twice.
void expectTakenInTurn(const std::vector<int>& numbers) {
    ASSERT_GT(numbers.size(), 50u);
    int late = 0;
    for (size_t k = 1; k < numbers.size(); ++k) {
        ASSERT_NE(numbers[k], numbers[k - 1]);
        if (numbers[k] < numbers[k - 1]) ++late;
    }
    EXPECT_LE(late, 2 * EventLoop::kQueuedEventsNested) << "the lines shown out of turn";
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), kBurst - 1), numbers.end()) << "the last line is shown";
}

struct Burst {
    const char* name;
    std::string settings;                        // dtmfctrl.ini lines, if any
    std::function<std::string(int)> line;        // the k-th command of the burst
    std::string ask;                             // what is asked once the burst is through
    std::function<void(const BinaryRun&)> check;
};

const std::string kSaveExit = "click Form5.Command5\n";

std::string answerTo(const BinaryRun& run, size_t k) {
    std::vector<std::string> answers;
    for (const auto& l : run.out)
        if (startsWith(l, "= ")) answers.push_back(l);
    return k < answers.size() ? answers[k] : "";
}

TEST(Burst, TwentyThousandWaitingEventsOfEachKindAreTakenInTurnAndSaveExitEndsTheProgram) {
    const std::vector<Burst> bursts = {
        {"chat lines from a connected station",
         "",
         [](int k) { return "chat W1ABC>flood line " + std::to_string(k); },
         "chat W1ABC>after the burst\nwait 1\nget Messages.RTB\n",
         [](const BinaryRun& run) {
             const auto shown = answerLines(answerTo(run, 0));
             ASSERT_FALSE(shown.empty());
             EXPECT_TRUE(endsWith(shown.back(), "after the burst")) << "the whole burst came before it";
             expectTakenInTurn(trailingNumbers(shown, "flood line "));
         }},
        {"DTMF strings, four of them station codes along the way, the last one last",
         "DTMF1=51\nCALL1=W5AA\nDTMF2=52\nCALL2=W5BB\nDTMF3=53\nCALL3=W5CC\nDTMF4=54\nCALL4=W5DD\n",
         [](int k) {
             if ((k + 1) % (kBurst / 4) == 0) return "dtmf 5" + std::to_string((k + 1) / (kBurst / 4));
             return std::string("dtmf D#D#");
         },
         "get Form4.HowManyConnected\n",
         [](const BinaryRun& run) {
             std::vector<std::string> connects;
             for (const auto& l : run.out)
                 if (l.find(" CONNECT W5") != std::string::npos) connects.push_back(l.substr(13));
             EXPECT_EQ(connects, (std::vector<std::string>{"CONNECT W5AA", "CONNECT W5BB", "CONNECT W5CC", "CONNECT W5DD"}));
             EXPECT_EQ(answerTo(run, 0), "= 5");
         }},
        {"stations connecting, each leaving again",
         "",
         [](int k) {
             const std::string call = "W" + std::to_string(k % 10) + "B" + std::to_string(10000 + k);
             return "connect " + call + " Flood" + std::to_string(k) + "\ndisconnect " + call;
         },
         // The last station's leaving follows its coming in the queue, and the count is read off
         // EchoLink on a 100 ms clock: a loaded sanitizer build may still be taking that leaving
         // as the history already shows the coming, so the count is asked a while later.
         "get Form3.CallHistory\nget Form4.LastConnected\nwait 5\nget Form4.HowManyConnected\n",
         [](const BinaryRun& run) {
             const auto numbers = trailingNumbers(answerLines(answerTo(run, 0)), "-- Flood");
             ASSERT_GT(numbers.size(), 10u);
             EXPECT_EQ(numbers.back(), kBurst - 1);
             for (size_t k = 1; k < numbers.size(); ++k) ASSERT_EQ(numbers[k], numbers[k - 1] + 1) << "in turn, at " << k;
             EXPECT_EQ(answerTo(run, 1), "= W9B" + std::to_string(10000 + kBurst - 1));
             EXPECT_EQ(answerTo(run, 2), "= 1") << "W1ABC alone";
         }},
    };
    // Each run waits in real time for its burst to be taken: they run side by side.
    std::vector<std::future<BinaryRun>> runs;
    for (const Burst& b : bursts) {
        runs.push_back(std::async(std::launch::async, [&b] {
            TempFolder folder;
            noticesOff(folder);
            if (!b.settings.empty()) folder.write("config/dtmfctrl.ini", "[SETTINGS]\n" + b.settings);
            // The station settles first; then the whole burst is read at once, and the console
            // holds back the questions and Save / Exit until the station has had time to take it.
            std::string input = "connect W1ABC John 1.2.3.4\nwait 1\n";
            for (int k = 0; k < kBurst; ++k) input += b.line(k) + "\n";
            // A burst takes about two seconds of processor time here, several under the sanitizers.
            input += "wait 15\n" + b.ask + kSaveExit;
            return runHeadless(folder, input, "");
        }));
    }
    for (size_t k = 0; k < bursts.size(); ++k) {
        const Burst& b = bursts[k];
        SCOPED_TRACE(b.name);
        const BinaryRun run = runs[k].get();
        ASSERT_EQ(run.exitCode, 0) << "the program ended by Save / Exit, not by a crash";
        ASSERT_FALSE(run.out.empty());
        EXPECT_TRUE(endsWith(run.out.back(), " EXIT"));
        EXPECT_EQ(run.err.find("ERROR"), std::string::npos);
        b.check(run);
    }
}

}  // namespace

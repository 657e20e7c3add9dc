// The idle disconnect drops everybody its minutes after the last local carrier, also when the
// carrier is heard just as blocking notices let go of the thread. Through the real program in
// virtual time, Thursday 10 December 2026.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text.h"
#include "e2e/run_binary.h"

namespace {

std::vector<std::string> runOuts(const std::vector<std::string>& transcript) {
    std::vector<std::string> at;
    for (const auto& line : transcript)
        if (endsWith(line, " DISCONNECT-ALL")) at.push_back(line.substr(0, 12));
    return at;
}

// A one-minute count with the home station called back. Its first run-out at 10:01:00 speaks
// the two disconnect notices and the home station's connect notice, holding the thread until
// 10:01:08.356; a carrier keyed in under them is heard as they let go and has dropped again
// before the count's next 100 ms tick. The seconds held meanwhile come in after that reading:
// they passed before the carrier, so the next run-out is still a whole minute after it, not
// eight seconds short. W1ABC connects again so that the run-out has somebody to drop.
TEST(IdleDisconnect, ACarrierHeardAsBlockingNoticesLetGoGivesAWholeCount) {
    TempFolder folder;
    const std::vector<SettingsFile> settings = {{"dtmfctrl.ini", "STOPCLOCK17=1\nBEACONPERIOD17=1\nTEXT5=W7HOM\nCHECK13=1\n"}};
    const std::string input =
        "wait 5\nconnect W1ABC John 1.2.3.4\nwait 10\nconnect VE3ABC/MOBILE/QRP/PORTABLE/ZULU John 1.2.3.4\n"
        "wait 41.64\ncarrier on\nwait 0.03\ncarrier off\nwait 20\nconnect W1ABC John 1.2.3.4\nwait 60\n";
    const auto transcript = transcriptFrom(folder, settings, input, "10:00:00", "10:00:00");
    ASSERT_NE(std::find(transcript.begin(), transcript.end(), "10:01:08.356 KEY off"), transcript.end()) << "the notices hold the thread until then";
    EXPECT_EQ(runOuts(transcript), (std::vector<std::string>{"10:01:00.016", "10:02:08.016"}));
}

}  // namespace

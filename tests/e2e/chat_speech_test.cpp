// The real program, headless: a remote chat line spoken on the air.
#include <gtest/gtest.h>

#include <string>

#include "core/characters.h"
#include "e2e/run_binary.h"

// A line too long to speak is cut at a word within 300 characters, and the error log counts
// characters, not bytes, and quotes the line's head in whole characters.
TEST(ChatSpeech, ALongLineIsCutAtAWordAndLoggedInWholeCharacters) {
    std::string words;   // 100 words of four letters of two bytes each: 499 characters
    for (int k = 0; k < 100; ++k) words += std::string(k ? " " : "") + "éééé";
    TempFolder folder;
    const auto run = runHeadlessWithSettings(folder, {{"identabc.ini", "SAYTEXT=1\n"}}, "chat W1ABC>" + words + "\nwait 120\n",
                                             "12:00:00");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // The head: the callsign and 34 characters, that is six words and a seventh.
    const std::string head = "W1ABC>" + firstCharacters(words, 34);
    const std::string logged = "LOG \"Chat line too long to speak, cut to its first 300 of 505 characters: " + head + "... \"";
    int cuts = 0;
    for (const auto& line : run.out) {
        if (line.find("too long to speak") == std::string::npos) continue;
        ++cuts;
        EXPECT_EQ(line.substr(13), logged);
    }
    EXPECT_EQ(cuts, 1);
}

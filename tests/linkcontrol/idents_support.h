#pragma once
// A station with the idents window created from the given identabc.ini lines.
#include <string>
#include <vector>

#include "core/text.h"
#include "news/news_player_window.h"
#include "player/player_window.h"
#include "speech/idents_window.h"
#include "support/station_fixture.h"
#include "../player/player_test_support.h"

inline Form3& openIdents(Station& s, const std::string& settingsLines = "") {
    if (!settingsLines.empty()) s.writeSettings(Form3::kSettingsFile, "[SETTINGS]\n" + settingsLines);
    Form3* f = nullptr;
    s.app().act([&] { f = &s.app().form3(); });
    return *f;
}

// A news bulletin on the air with "Disconnect All Before Playing File" ticked: a ten-minute file
// started on the player, or the player stopped.
inline void bulletinPlaying(Station& s, bool playing) {
    s.app().form24().DisconnectAll.setValue(1);
    if (playing)
        transmit(s, audioFile(s, "bulletin.wav", 600));
    else
        s.app().act([&] { s.app().form1().StopFile(); });
}

// The transcript's connect and disconnect lines, in order.
inline std::vector<std::string> connects(Station& s) {
    std::vector<std::string> out;
    for (const auto& l : s.transcript().lines())
        if (startsWith(l, "CONNECT ") || startsWith(l, "DISCONNECT")) out.push_back(l);
    return out;
}

inline std::vector<std::string> chatLines(Station& s) {
    std::vector<std::string> out;
    for (const auto& l : s.transcript().lines())
        if (startsWith(l, "CHAT ")) out.push_back(l);
    return out;
}

#pragma once
// Reading the fields of a transcript line the program writes.
#include <string>

// The n-th double-quoted text of a transcript line (from 0), as written: its escapes kept.
inline std::string quotedField(const std::string& line, int n) {
    const auto closing = [&](std::size_t open) {
        std::size_t close = open + 1;
        while (close < line.size() && line[close] != '"') close += line[close] == '\\' ? 2 : 1;
        return close;
    };
    std::size_t open = line.find('"');
    for (int k = 0; k < n && open != std::string::npos; ++k) open = line.find('"', closing(open) + 1);
    if (open == std::string::npos) return "";
    return line.substr(open + 1, closing(open) - open - 1);
}

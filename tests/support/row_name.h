#pragma once
// A table row's name ("an owed drop of one station") as a test's name: what is not a letter or a
// digit becomes '_', so each row is named by what it shows, not by its bytes.
#include <cctype>
#include <string>

struct RowName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string n = info.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    }
};

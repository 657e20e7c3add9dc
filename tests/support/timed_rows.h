#pragma once
// Rows through the whole station in virtual time: what happens at given moments and what is looked
// at, at given moments, each in milliseconds from the row's start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/station_fixture.h"

struct TimedEvent {
    int ms;
    const char* what;   // in the words of the test that runs the row
};

struct TimedLook {
    int ms;
    const char* expected;   // what the test's two readings give then
};

// Advances to each look in turn and checks both readings there: the state the station holds, and
// what its captions show, which are painted from it.
template <class State, class Shown>
void lookInTurn(Station& s, const std::vector<TimedLook>& looks, State state, Shown shown) {
    int at = 0;
    for (const TimedLook& look : looks) {
        s.advance((look.ms - at) / 1000.0);
        at = look.ms;
        SCOPED_TRACE("at +" + std::to_string(look.ms) + " ms");
        EXPECT_EQ(state(s.app()), look.expected);
        EXPECT_EQ(shown(s.app()), look.expected) << "the captions are painted from the state";
    }
}

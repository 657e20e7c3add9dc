#pragma once
// An hour or minute box of a schedule, read by value ("8" and "08" alike): a whole number from 0
// to `max`, or nothing (an hour of "24" switches a start time off).
#include <optional>
#include <string_view>

std::optional<int> clockBoxValue(std::string_view text, int max);

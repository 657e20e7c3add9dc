#include "core/clock_box.h"

#include <cmath>

#include "core/text.h"

std::optional<int> clockBoxValue(std::string_view text, int max) {
    const auto v = toNumber(text);
    if (!v || *v != std::floor(*v) || *v < 0 || *v > max) return std::nullopt;
    return static_cast<int>(*v);
}

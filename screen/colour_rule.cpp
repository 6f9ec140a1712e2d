/*
 * Fits a colour number to the mode in force; with highest attribute 15, colour 300 becomes 44,
 * then 15.
 */
#include "screen/colour_rule.h"

#include <algorithm>

namespace molven {

std::uint8_t applyColourRule(const Display& d, int colour) {
    const auto low = static_cast<std::uint8_t>(colour & 0xFF);
    if (d.mode.number == 13) return low;
    if (d.mode.isTwoColour()) return low == 0 ? 0 : 1;
    return static_cast<std::uint8_t>(std::min<int>(low, d.mode.highestAttribute));
}

}  // namespace molven

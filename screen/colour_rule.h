#pragma once
#include <algorithm>
#include <cstdint>

#include "screen/display.h"

namespace molven {

// The colour rules for a line, point or draw-command colour: low 8 bits,
// capped at the mode's highest attribute, two-colour modes 0 or 1, mode 13
// unchanged. Never faults.
inline std::uint8_t applyColourRule(const Display& d, int colour) {
    const auto low = static_cast<std::uint8_t>(colour & 0xFF);
    if (d.mode.number == 13) return low;
    if (d.mode.isTwoColour()) return low == 0 ? 0 : 1;
    return static_cast<std::uint8_t>(std::min<int>(low, d.mode.highestAttribute));
}

}  // namespace molven

#pragma once
#include <cstdint>

#include "screen/display.h"

namespace molven {

// The colour rules for a line, point or draw-command colour: low 8 bits,
// capped at the mode's highest attribute, two-colour modes 0 or 1, mode 13
// unchanged. Never faults.
std::uint8_t applyColourRule(const Display&, int colour);

}  // namespace molven

#pragma once
#include <array>

#include "screen/display.h"

namespace molven {

// The standard 16-colour palette (levels 00, 55, AA, FF).
const std::array<Rgb, 16>& standardPalette16();
// The palette a mode set loads for a mode (256 entries; unused ones black).
std::array<Rgb, 256> defaultPalette(int mode, DisplayClass);

}  // namespace molven

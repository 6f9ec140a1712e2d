#pragma once
#include <array>

#include "screen/display.h"

namespace molven {

// The standard 16-colour palette (levels 00, 55, AA, FF).
const std::array<Rgb, 16>& standardPalette16();
// The palette a mode set loads for a mode (256 entries; unused ones black).
std::array<Rgb, 256> defaultPalette(int mode, DisplayClass);

// Mode 1's two palettes for attributes 1 to 3: odd choice light cyan, light
// magenta, white (the default); even choice light green, light red, yellow.
std::array<Rgb, 3> mode1Colours(int choice);
// A 64-colour value, bits 0-2 blue, green, red at AA and bits 3-5 at 55.
Rgb egaColour64(int value);
// A monochrome shade 0 (black) to 8 (white), in even grey steps.
Rgb monochromeShade(int shade);

}  // namespace molven

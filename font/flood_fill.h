#pragma once
// The fill of the draw command P.
#include <cstdint>

#include "screen/display.h"

namespace molven {

// Paints `fill` over every pixel 4-connected to the seed without passing a
// pixel of the border colour (the border itself stays). Nothing when the
// seed is off the screen or on the border colour. Works with an explicit
// stack and a visited mark per pixel: memory bounded by the screen size,
// no recursion.
void floodFill(Display&, PixelPoint seed, std::uint8_t fill, std::uint8_t border);

}  // namespace molven

#pragma once
// Painting a clipped line, pixel by pixel, by the quarter-step rule.
#include <cstdint>
#include <optional>

#include "screen/clip_segment.h"
#include "screen/display.h"

namespace molven {

// Paints the pixels of a segment whose ends lie on the screen, from its left
// end: one pixel per column when it is flatter than a diagonal, one per row
// otherwise, the minor coordinate stepping once the exact line has passed a
// quarter of the way to the next row or column. With a style, the pixel k
// (counted from 0 along the line) is painted only where bit 15 - k % 16 is set.
void rasteriseSegment(Display&, const Segment& onScreen, std::uint8_t colour,
                      std::optional<std::uint16_t> style = std::nullopt);

// The one place pixels of lines and points are stored.
void storePixel(Display&, std::int64_t x, std::int64_t y, std::uint8_t colour);

}  // namespace molven

#pragma once
// Painting a clipped line, pixel by pixel, by the quarter-step rule.
#include <cassert>
#include <cstddef>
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

// The one place single pixels of points are stored (lines store theirs as
// they walk along them). Debug builds check that no caller paints off the
// screen.
inline void storePixel(Display& d, std::int64_t x, std::int64_t y, std::uint8_t colour) {
    assert(x >= 0 && x < d.mode.width && y >= 0 && y < d.mode.height);
    d.pixels[std::size_t(y) * std::size_t(d.mode.width) + std::size_t(x)] = colour;
}

}  // namespace molven

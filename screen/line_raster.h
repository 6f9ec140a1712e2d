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
// Every segment goes through the stepping walk here.
void rasteriseAnySegment(Display&, const Segment& onScreen, std::uint8_t colour,
                         const std::optional<std::uint16_t>& style = std::nullopt);

// The same pixels as rasteriseAnySegment. A solid level or upright segment
// (a single pixel among them) has no step across, so it is painted as a plain
// run of pixels; every other one is walked.
inline void rasteriseSegment(Display& d, const Segment& s, std::uint8_t colour,
                             const std::optional<std::uint16_t>& style = std::nullopt) {
    assert(s.x1 >= 0 && s.x1 < d.mode.width && s.y1 >= 0 && s.y1 < d.mode.height);
    assert(s.x2 >= 0 && s.x2 < d.mode.width && s.y2 >= 0 && s.y2 < d.mode.height);
    if (style || (s.y1 != s.y2 && s.x1 != s.x2)) return rasteriseAnySegment(d, s, colour, style);
    const std::size_t width = std::size_t(d.mode.width);
    const std::int64_t left = s.x1 < s.x2 ? s.x1 : s.x2, right = s.x1 < s.x2 ? s.x2 : s.x1;
    const std::int64_t top = s.y1 < s.y2 ? s.y1 : s.y2, bottom = s.y1 < s.y2 ? s.y2 : s.y1;
    std::uint8_t* at = d.pixels.data() + std::size_t(top) * width + std::size_t(left);
    if (top == bottom) {
        for (std::int64_t x = left; x <= right; ++x) *at++ = colour;
    } else {
        for (std::int64_t y = top; y <= bottom; ++y, at += width) *at = colour;
    }
}

// Whether a stroke needs no clipping: a graphics mode and both ends on the
// screen.
inline bool strokeOnScreen(const ModeInfo& m, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    return !m.isText() && x1 >= 0 && x1 < m.width && y1 >= 0 && y1 < m.height && x2 >= 0 && x2 < m.width && y2 >= 0 &&
           y2 < m.height;
}

// The one place single pixels of points are stored (lines store theirs as
// they walk along them). Debug builds check that no caller paints off the
// screen.
inline void storePixel(Display& d, std::int64_t x, std::int64_t y, std::uint8_t colour) {
    assert(x >= 0 && x < d.mode.width && y >= 0 && y < d.mode.height);
    d.pixels[std::size_t(y) * std::size_t(d.mode.width) + std::size_t(x)] = colour;
}

}  // namespace molven

#include "screen/line_raster.h"

#include <cassert>
#include <cstdlib>

namespace molven {

namespace {

// Walks `steps` + 1 pixels from `at`: each step moves `major` along the line
// and also `minor` whenever the running remainder of the exact minor offset
// reaches a whole pixel. The remainder starts at 3/4 of a pixel (in units of
// 1 / (4 * steps)), so pixel k lies at floor(k * rise / steps + 3/4) across.
// With a style, pixel k is stored only where bit 15 - k % 16 is set.
template <bool Styled>
void walk(std::uint8_t* at, std::ptrdiff_t major, std::ptrdiff_t minor, std::int64_t steps, std::int64_t rise,
          std::uint8_t colour, std::uint16_t style) {
    const std::int64_t whole = 4 * steps, gain = 4 * rise;
    std::int64_t remainder = 3 * steps;
    for (std::int64_t k = 0;; ++k) {
        if (!Styled || ((style >> (15 - k % 16)) & 1) != 0) *at = colour;
        if (k == steps) return;
        at += major;
        remainder += gain;
        if (remainder >= whole) {
            remainder -= whole;
            at += minor;
        }
    }
}

}  // namespace

void rasteriseAnySegment(Display& d, const Segment& s, std::uint8_t colour, const std::optional<std::uint16_t>& style) {
    assert(s.x1 >= 0 && s.x1 < d.mode.width && s.y1 >= 0 && s.y1 < d.mode.height);
    assert(s.x2 >= 0 && s.x2 < d.mode.width && s.y2 >= 0 && s.y2 < d.mode.height);
    const bool swap = s.x2 < s.x1;
    const std::int64_t xl = swap ? s.x2 : s.x1, yl = swap ? s.y2 : s.y1;
    const std::int64_t xr = swap ? s.x1 : s.x2, yr = swap ? s.y1 : s.y2;
    const std::int64_t dx = xr - xl, dy = yr - yl;
    const std::int64_t ady = std::llabs(dy);
    const std::ptrdiff_t row = dy < 0 ? -std::ptrdiff_t(d.mode.width) : std::ptrdiff_t(d.mode.width);
    std::uint8_t* const start = d.pixels.data() + std::size_t(yl) * std::size_t(d.mode.width) + std::size_t(xl);

    // Flatter than a diagonal: one pixel per column; otherwise one per row.
    // A single pixel or a vertical line never steps across, whichever way.
    const bool flat = ady < dx;
    const std::ptrdiff_t major = flat ? 1 : row, minor = flat ? row : 1;
    const std::int64_t steps = flat ? dx : ady, rise = flat ? ady : dx;
    if (style) {
        walk<true>(start, major, minor, steps, rise, colour, *style);
    } else {
        walk<false>(start, major, minor, steps, rise, colour, 0);
    }
}

}  // namespace molven

#include "screen/line_raster.h"

#include <cassert>
#include <cstdlib>

namespace molven {

void storePixel(Display& d, std::int64_t x, std::int64_t y, std::uint8_t colour) {
    // Debug builds check that no caller paints off the screen.
    assert(x >= 0 && x < d.mode.width && y >= 0 && y < d.mode.height);
    d.pixels[std::size_t(y) * std::size_t(d.mode.width) + std::size_t(x)] = colour;
}

namespace {

bool styleAllows(std::optional<std::uint16_t> style, std::int64_t k) {
    return !style || ((*style >> (15 - k % 16)) & 1) != 0;
}

}  // namespace

void rasteriseSegment(Display& d, const Segment& s, std::uint8_t colour, std::optional<std::uint16_t> style) {
    const bool swap = s.x2 < s.x1;
    const std::int64_t xl = swap ? s.x2 : s.x1, yl = swap ? s.y2 : s.y1;
    const std::int64_t xr = swap ? s.x1 : s.x2, yr = swap ? s.y1 : s.y2;
    const std::int64_t dx = xr - xl, dy = yr - yl;
    const std::int64_t ady = std::llabs(dy), sign = dy < 0 ? -1 : 1;

    if (ady < dx) {
        // Row offset floor(i * |dy| / dx + 3/4), in integers.
        for (std::int64_t i = 0; i <= dx; ++i) {
            if (styleAllows(style, i)) storePixel(d, xl + i, yl + sign * ((4 * i * ady + 3 * dx) / (4 * dx)), colour);
        }
    } else if (dx > 0) {
        for (std::int64_t j = 0; j <= ady; ++j) {
            if (styleAllows(style, j)) storePixel(d, xl + (4 * j * dx + 3 * ady) / (4 * ady), yl + sign * j, colour);
        }
    } else {
        for (std::int64_t j = 0; j <= ady; ++j) {
            if (styleAllows(style, j)) storePixel(d, xl, yl + sign * j, colour);
        }
    }
}

}  // namespace molven

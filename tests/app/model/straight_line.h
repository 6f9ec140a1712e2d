#pragma once
// Straight lines as the screen draws them: cut at the screen's sides one
// side at a time, then one pixel per column (or row), the minor coordinate
// stepping once the exact line is a quarter of the way to the next one.
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "app/model/canvas.h"

namespace molven::chart_model {

using Wide = long long;

// n / d rounded to the nearest integer, halves away from zero.
inline Wide roundedQuotient(Wide n, Wide d) {
    if (d < 0) n = -n, d = -d;
    const Wide magnitude = (2 * std::llabs(n) + d) / (2 * d);
    return n < 0 ? -magnitude : magnitude;
}

// The moving end (a, b) goes to the crossing of the line towards (c, e) with
// the side a' = side; a and c are the coordinates across that side.
inline Wide crossing(Wide a, Wide b, Wide c, Wide e, Wide side) {
    const Wide run = c - a, rise = e - b;
    const Wide q = rise / run;  // toward zero
    const Wide rem = rise - q * run;
    return b + q * (side - a) + roundedQuotient(rem * (side - a), run);
}

struct Outcode {
    bool left, right, top, bottom;
    bool any() const { return left || right || top || bottom; }
};

inline Outcode outcode(const Canvas& c, Wide x, Wide y) { return {x<0, x> c.width - 1, y<0, y> c.height - 1}; }

inline bool sameSide(Outcode a, Outcode b) {
    return (a.left && b.left) || (a.right && b.right) || (a.top && b.top) || (a.bottom && b.bottom);
}

// Moves the end (x, y) onto the first side it lies beyond.
inline void moveOntoSide(const Canvas& c, Wide& x, Wide& y, Wide ox, Wide oy) {
    const Outcode code = outcode(c, x, y);
    if (code.left) {
        y = crossing(x, y, ox, oy, 0), x = 0;
    } else if (code.right) {
        y = crossing(x, y, ox, oy, c.width - 1), x = c.width - 1;
    } else if (code.top) {
        x = crossing(y, x, oy, ox, 0), y = 0;
    } else {
        x = crossing(y, x, oy, ox, c.height - 1), y = c.height - 1;
    }
}

inline void rasterise(Canvas& c, Wide x1, Wide y1, Wide x2, Wide y2, std::uint8_t colour) {
    if (x2 < x1) std::swap(x1, x2), std::swap(y1, y2);
    const Wide dx = x2 - x1, dy = std::llabs(y2 - y1), s = y2 < y1 ? -1 : 1;
    if (dx == 0) {
        for (Wide y = std::min(y1, y2); y <= std::max(y1, y2); ++y) c.paint(x1, y, colour);
    } else if (dy < dx) {
        for (Wide i = 0; i <= dx; ++i) c.paint(x1 + i, y1 + s * ((4 * i * dy + 3 * dx) / (4 * dx)), colour);
    } else {
        for (Wide j = 0; j <= dy; ++j) c.paint(x1 + (4 * j * dx + 3 * dy) / (4 * dy), y1 + s * j, colour);
    }
}

inline void straightLine(Canvas& c, Wide x1, Wide y1, Wide x2, Wide y2, std::uint8_t colour) {
    for (;;) {
        const Outcode a = outcode(c, x1, y1), b = outcode(c, x2, y2);
        if (!a.any() && !b.any()) return rasterise(c, x1, y1, x2, y2, colour);
        if (sameSide(a, b)) return;
        if (a.any()) {
            moveOntoSide(c, x1, y1, x2, y2);
        } else {
            moveOntoSide(c, x2, y2, x1, y1);
        }
    }
}

}  // namespace molven::chart_model

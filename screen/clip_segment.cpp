#include "screen/clip_segment.h"

namespace molven {

namespace {

enum Side : unsigned { Left = 1, Right = 2, Top = 4, Bottom = 8 };

unsigned outcode(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
    unsigned code = 0;
    if (x < 0) code |= Left;
    if (x > width - 1) code |= Right;
    if (y < 0) code |= Top;
    if (y > height - 1) code |= Bottom;
    return code;
}

// numerator / denominator rounded to the nearest integer, halves away from zero.
std::int64_t divideRoundingAway(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t quotient = numerator / denominator;
    const std::int64_t remainder = numerator % denominator;
    const std::int64_t twiceRemainder = remainder < 0 ? -2 * remainder : 2 * remainder;
    const std::int64_t magnitude = denominator < 0 ? -denominator : denominator;
    if (twiceRemainder < magnitude) return quotient;
    return (numerator < 0) != (denominator < 0) ? quotient - 1 : quotient + 1;
}

// The coordinate b at which the line through (a1, b1) and (a2, b2) reaches
// a = edge; a1 != a2.
std::int64_t crossing(std::int64_t a1, std::int64_t b1, std::int64_t a2, std::int64_t b2, std::int64_t edge) {
    const std::int64_t da = a2 - a1, db = b2 - b1;
    const std::int64_t slope = db / da;
    const std::int64_t remainder = db - slope * da;
    const std::int64_t share = divideRoundingAway(remainder * (edge - a1), da);
    return b1 + slope * (edge - a1) + share;
}

// Moves (x, y) onto the first side it lies beyond, along the line from
// (lx, ly) to (ox, oy): the end itself or, for crossings taken from the
// original line, that line's end on the same side.
void moveToSide(unsigned code, std::int64_t& x, std::int64_t& y, std::int64_t lx, std::int64_t ly, std::int64_t ox,
                std::int64_t oy, std::int64_t width, std::int64_t height) {
    if (code & Left) {
        y = crossing(lx, ly, ox, oy, 0), x = 0;
    } else if (code & Right) {
        y = crossing(lx, ly, ox, oy, width - 1), x = width - 1;
    } else if (code & Top) {
        x = crossing(ly, lx, oy, ox, 0), y = 0;
    } else {
        x = crossing(ly, lx, oy, ox, height - 1), y = height - 1;
    }
}

}  // namespace

bool clipToScreen(Segment& s, std::int64_t width, std::int64_t height, Crossings crossings) {
    const Segment line = s;
    const bool fromOriginal = crossings == Crossings::FromOriginalLine;
    // Each move puts an end on a side, within the span of the segment left,
    // so every end crosses each side at most once and the loop ends.
    for (;;) {
        const unsigned first = outcode(s.x1, s.y1, width, height);
        const unsigned second = outcode(s.x2, s.y2, width, height);
        if ((first | second) == 0) return true;
        if ((first & second) != 0) return false;
        if (first != 0) {
            moveToSide(first, s.x1, s.y1, fromOriginal ? line.x1 : s.x1, fromOriginal ? line.y1 : s.y1,
                       fromOriginal ? line.x2 : s.x2, fromOriginal ? line.y2 : s.y2, width, height);
        } else {
            moveToSide(second, s.x2, s.y2, fromOriginal ? line.x2 : s.x2, fromOriginal ? line.y2 : s.y2,
                       fromOriginal ? line.x1 : s.x1, fromOriginal ? line.y1 : s.y1, width, height);
        }
    }
}

}  // namespace molven

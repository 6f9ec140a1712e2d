/*
 * Scales a pen move and, when an angle is set, turns it, keeping the lost fractions in the
 * graphics state for later moves.
 */
#include "font/pen_move.h"

#include <cmath>
#include <numbers>

#include "screen/lines.h"
#include "screen/world_mapping.h"

namespace molven {

namespace {

// One part of the turned offset, in pixels, with its 256ths carried.
std::int32_t carried(double pixels, std::int16_t& carry) {
    const auto in256ths = std::int64_t(roundHalfEven(pixels * 256));
    // Rounds down for negatives too: -1.5 is -384, giving whole -2 and rest 128. With 200 already
    // carried, the sum 328 becomes -1 and carry 72.
    std::int64_t whole = in256ths >= 0 ? in256ths / 256 : -((-in256ths + 255) / 256);
    carry = std::int16_t(carry + (in256ths - whole * 256));
    if (carry >= 256) {
        carry = std::int16_t(carry - 256);
        ++whole;
    }
    return std::int32_t(whole);
}

}  // namespace

PenOffset scaledAndTurned(GraphicsState& g, std::int32_t dx, std::int32_t dy, int aspect) {
    const PenOffset s = scaledOnly(g, dx, dy);
    if (g.drawAngle < 0) return s;
    dx = s.dx;
    dy = s.dy;
    const double t = g.drawAngle * std::numbers::pi / 180;
    const double a = aspect > 0 ? aspect / 256.0 : 1.0;
    const double turnedX = dx * std::cos(t) + dy * std::sin(t) / a;
    // Positive y is down, so at 90 degrees with square pixels (10, 0) becomes (0, -10).
    const double turnedY = dy * std::cos(t) - dx * a * std::sin(t);
    return {carried(turnedX, g.carryX), carried(turnedY, g.carryY)};
}

}  // namespace molven

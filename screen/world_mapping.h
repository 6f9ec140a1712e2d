#pragma once
// Turning point arguments into pixel positions: through the world window
// while one is in force, as pixels otherwise.
//
// Far points: a world point may map millions of pixels (or more) away from
// the screen. The mapped position is kept as a WidePixel, whole numbers held
// in double precision, so that lines to it can be clipped in wide arithmetic
// before anything is painted. Only LastPoint, which is a 16-bit position,
// takes the position clamped to -32768..32767 on each axis.
#include <cmath>

#include "screen/display.h"
#include "screen/lines.h"

namespace molven {

struct WidePixel {
    double x = 0, y = 0;  // whole numbers, possibly far outside the 16-bit range
};

// Rounds to the nearest whole number, an exact half going to the even one
// (the default floating-point rounding, which nothing here changes). Below
// 2^52 in size, adding 2^52 leaves no fraction bits, so the sum is rounded
// by the hardware itself; larger values, infinities and NaN are returned as
// they are, and the sign is kept so that -0.3 gives -0, as a library
// rounding would.
inline double roundHalfEven(double value) {
    constexpr double noFractionBits = 0x1p52;
    const double size = std::fabs(value);
    if (!(size < noFractionBits)) return value;
    return std::copysign((size + noFractionBits) - noFractionBits, value);
}

// The window mapping: (x - xmin) * sx and (ymax - y) * sy (or (y - ymin) * sy
// in the screen form), formed in double from the stored single-precision
// values and rounded once.
inline WidePixel worldToPixel(const GraphicsState& g, float x, float y) {
    const double px = (double(x) - double(g.xmin)) * double(g.sx);
    const double py =
        g.screenForm ? (double(y) - double(g.ymin)) * double(g.sy) : (double(g.ymax) - double(y)) * double(g.sy);
    return {roundHalfEven(px), roundHalfEven(py)};
}

// LastPoint's value for a mapped position: clamped to the 16-bit range
// (a position that is not a number gives 0).
inline PixelPoint clampToPixelRange(WidePixel p) {
    const auto clamp = [](double v) -> std::int16_t {
        if (v >= 32767) return 32767;
        if (v >= -32768) return std::int16_t(v);
        return v < -32768 ? -32768 : 0;
    };
    return {clamp(p.x), clamp(p.y)};
}

// An absolute integer point's position, through the window if one is on:
// where a line to or from it is painted.
inline WidePixel mappedPosition(const GraphicsState& g, const PointArg& p) {
    return g.windowOn ? worldToPixel(g, p.x, p.y) : WidePixel{p.x, p.y};
}

inline WidePixel widen(PixelPoint p) { return {double(p.x), double(p.y)}; }

// Resolves a point argument: a relative point is an offset from `pixelBase`
// (no window) or from LastWorldPoint (window on). Sets LastWorldPoint (window
// on) and LastPoint, and resets the draw-command rotation carry.
inline WidePixel resolvePoint(Display& d, const PointArg& p, WidePixel pixelBase) {
    GraphicsState& g = d.g;
    WidePixel at;
    if (g.windowOn) {
        const WorldPoint world =
            p.relative ? WorldPoint{g.lastWorldPoint.x + p.x, g.lastWorldPoint.y + p.y} : WorldPoint{p.x, p.y};
        g.lastWorldPoint = world;
        at = worldToPixel(g, world.x, world.y);
    } else {
        at = p.integer ? WidePixel{double(p.x), double(p.y)} : WidePixel{roundHalfEven(p.x), roundHalfEven(p.y)};
        if (p.relative) at = {pixelBase.x + at.x, pixelBase.y + at.y};
    }
    g.lastPoint = clampToPixelRange(at);
    g.carryX = g.carryY = 128;
    return at;
}

}  // namespace molven

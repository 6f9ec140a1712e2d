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
// (the default floating-point rounding, which nothing here changes).
inline double roundHalfEven(double value) { return std::nearbyint(value); }

// The window mapping: (x - xmin) * sx and (ymax - y) * sy (or (y - ymin) * sy
// in the screen form), formed in double from the stored single-precision
// values and rounded once.
inline WidePixel worldToPixel(const GraphicsState& g, float x, float y) {
    const double px = (double(x) - double(g.xmin)) * double(g.sx);
    const double py = g.screenForm ? (double(y) - double(g.ymin)) * double(g.sy)
                                   : (double(g.ymax) - double(y)) * double(g.sy);
    return {roundHalfEven(px), roundHalfEven(py)};
}

// LastPoint's value for a mapped position: clamped to the 16-bit range.
PixelPoint clampToPixelRange(WidePixel);
WidePixel widen(PixelPoint);

// Resolves a point argument: a relative point is an offset from `pixelBase`
// (no window) or from LastWorldPoint (window on). Sets LastWorldPoint (window
// on) and LastPoint, and resets the draw-command rotation carry.
WidePixel resolvePoint(Display&, const PointArg&, WidePixel pixelBase);

}  // namespace molven

/*
 * Turns a point argument into a pixel position and records it as the base for later relative
 * points. With a window on, the point is mapped from world coordinates; otherwise it is taken as
 * pixels. The caller gets the wide position, while LastPoint keeps the clamped one.
 */
#include "screen/world_mapping.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace molven {

namespace {

std::int16_t clampCoordinate(double v) {
    // NaN would pass through the clamp, and converting it to an integer is undefined.
    if (std::isnan(v)) return 0;
    return static_cast<std::int16_t>(std::clamp(v, double(std::numeric_limits<std::int16_t>::min()),
                                                double(std::numeric_limits<std::int16_t>::max())));
}

WidePixel pixelPoint(const PointArg& p, WidePixel base) {
    // The offset is rounded before it is added, so a whole base stays whole: 10 and 2.5 give 12.
    const double x = p.integer ? double(p.x) : roundHalfEven(p.x);
    const double y = p.integer ? double(p.y) : roundHalfEven(p.y);
    if (!p.relative) return {x, y};
    return {base.x + x, base.y + y};
}

WidePixel worldPoint(GraphicsState& g, const PointArg& p) {
    float x = p.x, y = p.y;
    if (p.relative) {
        x = g.lastWorldPoint.x + x;
        y = g.lastWorldPoint.y + y;
    }
    g.lastWorldPoint = {x, y};
    return worldToPixel(g, x, y);
}

}  // namespace

PixelPoint clampToPixelRange(WidePixel p) { return {clampCoordinate(p.x), clampCoordinate(p.y)}; }

WidePixel widen(PixelPoint p) { return {double(p.x), double(p.y)}; }

WidePixel resolvePoint(Display& d, const PointArg& p, WidePixel pixelBase) {
    GraphicsState& g = d.g;
    const WidePixel at = g.windowOn ? worldPoint(g, p) : pixelPoint(p, pixelBase);
    g.lastPoint = clampToPixelRange(at);
    g.carryX = g.carryY = 128;
    return at;
}

}  // namespace molven

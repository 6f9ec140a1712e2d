#pragma once
// One move of the draw-command pen: its offset with the scale and angle
// applied, its stroke, and the pen's new place.
#include <cstdint>

#include "screen/display.h"
#include "screen/line_raster.h"
#include "screen/lines.h"

namespace molven {

struct MovePrefixes {
    bool noPaint = false;  // B
    bool keepPen = false;  // N
};

struct PenOffset {
    std::int32_t dx = 0, dy = 0;
};

// The offset of a relative move after the draw-command scale (each part
// times S / 4, the product 16-bit, truncated toward zero) and angle (turned
// counter-clockwise on the screen allowing for the pixel aspect, each part
// formed in 256ths, whole pixels rounded down, the rest gathered in the
// rotation carry).
PenOffset scaledAndTurned(GraphicsState&, std::int32_t dx, std::int32_t dy, int aspect);

// The same offset for a pen that has no angle in force (a negative angle):
// scaled only.
inline PenOffset scaledOnly(const GraphicsState& g, std::int32_t dx, std::int32_t dy) {
    if (g.drawScale <= 0) return {dx, dy};
    return {std::int16_t(dx * g.drawScale) / 4, std::int16_t(dy * g.drawScale) / 4};
}

// Moves the pen to `to`, painting the stroke there from the pen unless B is
// set and leaving the pen where it was if N is set; both are cleared.
// The pen is a 16-bit position: it wraps at the ends of the 16-bit range.
// The stroke follows the move itself, so a pen that wraps never paints a
// line back across the screen.
inline void movePen(Display& d, MovePrefixes& prefixes, std::int32_t toX, std::int32_t toY) {
    const PixelPoint from = d.g.lastPoint;
    if (!prefixes.noPaint) {
        if (strokeOnScreen(d.mode, from.x, from.y, toX, toY)) {
            rasteriseSegment(d, {from.x, from.y, toX, toY}, d.g.drawingColour);
        } else {
            paintStroke(d, from.x, from.y, toX, toY);
        }
    }
    if (!prefixes.keepPen)
        d.g.lastPoint = {std::int16_t(std::uint16_t(std::uint32_t(toX))),
                         std::int16_t(std::uint16_t(std::uint32_t(toY)))};
    prefixes = {};
}

}  // namespace molven

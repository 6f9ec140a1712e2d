/*
 * Sets up the scales between world and pixel coordinates, and carries the last point over into a
 * new window. The world point is worked out backwards from LastPoint, so the pixel position stays
 * put while its world coordinates change.
 */
#include "screen/world_window.h"

#include <algorithm>

#include "screen/fault.h"

namespace molven {

void setWindow(Display& d, float x1, float y1, float x2, float y2, bool screenForm) {
    GraphicsState& g = d.g;
    g.windowOn = false;
    if (d.mode.isText()) raiseFault(fault::kIllegalFunctionCall);
    if (x1 == x2 || y1 == y2) raiseFault(fault::kIllegalFunctionCall);

    g.xmin = std::min(x1, x2);
    g.xmax = std::max(x1, x2);
    g.ymin = std::min(y1, y2);
    g.ymax = std::max(y1, y2);
    // One less than the width, so that xmax falls on the last pixel: 0 to 639 across 640 pixels
    // gives a scale of 1.
    g.sx = float((d.mode.width - 1) / (double(g.xmax) - double(g.xmin)));
    g.sy = float((d.mode.height - 1) / (double(g.ymax) - double(g.ymin)));
    g.invSx = float(1.0 / double(g.sx));
    g.invSy = float(1.0 / double(g.sy));
    g.screenForm = screenForm;
    // Must be set before the call below, which does nothing while the window is off.
    g.windowOn = true;
    recomputeLastWorldPoint(d);
}

void recomputeLastWorldPoint(Display& d) {
    GraphicsState& g = d.g;
    if (!g.windowOn) return;
    const double px = g.lastPoint.x, py = g.lastPoint.y;
    g.lastWorldPoint.x = float(double(g.xmin) + px * double(g.invSx));
    g.lastWorldPoint.y =
        g.screenForm ? float(double(g.ymin) + py * double(g.invSy)) : float(double(g.ymax) - py * double(g.invSy));
}

}  // namespace molven

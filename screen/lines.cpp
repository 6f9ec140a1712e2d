#include "screen/lines.h"

#include <algorithm>
#include <cmath>

#include "screen/clip_segment.h"
#include "screen/colour_rule.h"
#include "screen/fault.h"
#include "screen/line_raster.h"
#include "screen/world_mapping.h"

namespace molven {

namespace {

void requireGraphics(const Display& d) {
    if (d.mode.isText()) raiseFault(fault::IllegalFunctionCall);
}

bool onScreen(const Display& d, WidePixel p) {
    return p.x >= 0 && p.x < d.mode.width && p.y >= 0 && p.y < d.mode.height;
}

void paintWide(Display& d, WidePixel from, WidePixel to, const std::optional<std::uint16_t>& style) {
    if (onScreen(d, from) && onScreen(d, to)) {
        // Nothing to clip: both ends are pixels of the screen.
        rasteriseSegment(d, {std::int64_t(from.x), std::int64_t(from.y), std::int64_t(to.x), std::int64_t(to.y)},
                         d.g.drawingColour, style);
        return;
    }
    std::optional<Segment> s = clippableSegment(from, to);
    if (!s) return;
    const bool near = inPixelRange(s->x1, s->y1) && inPixelRange(s->x2, s->y2);
    if (clipToScreen(*s, d.mode.width, d.mode.height, near ? Crossings::FromMovedEnds : Crossings::FromOriginalLine)) {
        rasteriseSegment(d, *s, d.g.drawingColour, style);
    }
}

void paintBoxOutline(Display& d, WidePixel a, WidePixel b, const std::optional<std::uint16_t>& style) {
    paintWide(d, a, {b.x, a.y}, style);
    paintWide(d, {b.x, a.y}, b, style);
    paintWide(d, b, {a.x, b.y}, style);
    paintWide(d, {a.x, b.y}, a, style);
}

// Every row of the box that lies on the screen, each as a line of its own.
void paintFilledBox(Display& d, WidePixel a, WidePixel b, const std::optional<std::uint16_t>& style) {
    const double top = std::max(std::min(a.y, b.y), 0.0);
    const double bottom = std::min(std::max(a.y, b.y), double(d.mode.height - 1));
    for (double y = top; y <= bottom; ++y) paintWide(d, {a.x, y}, {b.x, y}, style);
}

void paintPoint(Display& d, PointArg point, int colour) {
    requireGraphics(d);
    d.g.drawingColour = applyColourRule(d, colour);
    const WidePixel at = resolvePoint(d, point, widen(d.g.lastPoint));
    if (onScreen(d, at)) storePixel(d, std::int64_t(at.x), std::int64_t(at.y), d.g.drawingColour);
}

}  // namespace

void drawLine(Display& d, std::optional<PointArg> first, PointArg second, std::optional<int> colour,
              std::optional<std::uint16_t> style, LineShape shape) {
    requireGraphics(d);
    const WidePixel from = first ? resolvePoint(d, *first, widen(d.g.lastPoint)) : widen(d.g.lastPoint);
    const WidePixel to = resolvePoint(d, second, from);
    d.g.drawingColour = applyColourRule(d, colour.value_or(d.g.foregroundColour));
    switch (shape) {
    case LineShape::Line: paintWide(d, from, to, style); break;
    case LineShape::Box: paintBoxOutline(d, from, to, style); break;
    case LineShape::FilledBox: paintFilledBox(d, from, to, style); break;
    }
}

void setPoint(Display& d, PointArg point, std::optional<int> colour) {
    paintPoint(d, point, colour.value_or(d.g.foregroundColour));
}

void clearPoint(Display& d, PointArg point) { paintPoint(d, point, d.g.backgroundColour); }

namespace {

// resolvePoint for an absolute point whose position is known; a pixel of the
// screen is within the 16-bit range, so LastPoint needs no clamping there.
void passPoint(GraphicsState& g, const PointArg& p, WidePixel at, bool onTheScreen) {
    if (g.windowOn) g.lastWorldPoint = {p.x, p.y};
    g.lastPoint = onTheScreen ? PixelPoint{std::int16_t(at.x), std::int16_t(at.y)} : clampToPixelRange(at);
    g.carryX = g.carryY = 128;
}

}  // namespace

// The first point's own effects on LastPoint and LastWorldPoint are replaced
// by the second's at once, so only its position is worked out.
void drawLineBetween(Display& d, int x1, int y1, int x2, int y2, int colour) {
    requireGraphics(d);
    const PointArg second = PointArg::at(x2, y2);
    const WidePixel from = mappedPosition(d.g, PointArg::at(x1, y1)), to = mappedPosition(d.g, second);
    const bool toOnScreen = onScreen(d, to);
    passPoint(d.g, second, to, toOnScreen);
    d.g.drawingColour = applyColourRule(d, colour);
    if (toOnScreen && onScreen(d, from)) {
        rasteriseSegment(d, {std::int64_t(from.x), std::int64_t(from.y), std::int64_t(to.x), std::int64_t(to.y)},
                         d.g.drawingColour);
        return;
    }
    paintWide(d, from, to, std::nullopt);
}

void setPointAt(Display& d, int x, int y, int colour) {
    requireGraphics(d);
    d.g.drawingColour = applyColourRule(d, colour);
    const PointArg point = PointArg::at(x, y);
    const WidePixel at = mappedPosition(d.g, point);
    const bool painted = onScreen(d, at);
    passPoint(d.g, point, at, painted);
    if (painted) storePixel(d, std::int64_t(at.x), std::int64_t(at.y), d.g.drawingColour);
}

// Within a window the mapping of x and that of y are apart, so each column
// is worked out once, and the points that fall on the same one are painted
// by the first. The last point's effects on the state are what remain.
void setPointGrid(Display& d, int xFirst, int xLast, std::span<const std::int16_t> ys, int colour) {
    if (xFirst > xLast || ys.empty()) return;
    requireGraphics(d);
    const std::uint8_t painted = applyColourRule(d, colour);
    d.g.drawingColour = painted;
    double previousColumn = -1;
    for (int x = xFirst; x <= xLast; ++x) {
        const double column = mappedPosition(d.g, PointArg::at(x, 0)).x;
        if (column == previousColumn) continue;
        previousColumn = column;
        if (!(column >= 0 && column < d.mode.width)) continue;
        for (const std::int16_t y : ys) {
            const double row = mappedPosition(d.g, PointArg::at(x, y)).y;
            if (row >= 0 && row < d.mode.height) storePixel(d, std::int64_t(column), std::int64_t(row), painted);
        }
    }
    const PointArg last = PointArg::at(xLast, ys.back());
    const WidePixel at = mappedPosition(d.g, last);
    passPoint(d.g, last, at, onScreen(d, at));
}

void paintStroke(Display& d, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (d.mode.isText()) return;
    paintWide(d, {double(x1), double(y1)}, {double(x2), double(y2)}, std::nullopt);
}

}  // namespace molven

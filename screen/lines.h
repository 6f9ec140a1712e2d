#pragma once
// Lines and points, in world coordinates when a window is in force.
//
// Far points are not faults: a point may map far beyond the 16-bit pixel
// range. Lines to it are clipped in wide arithmetic (see clip_segment.h), so
// nothing outside the screen is painted and nothing wraps onto it; LastPoint
// takes the far position clamped to -32768..32767 on each axis.
#include <cstdint>
#include <optional>
#include <span>

#include "screen/display.h"

namespace molven {

struct PointArg {
    float x = 0, y = 0;
    bool integer = true;    // given as 16-bit integers
    bool relative = false;  // offset from LastPoint / LastWorldPoint
    static PointArg at(int x, int y) { return {float(x), float(y), true, false}; }
};

enum class LineShape { Line = 0, Box = 1, FilledBox = 2 };

void drawLine(Display&, std::optional<PointArg> first, PointArg second, std::optional<int> colour = std::nullopt,
              std::optional<std::uint16_t> style = std::nullopt, LineShape shape = LineShape::Line);
void setPoint(Display&, PointArg point, std::optional<int> colour = std::nullopt);
void clearPoint(Display&, PointArg point);

// The same as drawLine(d, PointArg::at(x1, y1), PointArg::at(x2, y2), colour)
// and setPoint(d, PointArg::at(x, y), colour): the charts' many lines and
// points, with nothing optional to hand over.
void drawLineBetween(Display&, int x1, int y1, int x2, int y2, int colour);
void setPointAt(Display&, int x, int y, int colour);
// The same as setPointAt(d, x, y, colour) for x from xFirst to xLast and,
// for each x, every y in ys: a pixel that several points share is painted
// once.
void setPointGrid(Display&, int xFirst, int xLast, std::span<const std::int16_t> ys, int colour);

// A stroke between two pixel positions in DrawingColour, both ends included,
// clipped to the screen and rasterised by the line rule (draw commands use it).
// The ends may lie anywhere in the 32-bit range; nothing happens in mode 0.
void paintStroke(Display&, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

}  // namespace molven

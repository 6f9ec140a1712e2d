#include "app/axes.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "app/fault_report.h"
#include "app/program.h"
#include "app/scale_window.h"
#include "font/draw_commands.h"
#include "screen/colour_rule.h"
#include "screen/lines.h"
#include "screen/text_output.h"
#include "screen/world_mapping.h"

namespace molven {

namespace {

constexpr int kZeroMarkerColour = 4;

// Blanks in front of the number, so that every label has labelWidth characters.
std::string rightAligned(std::int16_t value, std::int16_t labelWidth) {
    std::string number = numberText(value);
    const int padding = int(labelWidth) - int(number.size());
    return std::string(std::size_t(std::max(padding, 0)), ' ') + number;
}

constexpr std::string_view kPointLabelPrefix = "bl20c7";
constexpr int kPointLabelColour = 7;
constexpr double kNoColumn = std::numeric_limits<double>::quiet_NaN();

// The pixel column a point number's tick stands on.
double tickColumn(const Display& d, int x) { return d.g.windowOn ? worldToPixel(d.g, float(x), 0.0f).x : double(x); }

// Ticks of points that share a pixel column are the same line, and between
// two of them only the first one's clear point (at the line's end) and its
// label are painted. When the label paints in the tick's colour, the second
// tick would only paint again what is in its colour already and the clear
// point, which its own clear point then paints over once more; so it is left
// out. lastColumn: the column of the last tick drawn, NaN for none.
void drawPointTick(Program& p, int x, std::int16_t bottomEdge, double& lastColumn) {
    Display& d = p.display;
    const ChartScale& s = p.scale;
    const double column = tickColumn(d, x);
    const bool labelInTickColour = applyColourRule(d, kPointLabelColour) == applyColourRule(d, s.axisColor);
    if (!(labelInTickColour && lastColumn == column)) {
        lastColumn = kNoColumn;
        step(p, [&] {
            drawLineBetween(d, x, bottomEdge, x, s.bottom, s.axisColor);
            lastColumn = column;
        });
    }
    step(p, [&] { clearPoint(d, PointArg::at(x, bottomEdge)); });
    step(p, [&] { drawNumsReported(p, numberText(std::int16_t(x)), kPointLabelPrefix); });
}

// A label at the left edge at height y, and a line from its end to point 1.
void drawValueLabel(Program& p, std::int16_t y, std::int16_t value, std::string_view prefix, int lineColour) {
    Display& d = p.display;
    std::string label;
    step(p, [&] { clearPoint(d, PointArg::at(0, y)); });
    step(p, [&] { label = rightAligned(value, p.scale.labelWidth); });
    step(p, [&] { drawNumsReported(p, label, prefix); });
    step(p, [&] { drawCommands(d, p.liftBack); });
    step(p, [&] { drawLine(d, std::nullopt, PointArg::at(1, y), lineColour); });
}

}  // namespace

void drawXAxis(Program& p) {
    const std::int16_t bottomEdge = verticalBounds(p.scale).bottomEdge;
    double lastColumn = kNoColumn;
    for (int x = 1; x <= p.data.numPoints; ++x) drawPointTick(p, x, bottomEdge, lastColumn);
}

void drawYAxis(Program& p) {
    forEachLabelHeight(p.scale, [&](std::int16_t y) { drawValueLabel(p, y, y, "bd3c7", p.scale.axisColor); });
    drawValueLabel(p, 0, 0, "bd3c4", kZeroMarkerColour);
}

}  // namespace molven

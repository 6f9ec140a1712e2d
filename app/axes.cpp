#include "app/axes.h"

#include <algorithm>
#include <string>

#include "app/fault_report.h"
#include "app/program.h"
#include "app/scale_window.h"
#include "font/draw_commands.h"
#include "screen/lines.h"
#include "screen/text_output.h"

namespace molven {

namespace {

constexpr int ZeroMarkerColour = 4;

// Blanks in front of the number, so that every label has labelWidth characters.
std::string rightAligned(std::int16_t value, std::int16_t labelWidth) {
    std::string number = numberText(value);
    const int padding = int(labelWidth) - int(number.size());
    return std::string(std::size_t(std::max(padding, 0)), ' ') + number;
}

void drawPointTick(Program& p, int x, std::int16_t bottomEdge) {
    Display& d = p.display;
    const ChartScale& s = p.scale;
    step(p, [&] { drawLineBetween(d, x, bottomEdge, x, s.bottom, s.axisColor); });
    step(p, [&] { clearPoint(d, PointArg::at(x, bottomEdge)); });
    step(p, [&] { drawNumsReported(p, numberText(std::int16_t(x)), "bl20c7"); });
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
    for (int x = 1; x <= p.data.numPoints; ++x) drawPointTick(p, x, bottomEdge);
}

void drawYAxis(Program& p) {
    forEachLabelHeight(p.scale, [&](std::int16_t y) { drawValueLabel(p, y, y, "bd3c7", p.scale.axisColor); });
    drawValueLabel(p, 0, 0, "bd3c4", ZeroMarkerColour);
}

}  // namespace molven

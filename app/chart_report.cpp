/*
 * Describes the chart on the screen as plain data: the mode's size, the mapped points, the axis
 * labels, the hidden years and the grid. chartGeometry fills one ChartGeometry in three passes
 * over a const Program, and reportChart gives the result to the console port. Nothing is painted
 * here, so the scale and the world window must already be those the chart was drawn with.
 */
#include "app/chart_report.h"

#include "app/program.h"
#include "app/scale_window.h"
#include "screen/console_port.h"
#include "screen/world_mapping.h"

namespace molven {

namespace {

// The pixel a line end at (x, y) is painted on, worked out as the line
// drawing works it out.
WidePixel pixelOf(const Display& d, int x, int y) { return mappedPosition(d.g, PointArg::at(x, y)); }

bool onScreen(const Display& d, WidePixel p) {
    return p.x >= 0 && p.x < d.mode.width && p.y >= 0 && p.y < d.mode.height;
}

// A segment of the year's line ends on the point: it and a neighbour hold values.
bool endsASegment(const ChartData& data, int year, int point) {
    // With values at points 1 and 3 only, neither ends a segment. The range tests come first
    // because a neighbour beyond 1..numPoints would read another year's slot or leave the vector.
    if (data.value(year, point) == kUnknownValue) return false;
    const bool before = point > 1 && data.value(year, point - 1) != kUnknownValue;
    const bool after = point < data.numPoints && data.value(year, point + 1) != kUnknownValue;
    return before || after;
}

// Without the visibility array no year counts as shown.
bool yearShown(const ChartData& data, int year) {
    return data.yearVisibleCreated && data.yearVisible[std::size_t(year - data.firstYear)] != 0;
}

void addPoints(const Program& p, ChartGeometry& geometry) {
    const Display& d = p.display;
    const ChartData& data = p.data;
    if (!data.valuesCreated) return;
    for (int year = data.firstYear; year <= data.lastYear; ++year) {
        if (!yearShown(data, year)) continue;
        // The first year has colour 1, so with firstYear 1980 the year 1985 gets 6.
        const auto colour = std::int16_t(year - data.firstYear + 1);
        for (int point = 1; point <= data.numPoints; ++point) {
            const std::int16_t value = data.value(year, point);
            const WidePixel at = pixelOf(d, point, value);
            // Decided on the position before clamping. Points that fail are still pushed, with
            // drawn false.
            const bool drawn = !d.mode.isText() && onScreen(d, at) && endsASegment(data, year, point);
            geometry.points.push_back({std::int16_t(year), std::int16_t(point), value, colour, drawn,
                                       std::int32_t(clampToPixelRange(at).x), std::int32_t(clampToPixelRange(at).y)});
        }
    }
}

ScaleLabelShown labelAt(const Display& d, std::int16_t value, int x, int y) {
    const PixelPoint at = clampToPixelRange(pixelOf(d, x, y));
    return {value, at.x, at.y};
}

void addLabels(const Program& p, ChartGeometry& geometry) {
    const Display& d = p.display;
    const std::int16_t bottomEdge = verticalBounds(p.scale).bottomEdge;
    forEachLabelHeight(p.scale, [&](std::int16_t y) { geometry.valueLabels.push_back(labelAt(d, y, 0, y)); });
    // The zero marker comes last, as in drawYAxis.
    geometry.valueLabels.push_back(labelAt(d, 0, 0, 0));
    for (int x = 1; x <= p.data.numPoints; ++x)
        geometry.pointNumbers.push_back(labelAt(d, std::int16_t(x), x, bottomEdge));
}

void addView(const Program& p, ChartGeometry& geometry) {
    geometry.gridShown = p.scale.gridColor != 0;
    // Here a missing array leaves hiddenYears empty, although yearShown is false for every year.
    if (!p.data.yearVisibleCreated) return;
    for (int year = p.data.firstYear; year <= p.data.lastYear; ++year)
        if (!yearShown(p.data, year)) geometry.hiddenYears.push_back(std::int16_t(year));
}

}  // namespace

ChartGeometry chartGeometry(const Program& p) {
    ChartGeometry geometry;
    geometry.width = p.display.mode.width;
    geometry.height = p.display.mode.height;
    addPoints(p, geometry);
    addLabels(p, geometry);
    addView(p, geometry);
    return geometry;
}

void reportChart(const Program& p) {
    ConsolePort* port = p.display.port;
    // The geometry is built only for a port that wants it.
    if (port != nullptr && port->followsCharts()) port->chartShown(chartGeometry(p));
}

}  // namespace molven

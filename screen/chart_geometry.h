#pragma once
// What a chart shows, in the screen's pixels: handed to the host once a chart
// is on the screen, so that a front-end can say what lies under a pointer or
// read the chart out, without reading the program's state.
#include <cstdint>
#include <vector>

namespace molven {

struct ChartPointShown {
    std::int16_t year = 0;
    std::int16_t point = 0;   // 1 to NumPoints
    std::int16_t value = 0;   // as loaded; -999 for a point without a value
    std::int16_t colour = 0;  // the year's colour number (its place in the file)
    bool drawn = false;       // a segment of the year's line ends on this pixel
    std::int32_t x = 0, y = 0;
};

// A label of the scale: its number and the pixel it belongs to (a value
// label's row at the left edge, a point number's column at the base line).
struct ScaleLabelShown {
    std::int16_t value = 0;
    std::int32_t x = 0, y = 0;
};

struct ChartGeometry {
    int width = 0, height = 0;                 // the graphics screen's pixels
    std::vector<ChartPointShown> points;       // visible years in file order, points in order
    std::vector<ScaleLabelShown> valueLabels;  // bottom up; the zero marker last
    std::vector<ScaleLabelShown> pointNumbers;
    std::vector<std::int16_t> hiddenYears;  // the file's years whose lines are not shown, in file order
    bool gridShown = false;                 // the grid points are painted
};

}  // namespace molven

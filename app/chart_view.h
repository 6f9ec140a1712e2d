#pragma once
// How the user left a chart, for a new run of the program on the same file
// (the file changed on disk and is read again): the years hidden and the
// grid. Applied once the file is loaded and the scale set up, before the
// chart is first drawn, as the keys would have left them.
#include <cstdint>
#include <vector>

namespace molven {

struct Program;

struct ChartView {
    std::vector<std::int16_t> hiddenYears;  // years the file no longer has are passed over
    bool gridShown = false;
};

void applyChartView(Program&, const ChartView&);

}  // namespace molven

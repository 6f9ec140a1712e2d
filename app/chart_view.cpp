/*
 * Puts a saved view onto freshly loaded data; it can hide years and turn the grid on, never the
 * reverse.
 */
#include "app/chart_view.h"

#include "app/program.h"

namespace molven {

void applyChartView(Program& p, const ChartView& view) {
    if (view.gridShown) p.scale.gridColor = p.scale.axisColor;
    ChartData& data = p.data;
    if (!data.yearVisibleCreated) return;
    for (const std::int16_t year : view.hiddenYears)
        if (year >= data.firstYear && year <= data.lastYear) data.visible(year) = 0;
}

}  // namespace molven

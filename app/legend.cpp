/*
 * Draws the legend, with colours counted up from 1 in year order, and the heading.
 */
#include "app/legend.h"

#include "app/program.h"
#include "app/year_lines.h"
#include "screen/text_output.h"

namespace molven {

namespace {

// The created flag is tested first, because a table that was not created has no elements to index.
bool yearShown(const ChartData& data, int year) {
    return data.yearVisibleCreated && data.yearVisible[std::size_t(year - data.firstYear)] != 0;
}

}  // namespace

void drawLegend(Program& p) {
    Display& d = p.display;
    step(p, [&] { p.lineColor = 0; });
    // The years 87 to 89 get colours 1 to 3, the same numbers as their keys in the key loop.
    for (int year = p.data.firstYear; year <= p.data.lastYear; ++year) {
        step(p, [&] { p.lineColor = std::int16_t(p.lineColor + 1); });
        step(p, [&] { setColor(d, p.lineColor); });
        step(p, [&] { printInteger(d, std::int16_t(year)); });
        if (yearShown(p.data, year)) step(p, [&] { drawYearLine(p, std::int16_t(year)); });
    }
}

void drawHeading(Program& p) {
    Display& d = p.display;
    step(p, [&] { setColor(d, p.scale.axisColor); });
    step(p, [&] {
        printText(d, "       ");
        p.data.heading.printOn(d);
    });
}

}  // namespace molven

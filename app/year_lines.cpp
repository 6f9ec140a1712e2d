/*
 * Draws one year as separate segments, each in its own step, so a fault loses one segment and not
 * the rest of the line.
 */
#include "app/year_lines.h"

#include "app/program.h"
#include "screen/lines.h"

namespace molven {

void drawYearLine(Program& p, std::int16_t year) {
    const ChartData& data = p.data;
    if (!data.valuesCreated) return;  // nothing to read: no segments
    // Points count from 1: four points give segments 1-2, 2-3 and 3-4, and an unknown third point
    // leaves only 1-2.
    for (int point = 1; point < data.numPoints; ++point) {
        const std::int16_t from = data.value(year, point);
        const std::int16_t to = data.value(year, point + 1);
        if (from == kUnknownValue || to == kUnknownValue) continue;
        step(p, [&] { drawLineBetween(p.display, point, from, point + 1, to, p.lineColor); });
    }
}

}  // namespace molven

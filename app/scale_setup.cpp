/*
 * Derives the chart's starting scale from the loaded values by scanning them once for each
 * extreme. The tick is left to redraw, which works it out from maxVal and bottom.
 */
#include "app/scale_setup.h"

#include <algorithm>

#include "app/chart.h"
#include "app/program.h"
#include "screen/text_output.h"

namespace molven {

std::int16_t findMax(const ChartData& data) {
    std::int16_t maxVal = 0;
    if (!data.valuesCreated) return maxVal;
    for (const std::int16_t value : data.values) maxVal = std::max(maxVal, value);
    return maxVal;
}

std::int16_t findMin(const ChartData& data) {
    std::int16_t minVal = 32767;
    if (!data.valuesCreated) return minVal;
    for (const std::int16_t value : data.values) {
        if (value != kUnknownValue) minVal = std::min(minVal, value);
    }
    return minVal;
}

// Both texts are measured because a negative minimum can be the longer: with 5 and -1000 it is the
// minimum that sets the width.
std::int16_t labelWidthFor(std::int16_t maxVal, std::int16_t minVal) {
    return std::int16_t(std::max(numberText(maxVal).size(), numberText(minVal).size()));
}

void setUpScale(Program& p) {
    ChartScale& s = p.scale;
    step(p, [&] { s.maxVal = findMax(p.data); });
    step(p, [&] { s.minVal = findMin(p.data); });
    step(p, [&] { s.labelWidth = labelWidthFor(s.maxVal, s.minVal); });
    // Needs minVal from the step above. When no values were created this is 32767 against a maxVal
    // of 0, so forEachLabelHeight visits no height.
    step(p, [&] { s.bottom = s.minVal; });
    step(p, [&] { s.bottomIsZero = 0; });
    step(p, [&] { s.axisColor = 7; });
    step(p, [&] { s.gridColor = 0; });
}

}  // namespace molven

/*
 * Plain scale values and colours, shared by the axis drawing, the chart report and the restored
 * view.
 */
#pragma once
#include <cstdint>

namespace molven {

struct ChartScale {
    std::int16_t maxVal = 0;
    std::int16_t minVal = 0;
    std::int16_t labelWidth = 0;
    std::int16_t bottom = 0;
    std::int16_t bottomIsZero = 0;  // flag: -1 or 0
    std::int16_t tick = 0;
    std::int16_t axisColor = 7;
    // 0 means no grid.
    std::int16_t gridColor = 0;
};

}  // namespace molven

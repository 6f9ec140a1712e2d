#pragma once
// The scale found once from the loaded values.
#include <cstdint>

#include "app/chart_data.h"

namespace molven {

// The largest value, never below 0; 0 when Values was not created.
std::int16_t findMax(const ChartData&);
// The smallest value other than kUnknownValue; 32767 when there is none.
std::int16_t findMin(const ChartData&);
// The longer of the two label texts, in characters.
std::int16_t labelWidthFor(std::int16_t maxVal, std::int16_t minVal);

}  // namespace molven

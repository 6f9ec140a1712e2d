#pragma once
// The vertical step of the chart and its world window, from the scale in force.
#include <algorithm>
#include <cstdint>

#include "app/chart_scale.h"

namespace molven {

// (MaxVal - Bottom) x the single-precision 0.05, rounded half to even, at least 1.
std::int16_t tickFor(std::int16_t maxVal, std::int16_t bottom);

// The world window's y bounds: one Tick below Bottom and one above MaxVal.
struct VerticalBounds {
    std::int16_t bottomEdge;
    std::int16_t topEdge;
};
VerticalBounds verticalBounds(const ChartScale&);

// Calls visit(y) for each label height: from Bottom up by Tick while y is at
// most MaxVal. The counter is wider than 16 bits, so the loop ends even where
// the next height would pass 32767.
template <class Visit>
void forEachLabelHeight(const ChartScale& s, Visit&& visit) {
    const int step = std::max<int>(s.tick, 1);
    for (int y = s.bottom; y <= s.maxVal; y += step) visit(std::int16_t(y));
}

}  // namespace molven

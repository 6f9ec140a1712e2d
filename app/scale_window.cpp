// Data near the ends of the 16-bit range. The span, the Tick and both window
// bounds are worked out in wider arithmetic, so no bound ever wraps round:
// - a span above 32767 (say -20000 to 20000) gives its true Tick (2000), not
//   the Tick of a wrapped, negative span; the chart looks like any other;
// - a bound beyond the 16-bit range is held at -32768 or 32767. The chart then
//   shows its values as usual but loses part of the margin on that side: with
//   MaxVal 32000 and Bottom 0 the top edge is 32767 instead of 33600, and with
//   Bottom -32768 the bottom edge is the base line itself, so the tick marks
//   shrink to the single cleared pixel at their foot while the point numbers
//   stay on the bottom edge.
// The label and grid loops count in wide integers too (forEachLabelHeight).
#include "app/scale_window.h"

#include <cmath>

namespace molven {

namespace {

std::int16_t clampedToSixteenBits(int value) { return std::int16_t(std::clamp(value, -32768, 32767)); }

}  // namespace

std::int16_t tickFor(std::int16_t maxVal, std::int16_t bottom) {
    const int span = int(maxVal) - int(bottom);
    // The single-precision constant lies a little above 0.05. The product is
    // kept exact (a float product would round 50 x 0.05 to exactly 2.5 and
    // then to 2), so no span gives an exact half and span d >= 0 gives
    // (d + 10) / 20.
    constexpr float kTickPerSpan = 0.05f;
    const double product = double(span) * double(kTickPerSpan);
    const long rounded = std::lrint(product);  // to nearest, halves to even
    return std::int16_t(std::max(rounded, 1L));
}

VerticalBounds verticalBounds(const ChartScale& s) {
    return {clampedToSixteenBits(int(s.bottom) - s.tick), clampedToSixteenBits(int(s.maxVal) + s.tick)};
}

}  // namespace molven

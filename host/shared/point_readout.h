#pragma once
// The text a front-end shows for the point under a pointer: the nearest
// drawn point of the chart on the screen, within reach of the pointer.
#include <optional>
#include <string>

#include "screen/chart_geometry.h"

namespace molven {

// How near, in the screen's own pixels, a pointer must come to a point.
inline constexpr double ReadoutReach = 4.0;

// The drawn point nearest to (x, y), a position in the screen's pixels (a
// fraction places it inside a pixel), if one lies within `reach`; where two
// are as near, the one drawn later, which is the one seen.
const ChartPointShown* pointNear(const ChartGeometry&, double x, double y, double reach = ReadoutReach);

// "87, point 5: 5": the year, the point number and its value.
std::string readoutText(const ChartPointShown&);
std::optional<std::string> readoutAt(const ChartGeometry&, double x, double y, double reach = ReadoutReach);

}  // namespace molven

#pragma once
#include "screen/chart_geometry.h"

namespace molven {

struct Program;

// The geometry of the chart on the screen, mapped through the world window
// in force exactly as its lines are.
ChartGeometry chartGeometry(const Program&);
// Hands it to the console port.
void reportChart(const Program&);

}  // namespace molven

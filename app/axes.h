#pragma once

namespace molven {

struct Program;

// Tick marks along the bottom edge, each with its point number to its left.
void drawXAxis(Program&);
// Right-aligned value labels up the left edge with their leader lines, then
// the red zero marker.
void drawYAxis(Program&);

}  // namespace molven

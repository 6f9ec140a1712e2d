#pragma once
// The chart: its scale, the full redraw and the key loop.

namespace molven {

struct Program;

void setUpScale(Program&);
// Redraw, then the key loop; S, H and F redraw again (without growing the
// stack). Never returns: the run ends through the closing screen.
[[noreturn]] void runChart(Program&);

}  // namespace molven

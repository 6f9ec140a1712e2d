#pragma once

namespace molven {

struct Program;

// A point in GridColor at every point column on every label height; with
// GridColor 0 the points are cleared.
void drawGrid(Program&);

}  // namespace molven

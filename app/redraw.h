#pragma once

namespace molven {

struct Program;

// The whole chart from scratch in ActiveMode, up to the heading; the key loop
// follows it (runChart).
void redraw(Program&);

}  // namespace molven

#pragma once
#include "screen/fault.h"

namespace molven {

struct Program;

// Blames the data file's screen mode (and names the fault), then ends the run.
[[noreturn]] void errorScreen(Program&, const Fault&);
// No graphics mode could be set: says so, then ends the run.
[[noreturn]] void noGraphicsScreen(Program&);

}  // namespace molven

#pragma once

namespace molven {

struct Program;

// Tries the mode candidates in turn and keeps the first one that can be set;
// with none, the no-graphics screen ends the run.
void findMode(Program&);

}  // namespace molven

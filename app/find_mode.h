#pragma once
#include <array>
#include <cstdint>

namespace molven {

// The modes tried, in order, for a data file that leaves the choice to the
// program (ScrnMode 0); the last one, text mode 0, means none could be set.
inline constexpr std::array<std::int16_t, 4> kModeCandidates = {12, 9, 2, 0};

struct Program;

// Tries the mode candidates in turn and keeps the first one that can be set;
// with none, the no-graphics screen ends the run.
void findMode(Program&);

}  // namespace molven

#pragma once
#include <cstdint>

namespace molven {

struct Program;

// The year's line in LineColor: a segment between each two neighbouring
// points that both hold a value.
void drawYearLine(Program&, std::int16_t year);

}  // namespace molven

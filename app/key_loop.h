#pragma once
#include <cstdint>

namespace molven {

struct Program;

// Reads and acts on keys while the chart is shown. Returns when a key (S, H,
// F) asks for the whole chart to be drawn again; E and Esc end the run.
void keyLoop(Program&);

// The position (1 to 15) of a key in "1234567890!@#$%", or 0 for other keys.
std::int16_t yearKeyIndex(unsigned char key);

}  // namespace molven

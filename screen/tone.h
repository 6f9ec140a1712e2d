#pragma once
#include <cstdint>

namespace molven {

struct Display;

// Player clock steps (2048 / 1193180 s) for a duration in clock ticks.
int toneSteps(float duration);
void tone(Display&, int frequency, float duration);  // fault 5 out of range
void bell(Display&);

}  // namespace molven

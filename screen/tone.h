#pragma once
#include <cstdint>

namespace molven {

struct Display;

// The tone player's clock: tone lengths are in steps of 2048 / 1193180 s.
inline constexpr double kPlayerStepSeconds = 2048.0 / 1193180.0;

// A front-end that sounds the bell itself plays 800 Hz for a quarter second.
inline constexpr int kBellFrequency = 800;
inline constexpr double kBellSeconds = 0.25;
inline constexpr int kBellSteps = int(kBellSeconds / kPlayerStepSeconds + 0.5);

// Player clock steps (2048 / 1193180 s) for a duration in clock ticks.
int toneSteps(float duration);
void tone(Display&, int frequency, float duration);  // fault 5 out of range
void bell(Display&);

}  // namespace molven

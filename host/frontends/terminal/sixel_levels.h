#pragma once
// Sixel colour registers are given in percent. A terminal turns a percent
// into its own channel level and loses precision on the way, so the percent
// sent for an 8-bit level is the one whose level, as the terminal makes it,
// comes nearest: 0x55 and 0xAA lie between two percents and cannot be shown
// exactly.
#include <cstdint>

namespace molven {

// The 8-bit level a terminal shows for a register percent: the percent of
// a 16-bit channel, truncated, and its high byte (xterm's screenshots give
// this for all 101 percents).
constexpr int sixelShownLevel(int percent) { return (percent * 65535 / 100) >> 8; }

// The percent that shows nearest to `level`; of two as near, the one
// nearer to the level's own percent.
int nearestSixelPercent(std::uint8_t level);

}  // namespace molven

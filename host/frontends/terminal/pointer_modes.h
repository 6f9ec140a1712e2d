#pragma once
// The terminal's pointer reporting: which of its modes it has, as it says
// when asked (DECRQM), and the bytes that turn reporting of every move on
// and that give each mode back in the state it was found in.
#include <array>
#include <string>

#include "host/frontends/terminal/terminal_input.h"

namespace molven {

// Button presses, presses and drags, every move; the SGR encoding in cells
// and in pixels. Some terminals keep one of the first three and one of the
// last two at a time: setting one ends another.
inline constexpr std::array<int, 5> kPointerModes = {1000, 1002, 1003, 1006, 1016};

struct PointerModes {
    // Each mode's state as the terminal reported it: 0 unknown, 1 set,
    // 2 reset, 3 and 4 set and reset for good.
    std::array<int, kPointerModes.size()> found{};
};

// The question for each mode's state, answered before the primary attributes.
std::string pointerModeQuery();

void notePointerModeReport(PointerModes&, const TerminalReply&);

// Every move reported in the SGR encoding: both modes can be set.
bool pointerReportsAvailable(const PointerModes&);
// The SGR pixel encoding can be set too.
bool pixelReportsAvailable(const PointerModes&);

// Moves reported in the SGR encoding, in pixels where the terminal has it.
std::string pointerReportsOn(const PointerModes&);
// Every mode that can change back as it was found: those found reset
// first, then those found set, so that no mode that ends another is left
// ended.
std::string pointerModesRestore(const PointerModes&);

}  // namespace molven

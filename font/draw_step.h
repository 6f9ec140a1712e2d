#pragma once
// One draw command as read from its text, and carrying it out. Reading makes
// every check the command has, so carrying a step out never faults.
#include <cstdint>

#include "font/command_text.h"
#include "font/pen_move.h"
#include "font/string_registry.h"
#include "screen/display.h"

namespace molven {

enum class DrawAction : std::uint8_t { MoveBy, MoveTo, NoPaint, KeepPen, Colour, Scale, Angle, Paint };

struct DrawStep {
    DrawAction action = DrawAction::MoveBy;
    // MoveBy: the offset before scale and angle; MoveTo: the point; Colour,
    // Scale, Angle: the value in `a`; Paint: the fill and border colours.
    std::int32_t a = 0, b = 0;
};

// Reads the rest of the command `letter` (already taken from the text),
// raising its fault when the text or the number is not one it takes. Every
// command but X (which runs another text) is read here.
DrawStep readDrawStep(CommandText&, char letter, const StringRegistry&);

// Carries the step out from LastPoint with the pending B and N.
void applyDrawStep(Display&, MovePrefixes&, const DrawStep&);

}  // namespace molven

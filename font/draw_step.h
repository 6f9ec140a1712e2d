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

// Carries out the steps other than moves, B and N.
void applySettingStep(Display&, const DrawStep&);

// Carries the step out from LastPoint with the pending B and N. The pen's
// steps are inline, as the glyphs of every label replay theirs through here.
inline void applyDrawStep(Display& d, MovePrefixes& prefixes, const DrawStep& step) {
    GraphicsState& g = d.g;
    switch (step.action) {
    case DrawAction::MoveBy: {
        const PenOffset offset =
            g.drawAngle < 0 ? scaledOnly(g, step.a, step.b) : scaledAndTurned(g, step.a, step.b, d.mode.aspect);
        return movePen(d, prefixes, g.lastPoint.x + offset.dx, g.lastPoint.y + offset.dy);
    }
    case DrawAction::NoPaint: prefixes.noPaint = true; return;
    case DrawAction::KeepPen: prefixes.keepPen = true; return;
    case DrawAction::MoveTo:
        movePen(d, prefixes, step.a, step.b);
        g.carryX = g.carryY = 128;
        return;
    default: return applySettingStep(d, step);
    }
}

}  // namespace molven

#pragma once
// A glyph's pixels as a stamp. With no angle in force a glyph's moves do not
// depend on where it starts: it paints the same pixels around its start and
// ends at the same offset from it, wherever that is. So for the scale in
// force its pixels are worked out once, by drawing it on a screen of its own,
// and a glyph that lies wholly on the screen is drawn by copying them.
#include <cstdint>
#include <optional>
#include <vector>

#include "font/compiled_commands.h"
#include "screen/display.h"

namespace molven {

struct GlyphStamp {
    struct Offset {
        std::int16_t dx, dy;
    };
    std::vector<Offset> pixels;          // from the pen at the glyph's start
    std::int16_t left = 0, top = 0;      // the pen's reach: the box of every place it
    std::int16_t right = 0, bottom = 0;  // moves to, the start included
    PixelPoint end{};                    // where the pen ends, from the start
};

// nullopt for a glyph that cannot be stamped: one that sets anything (a
// colour, scale or angle), moves to a point, faults, or reaches far.
std::optional<GlyphStamp> stampOf(const CompiledCommands& glyph, std::int16_t drawScale);

// Whether every place the pen moves to from LastPoint is a pixel of the
// screen, in a graphics mode with no angle: then the stamp paints exactly
// what the glyph's steps paint.
bool stampFits(const Display&, const GlyphStamp&);

// Paints the stamp from LastPoint in DrawingColour and moves the pen to its
// end.
void paintStamp(Display&, const GlyphStamp&);

}  // namespace molven

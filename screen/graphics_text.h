#pragma once
// The text layer of a graphics mode, in pixels.
#include <cstdint>

#include "screen/display.h"

namespace molven {

// Paints the whole cell at (row, column): glyph pixels in ForegroundColour,
// the rest colour 0.
void paintGlyphCell(Display&, int row, int column, std::uint8_t character);
// Moves the pixels of text rows top+1..bottom up one text row and blanks
// row bottom to colour 0.
void scrollGraphicsRows(Display&, int top, int bottom);
// Sets the pixels of text rows top..bottom to colour 0.
void clearGraphicsRows(Display&, int top, int bottom);

}  // namespace molven

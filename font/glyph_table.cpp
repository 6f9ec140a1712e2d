/*
 * Finds a character's glyph by a linear scan of the table.
 */
#include "font/glyph_table.h"

namespace molven {

std::size_t glyphIndex(char character) {
    std::size_t i = 0;
    while (i < kGlyphTable.size() && kGlyphTable[i].character != character) ++i;
    return i;
}

}  // namespace molven

#include "font/glyph_table.h"

namespace molven {

std::size_t glyphIndex(char character) {
    std::size_t i = 0;
    while (i < kGlyphTable.size() && kGlyphTable[i].character != character) ++i;
    return i;
}

std::string_view glyphFor(char character) {
    const std::size_t i = glyphIndex(character);
    return i < kGlyphTable.size() ? kGlyphTable[i].commands : kFallbackGlyph;
}

}  // namespace molven

#pragma once
// A glyph's draw commands by its character, as a label draws it: the
// fallback for characters outside the table.
#include <string_view>

#include "font/glyph_table.h"

namespace molven {

inline std::string_view glyphFor(char character) {
    const std::size_t i = glyphIndex(character);
    return i < kGlyphTable.size() ? kGlyphTable[i].commands : kFallbackGlyph;
}

}  // namespace molven

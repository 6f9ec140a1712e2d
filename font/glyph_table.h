#pragma once
// The vector glyphs of numeric labels: one draw-command string per
// character, drawn from the lower left corner of its cell on the baseline.
#include <array>
#include <cstddef>
#include <string_view>

namespace molven {

struct Glyph {
    char character;
    std::string_view commands;
};

inline constexpr std::array<Glyph, 14> kGlyphTable{{
    {' ', "br6"},
    {'.', "brnubrnubr4"},
    {'+', "brbu3r2lnudbd2br4"},
    {'-', "brbu3r3bd3br3"},
    {'0', "nr3u6r3d6br3"},
    {'1', "br2nu6br4"},
    {'2', "nr3ue3uhlgbd5br6"},
    {'3', "r2euhnleuhl2bd6br6"},
    {'4', "bu3nu3r3u3d6br3"},
    {'5', "r2euhlhu2r3bd6br3"},
    {'6', "u3r3d3l3u6r3bd6br3"},
    {'7', "bu6r3d6br3"},
    {'8', "u6r3d6l3u3r3d3br3"},
    {'9', "bu3nr3u3r3d6br3"},
}};

// Any character outside the table: one step right and back, nothing drawn.
inline constexpr std::string_view kFallbackGlyph = "br1bl1";

// The glyph's place in the table, found by exact comparison of the
// character; kGlyphTable.size() for any other character.
std::size_t glyphIndex(char character);

}  // namespace molven

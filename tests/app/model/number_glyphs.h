#pragma once
// The label characters as pixel pictures: seven rows from the top of the
// glyph (six above the baseline) down to the baseline, five columns from the
// pen to the right; '#' is painted.
#include <array>
#include <string_view>

namespace molven::chart_model {

struct NumberGlyph {
    char character;
    int advance;
    std::array<std::string_view, 7> rows;
};

inline constexpr NumberGlyph NumberGlyphs[] = {
    {' ', 6, {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {'-', 7, {".....", ".....", ".....", ".####", ".....", ".....", "....."}},
    {'0', 6, {"####.", "#..#.", "#..#.", "#..#.", "#..#.", "#..#.", "####."}},
    {'1', 6, {"..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'2', 6, {".##..", "#..#.", "...#.", "..#..", ".#...", "#....", "####."}},
    {'3', 6, {"###..", "...#.", "...#.", ".##..", "...#.", "...#.", "###.."}},
    {'4', 6, {"#..#.", "#..#.", "#..#.", "####.", "...#.", "...#.", "...#."}},
    {'5', 6, {"####.", "#....", "#....", ".##..", "...#.", "...#.", "###.."}},
    {'6', 6, {"####.", "#....", "#....", "####.", "#..#.", "#..#.", "####."}},
    {'7', 6, {"####.", "...#.", "...#.", "...#.", "...#.", "...#.", "...#."}},
    {'8', 6, {"####.", "#..#.", "#..#.", "####.", "#..#.", "#..#.", "####."}},
    {'9', 6, {"####.", "#..#.", "#..#.", "####.", "...#.", "...#.", "...#."}},
};

inline const NumberGlyph& numberGlyph(char character) {
    for (const NumberGlyph& glyph : NumberGlyphs)
        if (glyph.character == character) return glyph;
    return NumberGlyphs[0];
}

}  // namespace molven::chart_model

#pragma once
// The pixel pictures of the number glyphs, rows from the top (six above the
// baseline) down to the baseline, columns 0 to 4, '#' painted.
#include <array>
#include <string_view>

#include "screen/graphics_fixture.h"

namespace molven::testing {

struct GlyphPicture {
    char character;
    std::array<std::string_view, 7> rows;
    int advance;
};

inline constexpr GlyphPicture kGlyphPictures[] = {
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}, 6},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}, 6},
    {'+', {".....", ".....", "..#..", ".###.", "..#..", ".....", "....."}, 6},
    {'-', {".....", ".....", ".....", ".####", ".....", ".....", "....."}, 7},
    {'0', {"####.", "#..#.", "#..#.", "#..#.", "#..#.", "#..#.", "####."}, 6},
    {'1', {"..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}, 6},
    {'2', {".##..", "#..#.", "...#.", "..#..", ".#...", "#....", "####."}, 6},
    {'3', {"###..", "...#.", "...#.", ".##..", "...#.", "...#.", "###.."}, 6},
    {'4', {"#..#.", "#..#.", "#..#.", "####.", "...#.", "...#.", "...#."}, 6},
    {'5', {"####.", "#....", "#....", ".##..", "...#.", "...#.", "###.."}, 6},
    {'6', {"####.", "#....", "#....", "####.", "#..#.", "#..#.", "####."}, 6},
    {'7', {"####.", "...#.", "...#.", "...#.", "...#.", "...#.", "...#."}, 6},
    {'8', {"####.", "#..#.", "#..#.", "####.", "#..#.", "#..#.", "####."}, 6},
    {'9', {"####.", "#..#.", "#..#.", "####.", "...#.", "...#.", "...#."}, 6},
};

// The screen pixels of a picture whose cell starts at `left` on the
// baseline row `baseline`, only those on a screen of the given size.
inline PixelSet picturePixels(const GlyphPicture& g, int left, int baseline, int width = 1 << 15,
                              int height = 1 << 15) {
    PixelSet out;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c) {
            const int x = left + c, y = baseline - 6 + r;
            if (g.rows[std::size_t(r)][std::size_t(c)] == '#' && x >= 0 && y >= 0 && x < width && y < height)
                out.insert({x, y});
        }
    return out;
}

inline const GlyphPicture& pictureOf(char c) {
    for (const GlyphPicture& g : kGlyphPictures)
        if (g.character == c) return g;
    return kGlyphPictures[0];
}

}  // namespace molven::testing

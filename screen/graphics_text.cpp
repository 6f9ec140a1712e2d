/*
 * Draws, moves and blanks text directly in d.pixels, which holds one byte per pixel, row after
 * row. Each public function returns without effect when hasPixels says there is nothing to paint
 * on. Text rows and columns count from 1; the scroll and the clear turn them into pixel rows
 * through pixelRowsOf, while paintGlyphCell clips its single cell itself.
 */
#include "screen/graphics_text.h"

#include <algorithm>
#include <cstring>

#include "screen/font_data.h"

namespace molven {
namespace {

const std::uint8_t* glyphRows(int cellHeight, std::uint8_t character) {
    switch (cellHeight) {
    case 8: return kFont8x8[character];
    case 14: return kFont8x14[character];
    case 16: return kFont8x16[character];
    default: return nullptr;
    }
}

bool hasPixels(const Display& d) { return !d.mode.isText() && !d.pixels.empty(); }

// Pixel rows [first, end) of text rows top..bottom, cut at the screen's foot
// (mode 3's last text row reaches two rows past it).
struct PixelRows {
    int first, end;
};

PixelRows pixelRowsOf(const Display& d, int top, int bottom) {
    top = std::max(top, 1);
    bottom = std::min(bottom, d.rows);
    // Clamping can leave top below bottom, for instance when both rows lie past the last one; the
    // empty range then makes the callers' fills do nothing.
    if (top > bottom) return {0, 0};
    const int cellHeight = d.mode.cellHeight;
    const int first = (top - 1) * cellHeight;
    const int end = std::min(bottom * cellHeight, static_cast<int>(d.mode.height));
    return {first, std::max(first, end)};
}

std::uint8_t* pixelRow(Display& d, int y) { return d.pixels.data() + static_cast<std::size_t>(y) * d.mode.width; }

bool glyphBit(std::uint8_t bits, int x, bool ninthRepeats) {
    // Bit 7 is the leftmost pixel. A ninth column has no bit of its own: it copies bit 0 or stays
    // blank.
    if (x < 8) return (bits >> (7 - x)) & 1;
    return ninthRepeats && (bits & 1);
}

}  // namespace

void paintGlyphCell(Display& d, int row, int column, std::uint8_t character) {
    if (!hasPixels(d) || row < 1 || row > d.rows || column < 1 || column > d.columns) return;
    const std::uint8_t* glyph = glyphRows(d.mode.cellHeight, character);
    if (!glyph) return;
    const int cellWidth = d.mode.cellWidth, cellHeight = d.mode.cellHeight;
    const int x0 = (column - 1) * cellWidth, y0 = (row - 1) * cellHeight;
    const int width = std::min(cellWidth, d.mode.width - x0);
    const int height = std::min(cellHeight, d.mode.height - y0);
    const bool ninthRepeats = ninthColumnRepeats(character);
    const std::uint8_t ink = d.g.foregroundColour;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* line = pixelRow(d, y0 + y) + x0;
        for (int x = 0; x < width; ++x) line[x] = glyphBit(glyph[y], x, ninthRepeats) ? ink : 0;
    }
}

void scrollGraphicsRows(Display& d, int top, int bottom) {
    if (!hasPixels(d) || top > bottom) return;
    const PixelRows rows = pixelRowsOf(d, top, bottom);
    // Rows 1 to 3 with 8-pixel cells span pixel rows 0 to 23, so 16 rows move up and the last 8
    // are blanked. A single text row gives 0 and is only blanked.
    const int moved = std::max(0, rows.end - rows.first - d.mode.cellHeight);
    // Source and destination overlap once three or more text rows take part, so memcpy would not
    // do here.
    if (moved > 0)
        std::memmove(pixelRow(d, rows.first), pixelRow(d, rows.first + d.mode.cellHeight),
                     static_cast<std::size_t>(moved) * d.mode.width);
    std::fill(pixelRow(d, rows.first + moved), pixelRow(d, rows.end), std::uint8_t{0});
}

void clearGraphicsRows(Display& d, int top, int bottom) {
    if (!hasPixels(d) || top > bottom) return;
    const PixelRows rows = pixelRowsOf(d, top, bottom);
    std::fill(pixelRow(d, rows.first), pixelRow(d, rows.end), std::uint8_t{0});
}

}  // namespace molven

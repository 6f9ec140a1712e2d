#pragma once
// The emulated screen as terminal cells: a text screen cell for cell, a
// graphics screen as upper-half blocks.
#include <array>
#include <vector>

#include "host/frontends/terminal/cell_grid_writer.h"
#include "screen/display.h"
#include "screen/render.h"

namespace molven {

// Each text cell's character (code page 437 to Unicode), its colours from
// the palette and its blink bit.
void textScreenCells(const Display&, std::vector<TerminalCell>& cells);

// The grid of half-block cells that shows a graphics screen in a terminal
// of the given size: as large as fits, and 4:3 on the screen for the cells'
// pixel size (cells twice as high as wide where it is unknown).
struct BlockGrid {
    int columns = 0, rows = 0;  // cells; each shows two pixels, one above the other
};
BlockGrid blockGridFor(int terminalColumns, int terminalRows, int cellWidth = 0, int cellHeight = 0);

// Each cell is an upper-half block; each half takes, of the screen pixels
// it covers, the most frequent colour other than the background (the
// lowest colour number among equals), or the background when it covers no
// other. One-pixel lines never vanish.
class BlockPicture {
public:
    void cells(const IndexedImage& screen, std::uint8_t background, BlockGrid, std::vector<TerminalCell>& cells);

private:
    std::uint8_t halfColour(const IndexedImage&, std::uint8_t background, int left, int right, int top, int bottom);
    std::array<int, 256> counts_{};
};

// The half-pixel a block covers: [start, end) of `size` native pixels for
// block number `index` of `count`.
struct Span {
    int start, end;
};
Span blockSpan(int index, int count, int size);

}  // namespace molven

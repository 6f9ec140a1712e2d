/*
 * Turns the emulated screen into terminal cells. Text screens convert one cell to one cell. For
 * graphics, blockGridFor picks a grid of 4:3 shape, and BlockPicture::cells then splits the screen
 * into two halves per cell with blockSpan and asks halfColour for the colour of each.
 */
#include "host/frontends/terminal/screen_cells.h"

#include <algorithm>

#include "screen/cp437.h"

namespace molven {

void textScreenCells(const Display& display, std::vector<TerminalCell>& cells) {
    cells.resize(display.cells.size());
    for (std::size_t i = 0; i < display.cells.size(); ++i) {
        const TextCell cell = display.cells[i];
        cells[i].character = cell.character == 0 ? U' ' : cp437ToUnicode(cell.character);
        // Attribute 0x9E gives foreground 14, background 1 and blink: the top bit is blink, which
        // leaves three bits for the background.
        cells[i].foreground = display.palette[cell.attribute & 0x0F];
        cells[i].background = display.palette[(cell.attribute >> 4) & 0x07];
        cells[i].blink = (cell.attribute & 0x80) != 0;
    }
}

BlockGrid blockGridFor(int terminalColumns, int terminalRows, int cellWidth, int cellHeight) {
    // Both sizes are replaced when either is unknown, since only their ratio matters here.
    if (cellWidth <= 0 || cellHeight <= 0) {
        cellWidth = 1;
        cellHeight = 2;
    }
    if (terminalColumns <= 0 || terminalRows <= 0) return {};
    // columns x cellWidth : rows x cellHeight = 4 : 3, rounded to whole cells.
    const auto columnsFor = [&](std::int64_t rows) {
        // This is rows * cellHeight * 4 / (3 * cellWidth) with half a column added before the
        // division. 24 rows of 1 x 2 cells give 387 / 6 = 64 columns.
        return (rows * cellHeight * 8 + 3 * cellWidth) / (6 * cellWidth);
    };
    // One row more than fits exactly may still round to the columns there are.
    std::int64_t rows =
        std::min<std::int64_t>(terminalRows, std::int64_t(terminalColumns) * 3 * cellWidth / (4 * cellHeight) + 1);
    while (rows > 0 && columnsFor(rows) > terminalColumns) --rows;
    // For 40 x 24 cells of 1 x 2 the search starts at 16 rows, which would need 43 columns, and
    // stops at 15 rows, which need 40.
    if (rows <= 0) return {};
    return {int(columnsFor(rows)), int(rows)};
}

Span blockSpan(int index, int count, int size) {
    const int start = int(std::int64_t(index) * size / count);
    const int end = int(std::int64_t(index + 1) * size / count);
    // Neighbouring spans meet without gap or overlap while there are at least as many pixels as
    // blocks. With fewer, some spans would be empty, so each is widened to one pixel and blocks
    // share it: blocks 0 and 1 of 8 over 5 pixels both cover [0, 1).
    return {start, std::max(end, start + 1)};
}

std::uint8_t BlockPicture::halfColour(const IndexedImage& screen, std::uint8_t background, int left, int right, int top,
                                      int bottom) {
    // counts_ must be all zero on entry. The first pass counts the block's colours, the second
    // picks the winner and the third zeroes the touched entries, so the cost follows the block's
    // size and not the 256 colours.
    int best = -1;
    for (int y = top; y < bottom && y < screen.height; ++y) {
        const std::uint8_t* row = &screen.indices[std::size_t(y) * std::size_t(screen.width)];
        for (int x = left; x < right && x < screen.width; ++x) ++counts_[row[x]];
    }
    for (int y = top; y < bottom && y < screen.height; ++y) {
        const std::uint8_t* row = &screen.indices[std::size_t(y) * std::size_t(screen.width)];
        for (int x = left; x < right && x < screen.width; ++x) {
            const std::uint8_t colour = row[x];
            if (counts_[colour] == 0) continue;
            // Background pixels never compete: 14 of background and 2 of colour 7 give colour 7.
            if (colour != background && (best < 0 || counts_[colour] > counts_[std::size_t(best)] ||
                                         (counts_[colour] == counts_[std::size_t(best)] && colour < best)))
                best = colour;
        }
    }
    for (int y = top; y < bottom && y < screen.height; ++y) {
        const std::uint8_t* row = &screen.indices[std::size_t(y) * std::size_t(screen.width)];
        for (int x = left; x < right && x < screen.width; ++x) counts_[row[x]] = 0;
    }
    return best < 0 ? background : std::uint8_t(best);
}

void BlockPicture::cells(const IndexedImage& screen, std::uint8_t background, BlockGrid grid,
                         std::vector<TerminalCell>& cells) {
    cells.resize(std::size_t(grid.columns) * std::size_t(grid.rows));
    // The palette pointer is followed unchecked, so the image must carry one.
    const auto& palette = *screen.palette;
    for (int row = 0; row < grid.rows; ++row) {
        // The screen is divided into twice as many spans as there are cell rows, the even ones for
        // upper halves and the odd ones for lower halves.
        const Span upper = blockSpan(2 * row, 2 * grid.rows, screen.height);
        const Span lower = blockSpan(2 * row + 1, 2 * grid.rows, screen.height);
        for (int column = 0; column < grid.columns; ++column) {
            const Span across = blockSpan(column, grid.columns, screen.width);
            TerminalCell& cell = cells[std::size_t(row) * std::size_t(grid.columns) + std::size_t(column)];
            cell.character = U'\u2580';
            // The upper half block is painted in the foreground colour, and the background shows
            // below it.
            cell.foreground = palette[halfColour(screen, background, across.start, across.end, upper.start, upper.end)];
            cell.background = palette[halfColour(screen, background, across.start, across.end, lower.start, lower.end)];
            cell.blink = false;
        }
    }
}

}  // namespace molven

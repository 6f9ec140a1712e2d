// Text screens and block pictures as terminal cells, and the cell writer's
// bytes: only changed cells are sent, with the colours the depth allows.
#include <gtest/gtest.h>

#include <cmath>

#include "host/frontends/terminal/cell_grid_writer.h"
#include "host/frontends/terminal/screen_cells.h"
#include "screen/cp437.h"
#include "support/pc_colours.h"

namespace molven {
namespace {

constexpr const std::array<Rgb, 16>& kPc = testing::kPcColours;

Display textDisplay() {
    Display display;
    display.cells.assign(80 * 25, TextCell{});
    for (std::size_t i = 0; i < 16; ++i) display.palette[i] = kPc[i];
    return display;
}

TEST(TerminalCells, TextCellsTakeTheCharacterThePaletteColoursAndTheBlinkBit) {
    Display display = textDisplay();
    display.cell(1, 1) = {0xDB, 0x1E};  // full block, yellow on blue
    display.cell(1, 2) = {0x03, 0xCF};  // heart, blinking, white on red
    display.cell(1, 3) = {0x00, 0x07};
    display.palette[14] = {1, 2, 3};  // a changed palette register is what shows
    std::vector<TerminalCell> cells;
    textScreenCells(display, cells);
    ASSERT_EQ(cells.size(), 80u * 25u);
    EXPECT_EQ(cells[0], (TerminalCell{U'\u2588', {1, 2, 3}, kPc[1], false}));
    EXPECT_EQ(cells[1], (TerminalCell{U'\u2665', kPc[15], kPc[4], true}));
    EXPECT_EQ(cells[2].character, U' ');
}

TEST(TerminalCells, RenditionsForEachColourDepth) {
    const TerminalCell cell{U'x', {255, 255, 85}, {0, 0, 170}, true};
    EXPECT_EQ(cellRendition(cell, ColourDepth::True), "0;5;38;2;255;255;85;48;2;0;0;170");
    EXPECT_EQ(cellRendition(cell, ColourDepth::Standard16), "0;5;93;44");
    EXPECT_EQ(cellRendition(cell, ColourDepth::Cube256), "0;5;38;5;227;48;5;19");
    // Every PC colour is its own standard colour; red is SGR 31, brown 33, light cyan 96.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(nearestStandardColour(kPc[std::size_t(i)]), i);
    EXPECT_EQ(cellRendition({U'x', kPc[4], kPc[6], false}, ColourDepth::Standard16), "0;31;43");
    EXPECT_EQ(cellRendition({U'x', kPc[11], kPc[0], false}, ColourDepth::Standard16), "0;96;40");
    // NO_COLOR: the terminal's own colours, reversed where the background is the lighter.
    EXPECT_EQ(cellRendition(cell, ColourDepth::Plain), "0;5");
    EXPECT_EQ(cellRendition({U'x', kPc[0], kPc[7], false}, ColourDepth::Plain), "0;7");
    EXPECT_EQ(cellRendition({U'x', kPc[15], kPc[1], false}, ColourDepth::Plain), "0");
}

TEST(TerminalCells, OnlyChangedCellsAreSentAgain) {
    CellGridWriter writer;
    std::vector<TerminalCell> cells(3 * 2, TerminalCell{U'a', kPc[7], kPc[0], false});
    std::string first;
    writer.append(cells, 3, 2, ColourDepth::Standard16, first);
    EXPECT_EQ(first, "\x1b[1;1H\x1b[0;37;40maaa\x1b[2;1Haaa\x1b[0m");
    std::string unchanged;
    writer.append(cells, 3, 2, ColourDepth::Standard16, unchanged);
    EXPECT_EQ(unchanged, "");
    cells[4].character = U'\u2580';
    cells[5].foreground = kPc[15];
    std::string changed;
    writer.append(cells, 3, 2, ColourDepth::Standard16, changed);
    EXPECT_EQ(changed, "\x1b[2;2H\x1b[0;37;40m\xe2\x96\x80\x1b[0;97;40ma\x1b[0m");
    writer.forget();
    std::string again;
    writer.append(cells, 3, 2, ColourDepth::Standard16, again);
    EXPECT_NE(again.find("\x1b[1;1H"), std::string::npos) << "after forget every cell is sent";
}

// A graphics screen of 64 x 40 colour numbers.
struct Screen {
    IndexedImage image;
    std::array<Rgb, 256> palette{};
    Screen() {
        image.width = 64;
        image.height = 40;
        image.indices.assign(64 * 40, 0);
        image.palette = &palette;
        for (std::size_t i = 0; i < 16; ++i) palette[i] = kPc[i];
    }
    void set(int x, int y, std::uint8_t colour) { image.indices[std::size_t(y * 64 + x)] = colour; }
};

TEST(TerminalCells, AOnePixelLineNeverVanishesFromTheBlocks) {
    Screen screen;
    for (int x = 0; x < 64; ++x) screen.set(x, 13, 12);  // a one-pixel row of light red
    for (int y = 0; y < 40; ++y) screen.set(37, y, 10);  // a one-pixel column of light green
    BlockPicture blocks;
    std::vector<TerminalCell> cells;
    const BlockGrid grid{8, 5};  // each half covers 8 x 4 pixels
    blocks.cells(screen.image, 0, grid, cells);
    ASSERT_EQ(cells.size(), 40u);
    // Row 13 is in the lower half of cell row 2 (pixels 12-15).
    for (int column = 0; column < 8; ++column) {
        const TerminalCell& cell = cells[std::size_t(1 * 8 + column)];
        EXPECT_EQ(cell.character, U'\u2580');
        EXPECT_EQ(cell.background, kPc[12]) << column;  // where the lines cross, 7 of red against 4 of green
    }
    for (int row = 0; row < 5; ++row) {
        const TerminalCell& cell = cells[std::size_t(row * 8 + 4)];
        EXPECT_EQ(cell.foreground, kPc[10]) << row;
        if (row != 1) {
            EXPECT_EQ(cell.background, kPc[10]) << row;
        }
    }
    EXPECT_EQ(cells[0].foreground, kPc[0]) << "nothing but background";
}

TEST(TerminalCells, EqualCountsTakeTheLowerColourNumberAndTheBackgroundMayBeAnyNumber) {
    Screen screen;
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 40; ++y) screen.set(x, y, 1);  // a blue background
    screen.set(0, 0, 9);
    screen.set(1, 0, 3);
    BlockPicture blocks;
    std::vector<TerminalCell> cells;
    blocks.cells(screen.image, 1, {8, 5}, cells);
    EXPECT_EQ(cells[0].foreground, kPc[3]);
    EXPECT_EQ(cells[0].background, kPc[1]);
    EXPECT_EQ(cells[1].foreground, kPc[1]);
}

TEST(TerminalCells, TheBlockGridIsTheLargest4By3GridForTheCellSize) {
    const struct {
        int columns, rows, cellWidth, cellHeight;
        BlockGrid grid;
    } cases[] = {
        {80, 24, 0, 0, {64, 24}},
        {100, 40, 0, 0, {99, 37}},
        {200, 30, 0, 0, {80, 30}},
        {40, 100, 0, 0, {40, 15}},
        {1, 1, 0, 0, {0, 0}},
        {100, 40, 9, 18, {99, 37}},
        // xterm's 6 x 13 cells: 98 x 6 = 588 pixels wide, 34 x 13 = 442 high.
        {100, 40, 6, 13, {98, 34}},
        {100, 40, 8, 8, {53, 40}},
        {80, 24, 10, 16, {51, 24}},
    };
    for (const auto& c : cases) {
        const BlockGrid found = blockGridFor(c.columns, c.rows, c.cellWidth, c.cellHeight);
        EXPECT_EQ(found.columns, c.grid.columns)
            << c.columns << "x" << c.rows << " of " << c.cellWidth << "x" << c.cellHeight;
        EXPECT_EQ(found.rows, c.grid.rows)
            << c.columns << "x" << c.rows << " of " << c.cellWidth << "x" << c.cellHeight;
    }
    // Any size and cell: within the terminal, 4:3 to the nearest column, and
    // no row more would fit.
    for (const int cellWidth : {6, 7, 8, 9, 10, 12})
        for (const int cellHeight : {8, 13, 14, 16, 18, 20, 24})
            for (const int columns : {40, 80, 81, 132, 220})
                for (const int rows : {20, 24, 25, 45, 78}) {
                    const BlockGrid grid = blockGridFor(columns, rows, cellWidth, cellHeight);
                    ASSERT_LE(grid.columns, columns);
                    ASSERT_LE(grid.rows, rows);
                    const double wide = double(grid.rows) * cellHeight * 4 / 3 / cellWidth;
                    EXPECT_LE(std::abs(grid.columns - wide), 0.5) << columns << "x" << rows;
                    const double wider = double(grid.rows + 1) * cellHeight * 4 / 3 / cellWidth;
                    EXPECT_TRUE(grid.rows == rows || std::lround(wider) > columns) << columns << "x" << rows;
                }
}

}  // namespace
}  // namespace molven

// A 25-row text screen in a terminal of fewer rows: which rows are shown
// for a cursor row and the last row in use, and the mark of a hidden row
// that holds something.
#include <gtest/gtest.h>

#include "host/frontends/terminal/screen_cells.h"
#include "host/frontends/terminal/text_row_view.h"
#include "support/pc_colours.h"

namespace molven {
namespace {

// Tests the steps that fit a PC text screen into a shorter terminal: lastUsedRow finds the lowest
// row that shows something, firstShownRow picks where the view starts, cutRowView takes the view
// from the cells textScreenCells made, and CellGridWriter turns cells into escape sequences.
// Screen rows and columns count from 1, rows of a cut view from 0, and a last used row of 0 means
// an empty screen.
struct RowViewCase {
    const char* what;
    int viewRows, cursorRow, lastUsedRow;
    int firstShown;
};

// The cursor has first claim, then the last row in use; otherwise the view stays at row 1. With 20
// rows, a last row of 23 gives 23 - 20 + 1 = 4, which still shows a cursor on row 10. A last row
// of 25 would give 6, but a cursor on row 3 holds the view at 3.
TEST(TextRowView, TheViewHoldsTheCursorAndTheLastRowInUse) {
    const RowViewCase cases[] = {
        {"an empty screen", 24, 1, 0, 1},
        {"a help page and its key prompt on row 24", 24, 24, 24, 1},
        {"the name prompt on row 23, text above it", 24, 23, 21, 1},
        {"the key label row on row 25 below the prompt", 24, 24, 25, 2},
        {"the cursor on row 25 of an empty screen", 24, 25, 0, 2},
        {"the cursor on row 25, text up to row 3", 24, 25, 3, 2},
        {"the cursor on row 1 beats the label row", 24, 1, 25, 1},
        {"the cursor on row 2 and the label row both fit", 24, 2, 25, 2},
        {"a cursor below the screen counts as row 25", 24, 26, 0, 2},
        {"a last row in use below the screen counts as row 25", 24, 1, 30, 1},
        {"the whole screen fits", 25, 25, 25, 1},
        {"a taller terminal", 40, 25, 25, 1},
        {"a view of 20: the last row in use at the bottom", 20, 10, 23, 4},
        {"a view of 20: the cursor at the top when both do not fit", 20, 3, 25, 3},
        {"a view of 20: the cursor at the bottom", 20, 25, 12, 6},
    };
    for (const RowViewCase& c : cases)
        EXPECT_EQ(firstShownRow(25, c.viewRows, c.cursorRow, c.lastUsedRow), c.firstShown) << c.what;
}

Display textDisplay() {
    Display display;
    display.cells.assign(80 * 25, TextCell{});
    for (std::size_t i = 0; i < 16; ++i) display.palette[i] = testing::kPcColours[i];
    return display;
}

// Sets character codes only and leaves the colours alone; the column moves on without wrapping, so
// the text has to fit its row.
void print(Display& display, int row, int column, std::string_view text) {
    for (const char c : text) display.cell(row, column++).character = std::uint8_t(c);
}

TEST(TextRowView, TheLastRowInUseHoldsACharacterOrAColouredBlank) {
    Display display = textDisplay();
    EXPECT_EQ(lastUsedRow(display), 0);
    print(display, 3, 1, "x");
    display.cell(20, 7) = {0x00, 0x07};  // code 0 and 255 show as blanks
    display.cell(21, 7) = {0xFF, 0x07};
    display.cell(22, 7) = {' ', 0x8F};  // a blinking white blank on black shows nothing
    EXPECT_EQ(lastUsedRow(display), 3);
    display.cell(25, 80) = {' ', 0x17};  // a blank on blue shows
    EXPECT_EQ(lastUsedRow(display), 25);
}

std::vector<int> underlinedColumns(const std::vector<TerminalCell>& view, int viewRow) {
    std::vector<int> columns;
    for (int column = 1; column <= 80; ++column)
        if (view[std::size_t(viewRow) * 80 + std::size_t(column - 1)].underline) columns.push_back(column);
    return columns;
}

TEST(TextRowView, TheViewIsTheScreensRowsWithTheHiddenRowMarked) {
    Display display = textDisplay();
    print(display, 1, 5, "ab  cd");  // columns 5 to 10
    for (int row = 2; row <= 25; ++row) print(display, row, 1, std::to_string(row));
    std::vector<TerminalCell> screen, view;
    textScreenCells(display, screen);

    // Rows 2 to 25 are shown, so view row 0 is screen row 2 and the comparison below is one row
    // off.
    cutRowView(display, screen, 2, 24, view);
    ASSERT_EQ(view.size(), 80u * 24u);
    for (int row = 0; row < 24; ++row)
        for (int column = 0; column < 80; ++column) {
            TerminalCell unmarked = view[std::size_t(row) * 80 + std::size_t(column)];
            unmarked.underline = false;
            ASSERT_EQ(unmarked, screen[std::size_t(row + 1) * 80 + std::size_t(column)]) << row << "," << column;
        }
    // The mark runs from the first to the last character of the hidden row, so the blanks in
    // columns 7 and 8 are underlined too.
    EXPECT_EQ(underlinedColumns(view, 0), (std::vector<int>{5, 6, 7, 8, 9, 10})) << "row 2 marks row 1's text";
    for (int row = 1; row < 24; ++row) EXPECT_TRUE(underlinedColumns(view, row).empty()) << row;

    cutRowView(display, screen, 1, 24, view);
    EXPECT_EQ(underlinedColumns(view, 23), (std::vector<int>{1, 2})) << "row 24 marks row 25's \"25\"";
    EXPECT_TRUE(underlinedColumns(view, 0).empty());

    print(display, 25, 1, "  ");
    // The screen cells are held apart from the display, so they have to be made again after it
    // changes.
    textScreenCells(display, screen);
    cutRowView(display, screen, 1, 24, view);
    EXPECT_TRUE(underlinedColumns(view, 23).empty()) << "a blank hidden row is not marked";

    cutRowView(display, screen, 1, 25, view);
    EXPECT_EQ(view, screen) << "nothing hidden, nothing marked";
    // The view is not padded: asked for 40 rows, it still has 25.
    cutRowView(display, screen, 1, 40, view);
    EXPECT_EQ(view, screen) << "a view taller than the screen is the screen";
}

TEST(TextRowView, AMarkedCellIsSentUnderlined) {
    const TerminalCell cell{U'x', {170, 170, 170}, {0, 0, 0}, false, true};
    EXPECT_EQ(cellRendition(cell, ColourDepth::Standard16), "0;4;37;40");
    std::vector<TerminalCell> cells(2, TerminalCell{U'a', {170, 170, 170}, {0, 0, 0}});
    cells[1].underline = true;
    CellGridWriter writer;
    std::string out;
    writer.append(cells, 2, 1, ColourDepth::Standard16, out);
    // The two cells differ only in the underline, which is enough for a new rendition before the
    // second. Each rendition starts with 0, a reset, so an underline cannot carry over into a cell
    // without one.
    EXPECT_EQ(out, "\x1b[1;1H\x1b[0;37;40ma\x1b[0;4;37;40ma\x1b[0m");
}

}  // namespace
}  // namespace molven

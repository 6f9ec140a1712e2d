/*
 * Chooses which rows of a text screen to show when the terminal has fewer, and cuts them out of
 * the screen's cells. The row from lastUsedRow() is an input of firstShownRow(), whose result is
 * the firstRow of cutRowView(). Finding the last used row and marking hidden ones share
 * holdsSomething(), so both agree on what counts as content. Screen rows and columns count from 1,
 * the cells in the vectors from 0.
 */
#include "host/frontends/terminal/text_row_view.h"

#include <algorithm>

namespace molven {
namespace {

// The bits 0x70 of the attribute are the background: a space with attribute 0x17 counts, one with
// 0x07 does not.
bool holdsSomething(TextCell cell) {
    const bool blank = cell.character == ' ' || cell.character == 0 || cell.character == 0xFF;
    return !blank || (cell.attribute & 0x70) != 0;
}

// Underlines the view row `viewRow` (0-based) from the first to the last
// column where any of the screen rows [firstHidden, endHidden) holds
// something.
void markHidden(const Display& display, int firstHidden, int endHidden, int viewRow, std::vector<TerminalCell>& view) {
    // Starts with first beyond last, so that an empty range of rows, or one holding nothing,
    // underlines nothing.
    int first = display.columns + 1, last = 0;
    for (int row = firstHidden; row < endHidden; ++row)
        for (int column = 1; column <= display.columns; ++column)
            if (holdsSomething(display.cell(row, column))) {
                first = std::min(first, column);
                last = std::max(last, column);
            }
    for (int column = first; column <= last; ++column)
        view[std::size_t(viewRow) * std::size_t(display.columns) + std::size_t(column - 1)].underline = true;
}

}  // namespace

int firstShownRow(int screenRows, int viewRows, int cursorRow, int lastUsedRow) {
    if (viewRows >= screenRows) return 1;
    const int cursor = std::clamp(cursorRow, 1, screenRows);
    const int lowest = std::max(cursor, std::min(lastUsedRow, screenRows));
    // With 25 screen rows, 20 in the view, the last used row 24 and the cursor on 3, this gives 24
    // - 20 + 1 = 5; the cursor would be hidden, so the view starts at 3 and ends at 22.
    int first = std::max(1, lowest - viewRows + 1);
    if (cursor < first) first = cursor;
    return first;
}

int lastUsedRow(const Display& display) {
    for (int row = display.rows; row >= 1; --row)
        for (int column = 1; column <= display.columns; ++column)
            if (holdsSomething(display.cell(row, column))) return row;
    return 0;
}

void cutRowView(const Display& display, const std::vector<TerminalCell>& screen, int firstRow, int viewRows,
                std::vector<TerminalCell>& view) {
    firstRow = std::clamp(firstRow, 1, display.rows);
    // Keeps the copy below within the screen's cells: from row 20 of 25 at most 6 rows are left.
    viewRows = std::clamp(viewRows, 0, display.rows - firstRow + 1);
    const std::size_t columns = std::size_t(display.columns);
    const auto start = screen.begin() + std::ptrdiff_t(std::size_t(firstRow - 1) * columns);
    view.assign(start, start + std::ptrdiff_t(std::size_t(viewRows) * columns));
    if (viewRows <= 0) return;
    // The rows above mark the view's first row, those below its last; in a view of one row both
    // marks fall on the same row and add up.
    markHidden(display, 1, firstRow, 0, view);
    markHidden(display, firstRow + viewRows, display.rows + 1, viewRows - 1, view);
}

}  // namespace molven

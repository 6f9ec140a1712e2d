// The clear, the cursor position, the colours and the width of the text screen.
#include "screen/console_port.h"
#include "screen/display.h"
#include "screen/fault.h"
#include "screen/graphics_colour.h"
#include "screen/graphics_state.h"
#include "screen/text_label_row.h"
#include "screen/text_output.h"

namespace molven {

namespace {

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

// The last row can be reached only while the labels are off; other rows outside the window are
// refused.
bool rowReachable(const Display& d, int row) {
    return inRange(row, d.windowTop, d.windowBottom) || (row == d.rows && !d.labelRowOn);
}

void setTextColor(Display& d, std::optional<int> foreground, std::optional<int> background, std::optional<int> third) {
    // All arguments are checked before either colour is stored, so a refused call leaves both as
    // they were.
    if (third) raiseFault(fault::kIllegalFunctionCall);
    if (foreground && !inRange(*foreground, 0, 31)) raiseFault(fault::kIllegalFunctionCall);
    if (background && !inRange(*background, 0, 15)) raiseFault(fault::kIllegalFunctionCall);
    if (foreground) d.foreground = *foreground;
    if (background) d.background = *background;
}

}  // namespace

void clearScreen(Display& d) {
    // Every row is cleared whatever the window, unlike character code 12, which clears only the
    // window and the last row.
    clearTextRows(d, 1, d.rows);
    if (!d.mode.isText()) clearGraphicsScreen(d);
    if (d.labelRowOn) drawLabelRow(d);
    d.cursorRow = 1;
    d.cursorColumn = 1;
}

void moveCursor(Display& d, int row, int column) {
    if (!inRange(row, 1, 255) || !inRange(column, 1, 255)) raiseFault(fault::kIllegalFunctionCall);
    // The cursor can't be placed in PendingWrap from here: column 81 on an 80-column screen is a
    // fault.
    if (!rowReachable(d, row) || column > d.columns) raiseFault(fault::kIllegalFunctionCall);
    d.cursorRow = row;
    d.cursorColumn = column;
}

void setColor(Display& d, std::optional<int> foreground, std::optional<int> background, std::optional<int> third) {
    if (d.mode.isText()) setTextColor(d, foreground, background, third);
    else setGraphicsColor(d, foreground, background, third);
}

// The text screen comes in 40 and 80 columns; a graphics mode's grid is
// fixed by the mode, so there only its own width is accepted.
void setWidth(Display& d, int columns) {
    // Asking for the present width does nothing at all: the screen isn't cleared and the port
    // isn't told.
    if (columns == d.columns) return;
    if (!d.mode.isText() || (columns != 40 && columns != 80)) raiseFault(fault::kIllegalFunctionCall);
    d.columns = columns;
    d.mode.columns = std::int16_t(columns);
    // Cells are found by row and width, so the grid must be resized before anything writes with
    // the new width. The clear below then fills it with blanks in the current colours and puts the
    // cursor at row 1, column 1.
    d.cells.assign(std::size_t(d.rows) * std::size_t(columns), TextCell{});
    resetTextWindow(d);
    clearScreen(d);
    // The port hears of the change last, when the grid, window and cursor already fit the new
    // width.
    d.port->modeChanged(0);
}

}  // namespace molven

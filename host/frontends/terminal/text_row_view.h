#pragma once
// A text screen in a terminal with fewer rows than the screen has: the rows
// shown are a view that holds the cursor and the last row in use, the top
// rows first when both fit, the cursor first when they do not. The shown
// row next to a hidden row is underlined across the columns where that
// hidden row holds something, so that nothing is lost without a sign.
#include <vector>

#include "host/frontends/terminal/cell_grid_writer.h"
#include "screen/display.h"

namespace molven {

// The first screen row of a view of `viewRows` rows (1-based). Rows 1 to
// screenRows; lastUsedRow 0 when no row is in use.
int firstShownRow(int screenRows, int viewRows, int cursorRow, int lastUsedRow);

// The lowest row holding a character other than a blank, or a blank on a
// background other than black; 0 when the screen is empty.
int lastUsedRow(const Display&);

// The view's cells (columns x viewRows) cut from the whole screen's cells,
// with the marks of the hidden rows; a view past the screen's last row
// stops there.
void cutRowView(const Display&, const std::vector<TerminalCell>& screen, int firstRow, int viewRows,
                std::vector<TerminalCell>& view);

}  // namespace molven

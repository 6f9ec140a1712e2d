/*
 * Maps buffer positions to screen cells by adding them to one anchor offset, and repaints the line
 * after a change. startLineView must run while the cursor still stands where the prompt left it;
 * showLineFrom then keeps the anchor up to date for later cursor placement.
 */
#include "screen/line_editor_view.h"

#include <algorithm>

#include "screen/display.h"
#include "screen/text_output.h"

namespace molven {

namespace {

int cellOffset(const Display& d, int row, int column) { return (row - 1) * d.columns + (column - 1); }

// Rounds down for negative offsets too, which occur once the line's start has scrolled off the
// top: with 80 columns, -1 gives -1, where plain division gives 0.
int floorDivide(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

LineView startLineView(const Display& d) {
    LineView view;
    view.anchor = cellOffset(d, d.cursorRow, d.cursorColumn);
    view.lowestRow = std::max(d.windowBottom, d.cursorRow);
    view.pendingStart = d.cursorColumn > d.columns;
    return view;
}

void placeLineCursor(Display& d, const LineView& view, int position) {
    const int offset = view.anchor + position;
    int row = floorDivide(offset, d.columns) + 1;
    int column = offset - (row - 1) * d.columns + 1;
    const bool atRowStart = column == 1;
    // With 80 columns and lowest row 24, offset 1920 would be row 25, column 1; it becomes row 24,
    // column 81.
    if (atRowStart && (row > view.lowestRow || (position == 0 && view.pendingStart))) {
        --row;
        column = d.columns + 1;
    }
    d.cursorRow = std::clamp(row, 1, view.lowestRow);
    d.cursorColumn = column;
}

void showLineFrom(Display& d, LineView& view, const std::string& text, int from, int oldLength) {
    placeLineCursor(d, view, from);
    const int end = std::max(int(text.size()), oldLength);
    for (int i = from; i < end; ++i) {
        putGlyph(d, i < int(text.size()) ? std::uint8_t(text[std::size_t(i)]) : std::uint8_t(' '));
        // Works the anchor back from the cell just painted, so a scroll is taken in: cursor at row
        // 24, column 2 after position 80 gives 1840 - 80 = 1760, row 23, column 1.
        view.anchor = cellOffset(d, d.cursorRow, d.cursorColumn - 1) - i;
        view.pendingStart = false;
    }
}

}  // namespace molven

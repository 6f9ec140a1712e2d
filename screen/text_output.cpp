// Character output: glyphs, the line break with its scroll, and the control
// characters, on the text screen and on a graphics mode's text layer.
#include "screen/text_output.h"

#include <algorithm>

#include "screen/console_port.h"
#include "screen/display.h"
#include "screen/graphics_text.h"
#include "screen/text_label_row.h"
#include "screen/tone.h"

namespace molven {

namespace {

// A glyph in the last column leaves the cursor one past it, at 81 on an 80-column screen; the
// break waits until another glyph comes.
bool inPendingWrap(const Display& d) { return d.cursorColumn > d.columns; }

void scrollTextWindow(Display& d) {
    const auto rowStart = [&](int row) { return d.cells.begin() + (row - 1) * d.columns; };
    // The rows below the top one move up by one. The ranges overlap, which a forward copy allows
    // because the destination starts first. A window of one row copies nothing and is just
    // cleared.
    std::copy(rowStart(d.windowTop + 1), rowStart(d.windowBottom + 1), rowStart(d.windowTop));
    clearTextRows(d, d.windowBottom, d.windowBottom);
    if (!d.mode.isText()) scrollGraphicsRows(d, d.windowTop, d.windowBottom);
}

// Puts at least one blank, then goes on to the next column of 1, 9, 17 and so on: column 8 takes
// one blank, column 9 takes eight. From PendingWrap the first blank breaks the line, and the tab
// ends at column 9 of the new row.
void putTab(Display& d) {
    do {
        putGlyph(d, ' ');
    } while ((d.cursorColumn - 1) % 8 != 0);
}

void clearWindowAndLastRow(Display& d) {
    clearTextRows(d, d.windowTop, d.windowBottom);
    clearTextRows(d, d.rows, d.rows);
    if (!d.mode.isText()) {
        clearGraphicsRows(d, d.windowTop, d.windowBottom);
        clearGraphicsRows(d, d.rows, d.rows);
    }
    // The last row has just been blanked, so the labels have to be drawn again after it.
    if (d.labelRowOn) drawLabelRow(d);
    d.cursorRow = 1;
    d.cursorColumn = 1;
}

// The cursor moves of codes 28 to 31 act on the visible cursor, which stays
// in the last column during PendingWrap.
void moveCursorRight(Display& d) {
    // Columns 80 and 81 of an 80-column row both go on to column 1 of the next row. On the
    // window's bottom row neither moves, since this never scrolls.
    if (d.cursorColumn < d.columns) {
        ++d.cursorColumn;
    } else if (d.cursorRow < d.windowBottom) {
        ++d.cursorRow;
        d.cursorColumn = 1;
    }
}

void moveCursorLeft(Display& d) {
    d.cursorColumn = std::min(d.cursorColumn, d.columns);
    if (d.cursorColumn > 1) {
        --d.cursorColumn;
    } else if (d.cursorRow > d.windowTop) {
        --d.cursorRow;
        d.cursorColumn = d.columns;
    }
}

void moveCursorUp(Display& d) {
    d.cursorColumn = std::min(d.cursorColumn, d.columns);
    if (d.cursorRow > d.windowTop) --d.cursorRow;
}

void moveCursorDown(Display& d) {
    d.cursorColumn = std::min(d.cursorColumn, d.columns);
    if (d.cursorRow < d.windowBottom) ++d.cursorRow;
}

}  // namespace

std::uint8_t textAttribute(int foreground, int background) {
    const int blink = (foreground & 16) ? 0x80 : 0;
    // Foreground 30 on background 9 gives 0x9e: blink 0x80, background 1 in bits 4 to 6,
    // foreground 14 in the low four bits.
    return std::uint8_t(blink | ((background % 8) << 4) | (foreground % 16));
}

void clearTextRows(Display& d, int top, int bottom) {
    const TextCell blank{' ', textAttribute(d.foreground, d.background)};
    std::fill(d.cells.begin() + (top - 1) * d.columns, d.cells.begin() + bottom * d.columns, blank);
}

void lineBreak(Display& d) {
    d.cursorColumn = 1;
    // The cursor may stand on the last screen row, below the window. A break there returns it to
    // the window's bottom row and scrolls the window.
    if (d.cursorRow > d.windowBottom) d.cursorRow = d.windowBottom;
    if (d.cursorRow == d.windowBottom) scrollTextWindow(d);
    else ++d.cursorRow;
    d.port->busy(d);
}

void putGlyph(Display& d, std::uint8_t code) {
    // The wrap has to come before the cell is written, as the column still lies outside the row.
    if (inPendingWrap(d)) lineBreak(d);
    d.cell(d.cursorRow, d.cursorColumn) = TextCell{code, textAttribute(d.foreground, d.background)};
    if (!d.mode.isText()) paintGlyphCell(d, d.cursorRow, d.cursorColumn, code);
    ++d.cursorColumn;
}

void putCharacter(Display& d, std::uint8_t code) {
    switch (code) {
    case 7: bell(d); break;
    case 9: putTab(d); break;
    case 10:
    // Each of the two codes is a full break, so CR followed by LF moves down two rows.
    case 13: lineBreak(d); break;
    case 11:
        d.cursorRow = 1;
        d.cursorColumn = 1;
        break;
    case 12: clearWindowAndLastRow(d); break;
    case 28: moveCursorRight(d); break;
    case 29: moveCursorLeft(d); break;
    case 30: moveCursorUp(d); break;
    case 31: moveCursorDown(d); break;
    default: putGlyph(d, code); break;
    }
}

}  // namespace molven

/*
 * Paints a display into an image of colour numbers and dumps its characters and attributes as
 * text. A full render sizes the image, paints the whole screen and then lays the cursor over it;
 * text and graphics modes take separate paths that share the cursor shape and the pixel writer.
 * The cursor-only repaint relies on an image that a full render has already sized, and restores
 * the cell beneath before drawing the cursor again. Grid rows and columns count from 1, pixels
 * from 0.
 */
#include "screen/render.h"

#include "screen/cp437.h"
#include "screen/font_data.h"

namespace molven {
namespace {

// Pixels are painted as colour numbers.
void putPixel(IndexedImage& image, int x, int y, const Display&, std::uint8_t colour) {
    image.indices[std::size_t(y) * std::size_t(image.width) + std::size_t(x)] = colour;
}

// Old pixels stay in place when the size is unchanged, so a caller must paint the whole area
// afterwards.
void sizeImage(IndexedImage& image, int width, int height) {
    image.width = width;
    image.height = height;
    image.indices.resize(std::size_t(width) * std::size_t(height));
}

template <class Image>
void fillRows(Image& image, int left, int top, int width, int height, const Display& display, std::uint8_t colour) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) putPixel(image, x, y, display, colour);
}

// One 9 x 16 cell: eight glyph columns, and a ninth that repeats the eighth
// for the line-drawing codes and is background otherwise.
template <class Image>
void paintTextCell(Image& image, int left, int top, TextCell cell, const Display& display, bool blinkOn) {
    // Attribute bits 0-3 are the foreground, 4-6 the background and 7 blinking: 0x9E is foreground
    // 14 on background 1, blinking.
    const std::uint8_t foreground = cell.attribute & 0x0F;
    const std::uint8_t background = (cell.attribute >> 4) & 0x07;
    // In its off phase a blinking glyph is painted as empty rows, not skipped, so that plain
    // background replaces the glyph left in the image.
    const bool hidden = (cell.attribute & 0x80) != 0 && !blinkOn;
    const bool repeatsEighth = ninthColumnRepeats(cell.character);
    for (int row = 0; row < kTextCellHeight; ++row) {
        const unsigned bits = hidden ? 0u : kFont8x16[cell.character][row];
        for (int column = 0; column < 8; ++column)
            putPixel(image, left + column, top + row, display, (bits & (0x80u >> column)) ? foreground : background);
        const bool ninthLit = repeatsEighth && (bits & 0x01u);
        putPixel(image, left + 8, top + row, display, ninthLit ? foreground : background);
    }
}

struct CellBox {
    int left, top, width, height;
};

// Underline: the two lowest pixel rows of the cell; insert shape: its lower half.
template <class Image>
void paintCursor(Image& image, const Display& display, CellBox box, std::uint8_t colour) {
    // With a 16-row cell this paints the last 2 rows, from top + 14, or the last 8 in insert
    // shape.
    const int rows = display.cursorInsertShape ? box.height / 2 : 2;
    fillRows(image, box.left, box.top + box.height - rows, box.width, rows, display, colour);
}

// The column has no upper limit here: cursorCellColumn brings one past the edge back to the last
// column.
bool cursorShown(const Display& display, bool showCursor) {
    return showCursor && display.cursorVisible && display.cursorRow >= 1 && display.cursorRow <= display.rows &&
           display.cursorColumn >= 1 && display.columns >= 1;
}

// In PendingWrap the cursor stays in the last column.
int cursorCellColumn(const Display& display) {
    return display.cursorColumn > display.columns ? display.columns : display.cursorColumn;
}

CellBox textCellBox(int row, int column) {
    return {(column - 1) * kTextCellWidth, (row - 1) * kTextCellHeight, kTextCellWidth, kTextCellHeight};
}

CellBox graphicsCellBox(const Display& display, int row, int column) {
    return {(column - 1) * display.mode.cellWidth, (row - 1) * display.mode.cellHeight, display.mode.cellWidth,
            display.mode.cellHeight};
}

// A cell list shorter than the grid yields default cells instead of a read past its end.
TextCell textCellAt(const Display& display, int row, int column) {
    const std::size_t index = std::size_t(row - 1) * std::size_t(display.columns) + std::size_t(column - 1);
    return index < display.cells.size() ? display.cells[index] : TextCell{};
}

template <class Image>
void paintTextCursor(Image& image, const Display& display) {
    const int column = cursorCellColumn(display);
    const TextCell cell = textCellAt(display, display.cursorRow, column);
    paintCursor(image, display, textCellBox(display.cursorRow, column), cell.attribute & 0x0F);
}

template <class Image>
void renderText(const Display& display, Image& image, bool blinkOn, bool showCursor) {
    sizeImage(image, display.columns * kTextCellWidth, display.rows * kTextCellHeight);
    for (int row = 1; row <= display.rows; ++row)
        for (int column = 1; column <= display.columns; ++column) {
            const CellBox box = textCellBox(row, column);
            paintTextCell(image, box.left, box.top, textCellAt(display, row, column), display, blinkOn);
        }
    if (cursorShown(display, showCursor)) paintTextCursor(image, display);
}

template <class Image>
void copyGraphicsPixels(const Display& display, Image& image, CellBox box) {
    for (int y = box.top; y < box.top + box.height; ++y)
        for (int x = box.left; x < box.left + box.width; ++x) {
            // The image's width also serves as the row stride of display.pixels, so it must equal
            // the mode's width. Positions beyond the stored pixels become 0.
            const std::size_t i = std::size_t(y) * std::size_t(image.width) + std::size_t(x);
            putPixel(image, x, y, display, i < display.pixels.size() ? display.pixels[i] : 0);
        }
}

template <class Image>
bool graphicsCursorFits(const Display& display, const Image& image, CellBox box) {
    // A zero cell size leaves no cell to draw in. Left and top need no test, since both callers
    // have already required a row and column of at least 1.
    return display.mode.cellWidth > 0 && display.mode.cellHeight > 0 && box.left + box.width <= image.width &&
           box.top + box.height <= image.height;
}

template <class Image>
void renderGraphics(const Display& display, Image& image, bool showCursor) {
    sizeImage(image, display.mode.width, display.mode.height);
    copyGraphicsPixels(display, image, {0, 0, image.width, image.height});
    if (!cursorShown(display, showCursor)) return;
    const CellBox box = graphicsCellBox(display, display.cursorRow, cursorCellColumn(display));
    if (graphicsCursorFits(display, image, box)) paintCursor(image, display, box, display.g.foregroundColour);
}

template <class Image>
void renderInto(const Display& display, Image& image, bool blinkOn, bool showCursor) {
    if (display.mode.isText()) renderText(display, image, blinkOn, showCursor);
    else renderGraphics(display, image, showCursor);
}

template <class Image>
PixelArea renderCursorCell(const Display& display, Image& image, bool blinkOn, bool showCursor) {
    // Tests the position only, not visibility: a hidden cursor still needs its cell repainted to
    // wipe out the shape drawn earlier.
    if (display.cursorRow < 1 || display.cursorRow > display.rows || display.columns < 1 || display.cursorColumn < 1)
        return {};
    const int column = cursorCellColumn(display);
    if (display.mode.isText()) {
        const CellBox box = textCellBox(display.cursorRow, column);
        // The image keeps the size of its last full render; a cell that does not fit in it is left
        // alone and an empty area returned.
        if (box.left + box.width > image.width || box.top + box.height > image.height) return {};
        paintTextCell(image, box.left, box.top, textCellAt(display, display.cursorRow, column), display, blinkOn);
        if (cursorShown(display, showCursor)) paintTextCursor(image, display);
        return {box.left, box.top, box.width, box.height};
    }
    const CellBox box = graphicsCellBox(display, display.cursorRow, column);
    if (!graphicsCursorFits(display, image, box)) return {};
    // The cursor was painted over these pixels in the image, so they are fetched from the display
    // again before it is redrawn or left out.
    copyGraphicsPixels(display, image, box);
    if (cursorShown(display, showCursor)) paintCursor(image, display, box, display.g.foregroundColour);
    return {box.left, box.top, box.width, box.height};
}

std::string rowText(const Display& display, int row) {
    std::string text;
    for (int column = 1; column <= display.columns; ++column)
        appendUtf8(text, cp437ToUnicode(display.cell(row, column).character));
    return text;
}

}  // namespace

void renderIndexedInto(const Display& display, IndexedImage& image, bool blinkOn, bool showCursor) {
    renderInto(display, image, blinkOn, showCursor);
    // Only the address is stored, so the display must outlive the image's use of its palette.
    image.palette = &display.palette;
}

PixelArea renderCursorCellInto(const Display& display, IndexedImage& image, bool blinkOn, bool showCursor) {
    return renderCursorCell(display, image, blinkOn, showCursor);
}

std::string screenText(const Display& display) {
    std::string text;
    for (int row = 1; row <= display.rows; ++row) text += rowText(display, row) + '\n';
    return text;
}

std::string screenAttributes(const Display& display) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (int row = 1; row <= display.rows; ++row) {
        for (int column = 1; column <= display.columns; ++column) {
            const std::uint8_t attribute = display.cell(row, column).attribute;
            text += kHex[attribute >> 4];
            text += kHex[attribute & 0x0F];
        }
        text += '\n';
    }
    return text;
}

std::string lastScreenText(const Display& display) {
    std::string text;
    std::size_t keptLength = 0;
    for (int row = 1; row <= display.rows; ++row) {
        std::string line = rowText(display, row);
        // For a row of spaces find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
        // line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + '\n';
        // Remembers where the last row with text ends. With text in rows 1 and 3 of 25, the blank
        // row 2 stays and rows 4 to 25 are cut; a blank screen gives an empty string.
        if (!line.empty()) keptLength = text.size();
    }
    text.resize(keptLength);
    return text;
}

}  // namespace molven

/*
 * Keeps the key label row, which is the display's last row, drawn or blank. Each cell goes into
 * the text layer and, in a graphics mode, is painted as pixels too. Drawing blanks the row first,
 * so nothing of its old content stays between the numbers.
 */
#include "screen/text_label_row.h"

#include <string>

#include "screen/display.h"
#include "screen/graphics_text.h"
#include "screen/text_output.h"

namespace molven {

namespace {

constexpr int kLabelCount = 10;

void writeCell(Display& d, int column, std::uint8_t character, std::uint8_t attribute) {
    d.cell(d.rows, column) = TextCell{character, attribute};
    if (!d.mode.isText()) paintGlyphCell(d, d.rows, column, character);
}

void blankLabelRow(Display& d, std::uint8_t attribute) {
    for (int column = 1; column <= d.columns; ++column) writeCell(d, column, ' ', attribute);
}

// The first column of key label k (1..10) on a row of the given width.
int labelColumn(int columns, int key) { return (key - 1) * (columns / kLabelCount) + 1; }

}  // namespace

void drawLabelRow(Display& d) {
    const std::uint8_t attribute = textAttribute(d.foreground, d.background);
    blankLabelRow(d, attribute);
    // Labels start every eighth column at width 80 (1, 9, up to 73) and every fourth at width 40,
    // where "10" takes columns 37 and 38.
    for (int key = 1; key <= kLabelCount; ++key) {
        const std::string number = std::to_string(key);
        for (std::size_t i = 0; i < number.size(); ++i)
            writeCell(d, labelColumn(d.columns, key) + int(i), std::uint8_t(number[i]), attribute);
    }
}

void setLabelRow(Display& d, bool on) {
    d.labelRowOn = on;
    if (on) {
        drawLabelRow(d);
        return;
    }
    blankLabelRow(d, textAttribute(d.foreground, d.background));
}

}  // namespace molven

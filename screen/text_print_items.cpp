// Print items: numbers and texts placed by the FitRule, TabTo and NewLine.
#include <algorithm>
#include <string>

#include "screen/display.h"
#include "screen/text_output.h"

namespace molven {

namespace {

// In PendingWrap this is 0, so a text that isn't empty breaks the line before it prints.
int columnsLeft(const Display& d) { return d.columns - (d.cursorColumn - 1); }

}  // namespace

std::string numberText(std::int16_t n) {
    const int value = n;
    const std::string digits = std::to_string(value < 0 ? -value : value);
    return (value < 0 ? "-" : " ") + digits;
}

void printText(Display& d, std::string_view text) {
    if (text.empty()) return;
    // With three columns left, a text of three stays and one of four starts a new row. At column 1
    // a break would gain no room, so a longer text simply wraps.
    if (int(text.size()) > columnsLeft(d) && d.cursorColumn != 1) lineBreak(d);
    for (char c : text) putCharacter(d, std::uint8_t(c));
}

void printInteger(Display& d, std::int16_t n) { printText(d, numberText(n) + " "); }

void tabTo(Display& d, int column) {
    // Columns below 1 count as 1, and larger ones wrap round the width: 85 on 80 columns is 5.
    const int target = (std::max(column, 1) - 1) % d.columns + 1;
    if (target < d.cursorColumn) lineBreak(d);
    while (d.cursorColumn < target) putGlyph(d, ' ');
}

void newLine(Display& d) { putCharacter(d, 13); }

}  // namespace molven

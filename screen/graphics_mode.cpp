#include "screen/graphics_mode.h"

#include "screen/console_port.h"
#include "screen/fault.h"
#include "screen/graphics_state.h"
#include "screen/palette.h"

namespace molven {
namespace {

// The mode, then a colour switch, an active page and a visible page. Each
// mode has the one display page 0, so any other page number is refused.
void checkNumbers(std::span<const int> numbers) {
    if (numbers.empty() || numbers.size() > 4) raiseFault(fault::kIllegalFunctionCall);
    for (int n : numbers)
        if (n < 0 || n > 255) raiseFault(fault::kIllegalFunctionCall);
    for (std::size_t page = 2; page < numbers.size(); ++page)
        if (numbers[page] != 0) raiseFault(fault::kIllegalFunctionCall);
}

bool isEvenGraphicsMode(int mode) { return mode != 0 && mode % 2 == 0; }

// The mode in force asked for again: only the even graphics modes reload
// their colours, TextWindow and palette; the picture stays.
void reassertMode(Display& d) {
    if (!isEvenGraphicsMode(d.mode.number)) return;
    loadDefaultColours(d);
    resetTextWindow(d);
    d.palette = defaultPalette(d.mode.number, d.displayClass);
}

// The text grid of a new mode, from the grid the screen had before. Taller
// grids use the 8 x 8 cell so that they fit the same pixels.
void chooseTextGrid(ModeInfo& m, int previousColumns, int previousRows) {
    if (m.isText()) {
        m.columns = previousColumns == 40 ? 40 : 80;
        return;
    }
    const bool keeps43 = (m.number == 9 || m.number == 10) && previousRows == 43;
    const bool keeps60 = (m.number == 11 || m.number == 12) && previousRows == 60;
    if (keeps43 || keeps60) {
        m.rows = static_cast<std::int16_t>(previousRows);
        m.cellHeight = 8;
    }
}

void blankTextGrid(Display& d) {
    d.columns = d.mode.columns;
    d.rows = d.mode.rows;
    d.cells.assign(static_cast<std::size_t>(d.columns) * d.rows, TextCell{});
    d.cursorRow = 1;
    d.cursorColumn = 1;
    resetTextWindow(d);
}

void blankGraphics(Display& d) {
    d.pixels.assign(static_cast<std::size_t>(d.mode.width) * d.mode.height, 0);
    d.g.lastPoint = screenCentre(d);
    d.g.windowOn = false;
    resetDrawCommandState(d.g);
}

void enterNewMode(Display& d, int mode) {
    if (!displayCanShow(d.displayClass, mode)) raiseFault(fault::kIllegalFunctionCall);
    ModeInfo m = *modeInfoOn(d.displayClass, mode);
    chooseTextGrid(m, d.columns, d.rows);
    d.mode = m;
    loadDefaultColours(d);
    blankTextGrid(d);
    blankGraphics(d);
    d.palette = defaultPalette(mode, d.displayClass);
    if (d.port) d.port->modeChanged(mode);
}

}  // namespace

Display makeDisplay(DisplayClass displayClass, ConsolePort& port) {
    Display d;
    d.displayClass = displayClass;
    d.port = &port;
    d.mode = *modeInfo(0);
    loadDefaultColours(d);
    blankTextGrid(d);
    blankGraphics(d);
    d.palette = defaultPalette(0, displayClass);
    return d;
}

void setMode(Display& d, std::span<const int> numbers) {
    checkNumbers(numbers);
    if (numbers.size() == 1 && numbers[0] == d.mode.number) {
        reassertMode(d);
        return;
    }
    enterNewMode(d, numbers[0]);
}

void setMode(Display& d, int mode) {
    const int numbers[] = {mode};
    setMode(d, numbers);
}

}  // namespace molven

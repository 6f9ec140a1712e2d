#pragma once
// A grid of character cells with colours, sent to the terminal: only the
// cells that differ from what was sent before, with SGR colours.
#include <string>
#include <vector>

#include "screen/display.h"

namespace molven {

enum class ColourDepth {
    Standard16,  // SGR 30-37, 90-97 and 40-47, 100-107: the nearest of the 16 PC colours
    Cube256,     // SGR 38;5 and 48;5: the nearest of the 6 x 6 x 6 colour cube
    True,        // SGR 38;2 and 48;2: the exact colour
    Plain,       // the terminal's own colours, SGR 7 where the background is the lighter
};

struct TerminalCell {
    char32_t character = U' ';
    Rgb foreground, background;
    bool blink = false;
    bool underline = false;
    friend constexpr bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

// The SGR parameters (without CSI and m) for a cell's colours, blink and underline.
std::string cellRendition(const TerminalCell&, ColourDepth);

// The 16 standard colours' numbers 0-15 in the PC's order (blue is bit 0,
// red bit 2) for the colour nearest to `colour`.
int nearestStandardColour(Rgb colour);
// The colour cube's number (16-231) nearest to `colour`.
int nearestCubeColour(Rgb colour);

class CellGridWriter {
public:
    // Whatever was on the terminal is unknown: the next frame sends every cell.
    void forget() { sent_.clear(); }

    // `cells` holds rows x columns cells from the terminal's top-left corner.
    void append(const std::vector<TerminalCell>& cells, int columns, int rows, ColourDepth, std::string& out);

private:
    std::vector<TerminalCell> sent_;
    int columns_ = 0, rows_ = 0;
};

// Resets the colours and erases the screen, the cursor left at the top
// left; `byRows`: row by row, for GNU screen, which without its alternate
// screen (its default) moves what a whole-screen erase clears into its
// scrollback. (A whole-screen erase also removes sixel pictures.)
void appendErase(std::string& out, int rows, bool byRows);

// Moves the cursor to a 1-based row and column.
void appendCursorMove(std::string& out, int row, int column);

}  // namespace molven

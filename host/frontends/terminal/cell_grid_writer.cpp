/*
 * Turns a grid of cells into terminal escape sequences, sending only what changed.
 * CellGridWriter::append compares each cell with the copy kept from the last call, moves the
 * cursor over gaps, and writes new SGR parameters only when the style differs from that of the
 * cell sent before it. The kept copy is right only while nothing else writes to the terminal, so
 * after an erase or other output forget() must come before the next append.
 */
#include "host/frontends/terminal/cell_grid_writer.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "screen/cp437.h"

namespace molven {
namespace {

// The 16 colours a PC colour display shows for attributes 0-15.
constexpr std::array<Rgb, 16> kStandardColours = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

int distance(Rgb a, Rgb b) {
    const int r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b;
    return r * r + g * g + bl * bl;
}

// Ties keep the lower level, because only a strictly smaller difference replaces it: 115 lies 20
// from both 95 and 135 and gives level 1.
int nearestCubeLevel(int value) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
        if (std::abs(kCubeLevels[std::size_t(i)] - value) < std::abs(kCubeLevels[std::size_t(best)] - value)) best = i;
    return best;
}

// Green counts most, blue least, as the eye sees them.
int lightness(Rgb colour) { return 3 * colour.r + 6 * colour.g + colour.b; }

// ANSI numbers red in bit 0 and blue in bit 2, the PC the other way round.
int ansiOrder(int pc) { return (pc & 1) << 2 | (pc & 2) | (pc & 4) >> 2; }

void appendColour(std::string& out, Rgb colour, ColourDepth depth, bool foreground) {
    switch (depth) {
    case ColourDepth::True:
        out += foreground ? ";38;2;" : ";48;2;";
        out += std::to_string(colour.r) + ';' + std::to_string(colour.g) + ';' + std::to_string(colour.b);
        break;
    case ColourDepth::Cube256:
        out += foreground ? ";38;5;" : ";48;5;";
        out += std::to_string(nearestCubeColour(colour));
        break;
    case ColourDepth::Plain: break;
    case ColourDepth::Standard16: {
        const int pc = nearestStandardColour(colour);
        // Colours 8-15 use the bright SGR ranges, 60 higher: PC colour 12 as a foreground gives
        // base 90, and its low bits 4 become 1 in ANSI order, so 91 is sent.
        const int base = (foreground ? 30 : 40) + (pc >= 8 ? 60 : 0);
        out += ';' + std::to_string(base + ansiOrder(pc & 7));
        break;
    }
    }
}

bool sameStyle(const TerminalCell& a, const TerminalCell& b) {
    return a.foreground == b.foreground && a.background == b.background && a.blink == b.blink &&
           a.underline == b.underline;
}

}  // namespace

int nearestStandardColour(Rgb colour) {
    int best = 0;
    for (int i = 1; i < 16; ++i)
        if (distance(kStandardColours[std::size_t(i)], colour) < distance(kStandardColours[std::size_t(best)], colour))
            best = i;
    return best;
}

int nearestCubeColour(Rgb colour) {
    // {170, 85, 0} lies nearest levels 175, 95 and 0, with indices 3, 1 and 0, so the number is 16
    // + 108 + 6 + 0 = 130.
    return 16 + 36 * nearestCubeLevel(colour.r) + 6 * nearestCubeLevel(colour.g) + nearestCubeLevel(colour.b);
}

std::string cellRendition(const TerminalCell& cell, ColourDepth depth) {
    // The leading 0 clears the style before, so blink, underline or inverse do not carry over into
    // a cell without them.
    std::string parameters = cell.blink ? "0;5" : "0";
    if (depth == ColourDepth::Plain && lightness(cell.background) > lightness(cell.foreground)) parameters += ";7";
    if (cell.underline) parameters += ";4";
    appendColour(parameters, cell.foreground, depth, true);
    appendColour(parameters, cell.background, depth, false);
    return parameters;
}

void appendCursorMove(std::string& out, int row, int column) {
    out += "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

void appendErase(std::string& out, int rows, bool byRows) {
    out += "\x1b[0m";
    if (!byRows) {
        out += "\x1b[2J\x1b[H";
        return;
    }
    for (int row = 1; row <= rows; ++row) {
        appendCursorMove(out, row, 1);
        out += "\x1b[2K";
    }
    appendCursorMove(out, 1, 1);
}

void CellGridWriter::append(const std::vector<TerminalCell>& cells, int columns, int rows, ColourDepth depth,
                            std::string& out) {
    // After forget() the kept cells are empty, which the size test catches. The width and height
    // are compared too, because 80 x 25 and 40 x 50 hold the same number of cells.
    const bool whole = sent_.size() != cells.size() || columns != columns_ || rows != rows_;
    if (whole) sent_.assign(cells.size(), TerminalCell{});
    columns_ = columns;
    rows_ = rows;
    std::optional<TerminalCell> style;  // the colours the terminal uses now, unknown at first
    for (int row = 0; row < rows; ++row) {
        int cursorColumn = -1;  // where the next character lands, -1 when not on this row
        for (int column = 0; column < columns; ++column) {
            const std::size_t i = std::size_t(row) * std::size_t(columns) + std::size_t(column);
            if (!whole && cells[i] == sent_[i]) continue;
            // Needed at a row's first sent cell and after skipped ones; a run of changed cells
            // relies on the terminal's own advance.
            if (cursorColumn != column) appendCursorMove(out, row + 1, column + 1);
            if (!style || !sameStyle(*style, cells[i])) {
                out += "\x1b[" + cellRendition(cells[i], depth) + 'm';
                style = cells[i];
            }
            appendUtf8(out, cells[i].character);
            sent_[i] = cells[i];
            cursorColumn = column + 1;
        }
    }
    if (style) out += "\x1b[0m";
}

}  // namespace molven

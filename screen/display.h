#pragma once
// The whole state of the emulated PC display: the mode in force, the text
// layer, the pixel surface with its palette, the graphics state and the
// keyboard queue. Plain data; the operations live in free functions.
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "screen/key_event.h"

namespace molven {

class ConsolePort;

enum class DisplayClass { Mda, Hercules, Cga, EgaLo, Ega, Ega64, EgaMono, Mcga, Vga };

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// One row of the mode table. Mode 0 is the text mode: width and height 0.
struct ModeInfo {
    std::int16_t number = 0;
    std::int16_t width = 0, height = 0;    // pixels
    std::int16_t highestAttribute = 15;    // highest colour number a pixel can hold
    std::int16_t columns = 80, rows = 25;  // text grid of the table
    std::int16_t cellWidth = 0, cellHeight = 0;
    std::int16_t defaultForeground = 7;
    std::int16_t aspect = 0;  // pixel width / height in 256ths
    bool isText() const { return number == 0; }
    bool isTwoColour() const { return number == 2 || number == 3 || number == 11; }
};

struct TextCell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;  // text mode: bits 0-3 fg, 4-6 bg, 7 blink
    friend constexpr bool operator==(const TextCell&, const TextCell&) = default;
};

struct PixelPoint {
    std::int16_t x = 0, y = 0;
    friend constexpr bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct WorldPoint {
    float x = 0, y = 0;
};

struct GraphicsState {
    std::uint8_t foregroundColour = 7;
    std::uint8_t backgroundColour = 0;
    std::uint8_t drawingColour = 7;
    PixelPoint lastPoint{};
    WorldPoint lastWorldPoint{};
    bool windowOn = false;
    bool screenForm = false;
    float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    float sx = 0, sy = 0, invSx = 0, invSy = 0;
    // Draw-command state (scale 0 means none; angle < 0 means none).
    std::int16_t drawScale = 0;
    std::int16_t drawAngle = -1;
    std::int16_t carryX = 128, carryY = 128;  // rotation carry in 256ths
};

struct Display {
    DisplayClass displayClass = DisplayClass::Vga;
    ConsolePort* port = nullptr;

    ModeInfo mode{};                       // the mode in force
    int columns = 80, rows = 25;           // the text grid in force
    std::vector<TextCell> cells;           // rows x columns; in graphics modes the character last printed
    int cursorRow = 1, cursorColumn = 1;   // column == columns + 1 is PendingWrap
    int foreground = 7, background = 0;    // text-mode colours (foreground 0..31)
    int windowTop = 1, windowBottom = 24;  // TextWindow
    bool labelRowOn = false;               // the function-key label row (Ctrl-T)
    bool cursorVisible = false;
    bool cursorInsertShape = false;  // lower half block instead of underline

    std::vector<std::uint8_t> pixels;  // width x height colour numbers, graphics modes only
    std::array<Rgb, 256> palette{};    // colour shown for each attribute
    GraphicsState g;

    std::deque<KeyEvent> keys;  // the keyboard queue

    TextCell& cell(int row, int column) { return cells[(row - 1) * columns + (column - 1)]; }
    const TextCell& cell(int row, int column) const { return cells[(row - 1) * columns + (column - 1)]; }
};

}  // namespace molven

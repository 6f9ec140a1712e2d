/*
 * Checks which screen modes each display class accepts and what a mode change resets, keeps or
 * refuses. Each test builds a Screen, which ties a display to a fake port that records events, and
 * then calls setMode and inspects the display. A new mode starts with blank pixels and cells and
 * default colours, with the last point at the centre. Asking for the current mode again keeps the
 * picture, but how much else survives depends on whether the mode number is even or odd. A refused
 * request must leave the display untouched and tell the port nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "screen/fault.h"
#include "screen/graphics_mode.h"
#include "screen/palette.h"
#include "support/fake_port.h"

namespace molven {
namespace {

using testing::FakePort;

struct Screen {
    // Must stay declared before d: members are built in this order, and makeDisplay receives the
    // port and keeps its address in the display.
    FakePort port;
    Display d;
    explicit Screen(DisplayClass c = DisplayClass::Vga) : d(makeDisplay(c, port)) {}
    // A copy's display would still point at the port of the original.
    Screen(const Screen&) = delete;

    // Returns true when setMode threw. On false the call has succeeded, so the display is already
    // in the new mode and the caller can go on to check it.
    bool refused(std::initializer_list<int> numbers) {
        const std::vector<int> v(numbers);
        try {
            setMode(d, v);
        } catch (const Fault& f) {
            EXPECT_EQ(f.number, fault::kIllegalFunctionCall);
            return true;
        }
        return false;
    }
    // The braces choose the initializer_list overload, which C++ prefers to int for a braced
    // argument, so this does not call itself.
    bool refused(int mode) { return refused({mode}); }
    // Pixels are stored row by row, one byte each. The index is not checked: x and y must lie
    // inside the current mode, and in text mode there are no pixels at all.
    std::uint8_t& pixel(int x, int y) { return d.pixels[std::size_t(y) * d.mode.width + x]; }
    int modeEvents() const {
        // rfind with position 0 can match only at the start, so this counts the events that begin
        // with "mode ".
        return int(std::ranges::count_if(port.events, [](const std::string& e) { return e.rfind("mode ", 0) == 0; }));
    }
};

// Also true when there are no pixels, so the tests check the size as well.
bool allPixels(const Display& d, std::uint8_t colour) {
    return std::ranges::all_of(d.pixels, [colour](std::uint8_t p) { return p == colour; });
}

bool allCellsBlank(const Display& d) {
    // Attribute 0x07 is foreground 7 on background 0, the colours a new text screen starts with.
    return std::ranges::all_of(d.cells, [](const TextCell& c) { return c == TextCell{' ', 0x07}; });
}

TEST(MakeDisplay, StartsOnTheBlankTextScreen) {
    Screen s(DisplayClass::Ega);
    const Display& d = s.d;
    EXPECT_EQ(d.displayClass, DisplayClass::Ega);
    EXPECT_EQ(d.port, &s.port);
    EXPECT_EQ(d.mode.number, 0);
    EXPECT_EQ(d.columns, 80);
    EXPECT_EQ(d.rows, 25);
    EXPECT_EQ(d.cells.size(), 2000u);
    EXPECT_TRUE(allCellsBlank(d));
    EXPECT_EQ(d.cursorRow, 1);
    EXPECT_EQ(d.cursorColumn, 1);
    EXPECT_EQ(d.foreground, 7);
    EXPECT_EQ(d.background, 0);
    EXPECT_EQ(d.windowTop, 1);
    // One less than the number of rows: the bottom row is kept out of the text window.
    EXPECT_EQ(d.windowBottom, 24);
    EXPECT_TRUE(d.pixels.empty());
    EXPECT_FALSE(d.g.windowOn);
    for (int n = 0; n < 16; ++n) EXPECT_EQ(d.palette[n], standardPalette16()[n]) << n;
}

TEST(SetMode, Mode12OnVga) {
    Screen s;
    setMode(s.d, 12);
    const Display& d = s.d;
    EXPECT_EQ(d.mode.number, 12);
    EXPECT_EQ(d.mode.width, 640);
    EXPECT_EQ(d.mode.height, 480);
    EXPECT_EQ(d.pixels.size(), 640u * 480u);
    EXPECT_TRUE(allPixels(d, 0));
    EXPECT_EQ(d.columns, 80);
    // 480 lines divided by a cell height of 16 give 30 rows; with 80 columns that makes the 2400
    // cells below, and the window ends at row 29.
    EXPECT_EQ(d.rows, 30);
    EXPECT_EQ(d.mode.cellWidth, 8);
    EXPECT_EQ(d.mode.cellHeight, 16);
    EXPECT_EQ(d.cells.size(), 2400u);
    EXPECT_EQ(d.g.foregroundColour, 15);
    EXPECT_EQ(d.g.backgroundColour, 0);
    EXPECT_EQ(d.g.drawingColour, 15);
    EXPECT_EQ(d.g.lastPoint, (PixelPoint{320, 240}));
    EXPECT_FALSE(d.g.windowOn);
    EXPECT_EQ(d.cursorRow, 1);
    EXPECT_EQ(d.cursorColumn, 1);
    EXPECT_EQ(d.windowTop, 1);
    EXPECT_EQ(d.windowBottom, 29);
    EXPECT_EQ(d.g.drawScale, 0);
    EXPECT_EQ(d.g.drawAngle, -1);
    EXPECT_EQ(d.g.carryX, 128);
    EXPECT_EQ(d.g.carryY, 128);
    EXPECT_EQ(d.palette[4], (Rgb{0xAA, 0x00, 0x00}));
    // The whole change reaches the port as one event, and building the display sends none.
    EXPECT_EQ(s.port.events, std::vector<std::string>{"mode 12"});
}

TEST(SetMode, EgaRefuses12LeavingTheTextScreenThenTakes9) {
    Screen s(DisplayClass::Ega);
    // Marks the text screen and moves the cursor, so that a refusal that had already cleared
    // something would show.
    s.d.cell(3, 5) = TextCell{'X', 0x1E};
    s.d.cursorRow = 3;
    s.d.cursorColumn = 6;
    const std::vector<TextCell> before = s.d.cells;

    EXPECT_TRUE(s.refused(12));
    EXPECT_EQ(s.d.mode.number, 0);
    EXPECT_EQ(s.d.cells, before);
    EXPECT_EQ(s.d.cursorRow, 3);
    EXPECT_EQ(s.d.cursorColumn, 6);
    EXPECT_EQ(s.modeEvents(), 0);

    setMode(s.d, 9);
    EXPECT_EQ(s.d.mode.width, 640);
    EXPECT_EQ(s.d.mode.height, 350);
    EXPECT_EQ(s.d.mode.highestAttribute, 15);
    EXPECT_EQ(s.d.g.foregroundColour, 15);
    EXPECT_EQ(s.d.g.lastPoint, (PixelPoint{320, 175}));
    // 350 lines with cells 14 high give 25 rows, where mode 12 has 30.
    EXPECT_EQ(s.d.rows, 25);
    EXPECT_EQ(s.d.mode.cellHeight, 14);
    EXPECT_EQ(s.d.palette[14], (Rgb{0xFF, 0xFF, 0x55}));
}

TEST(SetMode, WhichModesEachDisplayTakes) {
    struct Case {
        DisplayClass displayClass;
        std::vector<int> taken;
    };
    const Case cases[] = {
        {DisplayClass::Mda, {0}},
        {DisplayClass::Hercules, {0, 3}},
        {DisplayClass::Cga, {0, 1, 2}},
        {DisplayClass::EgaLo, {0, 1, 2, 7, 8}},
        {DisplayClass::Ega, {0, 1, 2, 7, 8, 9}},
        {DisplayClass::Ega64, {0, 1, 2, 7, 8, 9}},
        {DisplayClass::EgaMono, {0, 10}},
        {DisplayClass::Mcga, {0, 1, 2, 11, 13}},
        {DisplayClass::Vga, {0, 1, 2, 7, 8, 9, 10, 11, 12, 13}},
    };
    for (const Case& c : cases) {
        // The range runs past both ends of the known modes, so -1, 14 and 15 and the gaps 4 to 6
        // are tried on every display class.
        for (int mode = -1; mode <= 15; ++mode) {
            const bool expected = std::ranges::count(c.taken, mode) == 1;
            // displayCanShow and setMode are held to the same table, so the query and the real
            // change cannot drift apart unnoticed.
            EXPECT_EQ(displayCanShow(c.displayClass, mode), expected)
                << displayClassName(c.displayClass) << " mode " << mode;
            Screen s(c.displayClass);
            // Mode 0 is asked for from a graphics mode, where the display has one.
            if (mode == 0 && c.taken.size() > 1) setMode(s.d, c.taken[1]);
            const bool refused = s.refused(mode);
            EXPECT_EQ(!refused, expected) << displayClassName(c.displayClass) << " mode " << mode;
            if (!refused) {
                EXPECT_EQ(s.d.mode.number, mode);
            }
        }
    }
}

TEST(SetMode, BadNumbersAreRefusedAndChangeNothing) {
    Screen s;
    setMode(s.d, 12);
    s.pixel(5, 7) = 4;
    s.d.g.lastPoint = {11, 12};
    // In order: no number, five numbers, a mode outside 0 to 255, a second number outside that
    // range, a third or fourth number that is not zero, and modes that do not exist. The call with
    // four numbers further down is accepted because its last three are zero.
    const std::initializer_list<int> bad[] = {
        {}, {9, 0, 0, 0, 0}, {256}, {-1}, {9, 256}, {9, -1}, {9, 0, 1}, {9, 0, 0, 1}, {4}, {5}, {6}, {14},
    };
    for (auto numbers : bad) {
        EXPECT_TRUE(s.refused(numbers)) << "numbers " << numbers.size();
        EXPECT_EQ(s.d.mode.number, 12);
        EXPECT_EQ(s.pixel(5, 7), 4);
        EXPECT_EQ(s.d.g.lastPoint, (PixelPoint{11, 12}));
    }
    // The one event comes from setting mode 12 at the start.
    EXPECT_EQ(s.modeEvents(), 1);
    EXPECT_FALSE(s.refused({9, 0, 0, 0}));
    EXPECT_EQ(s.d.mode.number, 9);
}

// A picture, moved colours, a window and a moved TextWindow on the screen.
void disturb(Screen& s) {
    // The values differ from the starting state yet fit every mode the callers use: colours 0 and
    // 1 exist even in mode 2, whose highest attribute is 1, and the pixel and rows lie inside the
    // smallest screen.
    s.pixel(3, 4) = 1;
    s.d.g.foregroundColour = 0;
    s.d.g.backgroundColour = 1;
    s.d.g.drawingColour = 0;
    s.d.g.lastPoint = {7, 9};
    s.d.g.windowOn = true;
    s.d.g.xmin = -2.5f;
    s.d.g.lastWorldPoint = {1.5f, 2.5f};
    s.d.g.drawScale = 4;
    s.d.windowTop = 3;
    s.d.windowBottom = 10;
    s.d.cursorRow = 5;
    s.d.palette[0] = Rgb{1, 2, 3};
}

void expectPictureAndPlaceKept(const Screen& s) {
    // The pixel (3, 4) that disturb painted, indexed by hand because Screen::pixel cannot be
    // called on a const Screen.
    EXPECT_EQ(s.d.pixels[4 * std::size_t(s.d.mode.width) + 3], 1);
    EXPECT_EQ(s.d.g.lastPoint, (PixelPoint{7, 9}));
    EXPECT_TRUE(s.d.g.windowOn);
    EXPECT_EQ(s.d.g.xmin, -2.5f);
    EXPECT_EQ(s.d.g.lastWorldPoint.x, 1.5f);
    EXPECT_EQ(s.d.g.drawScale, 4);
    EXPECT_EQ(s.d.cursorRow, 5);
}

// Colours, text window and palette go back to their defaults, while the picture, the last point,
// the world window, the draw scale and the cursor row stay. Compare the odd modes below, where a
// repeated setMode changes nothing that disturb has set.
TEST(SetMode, SameEvenModeKeepsThePictureButResetsColours) {
    for (int mode : {2, 8, 10, 12}) {
        Screen s;
        setMode(s.d, mode);
        disturb(s);
        setMode(s.d, mode);
        SCOPED_TRACE(mode);
        expectPictureAndPlaceKept(s);
        EXPECT_EQ(s.d.g.foregroundColour, s.d.mode.defaultForeground);
        EXPECT_EQ(s.d.g.backgroundColour, 0);
        EXPECT_EQ(s.d.g.drawingColour, s.d.mode.defaultForeground);
        EXPECT_EQ(s.d.windowTop, 1);
        // Taken from the grid because the modes differ in height: 24 for 25 rows, 29 for the 30
        // rows of mode 12.
        EXPECT_EQ(s.d.windowBottom, s.d.rows - 1);
        EXPECT_EQ(s.d.palette[0], (Rgb{0, 0, 0}));
        // Only the first setMode reaches the port; repeating the mode is settled inside the
        // display.
        EXPECT_EQ(s.modeEvents(), 1);
    }
}

TEST(SetMode, SameOddModeKeepsEverything) {
    for (int mode : {1, 7, 9, 11, 13}) {
        Screen s;
        setMode(s.d, mode);
        disturb(s);
        setMode(s.d, mode);
        SCOPED_TRACE(mode);
        expectPictureAndPlaceKept(s);
        EXPECT_EQ(s.d.g.foregroundColour, 0);
        EXPECT_EQ(s.d.g.backgroundColour, 1);
        EXPECT_EQ(s.d.g.drawingColour, 0);
        EXPECT_EQ(s.d.windowTop, 3);
        EXPECT_EQ(s.d.windowBottom, 10);
        EXPECT_EQ(s.d.palette[0], (Rgb{1, 2, 3}));
        // One event again, so the port cannot tell the even and odd cases apart.
        EXPECT_EQ(s.modeEvents(), 1);
    }
}

// Mode 0 is even, but as the current mode it keeps even the text colours, and the port hears
// nothing.
TEST(SetMode, TextModeAgainKeepsTheScreen) {
    Screen s;
    s.d.cell(2, 2) = TextCell{'Q', 0x4F};
    s.d.foreground = 14;
    s.d.cursorColumn = 9;
    setMode(s.d, 0);
    EXPECT_EQ(s.d.cell(2, 2), (TextCell{'Q', 0x4F}));
    EXPECT_EQ(s.d.foreground, 14);
    EXPECT_EQ(s.d.cursorColumn, 9);
    EXPECT_EQ(s.modeEvents(), 0);
}

TEST(SetMode, ANewModeStartsFromABlankScreen) {
    Screen s;
    setMode(s.d, 12);
    // Puts every field away from its default in mode 12, so that anything carried over into mode 2
    // shows up below.
    disturb(s);
    setMode(s.d, 2);
    EXPECT_EQ(s.d.pixels.size(), 640u * 200u);
    EXPECT_TRUE(allPixels(s.d, 0));
    // Half of 640 by 200. The last point follows the new mode's size, not the old point (7, 9).
    EXPECT_EQ(s.d.g.lastPoint, (PixelPoint{320, 100}));
    EXPECT_FALSE(s.d.g.windowOn);
    EXPECT_EQ(s.d.g.drawScale, 0);
    EXPECT_EQ(s.d.g.foregroundColour, 1);
    EXPECT_EQ(s.d.g.drawingColour, 1);
    EXPECT_EQ(s.d.g.backgroundColour, 0);
    EXPECT_EQ(s.d.cursorRow, 1);
    EXPECT_EQ(s.d.windowTop, 1);
    EXPECT_EQ(s.d.windowBottom, 24);
    EXPECT_EQ(s.d.palette[1], (Rgb{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(s.port.events, (std::vector<std::string>{"mode 12", "mode 2"}));
}

TEST(SetMode, CentreOfEachMode) {
    const std::pair<int, PixelPoint> cases[] = {
        {1, {160, 100}},  {2, {320, 100}},  {7, {160, 100}},  {8, {320, 100}},  {9, {320, 175}},
        {10, {320, 175}}, {11, {320, 240}}, {12, {320, 240}}, {13, {160, 100}},
    };
    for (auto [mode, centre] : cases) {
        Screen s;
        setMode(s.d, mode);
        // Half the width and half the height, as in mode 9 with 640 / 2 = 320 and 350 / 2 = 175.
        EXPECT_EQ(s.d.g.lastPoint, centre) << mode;
        // The text grid covers the screen's width exactly.
        EXPECT_EQ(s.d.columns * s.d.mode.cellWidth, s.d.mode.width) << mode;
        EXPECT_EQ(s.d.rows * s.d.mode.cellHeight, s.d.mode.height) << mode;
    }
    // Mode 3 gets a screen of its own because of the display classes in the table above only
    // Hercules takes it.
    Screen h(DisplayClass::Hercules);
    setMode(h.d, 3);
    EXPECT_EQ(h.d.g.lastPoint, (PixelPoint{360, 174}));
    EXPECT_EQ(h.d.columns * h.d.mode.cellWidth, 720);
}

TEST(SetMode, BackToTextModeFromGraphics) {
    Screen s;
    setMode(s.d, 12);
    s.d.g.foregroundColour = 3;
    setMode(s.d, 0);
    EXPECT_EQ(s.d.mode.number, 0);
    EXPECT_EQ(s.d.columns, 80);
    EXPECT_EQ(s.d.rows, 25);
    EXPECT_EQ(s.d.cells.size(), 2000u);
    EXPECT_TRUE(allCellsBlank(s.d));
    EXPECT_TRUE(s.d.pixels.empty());
    EXPECT_EQ(s.d.foreground, 7);
    EXPECT_EQ(s.d.background, 0);
    EXPECT_EQ(s.d.windowBottom, 24);
    EXPECT_EQ(s.d.palette[6], (Rgb{0xAA, 0x55, 0x00}));
    EXPECT_EQ(s.port.events.back(), "mode 0");

    // From a 40-column grid the text screen keeps 40 columns.
    setMode(s.d, 13);
    setMode(s.d, 0);
    // Mode 13 is 320 pixels wide with cells of 8, which gives 40 columns, and 40 * 25 makes the
    // 1000 cells below.
    EXPECT_EQ(s.d.columns, 40);
    EXPECT_EQ(s.d.rows, 25);
    EXPECT_EQ(s.d.cells.size(), 1000u);
}

// A grid of 43 or 60 rows survives only where the mode offers it with cells 8 high: 43 * 8 = 344
// fits the 350 lines of modes 9 and 10, and 60 * 8 = 480 fills modes 11 and 12 exactly. Other
// pairs fall back to the mode's usual grid, as 43 rows do in mode 12, which becomes 30 rows of 16.
TEST(SetMode, TallTextGridsAreKept) {
    struct Case {
        int rowsBefore, mode, rowsAfter, cellHeight;
    };
    const Case cases[] = {
        {43, 9, 43, 8},  {43, 10, 43, 8}, {60, 11, 60, 8},  {60, 12, 60, 8}, {43, 12, 30, 16},
        {60, 9, 25, 14}, {25, 9, 25, 14}, {30, 12, 30, 16}, {43, 13, 25, 8},
    };
    for (const Case& c : cases) {
        Screen s;
        // The tall text screen is set up by hand, so the cells have to be resized together with
        // the row count.
        s.d.rows = c.rowsBefore;
        s.d.cells.assign(std::size_t(80) * c.rowsBefore, TextCell{});
        setMode(s.d, c.mode);
        EXPECT_EQ(s.d.rows, c.rowsAfter) << c.rowsBefore << " -> " << c.mode;
        EXPECT_EQ(s.d.mode.cellHeight, c.cellHeight) << c.rowsBefore << " -> " << c.mode;
        EXPECT_EQ(s.d.cells.size(), std::size_t(s.d.columns) * c.rowsAfter);
        EXPECT_EQ(s.d.windowBottom, c.rowsAfter - 1);
        // At most, not equal: 43 rows of 8 leave 6 of the 350 lines unused.
        EXPECT_LE(s.d.rows * s.d.mode.cellHeight, s.d.mode.height);
    }
}

TEST(SetMode, Ega64ShowsMode9WithFourAttributes) {
    Screen s(DisplayClass::Ega64);
    setMode(s.d, 9);
    EXPECT_EQ(s.d.mode.width, 640);
    EXPECT_EQ(s.d.mode.height, 350);
    // Same size as on a plain EGA but with attributes 0 to 3 only, so the default foreground is 3
    // instead of 15.
    EXPECT_EQ(s.d.mode.highestAttribute, 3);
    EXPECT_EQ(s.d.g.foregroundColour, 3);
    EXPECT_EQ(s.d.g.drawingColour, 3);
    EXPECT_EQ(s.d.palette[0], (Rgb{0, 0, 0}));
    EXPECT_EQ(s.d.palette[3], (Rgb{0xFF, 0xFF, 0xFF}));
    // Entries above the highest attribute must be black and not hold colours left from the
    // 16-colour text palette.
    for (int n = 4; n < 256; ++n) EXPECT_EQ(s.d.palette[n], (Rgb{0, 0, 0})) << n;
    // An EGA with more memory keeps all sixteen.
    Screen full(DisplayClass::Ega);
    setMode(full.d, 9);
    EXPECT_EQ(full.d.mode.highestAttribute, 15);
}

}  // namespace
}  // namespace molven

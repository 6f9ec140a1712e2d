/*
 * Checks text drawn as pixels on graphics screens: painting one glyph cell, scrolling a range of
 * text rows and clearing a range. Rows and columns count from 1, and each mode's cell size turns
 * them into pixel positions. The tests first fill the screen with a marker colour or a
 * position-dependent pattern, run one operation and compare pixels, so writes outside the intended
 * area show as well as missing ones. Mode 3 gets cases of its own because its cells are nine
 * pixels wide and its last text row does not fit fully.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "screen/font_data.h"
#include "screen/graphics_mode.h"
#include "screen/graphics_text.h"
#include "support/fake_port.h"

namespace molven {
namespace {

using testing::FakePort;

// A colour no mode here uses, standing for whatever was on the screen.
constexpr std::uint8_t kUnpainted = 0xEE;

// d is made from port, so port must stay the earlier member.
struct Screen {
    FakePort port;
    Display d;
    Screen(int mode, DisplayClass c = DisplayClass::Vga) : d(makeDisplay(c, port)) { setMode(d, mode); }
    Screen(const Screen&) = delete;

    int width() const { return d.mode.width; }
    int height() const { return d.mode.height; }
    std::uint8_t at(int x, int y) const { return d.pixels[std::size_t(y) * width() + x]; }
    // Every pixel a colour of its own place (never 0), so moves show.
    static std::uint8_t pattern(int x, int y) { return std::uint8_t((x * 7 + y * 3) % 250 + 1); }
    // Moving up by a cell of 8, 14 or 16 rows changes the pattern by 24, 42 or 48 modulo 250,
    // never by 0, so an unmoved row cannot pass for a moved one.
    void fillPattern() {
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) d.pixels[std::size_t(y) * width() + x] = pattern(x, y);
    }
};

// The font row for a glyph at a cell height, as the font arrays hold it.
std::uint8_t fontRow(int cellHeight, int code, int y) {
    // Any height other than 8 or 14 reads the 16-row font, so a new cell height needs its own case
    // here.
    switch (cellHeight) {
    case 8: return kFont8x8[code][y];
    case 14: return kFont8x14[code][y];
    default: return kFont8x16[code][y];
    }
}

// Whether the pixel at x (0 = left) of a cell row is the glyph's ink.
bool ink(std::uint8_t bits, int x, int code) {
    // Column 8 has no bit in the font byte. Codes 0xC0 to 0xDF repeat column 7, the lowest bit, so
    // that line-drawing characters join; for other codes it is blank.
    if (x == 8) return code >= 0xC0 && code <= 0xDF && (bits & 0x01);
    return bits & (0x80 >> x);
}

void expectCell(const Screen& s, int row, int column, int code, std::uint8_t colour) {
    const int cw = s.d.mode.cellWidth, ch = s.d.mode.cellHeight;
    // The second condition leaves out pixel rows below the screen, which the last text row of mode
    // 3 would otherwise read past the end of the pixels.
    for (int y = 0; y < ch && (row - 1) * ch + y < s.height(); ++y)
        for (int x = 0; x < cw; ++x) {
            const std::uint8_t expected = ink(fontRow(ch, code, y), x, code) ? colour : 0;
            ASSERT_EQ(s.at((column - 1) * cw + x, (row - 1) * ch + y), expected)
                << "mode " << s.d.mode.number << " code " << code << " at " << x << "," << y;
        }
}

TEST(PaintGlyphCell, PaintsTheFontBitsAndClearsTheRestOfTheCell) {
    struct Case {
        int mode;
        DisplayClass displayClass;
        int row, column;
    };
    const Case cases[] = {
        {12, DisplayClass::Vga, 2, 3},      // 8 x 16
        {9, DisplayClass::Vga, 25, 80},     // 8 x 14, bottom right
        {2, DisplayClass::Vga, 1, 1},       // 8 x 8
        {13, DisplayClass::Vga, 7, 40},     // 8 x 8, 40 columns
        {3, DisplayClass::Hercules, 4, 2},  // 9 x 14
    };
    for (const Case& c : cases) {
        Screen s(c.mode, c.displayClass);
        const std::uint8_t colour = std::uint8_t(s.d.mode.highestAttribute);
        s.d.g.foregroundColour = colour;
        // Filled once for each case, not for each code: every later glyph lands on the previous
        // one, so ink that was not cleared shows up as a mismatch.
        std::ranges::fill(s.d.pixels, kUnpainted);
        for (int code = 0; code < 256; ++code) {
            paintGlyphCell(s.d, c.row, c.column, std::uint8_t(code));
            expectCell(s, c.row, c.column, code, colour);
        }
        // Nothing outside the cell changed.
        const int cw = s.d.mode.cellWidth, ch = s.d.mode.cellHeight;
        int outside = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) {
                // Whole division gives the zero-based cell of a pixel: in mode 12, x = 23 and y =
                // 16 fall in row 2, column 3.
                const bool inCell = x / cw == c.column - 1 && y / ch == c.row - 1;
                if (!inCell && s.at(x, y) != kUnpainted) ++outside;
            }
        EXPECT_EQ(outside, 0) << "mode " << c.mode;
    }
}

TEST(PaintGlyphCell, NinthColumnOfTheWideCell) {
    Screen s(3, DisplayClass::Hercules);
    // The codes lie on both sides of the repeated range: 0xC0 and 0xDF are its ends, 0xE0 is just
    // past it.
    for (int code : {0xB3, 0xC0, 0xC4, 0xDB, 0xDF, 0xE0}) {
        // Starting from 1 means that a blank ninth column must really be painted 0, not just
        // skipped.
        std::ranges::fill(s.d.pixels, std::uint8_t{1});
        paintGlyphCell(s.d, 1, 1, std::uint8_t(code));
        for (int y = 0; y < 14; ++y) {
            const bool repeats = code >= 0xC0 && code <= 0xDF;
            EXPECT_EQ(s.at(8, y), repeats ? s.at(7, y) : 0) << code << " row " << y;
        }
    }
}

TEST(PaintGlyphCell, LastRowOfMode3StopsAtTheScreensFoot) {
    // 25 rows of 14 pixels reach row 349 of a 348-row screen.
    Screen s(3, DisplayClass::Hercules);
    const std::size_t size = s.d.pixels.size();
    // Row 25 starts at pixel row 336, so only 12 of its 14 rows exist. The full block has ink in
    // every one, and the last column is where an overrun would leave the pixel array.
    paintGlyphCell(s.d, 25, 80, 0xDB);
    EXPECT_EQ(s.d.pixels.size(), size);
    expectCell(s, 25, 80, 0xDB, 1);
}

TEST(PaintGlyphCell, TouchesNeitherThePenNorTheDrawingColour) {
    Screen s(12);
    s.d.g.lastPoint = {17, 19};
    s.d.g.drawingColour = 2;
    s.d.g.foregroundColour = 7;
    // Row 30, column 80 is the last cell of the 480-row screen, where a text cursor would have
    // moved furthest.
    paintGlyphCell(s.d, 30, 80, 'A');
    EXPECT_EQ(s.d.g.lastPoint, (PixelPoint{17, 19}));
    EXPECT_EQ(s.d.g.drawingColour, 2);
}

TEST(PaintGlyphCell, CellsOffTheGridPaintNothing) {
    Screen s(12);
    std::ranges::fill(s.d.pixels, std::uint8_t{5});
    // The grid has 30 rows and 80 columns, so these are the first positions outside each of its
    // four sides.
    for (auto [row, column] : {std::pair{0, 1}, {31, 1}, {1, 0}, {1, 81}}) paintGlyphCell(s.d, row, column, 0xDB);
    EXPECT_TRUE(std::ranges::all_of(s.d.pixels, [](std::uint8_t p) { return p == 5; }));

    // Mode 0 has no pixels at all, so painting must return without touching the empty array.
    Screen text(0);
    paintGlyphCell(text.d, 1, 1, 'A');
    EXPECT_TRUE(text.d.pixels.empty());
}

TEST(ScrollGraphicsRows, MovesPixelRowsUpAndBlanksTheBottomRow) {
    struct Case {
        int mode, top, bottom;
    };
    // The last case has equal top and bottom: nothing moves and the single row is blanked.
    const Case cases[] = {{12, 1, 29}, {9, 1, 24}, {2, 5, 10}, {13, 3, 3}};
    for (const Case& c : cases) {
        Screen s(c.mode);
        s.fillPattern();
        scrollGraphicsRows(s.d, c.top, c.bottom);
        const int ch = s.d.mode.cellHeight;
        // For mode 12 with rows 1 to 29 these are 0, 448 and 464: rows 0 to 447 take the pixels 16
        // lower, 448 to 463 turn 0 and the last text row stays.
        const int first = (c.top - 1) * ch, bottomStart = (c.bottom - 1) * ch, end = c.bottom * ch;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) {
                std::uint8_t expected = Screen::pattern(x, y);  // outside the rows: untouched
                if (y >= first && y < bottomStart) expected = Screen::pattern(x, y + ch);
                if (y >= bottomStart && y < end) expected = 0;
                ASSERT_EQ(s.at(x, y), expected) << "mode " << c.mode << " at " << x << "," << y;
            }
    }
}

TEST(ScrollGraphicsRows, Mode3WindowReachingTheLastRow) {
    // Row 25 shows only its top 12 pixel rows; moving it up leaves the two
    // rows below them blank, as nothing lies beneath the screen.
    Screen s(3, DisplayClass::Hercules);
    s.fillPattern();
    scrollGraphicsRows(s.d, 1, 25);
    for (int y = 0; y < 348; ++y) {
        // The last row with a source is 333, which takes row 347. Rows 334 and 335 have none, and
        // 336 to 347 are the blanked bottom row.
        const std::uint8_t expected = y < 334 ? Screen::pattern(0, y + 14) : 0;
        ASSERT_EQ(s.at(0, y), expected) << y;
    }
}

TEST(ScrollGraphicsRows, RowsBelowTheGridChangeNothing) {
    Screen s(12);
    s.fillPattern();
    const std::vector<std::uint8_t> before = s.d.pixels;
    scrollGraphicsRows(s.d, 31, 40);
    clearGraphicsRows(s.d, 35, 60);
    // A top below its bottom is an empty range, not one to be swapped.
    clearGraphicsRows(s.d, 5, 4);
    EXPECT_EQ(s.d.pixels, before);
}

TEST(ClearGraphicsRows, BlanksOnlyThoseRows) {
    Screen s(12);
    s.fillPattern();
    clearGraphicsRows(s.d, 3, 4);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; x += 13) {
            // Text rows 3 and 4 of 16 pixels each cover pixel rows 32 to 63. The pattern is never
            // 0, so a wrongly blanked pixel stands out; every thirteenth column is sampled.
            const std::uint8_t expected = (y >= 32 && y < 64) ? 0 : Screen::pattern(x, y);
            ASSERT_EQ(s.at(x, y), expected) << x << "," << y;
        }
}

}  // namespace
}  // namespace molven

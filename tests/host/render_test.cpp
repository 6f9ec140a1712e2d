// The screen as a picture and as text: text cells from the 8 x 16 font and
// the palette, the ninth column, blink and cursor, graphics pixels, and the
// TXT and ATTR dumps.
#include <gtest/gtest.h>

#include "screen/font_data.h"
#include "screen/render.h"
#include "support/rgb_render.h"

namespace molven {
namespace {

// A text screen with a palette of its own, so that every colour shown can
// only have come through the palette.
Display textDisplay(int columns = 80) {
    // The default mode is kept, and the cells are stored row by row, 25 rows of the given width.
    Display d;
    d.mode = ModeInfo{};
    d.columns = columns;
    d.rows = 25;
    d.cells.assign(std::size_t(columns) * 25, TextCell{});
    // Each entry differs from the others in all three channels: colour 4 is (14, 104, 204). A
    // wrong index therefore shows up as a wrong pixel.
    for (int i = 0; i < 16; ++i)
        d.palette[std::size_t(i)] = Rgb{std::uint8_t(10 + i), std::uint8_t(100 + i), std::uint8_t(200 + i)};
    return d;
}

// Three bytes a pixel, row after row: in a picture 720 wide, pixel (1, 2) starts at byte (2 * 720
// + 1) * 3 = 4323. Nothing checks the range, so callers must stay inside the picture.
Rgb pixelAt(const RgbImage& image, int x, int y) {
    const std::size_t at = (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 3;
    return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

// Column 0 is the leftmost pixel and sits in the top bit of the row's byte.
bool glyphBit(std::uint8_t code, int row, int column) { return (kFont8x16[code][row] >> (7 - column)) & 1; }

// The expected pixel of a text cell: columns 0-7 from the glyph; column 8
// repeats column 7 for 0xC0-0xDF, background otherwise.
Rgb expectedTextPixel(const Display& d, TextCell cell, int x, int y) {
    // Attribute 0x1E gives foreground 14 and background 1. The top bit is blink and is masked off,
    // so it never reaches the background number.
    const Rgb fg = d.palette[cell.attribute & 15], bg = d.palette[(cell.attribute >> 4) & 7];
    if (x < 8) return glyphBit(cell.character, y, x) ? fg : bg;
    const bool repeats = cell.character >= 0xC0 && cell.character <= 0xDF;
    return repeats && glyphBit(cell.character, y, 7) ? fg : bg;
}

// Rows and columns count from 1, as in Display::cell: cell (2, 3) starts at pixel (18, 16). A
// failed assertion leaves this helper at the first wrong pixel, but the calling test goes on.
void expectCell(const RgbImage& image, const Display& d, int row, int column, TextCell cell) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(pixelAt(image, (column - 1) * 9 + x, (row - 1) * 16 + y), expectedTextPixel(d, cell, x, y))
                << "cell " << row << "," << column << " code " << int(cell.character) << " pixel " << x << "," << y;
}

// firstY and lastY are pixel rows within the cell, 0 to 15, both included, so a cursor shape can
// be checked as two bands.
void expectCellFilled(const RgbImage& image, int row, int column, int firstY, int lastY, Rgb colour) {
    for (int y = firstY; y <= lastY; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(pixelAt(image, (column - 1) * 9 + x, (row - 1) * 16 + y), colour) << x << "," << y;
}

int litPixels(std::uint8_t code) {
    int lit = 0;
    for (int row = 0; row < 16; ++row) lit += __builtin_popcount(kFont8x16[code][row]);
    return lit;
}

TEST(RenderText, TextModeIsNineBySixteenCells) {
    const RgbImage wide = renderScreen(textDisplay(80));
    EXPECT_EQ(wide.width, 720);
    EXPECT_EQ(wide.height, 400);
    EXPECT_EQ(wide.rgb.size(), 720u * 400u * 3u);
    const RgbImage narrow = renderScreen(textDisplay(40));
    EXPECT_EQ(narrow.width, 360);
    EXPECT_EQ(narrow.height, 400);
}

TEST(RenderText, CellsShowTheGlyphInForegroundOnBackground) {
    Display d = textDisplay();
    // With a blank font, both the picture and the expected pixels would be plain background, and
    // the glyph checks would pass without proving anything.
    ASSERT_GT(litPixels('A'), 10) << "the font must be present";
    const TextCell yellowOnBlue{'A', 0x1E}, greyOnBlack{'g', 0x07}, whiteOnGrey{'#', 0x7F};
    d.cell(2, 3) = yellowOnBlue;
    d.cell(25, 80) = whiteOnGrey;
    d.cell(1, 1) = greyOnBlack;
    const RgbImage image = renderScreen(d);
    expectCell(image, d, 2, 3, yellowOnBlue);
    expectCell(image, d, 25, 80, whiteOnGrey);
    expectCell(image, d, 1, 1, greyOnBlack);
    // An untouched neighbour must still look like a default cell, which shows that the 'A' did not
    // spill over to the right.
    expectCell(image, d, 2, 4, TextCell{});
    // The corner pixels of the 'A' cell sit in the expected place of the picture.
    EXPECT_EQ(pixelAt(image, 2 * 9 + 8, 1 * 16), d.palette[1]) << "ninth column of 'A' is background";
}

TEST(RenderText, NinthColumnRepeatsTheEighthOnlyForC0ToDF) {
    Display d = textDisplay();
    // The codes run on from row to row: 0xC4, which is 196, lands in row 3, column 37.
    for (int code = 0; code < 256; ++code)
        d.cells[std::size_t(code)] = TextCell{std::uint8_t(code), 0x4F};  // white on red
    const RgbImage image = renderScreen(d);
    for (int code = 0; code < 256; ++code)
        expectCell(image, d, code / 80 + 1, code % 80 + 1, d.cells[std::size_t(code)]);
    // The rule is seen on both sides: a box-drawing code with its eighth
    // column lit, and a code outside the range with its eighth column lit.
    const Rgb white = d.palette[15], red = d.palette[4];
    const auto ninthColumnOf = [&](int code, int y) {
        return pixelAt(image, (code % 80) * 9 + 8, (code / 80) * 16 + y);
    };
    // Beside each lit pixel of the eighth column the ninth shows `beside`.
    const auto expectNinthColumnBesideLitEighth = [&](int code, Rgb beside) {
        // Without this flag a glyph whose eighth column is empty would pass with no pixel
        // compared.
        bool lit = false;
        for (int y = 0; y < 16; ++y)
            if (glyphBit(code, y, 7)) {
                lit = true;
                EXPECT_EQ(ninthColumnOf(code, y), beside) << "code " << code << " row " << y;
            }
        EXPECT_TRUE(lit) << "code " << code << " has its eighth column lit";
    };
    // 0xC4 lies inside the repeating range and 0xB0 outside it, so the same lit eighth column must
    // give foreground beside the first and background beside the second.
    const int horizontalBar = 0xC4, lightShade = 0xB0;
    expectNinthColumnBesideLitEighth(horizontalBar, white);
    expectNinthColumnBesideLitEighth(lightShade, red);
}

TEST(RenderText, BackgroundTakesBitsFourToSix) {
    Display d = textDisplay();
    // All four high bits are set, yet the background must be 7 and not 15. The space leaves the
    // whole cell in that colour.
    d.cell(5, 5) = TextCell{' ', 0xF0};  // blink, background 7
    const RgbImage image = renderScreen(d, true);
    expectCellFilled(image, 5, 5, 0, 15, d.palette[7]);
}

TEST(RenderText, BlinkingCellsShowOnlyTheirBackgroundInTheOffPhase) {
    Display d = textDisplay();
    // 0x9E is 0x1E with the blink bit added, so in the lit phase this cell must look exactly like
    // the steady one.
    const TextCell blinking{'X', 0x9E};  // blink, yellow on blue
    const TextCell steady{'X', 0x1E};
    d.cell(3, 10) = blinking;
    d.cell(3, 11) = steady;
    const RgbImage lit = renderScreen(d, true);
    expectCell(lit, d, 3, 10, TextCell{'X', 0x1E});
    const RgbImage dark = renderScreen(d, false);
    expectCellFilled(dark, 3, 10, 0, 15, d.palette[1]);
    expectCell(dark, d, 3, 11, steady);
}

// The second argument of renderScreen is the blink phase of the text and the third that of the
// cursor. The blank cell has no glyph pixels, so anything in colour 12 can only be the cursor.
TEST(RenderText, CursorIsAnUnderlineOrTheLowerHalfInTheCellsForeground) {
    Display d = textDisplay();
    const TextCell cell{' ', 0x2C};  // light red on green
    d.cell(4, 7) = cell;
    d.cursorRow = 4;
    d.cursorColumn = 7;
    d.cursorVisible = true;

    const RgbImage underline = renderScreen(d, true, true);
    expectCellFilled(underline, 4, 7, 0, 13, d.palette[2]);
    expectCellFilled(underline, 4, 7, 14, 15, d.palette[12]);

    d.cursorInsertShape = true;
    const RgbImage half = renderScreen(d, true, true);
    expectCellFilled(half, 4, 7, 0, 7, d.palette[2]);
    expectCellFilled(half, 4, 7, 8, 15, d.palette[12]);

    // Either the cursor's off phase or cursorVisible being false is enough to hide it.
    expectCellFilled(renderScreen(d, true, false), 4, 7, 0, 15, d.palette[2]);
    d.cursorVisible = false;
    expectCellFilled(renderScreen(d, true, true), 4, 7, 0, 15, d.palette[2]);
}

TEST(RenderText, PendingWrapShowsTheCursorInTheLastColumn) {
    Display d = textDisplay();
    d.cursorRow = 6;
    // One past the last of 80 columns: the cursor is drawn in column 80 of the same row, and the
    // start of row 7 must stay clear.
    d.cursorColumn = 81;
    d.cursorVisible = true;
    const RgbImage image = renderScreen(d, true, true);
    expectCellFilled(image, 6, 80, 14, 15, d.palette[7]);
    expectCellFilled(image, 7, 1, 0, 15, d.palette[0]);
}

TEST(RenderText, RepaintingTheCursorCellGivesTheWholePictureOfTheOtherPhase) {
    Display d = textDisplay();
    d.cell(9, 12) = TextCell{'W', 0x1A};
    // A neighbour with its own glyph and colours makes the comparison of whole pictures fail if
    // the repaint strays past the cursor's cell.
    d.cell(9, 13) = TextCell{'Q', 0x2B};
    d.cursorRow = 9;
    d.cursorColumn = 12;
    d.cursorVisible = true;
    IndexedImage image = renderIndexed(d, true, true);
    // Only the cursor's cell is redrawn into the existing picture, and its area is returned in
    // pixels: column 12 of row 9 starts at (99, 128). The result must equal a full render with the
    // cursor off.
    const PixelArea cell = renderCursorCellInto(d, image, true, false);
    EXPECT_EQ(cell.x, 11 * 9);
    EXPECT_EQ(cell.y, 8 * 16);
    EXPECT_EQ(cell.width, 9);
    EXPECT_EQ(cell.height, 16);
    EXPECT_EQ(image.indices, renderIndexed(d, true, false).indices);
    // Drawing the cursor back must also work on a picture that has already been repainted once.
    renderCursorCellInto(d, image, true, true);
    EXPECT_EQ(image.indices, renderIndexed(d, true, true).indices);
}

TEST(RenderGraphics, CursorIsDrawnInTheTextColourOverTheCell) {
    Display d;
    // What matters here is the 640 by 480 size and the 80 by 30 cells of 8 by 16 pixels, which
    // place cell (2, 5) at x 32 to 39 and y 16 to 31.
    d.mode = ModeInfo{12, 640, 480, 15, 80, 30, 8, 16, 15, 256};
    d.columns = 80;
    d.rows = 30;
    d.cells.assign(80 * 30, TextCell{});
    d.pixels.assign(640 * 480, 3);
    d.palette[3] = {1, 2, 3};
    d.palette[14] = {200, 201, 202};
    // The cursor takes this colour in graphics mode, and its underline fills the cell's last two
    // pixel rows, 30 and 31.
    d.g.foregroundColour = 14;
    d.cursorRow = 2;
    d.cursorColumn = 5;
    d.cursorVisible = true;
    RgbImage image = renderScreen(d, true, true);
    for (int y = 16; y < 32; ++y)
        for (int x = 32; x < 40; ++x)
            EXPECT_EQ(pixelAt(image, x, y), y >= 30 ? d.palette[14] : d.palette[3]) << x << "," << y;
    // Cells are 8 pixels wide here, with no ninth column, so x 40 already belongs to the next
    // cell.
    EXPECT_EQ(pixelAt(image, 40, 31), d.palette[3]);
    IndexedImage indexed = renderIndexed(d, true, true);
    renderCursorCellInto(d, indexed, true, false);
    EXPECT_EQ(indexed.indices, renderIndexed(d, true, false).indices);
}

TEST(RenderGraphics, PixelsGoThroughThePaletteAtTheModesSize) {
    Display d;
    d.mode = ModeInfo{13, 4, 3, 255, 40, 25, 8, 8, 15, 214};
    // Colour numbers above 15 are included, so a renderer that kept only four bits would show the
    // wrong colours.
    d.pixels = {0, 1, 2, 3, 200, 255, 0, 0, 7, 7, 7, 7};
    d.palette[1] = {1, 2, 3};
    d.palette[2] = {250, 0, 5};
    d.palette[3] = {0, 99, 0};
    d.palette[7] = {7, 7, 7};
    d.palette[200] = {20, 30, 40};
    d.palette[255] = {255, 254, 253};
    const RgbImage image = renderScreen(d);
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixelAt(image, x, y), d.palette[d.pixels[std::size_t(y * 4 + x)]]) << x << "," << y;
    // A check against written-out numbers: pixel (0, 1) is the fifth in the list, colour 200.
    EXPECT_EQ(pixelAt(image, 0, 1), (Rgb{20, 30, 40}));
}

// Five columns by three rows, small enough for a test to spell out the whole dump. The cells are
// assigned again because textDisplay made 25 rows of them.
Display dumpDisplay() {
    Display d = textDisplay(5);
    d.rows = 3;
    d.cells.assign(15, TextCell{});
    return d;
}

TEST(ScreenDumps, TextIsUtf8WithTheCodePage437Glyphs) {
    Display d = dumpDisplay();
    const std::uint8_t row1[] = {'A', 0, 1, 127, 'z'};
    // Control codes are shown as glyphs, not obeyed: 0x0D prints an eighth note and does not break
    // the line.
    const std::uint8_t row3[] = {0xB3, 0xE1, 0xFF, 0x9C, 0x0D};
    for (int c = 0; c < 5; ++c) {
        d.cell(1, c + 1).character = row1[c];
        d.cell(3, c + 1).character = row3[c];
    }
    // 0 blank, 1 white smiling face, 127 house; box light vertical, sharp s,
    // no-break space, pound sign, eighth note.
    EXPECT_EQ(screenText(d),
              "A \xE2\x98\xBA\xE2\x8C\x82z\n"
              "     \n"
              "\xE2\x94\x82\xC3\x9F\xC2\xA0\xC2\xA3\xE2\x99\xAA\n");
}

TEST(ScreenDumps, AttributesAreTwoLowerCaseHexDigitsPerCell) {
    Display d = dumpDisplay();
    d.cell(1, 1).attribute = 0x1E;
    d.cell(1, 5).attribute = 0xFF;
    // Zero must still take two digits, or the later cells of the row would shift. Untouched cells
    // show the default attribute, 07.
    d.cell(2, 3).attribute = 0x00;
    d.cell(3, 2).attribute = 0x8A;
    EXPECT_EQ(screenAttributes(d), "1e070707ff\n0707000707\n078a070707\n");
}

TEST(ScreenDumps, LastScreenTextTrimsRowsAndDropsTrailingEmptyRows) {
    Display d = textDisplay();
    // The leading spaces stay and the trailing ones go.
    const std::string first = "  hello  ";
    for (std::size_t i = 0; i < first.size(); ++i) d.cell(1, int(i) + 1).character = std::uint8_t(first[i]);
    d.cell(3, 80).character = 'x';
    // A cell holding 0 counts as blank, so row 4 is dropped with the empty rows below it, while
    // the empty row 2 stays as a bare line break because row 3 has text.
    d.cell(4, 1).character = 0;  // shows as a blank
    EXPECT_EQ(lastScreenText(d), "  hello\n\n" + std::string(79, ' ') + "x\n");
    // A wholly blank screen gives no text at all, not even a line break.
    EXPECT_EQ(lastScreenText(textDisplay()), "");
}

}  // namespace
}  // namespace molven

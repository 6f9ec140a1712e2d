/*
 * Sends characters through putCharacter, printText, newLine and putGlyph on a TextScreen of its
 * own for each case, then reads back the cells, the cursor and the events the port recorded. Rows
 * and columns count from 1, and column 81 means that the row is full and the wrap is still due.
 * Rows 1 to 24 scroll while row 25 stays where it is. Several tests therefore fill the screen with
 * one letter per row, so that a moved row shows by its letter.
 */
#include <gtest/gtest.h>

#include "screen/text_output.h"
#include "text_fixture.h"

namespace molven {
namespace {

using testing::TextScreen;

TEST(TextOutput, AttributeOfNewText) {
    struct Case {
        int fg, bg;
        std::uint8_t attribute;
    };
    // Foreground 16 to 31 sets the top bit, and only the low three bits of the background count:
    // 20 on 9 gives 0x80 + (1 << 4) + 4 = 0x94, and 16 on 8 gives plain 0x80.
    const Case cases[] = {
        {7, 0, 0x07}, {15, 1, 0x1F}, {20, 9, 0x94}, {31, 15, 0xFF}, {16, 8, 0x80}, {0, 7, 0x70},
    };
    for (auto [fg, bg, attribute] : cases) {
        TextScreen s;
        setColor(s.d, fg, bg);
        putCharacter(s.d, 'Q');
        EXPECT_EQ(s.d.cell(1, 1), (TextCell{'Q', attribute})) << fg << " on " << bg;
    }
}

TEST(TextOutput, EightyCharactersThenNewLineMovesDownOnce) {
    TextScreen s;
    printText(s.d, std::string(80, 'x'));
    EXPECT_EQ(s.d.cursorRow, 1);
    EXPECT_EQ(s.d.cursorColumn, 81);  // PendingWrap
    EXPECT_EQ(s.trimmedRow(2), "");
    // The wrap still due and the line break make one move together; were the wrap carried out
    // first, the cursor would end on row 3.
    newLine(s.d);
    EXPECT_EQ(s.d.cursorRow, 2);
    EXPECT_EQ(s.d.cursorColumn, 1);
}

TEST(TextOutput, EightyFirstCharacterGoesToTheNextRow) {
    TextScreen s;
    printText(s.d, std::string(80, 'x') + "y");
    EXPECT_EQ(s.row(1), std::string(80, 'x'));
    EXPECT_EQ(s.trimmedRow(2), "y");
    EXPECT_EQ(s.d.cursorRow, 2);
    EXPECT_EQ(s.d.cursorColumn, 2);
}

TEST(TextOutput, NewLineOnTheWindowBottomScrollsAndKeepsTheLastRow) {
    TextScreen s;
    s.fillScreen();  // row r holds letter 'A' + r - 1
    setColor(s.d, 7, 1);
    // Row 24 is the window's bottom and holds 'X'. After one scroll that letter stands in row 23,
    // row 1 shows what was row 2, and row 25 keeps its 'Y'.
    s.at(24, 5);
    newLine(s.d);
    EXPECT_EQ(s.row(1), std::string(80, 'B'));
    EXPECT_EQ(s.row(23), std::string(80, 'X'));
    EXPECT_EQ(s.row(24), std::string(80, ' '));
    EXPECT_EQ(s.d.cell(24, 1).attribute, 0x17);  // the new row is blank in the current colours
    EXPECT_EQ(s.row(25), std::string(80, 'Y'));
    EXPECT_EQ(s.d.cursorRow, 24);
    EXPECT_EQ(s.d.cursorColumn, 1);
}

TEST(TextOutput, WrapFromTheBottomRowScrolls) {
    TextScreen s;
    s.fillScreen();
    // '1' fills the last column without scrolling; only '2' carries out the wrap, which takes the
    // '1' up to row 23.
    s.at(24, 80);
    putCharacter(s.d, '1');
    putCharacter(s.d, '2');
    EXPECT_EQ(s.d.cell(23, 80).character, '1');
    EXPECT_EQ(s.trimmedRow(24), "2");
    EXPECT_EQ(s.row(25), std::string(80, 'Y'));
}

TEST(TextOutput, LineBreakOnTheLastRowScrollsTheWindow) {
    TextScreen s;
    s.fillScreen();
    // Row 25 lies below the window, so the break there scrolls rows 1 to 24 and brings the cursor
    // back to row 24 instead of moving it down.
    s.at(25, 10);
    newLine(s.d);
    EXPECT_EQ(s.d.cursorRow, 24);
    EXPECT_EQ(s.d.cursorColumn, 1);
    EXPECT_EQ(s.row(23), std::string(80, 'X'));
    EXPECT_EQ(s.row(24), std::string(80, ' '));
    EXPECT_EQ(s.row(25), std::string(80, 'Y'));
}

TEST(TextOutput, EveryLineBreakLetsTheHostShowProgress) {
    struct CountingPort : testing::FakePort {
        int busyCalls = 0;
        void busy(Display&) override { ++busyCalls; }
    } port;
    TextScreen s;
    s.d.port = &port;
    // From column 1, 170 characters wrap after the 80th and the 160th; with the newLine that
    // follows, this makes three breaks.
    printText(s.d, std::string(170, 'x'));
    newLine(s.d);
    EXPECT_EQ(port.busyCalls, 3);
}

TEST(TextOutput, CursorControlCodes) {
    struct Case {
        int code, row, column, toRow, toColumn;
    };
    // Codes 28 to 31 move right, left, up and down, and 11 goes to the top left. Right and left
    // pass over the row's end, but at 24,80 and 1,1 the cursor stays put: these moves never
    // scroll. Codes 10 and 13 both break the line.
    const Case cases[] = {
        {11, 10, 10, 1, 1}, {28, 5, 10, 5, 11},   {28, 5, 80, 6, 1},  {28, 24, 80, 24, 80}, {29, 5, 10, 5, 9},
        {29, 5, 1, 4, 80},  {29, 1, 1, 1, 1},     {30, 5, 10, 4, 10}, {30, 1, 10, 1, 10},   {30, 25, 3, 24, 3},
        {31, 5, 10, 6, 10}, {31, 24, 10, 24, 10}, {10, 5, 10, 6, 1},  {13, 5, 10, 6, 1},
    };
    for (auto [code, row, column, toRow, toColumn] : cases) {
        TextScreen s;
        s.fillScreen();
        s.at(row, column);
        putCharacter(s.d, std::uint8_t(code));
        EXPECT_EQ(s.d.cursorRow, toRow) << "code " << code << " from " << row << "," << column;
        EXPECT_EQ(s.d.cursorColumn, toColumn) << "code " << code << " from " << row << "," << column;
        // The starting row must still hold its own letter, which rules out both a printed glyph
        // and a scroll.
        EXPECT_EQ(s.row(row), std::string(80, char('A' + row - 1))) << "code " << code << " printed";
    }
}

TEST(TextOutput, TabCodeBlanksToTheNextTabColumn) {
    struct Case {
        int from, to;
    };
    // Tab columns lie eight apart, from 9 to 73, and 81 ends the row. A tab always advances: from
    // 9 it goes to 17, and from 80 it blanks one cell and leaves the wrap due.
    const Case cases[] = {{1, 9}, {8, 9}, {9, 17}, {10, 17}, {73, 81}, {80, 81}};
    for (auto [from, to] : cases) {
        TextScreen s;
        s.fillRow(3, 'x');
        s.at(3, from);
        putCharacter(s.d, 9);
        EXPECT_EQ(s.d.cursorColumn, to) << from;
        const std::string expected = std::string(std::size_t(from - 1), 'x') +
                                     std::string(std::size_t(to - from), ' ') + std::string(std::size_t(81 - to), 'x');
        EXPECT_EQ(s.row(3), expected) << from;
    }
}

TEST(TextOutput, TabCodeFromPendingWrapStartsTheNextRow) {
    TextScreen s;
    // The wrap due comes first, to row 4 column 1, and the tab then runs from there to column 9.
    s.at(3, 81);
    putCharacter(s.d, 9);
    EXPECT_EQ(s.d.cursorRow, 4);
    EXPECT_EQ(s.d.cursorColumn, 9);
}

TEST(TextOutput, FormFeedClearsTheWholeScreenInTheCurrentColours) {
    TextScreen s;
    s.fillScreen();
    setColor(s.d, 14, 1);
    s.at(12, 40);
    printText(s.d, "ab\x0c");
    // Row 25 is cleared too, although scrolling leaves it alone.
    for (int r = 1; r <= 25; ++r) {
        EXPECT_EQ(s.row(r), std::string(80, ' ')) << r;
        EXPECT_EQ(s.d.cell(r, 80).attribute, 0x1E) << r;
    }
    EXPECT_EQ(s.d.cursorRow, 1);
    EXPECT_EQ(s.d.cursorColumn, 1);
}

TEST(TextOutput, BellCodeSoundsWithoutPrinting) {
    TextScreen s;
    s.at(4, 7);
    // The literal is split because a hex escape takes in all the hex digits after it: "\x07b"
    // would be the single character 0x7B.
    printText(s.d,
              "a\x07"
              "b");
    EXPECT_EQ(s.trimmedRow(4), "      ab");
    EXPECT_EQ(s.port.events, (std::vector<std::string>{"wait", "bell"}));
}

TEST(TextOutput, OtherLowAndHighCodesAreGlyphs) {
    TextScreen s;
    // Codes near the control codes, and zero, which must be stored like the others and not end the
    // output.
    const std::uint8_t codes[] = {0, 1, 6, 8, 14, 27, 127, 128, 255};
    for (std::uint8_t code : codes) putCharacter(s.d, code);
    for (std::size_t i = 0; i < std::size(codes); ++i) EXPECT_EQ(s.d.cell(1, int(i) + 1).character, codes[i]);
    EXPECT_EQ(s.d.cursorColumn, 10);
    EXPECT_TRUE(s.port.events.empty());
}

TEST(TextOutput, PutGlyphShowsControlCodes) {
    TextScreen s;
    // Through putCharacter these codes would sound, move the cursor or clear the screen; putGlyph
    // stores each one and advances a column.
    for (std::uint8_t code : {7, 9, 10, 12, 13, 28}) putGlyph(s.d, code);
    EXPECT_EQ(s.row(1).substr(0, 6), std::string("\x07\x09\x0a\x0c\x0d\x1c"));
    EXPECT_EQ(s.d.cursorColumn, 7);
    EXPECT_TRUE(s.port.events.empty());
}

}  // namespace
}  // namespace molven

/*
 * Tests the operations that set up the text screen: clearing it, moving the cursor, choosing
 * colours and changing the width. Accepted calls are checked by their effect on the Display;
 * refused ones must throw a Fault with the illegal function call number and leave the state
 * checked here unchanged. Colours act on later output and on cleared cells, so the tests set them
 * before they clear or resize.
 */
#include <gtest/gtest.h>

#include "screen/fault.h"
#include "screen/text_output.h"
#include "text_fixture.h"

namespace molven {
namespace {

using testing::TextScreen;

// Runs the operation and expects a Fault with that number. Both checks are non-fatal, so the
// calling test goes on to verify that the refused call changed nothing. An exception of another
// type is not caught here and fails the test through GoogleTest.
template <class Operation>
void expectIllegalFunctionCall(Operation&& operation) {
    try {
        operation();
        ADD_FAILURE() << "no fault";
    } catch (const Fault& f) {
        EXPECT_EQ(f.number, fault::kIllegalFunctionCall);
    }
}

TEST(ClearScreen, BlanksEveryRowInTheCurrentColours) {
    TextScreen s;
    s.fillScreen();
    setColor(s.d, 14, 1);
    s.at(25, 80);
    clearScreen(s.d);
    // Row 25 is included: clearing covers the whole screen and not only the window.
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) ASSERT_EQ(s.d.cell(r, c), (TextCell{' ', 0x1E})) << r << "," << c;
    EXPECT_EQ(s.d.cursorRow, 1);
    EXPECT_EQ(s.d.cursorColumn, 1);
}

TEST(MoveCursor, RowsOfTheWindowAndTheLastRow) {
    struct Case {
        int row, column;
        bool accepted;
    };
    // clang-format off
    const Case cases[] = {
        {25, 1, true}, {1, 1, true}, {24, 80, true}, {24, 25, true},
        {26, 1, false}, {0, 1, false}, {1, 81, false}, {1, 0, false}, {256, 1, false}, {-1, 5, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        const int row = c.row, column = c.column;
        const bool accepted = c.accepted;
        TextScreen s;
        // No case asks for row 7 or column 9, so a refused move that had stored one of its numbers
        // would show.
        s.at(7, 9);
        if (accepted) {
            moveCursor(s.d, row, column);
            EXPECT_EQ(s.d.cursorRow, row);
            EXPECT_EQ(s.d.cursorColumn, column);
        } else {
            expectIllegalFunctionCall([&] { moveCursor(s.d, row, column); });
            EXPECT_EQ(s.d.cursorRow, 7) << row << "," << column;
            EXPECT_EQ(s.d.cursorColumn, 9) << row << "," << column;
        }
    }
}

TEST(MoveCursor, LastRowRefusedWhileTheLabelRowIsOn) {
    TextScreen s;
    // The flag alone closes row 25 to the cursor; row 24 stays within reach.
    s.d.labelRowOn = true;
    expectIllegalFunctionCall([&] { moveCursor(s.d, 25, 1); });
    EXPECT_EQ(s.d.cursorRow, 1);
    moveCursor(s.d, 24, 1);
    EXPECT_EQ(s.d.cursorRow, 24);
}

TEST(SetColor, TextModeLimits) {
    struct Case {
        // An empty optional leaves that colour as it is: 12 with no background keeps background 2.
        std::optional<int> fg, bg;
        bool accepted;
        int toFg, toBg;
    };
    // clang-format off
    const Case cases[] = {
        {7, 0, true, 7, 0}, {31, 15, true, 31, 15}, {12, std::nullopt, true, 12, 2},
        {std::nullopt, 4, true, 3, 4},
        {32, 0, false, 3, 2}, {7, 16, false, 3, 2}, {-1, 0, false, 3, 2}, {7, -1, false, 3, 2},
        {256, 0, false, 3, 2}, {7, 255, false, 3, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        TextScreen s;
        // Starting from 3 on 2, values no case asks for, tells a colour that was kept from one
        // that was set. For a refused pair neither may change, even if one of the two is valid.
        s.d.foreground = 3;
        s.d.background = 2;
        if (c.accepted) setColor(s.d, c.fg, c.bg);
        else expectIllegalFunctionCall([&] { setColor(s.d, c.fg, c.bg); });
        // -99 only marks an omitted colour in the failure message.
        EXPECT_EQ(s.d.foreground, c.toFg) << c.fg.value_or(-99) << "," << c.bg.value_or(-99);
        EXPECT_EQ(s.d.background, c.toBg) << c.fg.value_or(-99) << "," << c.bg.value_or(-99);
    }
}

TEST(SetColor, ThirdNumberRefusedInTextMode) {
    TextScreen s;
    // 1 and 2 would be accepted alone; the third number refuses the whole call, and the old
    // colours stay.
    expectIllegalFunctionCall([&] { setColor(s.d, 1, 2, 3); });
    EXPECT_EQ(s.d.foreground, 7);
    EXPECT_EQ(s.d.background, 0);
}

TEST(SetColor, CellsOnTheScreenKeepTheirColours) {
    TextScreen s;
    printText(s.d, "a");
    setColor(s.d, 4, 1);
    printText(s.d, "b");
    EXPECT_EQ(s.d.cell(1, 1).attribute, 0x07);
    EXPECT_EQ(s.d.cell(1, 2).attribute, 0x14);
}

TEST(SetWidth, SameWidthDoesNothing) {
    TextScreen s;
    s.fillScreen();
    s.at(10, 20);
    // Asking for the present width must not clear the cells, move the cursor or report a mode
    // change to the port.
    setWidth(s.d, 80);
    EXPECT_EQ(s.row(10), std::string(80, 'J'));
    EXPECT_EQ(s.d.cursorRow, 10);
    EXPECT_EQ(s.d.cursorColumn, 20);
    EXPECT_TRUE(s.port.events.empty());
}

TEST(SetWidth, FortyColumnsMakesANewClearedScreen) {
    TextScreen s;
    s.fillScreen();
    s.at(10, 20);
    // The cells of the new screen take the colours in force at the change, hence attribute 0x17.
    setColor(s.d, 7, 1);
    setWidth(s.d, 40);
    EXPECT_EQ(s.d.columns, 40);
    EXPECT_EQ(s.d.rows, 25);
    ASSERT_EQ(s.d.cells.size(), 40u * 25u);
    for (const TextCell& cell : s.d.cells) ASSERT_EQ(cell, (TextCell{' ', 0x17}));
    EXPECT_EQ(s.d.cursorRow, 1);
    EXPECT_EQ(s.d.cursorColumn, 1);
    EXPECT_EQ(s.d.windowBottom, 24);
    EXPECT_EQ(s.port.events, (std::vector<std::string>{"mode 0"}));

    // 40 characters fill row 1 and the 41st goes to row 2, leaving the cursor in column 2.
    printText(s.d, std::string(41, 'x'));  // the rows are now 40 wide
    EXPECT_EQ(s.d.cell(2, 1).character, 'x');
    EXPECT_EQ(s.d.cursorColumn, 2);

    setWidth(s.d, 80);
    EXPECT_EQ(s.d.columns, 80);
    EXPECT_EQ(s.d.cells.size(), 80u * 25u);
    // Going back to 80 columns clears as well: the 'x' written here at width 40 is gone.
    EXPECT_EQ(s.d.cell(2, 1).character, ' ');
}

TEST(SetWidth, OnlyFortyAndEightyColumns) {
    TextScreen s;
    s.fillScreen();
    // A refused width leaves both the column count and the cells as they were.
    for (int columns : {0, 20, 50, 132}) expectIllegalFunctionCall([&] { setWidth(s.d, columns); });
    EXPECT_EQ(s.d.columns, 80);
    EXPECT_EQ(s.row(1), std::string(80, 'A'));
}

}  // namespace
}  // namespace molven

/*
 * Covers how whole items are placed on the text screen: the text of a number, the move of an item
 * to the next row when the rest of this one is too short, and the blanks written by tabTo. Numbers
 * go through numberText and printInteger, strings through printText, and both keep to the same fit
 * rule. Rows filled with '#' show which cells an operation really wrote and which it only passed
 * over.
 */
#include <gtest/gtest.h>

#include "screen/text_output.h"
#include "text_fixture.h"

namespace molven {
namespace {

using testing::TextScreen;

TEST(NumberText, SignThenDigits) {
    // Zero and positive numbers carry a blank where the minus would stand. -32768 is the edge
    // case, as its positive value does not fit in 16 bits.
    const std::pair<std::int16_t, const char*> cases[] = {
        {0, " 0"}, {7, " 7"}, {-5, "-5"}, {1999, " 1999"}, {-21, "-21"}, {32767, " 32767"}, {-32768, "-32768"},
    };
    for (auto [n, text] : cases) EXPECT_EQ(numberText(n), text) << n;
}

TEST(PrintInteger, NumberTextAndOneBlank) {
    TextScreen s;
    s.fillRow(1, '#');
    printInteger(s.d, 0);
    EXPECT_EQ(s.row(1).substr(0, 4), " 0 #");
    EXPECT_EQ(s.d.cursorColumn, 4);

    // Starts at column 4, where the first number ended; six characters and a blank bring the
    // cursor to column 11.
    printInteger(s.d, -32768);
    EXPECT_EQ(s.row(1).substr(0, 11), " 0 -32768 #");
    EXPECT_EQ(s.d.cursorColumn, 11);
}

TEST(FitRule, ItemThatDoesNotFitStartsOnTheNextRow) {
    TextScreen s;
    s.fillRow(5, '#');
    // " 1999" alone would fit in columns 76 to 80, but the blank after it counts as part of the
    // item, so six columns are needed.
    s.at(5, 76);  // five columns left
    printInteger(s.d, 1999);
    EXPECT_EQ(s.row(5), std::string(80, '#'));
    EXPECT_EQ(s.trimmedRow(6), " 1999");
    EXPECT_EQ(s.d.cursorRow, 6);
    EXPECT_EQ(s.d.cursorColumn, 7);
}

TEST(FitRule, ItemThatFitsExactlyStaysOnTheRow) {
    TextScreen s;
    s.at(5, 76);
    printText(s.d, "abcde");
    EXPECT_EQ(s.row(5).substr(75), "abcde");
    EXPECT_EQ(s.d.cursorRow, 5);
    EXPECT_EQ(s.d.cursorColumn, 81);
    printText(s.d, "f");  // PendingWrap: no columns left
    EXPECT_EQ(s.trimmedRow(6), "f");
}

TEST(FitRule, EmptyItemChangesNothing) {
    TextScreen s;
    // Even with a wrap due, an empty item must not carry it out.
    s.at(5, 81);
    printText(s.d, "");
    EXPECT_EQ(s.d.cursorRow, 5);
    EXPECT_EQ(s.d.cursorColumn, 81);
}

TEST(FitRule, ItemLongerThanARowIsSplit) {
    TextScreen s;
    // 100 characters: the first 80 fill a row with 75 'a' and 5 'b', and 20 'b' are left for the
    // next.
    const std::string item = std::string(75, 'a') + std::string(25, 'b');
    printText(s.d, item);  // from column 1: not moved
    EXPECT_EQ(s.row(1), std::string(75, 'a') + std::string(5, 'b'));
    EXPECT_EQ(s.trimmedRow(2), std::string(20, 'b'));

    s.at(3, 10);  // elsewhere: moved to a new row first, then split
    printText(s.d, item);
    EXPECT_EQ(s.trimmedRow(3), "");
    EXPECT_EQ(s.row(4), std::string(75, 'a') + std::string(5, 'b'));
    EXPECT_EQ(s.trimmedRow(5), std::string(20, 'b'));
}

TEST(FitRule, LegendOfFifteenYearsWrapsAtTheThirteenth) {
    TextScreen s;
    printText(s.d, "   ");
    // Each year takes six columns. After the three blanks, twelve years end at column 75, and the
    // five columns left are too few for the thirteenth.
    for (int year = 1980; year < 1995; ++year) printInteger(s.d, std::int16_t(year));
    std::string firstRow = "   ";
    for (int year = 1980; year < 1992; ++year) firstRow += " " + std::to_string(year) + " ";
    ASSERT_EQ(firstRow.size(), 75u);  // years in columns 4 to 75
    EXPECT_EQ(s.row(1), firstRow + "     ");
    EXPECT_EQ(s.trimmedRow(2), " 1992  1993  1994");
    EXPECT_EQ(s.d.cursorRow, 2);
    EXPECT_EQ(s.d.cursorColumn, 19);
}

TEST(TabTo, BlanksUpToTheTarget) {
    TextScreen s;
    s.fillRow(1, '#');
    s.at(1, 25);
    // The target itself is not blanked: 54 blanks cover columns 25 to 78, and column 79 keeps its
    // '#'.
    tabTo(s.d, 79);
    EXPECT_EQ(s.row(1), std::string(24, '#') + std::string(54, ' ') + "##");
    EXPECT_EQ(s.d.cursorColumn, 79);
}

TEST(TabTo, TargetLeftOfTheCursorBreaksTheLine) {
    TextScreen s;
    s.fillRow(1, '#');
    s.fillRow(2, '#');
    s.at(1, 40);
    // The break leaves the rest of row 1 as it was; the blanks then run from column 1 of row 2 up
    // to column 24.
    tabTo(s.d, 25);
    EXPECT_EQ(s.row(1), std::string(80, '#'));
    EXPECT_EQ(s.row(2), std::string(24, ' ') + std::string(56, '#'));
    EXPECT_EQ(s.d.cursorRow, 2);
    EXPECT_EQ(s.d.cursorColumn, 25);
}

TEST(TabTo, TargetColumnWrapsRoundTheRow) {
    struct Case {
        int n, from, toRow, toColumn;
    };
    // Targets below 1 count as 1 and larger ones wrap by 80, so 85 means column 5 and 160 means
    // column 80. With the cursor at 81, even column 80 lies to its left and is reached on the next
    // row.
    const Case cases[] = {
        {0, 1, 1, 1},  {-5, 1, 1, 1},   {1, 1, 1, 1},    {81, 1, 1, 1},
        {85, 1, 1, 5}, {160, 1, 1, 80}, {30, 30, 1, 30}, {80, 81, 2, 80},
    };
    for (auto [n, from, toRow, toColumn] : cases) {
        TextScreen s;
        s.at(1, from);
        tabTo(s.d, n);
        EXPECT_EQ(s.d.cursorRow, toRow) << n << " from " << from;
        EXPECT_EQ(s.d.cursorColumn, toColumn) << n << " from " << from;
    }
}

}  // namespace
}  // namespace molven

/*
 * Checks the three bitmap fonts by the shape of chosen glyphs instead of by exact bytes, so each
 * rule holds at heights 8, 14 and 16. The table of fonts gives every test the same access to a
 * glyph as a span of row bytes, with the highest bit as the leftmost pixel. Small helpers trim
 * blank rows, count runs of pixels and find the left edge, and the tests state their rules in
 * those terms.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "screen/font_data.h"

namespace molven {
namespace {

using Glyph = std::span<const std::uint8_t>;

struct Font {
    std::string name;
    std::size_t height;
    // A plain function pointer is enough because the lambdas in the table capture nothing; the
    // span refers to the font array and copies no rows.
    Glyph (*glyph)(std::uint8_t code);
};

const Font kFonts[] = {
    {"8x8", 8, [](std::uint8_t c) { return Glyph(kFont8x8[c]); }},
    {"8x14", 14, [](std::uint8_t c) { return Glyph(kFont8x14[c]); }},
    {"8x16", 16, [](std::uint8_t c) { return Glyph(kFont8x16[c]); }},
};

bool isEmpty(Glyph g) {
    for (auto row : g)
        if (row) return false;
    return true;
}

// Rows from the first to the last one with any pixel set.
std::vector<std::uint8_t> inkRows(Glyph g) {
    // last is one past the final inked row. For a blank glyph first reaches the end and the result
    // is empty, so callers check the size before using front or back.
    std::size_t first = 0, last = g.size();
    while (first < g.size() && !g[first]) ++first;
    while (last > first && !g[last - 1]) --last;
    return {g.begin() + first, g.begin() + last};
}

// Number of separate horizontal runs of set pixels in a row.
int runs(std::uint8_t row) { return std::popcount(std::uint8_t(row & ~(row >> 1))); }

// Column 0 is the highest bit; a row without pixels gives 8, one past the right edge.
int leftmostColumn(std::uint8_t row) { return std::countl_zero(row); }

}  // namespace

TEST(FontData, BlankAndFullCells) {
    for (const auto& f : kFonts) {
        EXPECT_TRUE(isEmpty(f.glyph(0x00))) << f.name;
        EXPECT_TRUE(isEmpty(f.glyph(0x20))) << f.name;
        for (auto row : f.glyph(0xDB)) EXPECT_EQ(row, 0xFF) << f.name;
    }
}

TEST(FontData, EveryPrintableAsciiGlyphHasInk) {
    for (const auto& f : kFonts)
        for (int code = 0x21; code <= 0x7E; ++code)
            EXPECT_FALSE(isEmpty(f.glyph(std::uint8_t(code)))) << f.name << " " << code;
}

TEST(FontData, LowerHalfBlockFillsTheLowerHalf) {
    for (const auto& f : kFonts) {
        const Glyph g = f.glyph(0xDC);
        for (std::size_t row = 0; row < g.size(); ++row) {
            // At height 14 rows 7 to 13 must be full and rows 0 to 5 empty. Row 6, just above the
            // middle, is left free so that a font may start the block one row early.
            if (row >= f.height / 2) {
                EXPECT_EQ(g[row], 0xFF) << f.name << " row " << row;
            } else if (row + 1 < f.height / 2) {
                EXPECT_EQ(g[row], 0x00) << f.name << " row " << row;
            }
        }
    }
}

TEST(FontData, UnderscoreSitsInTheLowestQuarter) {
    for (const auto& f : kFonts) {
        const Glyph g = f.glyph(0x5F);
        int widest = 0;
        for (std::size_t row = 0; row < g.size(); ++row) {
            // Whole-number form of row < 3/4 of the height: at height 14 rows 0 to 10 must be
            // blank, since 40 < 42 but 44 is not.
            if (4 * row < 3 * f.height) {
                EXPECT_EQ(g[row], 0x00) << f.name << " row " << row;
            }
            widest = std::max(widest, std::popcount(g[row]));
        }
        EXPECT_GE(widest, 6) << f.name;
    }
}

TEST(FontData, VerticalBarRunsThroughEveryRowInOneColumn) {
    for (const auto& f : kFonts) {
        const Glyph g = f.glyph(0xB3);
        // Without this an entirely blank glyph would pass the comparison of all rows with the
        // first.
        ASSERT_NE(g[0], 0x00) << f.name;
        EXPECT_EQ(runs(g[0]), 1) << f.name;
        for (auto row : g) EXPECT_EQ(row, g[0]) << f.name;
    }
}

// The three codes where the Nordic fonts hold other letters (o and O with a
// stroke, the currency sign) must show cent, yen and the right guillemet.
TEST(FontData, CentSignHasAStemAboveAndBelowTheBowl) {
    for (const auto& f : kFonts) {
        const auto ink = inkRows(f.glyph(0x9B));
        // Reports a glyph that is too small and goes on with the next font; the calls to front and
        // back below need a row to read.
        if (ink.size() < 5) {
            ADD_FAILURE() << f.name << ": only " << ink.size() << " rows of ink";
            continue;
        }
        EXPECT_EQ(ink.front(), ink.back()) << f.name;
        EXPECT_LE(std::popcount(ink.front()), 2) << f.name;
        EXPECT_EQ(runs(ink.front()), 1) << f.name;
        int leftmost = 8;
        for (auto row : ink) leftmost = std::min(leftmost, leftmostColumn(row));
        EXPECT_LE(leftmost, 1) << f.name << ": the bowl reaches the left edge";
    }
}

TEST(FontData, YenSignHasTwoArmsTwoBarsAndAStem) {
    for (const auto& f : kFonts) {
        const auto ink = inkRows(f.glyph(0x9D));
        if (ink.size() < 5) {
            ADD_FAILURE() << f.name << ": only " << ink.size() << " rows of ink";
            continue;
        }
        // runs keeps the lowest bit... of no run but its left end: 01100110 leaves 01000100, so
        // two arms count as 2.
        EXPECT_EQ(runs(ink.front()), 2) << f.name;
        EXPECT_EQ(runs(ink.back()), 1) << f.name;
        EXPECT_LE(std::popcount(ink.back()), 2) << f.name;
        int bars = 0;
        // A row with at least six of its eight pixels set counts as a bar.
        for (auto row : ink) bars += std::popcount(row) >= 6;
        EXPECT_GE(bars, 2) << f.name;
    }
}

TEST(FontData, RightGuillemetIsTwoChevronsPointingRight) {
    for (const auto& f : kFonts) {
        const auto ink = inkRows(f.glyph(0xAF));
        // An odd number of rows is needed for a single middle row that forms the tips.
        if (ink.size() % 2 != 1 || ink.size() < 3) {
            ADD_FAILURE() << f.name << ": " << ink.size() << " rows of ink, expected an odd number";
            continue;
        }
        const std::size_t middle = ink.size() / 2;
        for (std::size_t i = 0; i < ink.size(); ++i) {
            EXPECT_EQ(runs(ink[i]), 2) << f.name << " row " << i;
            EXPECT_EQ(ink[i], ink[ink.size() - 1 - i]) << f.name << " row " << i;
            // With five rows the middle is 2: the left edge must move right from row 0 to 1 and
            // from 1 to 2, and the mirror check above covers the lower half.
            if (i < middle) {
                EXPECT_LT(leftmostColumn(ink[i]), leftmostColumn(ink[i + 1])) << f.name << " row " << i;
            }
        }
    }
}

}  // namespace molven

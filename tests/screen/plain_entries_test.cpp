// drawLineBetween and setPointAt skip work that drawLine and setPoint do for
// any argument; over many random points, near and far, with and without a
// window, they must leave the very same pixels and state.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "screen/graphics_fixture.h"
#include "screen/lines.h"
#include "screen/world_window.h"

namespace molven::testing {
namespace {

struct Case {
    int x1, y1, x2, y2, colour;
};

// Compares the pixels as one bool, so a mismatch does not print whole buffers. The ASSERT returns
// only from this helper, so callers must check for failure themselves.
void expectSameState(const Display& a, const Display& b) {
    ASSERT_TRUE(a.pixels == b.pixels);
    EXPECT_EQ(a.g.lastPoint, b.g.lastPoint);
    EXPECT_EQ(a.g.lastWorldPoint.x, b.g.lastWorldPoint.x);
    EXPECT_EQ(a.g.lastWorldPoint.y, b.g.lastWorldPoint.y);
    EXPECT_EQ(a.g.drawingColour, b.g.drawingColour);
    EXPECT_EQ(a.g.carryX, b.g.carryX);
    EXPECT_EQ(a.g.carryY, b.g.carryY);
}

// Drives two screens of the same mode through the same random cases, one by each entry, and
// compares them after every call. Pixels and last point are not reset between cases, so each call
// starts from what the earlier ones left.
template <class Plain, class General>
void compareOver(ModeInfo mode, std::uint32_t seed, Plain&& plain, General&& general) {
    // The fixed seed makes a failing case come back on every run.
    std::mt19937 random(seed);
    const auto coordinate = [&]() {
        switch (random() % 4) {
        // The cast to int comes before the subtraction; in unsigned arithmetic a small draw would
        // wrap instead of going negative. The range here is -35000 to 34999.
        case 0: return int(random() % 70000) - 35000;  // far beyond the screen and the 16-bit range
        case 1: return int(random() % 1400) - 380;     // around the screen
        default: return int(random() % 60) - 20;       // the chart's window
        }
    };
    // Pass 0 sets no window; the new screens of each pass keep an earlier window from leaking in.
    for (int window = 0; window < 3; ++window) {
        GraphicsScreen a(mode), b(mode);
        if (window == 1) setWindow(a.display, 0, -23, 12, 26, false), setWindow(b.display, 0, -23, 12, 26, false);
        if (window == 2) setWindow(a.display, -5, -3, 40, 30, true), setWindow(b.display, -5, -3, 40, 30, true);
        for (int i = 0; i < 3000; ++i) {
            // Both screens get the same carry, so a call that depends on it or changes it
            // differently shows up in the comparison.
            a.display.g.carryX = b.display.g.carryX = std::int16_t(random() % 256);
            // Braces evaluate their items from left to right, so the draws keep a fixed order.
            // Colours run from -20 to 279, past both ends of a byte.
            const Case c{coordinate(), coordinate(), coordinate(), coordinate(), int(random() % 300) - 20};
            plain(a.display, c);
            general(b.display, c);
            expectSameState(a.display, b.display);
            // Stops at the first difference, since the screens would stay different and every
            // later case would fail too.
            if (::testing::Test::HasFailure()) {
                FAIL() << "window " << window << ": " << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2
                       << " colour " << c.colour;
            }
        }
    }
}

TEST(PlainEntries, DrawLineBetweenIsDrawLine) {
    for (ModeInfo mode : {kMode12, kMode2, kMode13}) {
        compareOver(
            mode, 21, [](Display& d, const Case& c) { drawLineBetween(d, c.x1, c.y1, c.x2, c.y2, c.colour); },
            [](Display& d, const Case& c) {
                drawLine(d, PointArg::at(c.x1, c.y1), PointArg::at(c.x2, c.y2), c.colour);
            });
    }
}

TEST(PlainEntries, SetPointAtIsSetPoint) {
    for (ModeInfo mode : {kMode12, kMode2, kMode13}) {
        compareOver(
            mode, 22, [](Display& d, const Case& c) { setPointAt(d, c.x1, c.y1, c.colour); },
            [](Display& d, const Case& c) { setPoint(d, PointArg::at(c.x1, c.y1), c.colour); });
    }
}

// Grids of points, denser than the pixels (many points to a column) and
// sparser, partly off the screen, with and without a window.
TEST(PlainEntries, SetPointGridIsSetPointAtOverEveryPoint) {
    std::mt19937 random(23);
    for (ModeInfo mode : {kMode12, kMode2, kMode13}) {
        for (int trial = 0; trial < 60; ++trial) {
            GraphicsScreen a(mode), b(mode);
            const int window = trial % 3;
            // With both ends included below, this gives points + 1 columns: xFirst -10 and points
            // 3 cover -10, -9, -8 and -7.
            const int points = 1 + int(random() % 2500);
            if (window == 1)
                setWindow(a.display, 0, -23, float(points), 26, false),
                    setWindow(b.display, 0, -23, float(points), 26, false);
            if (window == 2) setWindow(a.display, -5, -3, 40, 30, true), setWindow(b.display, -5, -3, 40, 30, true);
            // Holds 0 to 24 rows. With none, the loop below makes no call, so the grid must leave
            // pixels and state untouched as well.
            std::vector<std::int16_t> ys(random() % 25);
            for (std::int16_t& y : ys) y = std::int16_t(int(random() % 700) - (window == 0 ? 100 : 40));
            const int xFirst = int(random() % 30) - 10, xLast = xFirst + points;
            const int colour = int(random() % 300) - 20;
            a.display.g.carryX = b.display.g.carryX = 7;
            setPointGrid(a.display, xFirst, xLast, ys, colour);
            // Column by column, rows in list order: the order decides which point is last and what
            // carry remains, and the grid has to end with the same.
            for (int x = xFirst; x <= xLast; ++x)
                for (const std::int16_t y : ys) setPointAt(b.display, x, y, colour);
            expectSameState(a.display, b.display);
            if (::testing::Test::HasFailure()) FAIL() << "window " << window << ", trial " << trial;
        }
    }
}

TEST(PlainEntries, TextModeFaultsLikeTheGeneralEntries) {
    GraphicsScreen screen(kMode0);
    EXPECT_EQ(faultOf([&] { drawLineBetween(screen.display, 1, 1, 5, 5, 3); }), fault::kIllegalFunctionCall);
    EXPECT_EQ(faultOf([&] { setPointAt(screen.display, 1, 1, 3); }), fault::kIllegalFunctionCall);
    // The fault must come before the last point moves, so it still equals that of a new screen.
    EXPECT_EQ(screen.display.g.lastPoint, GraphicsScreen(kMode0).display.g.lastPoint);
}

}  // namespace
}  // namespace molven::testing

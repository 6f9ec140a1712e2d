/*
 * Checks the drawing of lines, boxes and points by comparing the painted pixels with sets worked
 * out by hand. A drawing call resolves its points to pixels, settles the colour, clips to the
 * screen and paints what is left. It then keeps its end as the last point, even when that end lies
 * off the screen, and a later call may start from there. The tests therefore look at the pen and
 * the drawing colour as well as the picture. Most run on a fresh 640 by 480 screen, so that no
 * state carries over.
 */
#include "screen/lines.h"

#include <gtest/gtest.h>

#include "screen/fault.h"
#include "screen/world_window.h"
#include "screen/graphics_fixture.h"

namespace molven::testing {
namespace {

// Passing std::nullopt as the colour leaves it out of the call; leaving out the argument means 15.
void line(Display& d, int x1, int y1, int x2, int y2, std::optional<int> colour = 15) {
    drawLine(d, PointArg::at(x1, y1), PointArg::at(x2, y2), colour);
}

// Both ends are included, so row(1, 1, 5) holds five pixels.
PixelSet row(int y, int from, int to) {
    PixelSet out;
    for (int x = from; x <= to; ++x) out.insert({x, y});
    return out;
}

// Used by the plain and the clipping cases. The order in which pixels are listed does not matter,
// as the set compares by content.
struct RasterCase {
    const char* name;
    int x1, y1, x2, y2;
    PixelSet pixels;
};

// Pixels worked out from the quarter-step rule: the minor coordinate of the
// pixel i steps from the major one is floor(i * minor / major + 3/4).
TEST(DrawLine, RasterisesByTheQuarterStepRule) {
    // clang-format off
    const RasterCase cases[] = {
        {"shallow 4 by 1", 0, 0, 4, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {"the same from the right", 4, 1, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {"10 by 3 steps at 1, 5 and 8", 0, 0, 10, 3,
         {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 3}, {9, 3}, {10, 3}}},
        {"10 by 3 rising", 0, 3, 10, 0,
         {{0, 3}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 1}, {6, 1}, {7, 1}, {8, 0}, {9, 0}, {10, 0}}},
        {"steep 1 by 4", 0, 0, 1, 4, {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
        {"steep 3 by 10 upward", 5, 10, 8, 0,
         {{5, 10}, {6, 9}, {6, 8}, {6, 7}, {6, 6}, {7, 5}, {7, 4}, {7, 3}, {8, 2}, {8, 1}, {8, 0}}},
        {"diagonal", 2, 2, 5, 5, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        {"anti-diagonal", 5, 2, 2, 5, {{2, 5}, {3, 4}, {4, 3}, {5, 2}}},
        {"vertical", 7, 9, 7, 6, {{7, 6}, {7, 7}, {7, 8}, {7, 9}}},
        {"horizontal", 3, 4, 6, 4, {{3, 4}, {4, 4}, {5, 4}, {6, 4}}},
        {"one pixel", 9, 9, 9, 9, {{9, 9}}},
    };
    // clang-format on
    for (const RasterCase& c : cases) {
        GraphicsScreen screen(kMode12);
        line(screen.display, c.x1, c.y1, c.x2, c.y2);
        // For 10 by 3, step 4 gives floor(1.2 + 0.75) = 1 and step 5 gives floor(1.5 + 0.75) = 2,
        // so the second rise is at column 5. Steps count from the left end whichever end was given
        // first, which is why the 4 by 1 line and its reverse have the same pixels.
        EXPECT_EQ(screen.painted(), c.pixels) << c.name;
        // The pen follows the order of the arguments, unlike the pixels: it ends at the second
        // point even when the line ran from right to left.
        EXPECT_EQ(screen.pen(), (PixelPoint{std::int16_t(c.x2), std::int16_t(c.y2)})) << c.name;
    }
}

// The crossing with x = 0 of (-10, 5)-(10, 0): slope 0, remainder -5, share
// -5 * 10 / 20 = -2.5, which rounds away from zero to -3: the end (0, 2).
// The visible part (0, 2)-(10, 0) then steps at columns 2 and 7 (i / 5 + 3/4).
// Rasterised without clipping, the line would put (2, 3) on the screen.
TEST(DrawLine, ClipsWithTheCrossingArithmeticBeforeRasterising) {
    // clang-format off
    const RasterCase cases[] = {
        {"falling into the left side", -10, 5, 10, 0,
         {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 0}, {8, 0}, {9, 0}, {10, 0}}},
        {"rising into the left side", -10, 0, 10, 5,
         {{0, 3}, {1, 3}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 5}, {8, 5}, {9, 5}, {10, 5}}},
        // Through the top: crossing with y = 0 of (2, -3)-(0, 3): slope
        // -2 / 6 = 0, remainder -2, share -2 * 3 / 6 = -1: the end (1, 0).
        // From the left end (0, 3), column floor(j / 3 + 3/4) steps at once.
        {"down through the top", 2, -3, 0, 3, {{0, 3}, {1, 2}, {1, 1}, {1, 0}}},
    };
    // clang-format on
    for (const RasterCase& c : cases) {
        GraphicsScreen screen(kMode12);
        line(screen.display, c.x1, c.y1, c.x2, c.y2);
        // The rising case mirrors the falling one: the share 5 * 10 / 20 = 2.5 rounds to 3, so the
        // visible part is (0, 3)-(10, 5). It then steps where 2 * i / 10 + 3/4 reaches 1 and 2, at
        // columns 2 and 7.
        EXPECT_EQ(screen.painted(), c.pixels) << c.name;
    }
}

TEST(DrawLine, AcrossTheWholeScreenPaintsTheRowAndEndsOutside) {
    GraphicsScreen screen(kMode12);
    line(screen.display, -10, 240, 700, 240);
    EXPECT_EQ(screen.painted(), row(240, 0, 639));
    // The end is kept as given and not as the clipped column 639, so a following line would
    // continue from the true point.
    EXPECT_EQ(screen.pen(), (PixelPoint{700, 240}));
}

// The first four lines lie wholly beyond one side. The last starts left of the screen and ends
// above it, so no single side rules it out; at x = 0 it is at y = -10, and only working out the
// crossing shows the miss.
TEST(DrawLine, LinesThatMissTheScreenPaintNothingButMoveLastPoint) {
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case cases[] = {{-5, -10, 700, -3},
                          {-30, 5, -1, 400},
                          {641, 0, 9000, 479},
                          {0, 480, 639, 30000},
                          {-20, 10, 10, -20}};  // passes the top-left corner outside
    for (const Case& c : cases) {
        GraphicsScreen screen(kMode12);
        line(screen.display, c.x1, c.y1, c.x2, c.y2);
        EXPECT_TRUE(screen.painted().empty()) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        EXPECT_EQ(screen.pen(), (PixelPoint{std::int16_t(c.x2), std::int16_t(c.y2)}));
    }
}

// A number above the mode's highest attribute is lowered to it, as 20 becomes 15 in mode 12 and 2
// becomes 1 in mode 2. A colour left out becomes the foreground colour. The result also stays
// behind as the drawing colour.
TEST(DrawLine, ColoursGoThroughTheColourRules) {
    struct Case {
        ModeInfo mode;
        std::optional<int> colour;
        std::uint8_t painted;
    };
    const Case cases[] = {{kMode12, 20, 15}, {kMode12, 4, 4},           {kMode12, std::nullopt, 15},
                          {kMode2, 2, 1},    {kMode2, std::nullopt, 1}, {kMode13, 200, 200}};
    for (const Case& c : cases) {
        GraphicsScreen screen(c.mode);
        line(screen.display, 1, 1, 5, 1, c.colour);
        EXPECT_EQ(screen.paintedIn(c.painted), row(1, 1, 5)) << "mode " << c.mode.number;
        EXPECT_EQ(screen.display.g.drawingColour, c.painted);
    }
    GraphicsScreen two(kMode2);
    // On a blank screen a line in colour 0 could not be seen, so the screen is filled with 1
    // first.
    two.fill(1);
    line(two.display, 1, 1, 5, 1, 0);
    EXPECT_EQ(two.paintedIn(0), row(1, 1, 5));
}

TEST(DrawLine, WithOnlyAnEndPointStartsAtThePen) {
    GraphicsScreen screen(kMode12);
    Display& d = screen.display;
    setWindow(d, 0, 0, 639, 479, true);  // one world unit per pixel
    screen.pen(100, 50);                 // as a draw-command string leaves it
    // The missing start is the pixel (100, 50), and both ends are painted, which gives five
    // pixels.
    drawLine(d, std::nullopt, PointArg::at(104, 50), 7);
    EXPECT_EQ(screen.painted(), row(50, 100, 104));
    EXPECT_EQ(d.g.lastPoint, (PixelPoint{104, 50}));
}

TEST(DrawLine, RelativeEndWithoutWindowCountsFromTheFirstPoint) {
    GraphicsScreen screen(kMode12);
    // The offset (3, 0) is added to the first point and gives (13, 10). Counting from the pen
    // would have given a point near the middle of the screen.
    drawLine(screen.display, PointArg::at(10, 10), PointArg{3, 0, true, true}, 9);
    EXPECT_EQ(screen.painted(), row(10, 10, 13));
}

TEST(DrawLine, StylePaintsOnlyWhereThePatternBitIsSet) {
    GraphicsScreen screen(kMode12);
    // 0xF0F0 from its highest bit: four on, four off; restarting after 16.
    drawLine(screen.display, PointArg::at(0, 0), PointArg::at(19, 0), 15, std::uint16_t{0xF0F0});
    PixelSet expected = row(0, 0, 3);
    for (auto p : row(0, 8, 11)) expected.insert(p);
    for (auto p : row(0, 16, 19)) expected.insert(p);
    EXPECT_EQ(screen.painted(), expected);
}

TEST(DrawLine, BoxShapes) {
    GraphicsScreen outline(kMode12);
    // The corners are given bottom right first: the box must not depend on their order, but the
    // pen still ends at the second one.
    drawLine(outline.display, PointArg::at(13, 12), PointArg::at(10, 10), 15, std::nullopt, LineShape::Box);
    EXPECT_EQ(
        outline.painted(),
        (PixelSet{{10, 10}, {11, 10}, {12, 10}, {13, 10}, {10, 11}, {13, 11}, {10, 12}, {11, 12}, {12, 12}, {13, 12}}));
    EXPECT_EQ(outline.pen(), (PixelPoint{10, 10}));

    GraphicsScreen filled(kMode12);
    // Only columns 0 to 2 and rows 478 and 479 of this box are on the screen.
    drawLine(filled.display, PointArg::at(-5, 478), PointArg::at(2, 600), 15, std::nullopt, LineShape::FilledBox);
    PixelSet expected = row(478, 0, 2);
    for (auto p : row(479, 0, 2)) expected.insert(p);
    EXPECT_EQ(filled.painted(), expected);
}

TEST(Points, SetPointPaintsOnScreenAndAlwaysMovesLastPoint) {
    GraphicsScreen screen(kMode12);
    Display& d = screen.display;
    setPoint(d, PointArg::at(3, 4), 20);
    EXPECT_EQ(screen.paintedIn(15), (PixelSet{{3, 4}}));
    EXPECT_EQ(d.g.drawingColour, 15);
    // These three points lie just outside the left, right and bottom edges. They paint nothing,
    // yet the last of them becomes the last point.
    setPoint(d, PointArg::at(-1, 4), 9);
    setPoint(d, PointArg::at(640, 479), 9);
    setPoint(d, PointArg::at(5, 480), 9);
    EXPECT_EQ(screen.painted(), (PixelSet{{3, 4}}));
    EXPECT_EQ(d.g.lastPoint, (PixelPoint{5, 480}));
    setPoint(d, PointArg::at(639, 0));
    EXPECT_EQ(screen.at(639, 0), 15);  // ForegroundColour
}

TEST(Points, ClearPointAtTheFootOfALineTurnsThatPixelBack) {
    GraphicsScreen screen(kMode12);
    Display& d = screen.display;
    setWindow(d, 0, -23, 12, 26, false);
    drawLine(d, PointArg::at(3, -23), PointArg::at(3, -21), 7);  // rows 479 up to 439
    const PixelSet tick = screen.paintedIn(7);
    // Without this pixel in the tick, the erase below would change nothing and the comparison
    // could not show that clearPoint did its work.
    ASSERT_TRUE(tick.count({160, 479}));
    clearPoint(d, PointArg::at(3, -23));
    PixelSet rest = tick;
    rest.erase({160, 479});
    EXPECT_EQ(screen.painted(), rest);
    EXPECT_EQ(d.g.lastPoint, (PixelPoint{160, 479}));
    // clearPoint given no colour uses the background colour and, like setPoint, leaves it behind
    // as the drawing colour.
    EXPECT_EQ(d.g.drawingColour, 0);
}

TEST(Points, PointOperationsResetTheRotationCarry) {
    GraphicsScreen screen(kMode12);
    Display& d = screen.display;
    // Values away from the resting value 128, so that a reset can be seen.
    d.g.carryX = 7, d.g.carryY = 250;
    setPoint(d, PointArg::at(1, 1));
    EXPECT_EQ(d.g.carryX, 128);
    EXPECT_EQ(d.g.carryY, 128);
    d.g.carryX = 7;
    drawLine(d, std::nullopt, PointArg::at(5, 5));
    EXPECT_EQ(d.g.carryX, 128);
}

TEST(GraphicsOperations, FaultInTextMode) {
    GraphicsScreen screen(kMode0);
    Display& d = screen.display;
    EXPECT_EQ(faultOf([&] { line(d, 0, 0, 1, 1); }), fault::kIllegalFunctionCall);
    EXPECT_EQ(faultOf([&] { setPoint(d, PointArg::at(1, 1)); }), fault::kIllegalFunctionCall);
    EXPECT_EQ(faultOf([&] { clearPoint(d, PointArg::at(1, 1)); }), fault::kIllegalFunctionCall);
    // The fault comes before any state changes, so the last point has not moved.
    EXPECT_EQ(d.g.lastPoint, (PixelPoint{0, 0}));
}

TEST(PaintStroke, PaintsInDrawingColourWithoutMovingThePen) {
    GraphicsScreen screen(kMode12);
    Display& d = screen.display;
    d.g.drawingColour = 4;
    paintStroke(d, -3, 7, 2, 7);
    EXPECT_EQ(screen.paintedIn(4), row(7, 0, 2));
    // Still the centre where mode 12 starts: a stroke leaves the last point alone, unlike
    // drawLine.
    EXPECT_EQ(d.g.lastPoint, (PixelPoint{320, 240}));
    // Ends far beyond the 16-bit range still clip onto the screen.
    paintStroke(d, 5, -100000, 5, 100000);
    // The first stroke left three pixels in columns 0 to 2, and the second fills all 480 rows of
    // column 5. They share no pixel, so the counts add up.
    EXPECT_EQ(screen.paintedIn(4).size(), 3u + 480u);
}

}  // namespace
}  // namespace molven::testing

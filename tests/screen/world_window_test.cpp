/*
 * Tests the mapping between world coordinates and pixels that setWindow puts into the graphics
 * state. The tests set a window, pass points through setPoint, and compare the last point in
 * pixels and in world units. In the plain form y grows upward, in the screen form downward;
 * without a window, coordinates are pixels. The last point carries over from call to call, so
 * relative points depend on the order of the calls.
 */
#include "screen/world_window.h"
#include "support/window_off.h"

#include <gtest/gtest.h>

#include "screen/fault.h"
#include "screen/lines.h"
#include "screen/world_mapping.h"
#include "screen/graphics_fixture.h"

namespace molven::testing {
namespace {

// Gives the pixel for an absolute point by really moving there, so each call also replaces the
// last point and the last world point.
PixelPoint pixelOf(Display& d, float x, float y) {
    setPoint(d, PointArg{x, y, false, false});
    return d.g.lastPoint;
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    // Plain rounding away from zero would give 107 for 106.5 and -3 for -2.5; here both go to the
    // even neighbour, while 2.4999 and -2.6 simply go to the nearest.
    const std::pair<double, double> cases[] = {{106.5, 106}, {107.5, 108}, {159.75, 160}, {0.5, 0},   {-0.5, 0},
                                               {-1.5, -2},   {-2.5, -2},   {2.4999, 2},   {-2.6, -3}, {7, 7}};
    for (auto [value, rounded] : cases) EXPECT_EQ(roundHalfEven(value), rounded) << value;
}

TEST(SetWindow, PlainFormMapsTheChartWindowOntoTheScreen) {
    GraphicsScreen screen(kMode12);
    Display& d = screen.display;
    setWindow(d, 0, -23, 12, 26, false);
    EXPECT_TRUE(d.g.windowOn);
    EXPECT_FALSE(d.g.screenForm);
    // The scale spans the 639 steps between the first and last of 640 pixels, so that x = 12 lands
    // on 639 and not one past the edge.
    EXPECT_EQ(d.g.sx, 53.25f);  // 639 / 12
    EXPECT_EQ(d.g.sy, float(479.0 / 49.0));
    EXPECT_EQ(d.g.invSx, float(1.0 / 53.25));

    struct Case {
        float x, y;
        int px, py;
    };
    const Case cases[] = {
        {2, 26, 106, 0},                      // 106.5 goes to the even 106
        {3, 26, 160, 0},                      // 159.75
        {12, -23, 639, 479},                  // the far corner
        {0, 26, 0, 0},       {0, 0, 0, 254},  // (26 - 0) * 9.7755... = 254.16
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pixelOf(d, c.x, c.y), (PixelPoint{std::int16_t(c.px), std::int16_t(c.py)})) << c.x << "," << c.y;
    }
    // The loop's last case was the world point (0, 0), and its exact position is kept, not one
    // worked back from pixel row 254.
    EXPECT_FLOAT_EQ(d.g.lastWorldPoint.x, 0);
    EXPECT_FLOAT_EQ(d.g.lastWorldPoint.y, 0);
}

TEST(SetWindow, ScreenFormGrowsDownward) {
    GraphicsScreen screen(kMode12);
    Display& d = screen.display;
    setWindow(d, 0, -23, 12, 26, true);
    EXPECT_TRUE(d.g.screenForm);
    // The same bounds as in the plain form, but now -23 is the top row and 26 the bottom one.
    EXPECT_EQ(pixelOf(d, 0, -23).y, 0);
    EXPECT_EQ(pixelOf(d, 12, 26).y, 479);
    EXPECT_EQ(pixelOf(d, 12, 26).x, 639);
}

TEST(SetWindow, ReversedBoundsEqualOrderedOnes) {
    GraphicsScreen a(kMode12), b(kMode12);
    // The x bounds come in falling order and must be sorted, not mirror the picture: both screens
    // get the scale 639 / 10 = 63.9 and the same pixels.
    setWindow(a.display, 10, 0, 0, 100, false);
    setWindow(b.display, 0, 0, 10, 100, false);
    const GraphicsState& ga = a.display.g;
    const GraphicsState& gb = b.display.g;
    EXPECT_EQ(ga.xmin, 0);
    EXPECT_EQ(ga.xmax, 10);
    EXPECT_EQ(ga.ymin, 0);
    EXPECT_EQ(ga.ymax, 100);
    EXPECT_EQ(ga.sx, gb.sx);
    EXPECT_EQ(ga.sy, gb.sy);
    EXPECT_EQ(ga.sx, 63.9f);
    for (float x : {0.f, 2.5f, 7.f, 10.f}) {
        EXPECT_EQ(pixelOf(a.display, x, 40), pixelOf(b.display, x, 40)) << x;
    }
}

TEST(SetWindow, EqualBoundsFaultAndLeaveTheWindowOff) {
    GraphicsScreen screen(kMode12);
    Display& d = screen.display;
    // A valid window comes first, so the refused call has one to turn off.
    setWindow(d, 0, 0, 100, 100, false);
    EXPECT_EQ(faultOf([&] { setWindow(d, 5, 0, 5, 10, false); }), fault::kIllegalFunctionCall);
    EXPECT_FALSE(d.g.windowOn);
    // Points are pixels again.
    EXPECT_EQ(pixelOf(d, 5, 7), (PixelPoint{5, 7}));

    // The fault above left the window off; it is set again so that equal y bounds are tested from
    // the same start.
    setWindow(d, 0, 0, 100, 100, false);
    EXPECT_EQ(faultOf([&] { setWindow(d, 0, 3, 10, 3, false); }), fault::kIllegalFunctionCall);
    EXPECT_FALSE(d.g.windowOn);
}

TEST(SetWindow, FaultsInTextMode) {
    GraphicsScreen screen(kMode0);
    // Set by hand, as setWindow faults in text mode. The call must clear the flag even so.
    screen.display.g.windowOn = true;
    EXPECT_EQ(faultOf([&] { setWindow(screen.display, 0, 0, 10, 10, false); }), fault::kIllegalFunctionCall);
    EXPECT_FALSE(screen.display.g.windowOn);
}

TEST(SetWindow, WithoutBoundsTurnsTheWindowOff) {
    GraphicsScreen screen(kMode12);
    setWindow(screen.display, 0, 0, 10, 10, false);
    setWindowOff(screen.display);
    EXPECT_FALSE(screen.display.g.windowOn);
    EXPECT_EQ(pixelOf(screen.display, 3, 4), (PixelPoint{3, 4}));
}

TEST(SetWindow, KeepsLastPointAndGivesItsWorldPosition) {
    GraphicsScreen screen(kMode12);
    Display& d = screen.display;
    // Puts the last point at the top right pixel; the new window then keeps that pixel and works
    // out which world point it now stands for.
    screen.pen(639, 0);
    setWindow(d, 0, -23, 12, 26, false);
    EXPECT_EQ(d.g.lastPoint, (PixelPoint{639, 0}));
    // x = xmin + 639 / 53.25 = 12 (to single precision), y = ymax - 0.
    EXPECT_NEAR(d.g.lastWorldPoint.x, 12.0, 1e-5);
    EXPECT_FLOAT_EQ(d.g.lastWorldPoint.y, 26);

    // In the screen form the bottom row gives -23 + 479 / sy = -23 + 49 = 26.
    screen.pen(0, 479);
    setWindow(d, 0, -23, 12, 26, true);
    EXPECT_FLOAT_EQ(d.g.lastWorldPoint.x, 0);
    EXPECT_NEAR(d.g.lastWorldPoint.y, 26.0, 1e-4);  // ymin + 479 / sy
}

TEST(SetWindow, RelativePointsCountInWorldUnitsFromLastWorldPoint) {
    GraphicsScreen screen(kMode12);
    Display& d = screen.display;
    setWindow(d, 0, -23, 12, 26, false);
    setPoint(d, PointArg::at(2, 26));
    // The two flags make both numbers offsets from (2, 26): 2 + 1 = 3 and 26 - 49 = -23. Pixel
    // 159.75 rounds to 160.
    setPoint(d, PointArg{1, -49, true, true});  // to the world point (3, -23)
    EXPECT_EQ(d.g.lastPoint, (PixelPoint{160, 479}));
    EXPECT_FLOAT_EQ(d.g.lastWorldPoint.x, 3);
    EXPECT_FLOAT_EQ(d.g.lastWorldPoint.y, -23);
}

TEST(Points, WithoutWindowIntegersArePixelsAndSinglesAreRounded) {
    GraphicsScreen screen(kMode12);
    Display& d = screen.display;
    setPoint(d, PointArg{10.5f, 11.5f, false, false});
    EXPECT_EQ(d.g.lastPoint, (PixelPoint{10, 12}));
    // Counts from the rounded pixel (10, 12). From the unrounded 10.5, x would be 7.5 and round to
    // 8, not 7.
    setPoint(d, PointArg{-3, 4, true, true});
    EXPECT_EQ(d.g.lastPoint, (PixelPoint{7, 16}));
}

TEST(Points, AFarPointLeavesLastPointClampedToTheSixteenBitRange) {
    GraphicsScreen screen(kMode12);
    Display& d = screen.display;
    setWindow(d, 0, -23, 12, 26, false);
    // A million world units at 53.25 pixels each lie far outside 16 bits, so both coordinates stop
    // at the limit. World y is negative here, but in the plain form that means downward, hence
    // +32767.
    setPoint(d, PointArg{1e6f, -1e6f, false, false}, 15);
    EXPECT_EQ(d.g.lastPoint, (PixelPoint{32767, 32767}));
    setPoint(d, PointArg{-1e6f, 1e6f, false, false}, 15);
    EXPECT_EQ(d.g.lastPoint, (PixelPoint{-32768, -32768}));
    // Both calls pass 15, yet neither clamped point may leave a pixel on the screen.
    EXPECT_TRUE(screen.painted().empty());
}

}  // namespace
}  // namespace molven::testing

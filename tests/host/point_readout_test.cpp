// The readout of the point under a pointer, on a small chart of known pixels.
#include "host/shared/point_readout.h"

#include <gtest/gtest.h>

namespace molven {
namespace {

// Two years crossing at one pixel; 87's point 3 holds no value, 88's point 1
// has no neighbour with a value, so neither was drawn.
ChartGeometry smallChart() {
    ChartGeometry g;
    g.width = 320, g.height = 200;
    g.points = {
        {87, 1, 10, 1, true, 100, 50},  {87, 2, -21, 1, true, 120, 150}, {87, 3, -999, 1, false, 140, 190},
        {88, 1, 30, 2, false, 100, 20}, {88, 2, 7, 2, true, 120, 150},   {88, 3, 5, 2, true, 140, 160},
    };
    return g;
}

TEST(PointReadout, TheNearestDrawnPointWithinReachGivesItsYearPointAndValue) {
    struct Case {
        double x, y;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {100.5, 50.5, "87, point 1: 10"},  // on the pixel's centre
        {100.0, 50.0, "87, point 1: 10"},  // its corner
        {103.0, 52.0, "87, point 1: 10"},  // a few pixels off
        {105.5, 50.5, std::nullopt},       // five pixels off: out of reach
        {140.5, 158.5, "88, point 3: 5"},  // nearer 88's point 3 than 87's line
        {120.5, 150.5, "88, point 2: 7"},  // a shared pixel reads as the year drawn last
        {140.5, 190.5, std::nullopt},      // a point without a value
        {100.5, 20.5, std::nullopt},       // a point that left no mark
        {-3.0, -3.0, std::nullopt},
    };
    const ChartGeometry chart = smallChart();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(readoutAt(chart, c.x, c.y), c.text);
    }
}

TEST(PointReadout, ANegativeValueAndAWiderReachAreReadAsGiven) {
    const ChartGeometry chart = smallChart();
    EXPECT_EQ(readoutAt(chart, 120.5, 140.5), std::nullopt);
    EXPECT_EQ(readoutAt(chart, 120.5, 140.5, 12.0), "88, point 2: 7");
    ChartGeometry only87 = chart;
    only87.points.resize(3);
    EXPECT_EQ(readoutAt(only87, 121.0, 151.0), "87, point 2: -21");
    EXPECT_EQ(readoutAt(ChartGeometry{}, 0, 0), std::nullopt);
}

}  // namespace
}  // namespace molven

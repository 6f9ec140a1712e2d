// The expected-picture model against the worked examples of the drawing
// rules, so that the pixel tests compare with a model known to be right.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "app/model/chart_model.h"

namespace molven::chart_model {
namespace {

std::set<std::pair<int, int>> paintedPixels(const Canvas& c) {
    std::set<std::pair<int, int>> painted;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (c.at(x, y) != 0) painted.insert({x, y});
    return painted;
}

TEST(ChartModel, LinesStepAQuarterOfTheWayAlong) {
    Canvas c(20, 20);
    straightLine(c, 0, 0, 4, 1, 1);
    EXPECT_EQ(paintedPixels(c), (std::set<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}));

    Canvas steps(20, 20);
    straightLine(steps, 10, 3, 0, 0, 1);  // drawn from the left end either way
    std::set<std::pair<int, int>> expected;
    for (int x = 0; x <= 10; ++x) expected.insert({x, x >= 8 ? 3 : x >= 5 ? 2 : x >= 1 ? 1 : 0});
    EXPECT_EQ(paintedPixels(steps), expected);
}

TEST(ChartModel, LinesAreCutAtTheScreenEdges) {
    Canvas c(640, 480);
    straightLine(c, -10, 240, 700, 240, 1);
    EXPECT_EQ(paintedPixels(c).size(), 640u);
    Canvas above(640, 480);
    straightLine(above, 5, -5, 100, -50, 1);
    EXPECT_TRUE(paintedPixels(above).empty());
    // (10, 30)-(0, 0) on a 10-row screen: its first end moves onto the bottom
    // row y = 9, where the exact line has x = 3.
    Canvas cut(20, 10);
    straightLine(cut, 10, 30, 0, 0, 1);
    const auto painted = paintedPixels(cut);
    EXPECT_EQ(painted.size(), 10u);
    EXPECT_TRUE(painted.count({3, 9}));
    EXPECT_TRUE(painted.count({0, 0}));
}

TEST(ChartModel, WindowOfTheHelpExample) {
    Chart chart{modeGeometry(12),
                87,
                {{1, 2, -3, -999, 5, 6, 7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17, 18, -999, 20, -21, 22, 23, 24}},
                "Cash In"};
    const Figures f = figuresOf(chart);
    EXPECT_EQ(f.tick, 2);
    EXPECT_EQ(f.bottom, -21);
    const Mapping map(chart, f);
    EXPECT_EQ(map.sx, 53.25f);
    EXPECT_EQ(map.px(2), 106);
    EXPECT_EQ(map.px(3), 160);
    EXPECT_EQ(map.px(12), 639);
    EXPECT_EQ(map.py(26), 0);
    EXPECT_EQ(map.py(-23), 479);
}

TEST(ChartModel, NegativeLabelOnItsBaseline) {
    Canvas c(40, 20);
    const Pen end = drawLabel(c, {0, 13}, "-21", 7);  // LastPoint (0, 10) after bd3
    EXPECT_EQ(end.x, 19);
    std::set<std::pair<int, int>> row10;
    for (const auto& [x, y] : paintedPixels(c))
        if (y == 10) row10.insert({x, y});
    // The minus bar at 1..4, the middle of the "2" (one pixel at 9), the "1" at 15.
    EXPECT_EQ(row10, (std::set<std::pair<int, int>>{{1, 10}, {2, 10}, {3, 10}, {4, 10}, {9, 10}, {15, 10}}));
    EXPECT_EQ(drawLabel(c, {0, 13}, " 21", 7).x, 18);
}

}  // namespace
}  // namespace molven::chart_model

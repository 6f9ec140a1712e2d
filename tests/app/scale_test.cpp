// The scale found from the values, the Tick and the world window of each redraw.
#include <gtest/gtest.h>

#include "app/chart.h"
#include "app/redraw.h"
#include "app/scale_setup.h"
#include "app/scale_window.h"
#include "app/model/chart_fixture.h"

namespace molven {
namespace {

using chart_test::chartData;
using chart_test::ChartRun;

// One set of values with the scale expected from it, first with Bottom at the smallest value and
// then with Bottom at 0.
struct ScaleCase {
    const char* name;
    std::vector<std::vector<std::int16_t>> values;
    std::int16_t maxVal, minVal, labelWidth;
    std::int16_t tick, bottomEdge, topEdge;                    // as loaded: Bottom = MinVal
    std::int16_t tickAfterS, bottomEdgeAfterS, topEdgeAfterS;  // Bottom = 0
};

// In the help example the span is 24 + 21 = 45, so Tick is 55 / 20 = 2 and the edges are -21 - 2 =
// -23 and 24 + 2 = 26. With Bottom at 0 the span is 24, Tick 34 / 20 = 1, and the edges are -1 and
// 25.
const ScaleCase ScaleCases[] = {
    {"help example", chart_test::CashInValues, 24, -21, 3, 2, -23, 26, 1, -1, 25},
    {"40 to 90", {{40, 65, 90, 52}}, 90, 40, 3, 3, 37, 93, 5, -5, 95},
    {"-10 to -5", {{-10, -7, -5}}, 0, -10, 3, 1, -11, 1, 1, -1, 1},
    {"all 5", {{5, 5, 5}, {5, 5, 5}}, 5, 5, 2, 1, 4, 6, 1, -1, 6},
    {"all unknown", {{-999, -999}, {-999, -999}}, 0, 32767, 6, 1, 32766, 1, 1, -1, 1},
    {"one point", {{7}}, 7, 7, 2, 1, 6, 8, 1, -1, 8},
    {"negative label wider", {{-1234, 50}}, 50, -1234, 5, 64, -1298, 114, 3, -3, 53},
};

TEST(ChartScale, SetUpFromTheValues) {
    for (const ScaleCase& c : ScaleCases) {
        // The constructor already calls setUpScale, so the scale can be read without a redraw.
        ChartRun run(chartData(0, 87, c.values, "x"), 12);
        const ChartScale& s = run.program.scale;
        EXPECT_EQ(s.maxVal, c.maxVal) << c.name;
        EXPECT_EQ(s.minVal, c.minVal) << c.name;
        EXPECT_EQ(s.labelWidth, c.labelWidth) << c.name;
        EXPECT_EQ(s.bottom, c.minVal) << c.name;
        EXPECT_EQ(s.bottomIsZero, 0) << c.name;
        EXPECT_EQ(s.axisColor, 7) << c.name;
        EXPECT_EQ(s.gridColor, 0) << c.name;
    }
}

TEST(ChartScale, TickAndWindowBoundsBeforeAndAfterS) {
    for (const ScaleCase& c : ScaleCases) {
        ChartScale s{.maxVal = c.maxVal, .minVal = c.minVal, .bottom = c.minVal};
        // Tick has to be set before verticalBounds is asked, since the edges lie one Tick beyond
        // Bottom and MaxVal; it is worked out again below once Bottom changes.
        s.tick = tickFor(s.maxVal, s.bottom);
        EXPECT_EQ(s.tick, c.tick) << c.name;
        EXPECT_EQ(verticalBounds(s).bottomEdge, c.bottomEdge) << c.name;
        EXPECT_EQ(verticalBounds(s).topEdge, c.topEdge) << c.name;
        s.bottom = 0;
        s.tick = tickFor(s.maxVal, s.bottom);
        EXPECT_EQ(s.tick, c.tickAfterS) << c.name;
        EXPECT_EQ(verticalBounds(s).bottomEdge, c.bottomEdgeAfterS) << c.name;
        EXPECT_EQ(verticalBounds(s).topEdge, c.topEdgeAfterS) << c.name;
    }
}

// The single-precision 0.05 lies a little above 0.05, so no span rounds
// from an exact half: span d >= 0 gives (d + 10) / 20, at least 1.
TEST(ChartScale, TickOfEverySpan) {
    // Spans on and beside the rounding steps. 50 tells the rules apart: an exact 2.5 rounded to
    // even would give 2, but 3 is expected.
    const std::pair<int, int> named[] = {{10, 1}, {30, 2}, {50, 3}, {29, 1}, {31, 2}, {45, 2}, {0, 1}, {9, 1}};
    for (const auto& [span, tick] : named) EXPECT_EQ(tickFor(std::int16_t(span), 0), tick) << span;
    // Each span is tried with Bottom at 0 and again with MaxVal at 32767, so the result must
    // depend on the difference alone. ASSERT stops at the first wrong span instead of reporting
    // thousands.
    for (int span = 0; span <= 32767; ++span) {
        const int expected = std::max((span + 10) / 20, 1);
        ASSERT_EQ(tickFor(std::int16_t(span), 0), expected) << span;
        ASSERT_EQ(tickFor(32767, std::int16_t(32767 - span)), expected) << span;
    }
    // This is the scale of a chart whose values are all unknown.
    EXPECT_EQ(tickFor(0, 32767), 1) << "a negative span is raised to 1";
    EXPECT_EQ(tickFor(-5, 100), 1);
}

TEST(ChartScale, ValuesNotCreatedReadNothing) {
    ChartData data = chartData(0, 87, {{40, 50}}, "x");
    data.valuesCreated = false;
    // The count claims points while the array is empty, so findMax and findMin must heed
    // valuesCreated before reading; they return their starting values.
    data.numPoints = 2184;
    data.values.clear();
    EXPECT_EQ(findMax(data), 0);
    EXPECT_EQ(findMin(data), 32767);
}

// Beyond the 16-bit range of the sums the span, Tick and bounds are worked
// out wide and the bounds held at the ends of the range.
TEST(ChartScale, BoundsNearTheEndsOfTheRange) {
    struct Case {
        std::int16_t maxVal, bottom, tick, bottomEdge, topEdge;
    };
    // In the last case the span is 65535, Tick is 65545 / 20 = 3277, and both edges are held at
    // the ends of the range.
    const Case cases[] = {
        {20000, -20000, 2000, -22000, 22000},  // a span of 40000 wraps in 16 bits
        {32000, 0, 1600, -1600, 32767},        // MaxVal + Tick would pass 32767
        {0, -32768, 1638, -32768, 1638},       // Bottom - Tick would pass -32768
        {32767, -32768, 3277, -32768, 32767},
    };
    for (const Case& c : cases) {
        ChartScale s{.maxVal = c.maxVal, .bottom = c.bottom};
        s.tick = tickFor(s.maxVal, s.bottom);
        EXPECT_EQ(s.tick, c.tick) << c.maxVal << " " << c.bottom;
        EXPECT_EQ(verticalBounds(s).bottomEdge, c.bottomEdge) << c.maxVal << " " << c.bottom;
        EXPECT_EQ(verticalBounds(s).topEdge, c.topEdge) << c.maxVal << " " << c.bottom;
    }
}

TEST(ChartScale, LabelHeightLoopEndsAtTheTopOfTheRange) {
    // The height after 32760 would be 32790, which a 16-bit counter cannot hold; the loop has to
    // end before the step wraps round to a negative height.
    ChartScale s{.maxVal = 32767, .bottom = 32700, .tick = 30};
    std::vector<int> heights;
    forEachLabelHeight(s, [&](std::int16_t y) { heights.push_back(y); });
    EXPECT_EQ(heights, (std::vector<int>{32700, 32730, 32760}));
    // With Bottom equal to MaxVal, the one height is still visited although no further step fits.
    s = {.maxVal = 32767, .bottom = 32767, .tick = 1};
    heights.clear();
    forEachLabelHeight(s, [&](std::int16_t y) { heights.push_back(y); });
    EXPECT_EQ(heights, (std::vector<int>{32767}));
    s = {.maxVal = 0, .bottom = 32767, .tick = 1};
    heights.clear();
    forEachLabelHeight(s, [&](std::int16_t y) { heights.push_back(y); });
    EXPECT_TRUE(heights.empty()) << "Bottom above MaxVal: no label heights";
}

// The window that a redraw sets, read back from the display.
TEST(ChartScale, RedrawSetsTheWindowInEveryCase) {
    for (const ScaleCase& c : ScaleCases) {
        for (const bool afterS : {false, true}) {
            // A new run for each pass keeps the changed Bottom of one pass out of the next.
            ChartRun run(chartData(0, 87, c.values, "x"), 12);
            // Only Bottom is changed here; redraw must find the new Tick itself, which the check
            // of scale.tick confirms.
            if (afterS) run.program.scale.bottom = 0;
            redraw(run.program);
            const GraphicsState& g = run.display.g;
            const std::int16_t low = afterS ? c.bottomEdgeAfterS : c.bottomEdge;
            const std::int16_t high = afterS ? c.topEdgeAfterS : c.topEdge;
            EXPECT_TRUE(g.windowOn) << c.name;
            EXPECT_FALSE(g.screenForm) << c.name;
            EXPECT_EQ(run.program.scale.tick, afterS ? c.tickAfterS : c.tick) << c.name;
            EXPECT_EQ(g.xmin, 0.0f) << c.name;
            EXPECT_EQ(g.xmax, float(c.values.front().size())) << c.name;
            // The window holds its edges in ascending order. For the all-unknown case as loaded,
            // the edges 32766 and 1 become ymin 1 and ymax 32766.
            EXPECT_EQ(g.ymin, float(std::min(low, high))) << c.name << " after S " << afterS;
            EXPECT_EQ(g.ymax, float(std::max(low, high))) << c.name << " after S " << afterS;
        }
    }
}

}  // namespace
}  // namespace molven

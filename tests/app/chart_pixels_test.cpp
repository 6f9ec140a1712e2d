// Whole charts, drawn through the chart's own functions on a real display,
// against the pictures that the independent model builds from the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "app/model/chart_fixture.h"
#include "app/model/chart_model.h"
#include "app/model/picture_compare.h"

namespace molven {
namespace {

using chart_model::Canvas;
using chart_model::Chart;
using chart_test::ChartRun;

std::vector<std::vector<int>> wide(const std::vector<std::vector<std::int16_t>>& values) {
    std::vector<std::vector<int>> result;
    for (const auto& year : values) result.emplace_back(year.begin(), year.end());
    return result;
}

struct ModeCase {
    const char* firstField;  // the data file's screen mode
    std::int16_t activeMode;
    DisplayClass displayClass;
};

// Mode 9 as in the example file, 12 with its first field changed, and 2 as
// the program's own choice on a colour graphics adapter (a file naming mode 2
// would end at its first legend colour, which that mode refuses).
const ModeCase ModeCases[] = {
    {"9", 9, DisplayClass::Vga},
    {"12", 12, DisplayClass::Vga},
    {"0", 2, DisplayClass::Cga},
};

struct KeyCase {
    const char* keys;
    std::function<Canvas(Chart)> expected;
};

const KeyCase CashInKeyCases[] = {
    {"", [](Chart c) { return chart_model::drawChart(c); }},
    {"S",
     [](Chart c) {
         c.bottomAtZero = true;
         return chart_model::drawChart(c);
     }},
    {"SS", [](Chart c) { return chart_model::drawChart(c); }},
    {"G",
     [](Chart c) {
         Canvas picture = chart_model::drawChart(c);
         chart_model::drawGridOver(picture, c, 7);
         return picture;
     }},
    {"GG",  // turning the grid off leaves one-pixel gaps
     [](Chart c) {
         Canvas picture = chart_model::drawChart(c);
         chart_model::drawGridOver(picture, c, 7);
         chart_model::drawGridOver(picture, c, 0);
         return picture;
     }},
    {"1",  // erasing takes other marks on the year's path with it
     [](Chart c) {
         Canvas picture = chart_model::drawChart(c);
         chart_model::drawYearOver(picture, c, 0, 0);
         return picture;
     }},
    {"11",
     [](Chart c) {
         Canvas picture = chart_model::drawChart(c);
         chart_model::drawYearOver(picture, c, 0, 0);
         chart_model::drawYearOver(picture, c, 0, 1);
         return picture;
     }},
    {"1GS",  // the hidden year and the grid survive the redraw
     [](Chart c) {
         c.visible = {false, true};
         c.gridColour = 7;
         c.bottomAtZero = true;
         return chart_model::drawChart(c);
     }},
};

int faultEvents(const testing::FakePort& port) {
    return int(std::count(port.events.begin(), port.events.end(), "fault 5"));
}

TEST(ChartPixels, HelpExampleInEachModeAfterKeys) {
    for (const ModeCase& mode : ModeCases) {
        for (const KeyCase& keys : CashInKeyCases) {
            ChartRun run(chart_test::exampleFileWithMode(mode.firstField), mode.activeMode, mode.displayClass);
            ASSERT_EQ(run.program.data.heading, "Cash In");
            run.queue(keys.keys);
            ASSERT_EQ(run.run(), EndReason::KeysExhausted);
            const Chart chart{chart_model::modeGeometry(mode.activeMode), 87, wide(chart_test::CashInValues),
                              "Cash In"};
            EXPECT_TRUE(chart_model::samePicture(run.display, keys.expected(chart)))
                << "mode " << mode.activeMode << " after \"" << keys.keys << "\"";
            const int redraws = 1 + int(std::count(keys.keys, keys.keys + std::strlen(keys.keys), 'S'));
            // Mode 2 refuses the two legend colours and the heading's colour.
            EXPECT_EQ(faultEvents(run.port), mode.activeMode == 2 ? 3 * redraws : 0) << mode.activeMode;
        }
    }
}

TEST(ChartPixels, LegendAndHeadingOnTheTopRow) {
    ChartRun run(chart_test::chartData(9, 87, chart_test::CashInValues, "Cash In"), 9);
    EXPECT_EQ(run.run(), EndReason::KeysExhausted);
    const std::string row1 = [&] {
        std::string text;
        for (int column = 1; column <= 25; ++column) text += char(run.display.cell(1, column).character);
        return text;
    }();
    EXPECT_EQ(row1, "    87  88        Cash In");
    EXPECT_EQ(run.display.cursorRow, 1);
    EXPECT_EQ(run.display.cursorColumn, 26) << "the cursor waits after the heading";
    EXPECT_EQ(run.program.lineColor, 2) << "after the legend LineColor holds the number of years";
}

Chart modelOf(const ChartRun& run, std::int16_t mode) {
    Chart chart{chart_model::modeGeometry(mode), run.program.data.firstYear, {}, run.program.data.heading.text()};
    const ChartData& data = run.program.data;
    for (int year = data.firstYear; year <= data.lastYear; ++year) {
        chart.values.emplace_back();
        for (int point = 1; point <= data.numPoints; ++point) chart.values.back().push_back(data.value(year, point));
    }
    return chart;
}

// No known value: Bottom 32767 lies above MaxVal 0. No label, grid point or
// segment; the point numbers fall on the top edge, the zero marker on the
// bottom edge. After S the single label 0 lies under the red marker.
TEST(ChartPixels, NoKnownValueAndAfterS) {
    const std::vector<std::vector<std::int16_t>> unknown = {{-999, -999, -999}, {-999, -999, -999}};
    for (const char* keys : {"", "S", "G", "GS"}) {
        ChartRun run(chart_test::chartData(12, 70, unknown, "None"), 12);
        run.queue(keys);
        ASSERT_EQ(run.run(), EndReason::KeysExhausted);
        Chart chart = modelOf(run, 12);
        chart.bottomAtZero = std::strchr(keys, 'S') != nullptr;
        chart.gridColour = std::strchr(keys, 'G') ? 7 : 0;
        EXPECT_TRUE(chart_model::samePicture(run.display, chart_model::drawChart(chart))) << keys;
    }
}

TEST(ChartPixels, OnePointAndNegativeLabels) {
    const std::vector<std::vector<std::vector<std::int16_t>>> files = {
        {{7}, {-3}},                                        // one point: tick and grid on the right edge
        {{-1234, 50, 700, -999, 12}, {-5, -999, 3, 4, 5}},  // labels wider than the space left of point 1
    };
    for (const auto& values : files) {
        for (const char* keys : {"G", "SG"}) {
            ChartRun run(chart_test::chartData(12, 90, values, "Edge"), 12);
            run.queue(keys);
            ASSERT_EQ(run.run(), EndReason::KeysExhausted);
            Chart chart = modelOf(run, 12);
            chart.bottomAtZero = std::strchr(keys, 'S') != nullptr;
            Canvas expected = chart_model::drawChart(chart);
            chart_model::drawGridOver(expected, chart, 7);  // G paints over the finished chart
            EXPECT_TRUE(chart_model::samePicture(run.display, expected))
                << values.front().size() << " points, keys " << keys;
        }
    }
}

// Values too large to be created: the chart reads nothing from the missing
// table and looks like one whose every value is unknown.
TEST(ChartPixels, ValuesNotCreated) {
    const std::vector<std::vector<std::int16_t>> unknown(15, std::vector<std::int16_t>(2185, -999));
    ChartData data = chart_test::chartData(0, 80, unknown, "Big");
    data.valuesCreated = false;
    data.values.clear();
    data.values.shrink_to_fit();
    ChartRun run(data, 12);
    run.queue("1GS1");
    ASSERT_EQ(run.run(), EndReason::KeysExhausted);
    Chart chart{chart_model::modeGeometry(12), 80, wide(unknown), "Big"};
    chart.bottomAtZero = true;
    chart.gridColour = 7;
    EXPECT_TRUE(chart_model::samePicture(run.display, chart_model::drawChart(chart)));
}

// The largest table: 15 years of 2184 points, some unknown.
TEST(ChartPixels, FifteenYearsOfTheMostPoints) {
    std::vector<std::vector<std::int16_t>> values(15, std::vector<std::int16_t>(2184));
    for (int year = 0; year < 15; ++year)
        for (int point = 0; point < 2184; ++point)
            values[std::size_t(year)][std::size_t(point)] =
                (point * 7 + year * 131) % 53 == 0 ? std::int16_t(-999)
                                                   : std::int16_t(((point * (year + 3)) % 997) - 300 + year * 40);
    ChartRun run(chart_test::chartData(12, 80, values, "Many"), 12);
    run.queue("%G");
    ASSERT_EQ(run.run(), EndReason::KeysExhausted);
    Chart chart = modelOf(run, 12);
    Canvas expected = chart_model::drawChart(chart);
    chart_model::drawYearOver(expected, chart, 14, 0);
    chart_model::drawGridOver(expected, chart, 7);
    EXPECT_TRUE(chart_model::samePicture(run.display, expected));
}

// Data near the ends of the 16-bit range: a span above 32767, bounds that
// would pass the ends, and years up to 32767. Every run ends.
TEST(ChartPixels, DataNearTheEndsOfTheRange) {
    {
        ChartRun run(
            chart_test::chartData(
                12, 32760,
                {{-20000, 20000, 5}, {0, -999, 1}, {3, 4, 5}, {1, 2, 3}, {9, 9, 9}, {1, 1, 1}, {2, 2, 2}, {7, -7, 7}},
                "Top"),
            12);
        run.queue("8G");
        ASSERT_EQ(run.run(), EndReason::KeysExhausted);
        EXPECT_EQ(run.program.scale.tick, 2000) << "the span of 40000 is not wrapped";
        Chart chart = modelOf(run, 12);
        Canvas expected = chart_model::drawChart(chart);
        chart_model::drawYearOver(expected, chart, 7, 0);
        chart_model::drawGridOver(expected, chart, 7);
        EXPECT_TRUE(chart_model::samePicture(run.display, expected));
    }
    struct Bounds {
        std::vector<std::int16_t> values;
        const char* keys;
        float ymin, ymax;
    };
    const Bounds held[] = {
        {{32000, 100}, "SG", -1600.0f, 32767.0f},
        {{-32768, 0}, "G", -32768.0f, 1638.0f},
        {{-32768, 32767}, "G", -32768.0f, 32767.0f},
    };
    for (const Bounds& b : held) {
        ChartRun run(chart_test::chartData(12, 1, {b.values}, "Ends"), 12);
        run.queue(b.keys);
        ASSERT_EQ(run.run(), EndReason::KeysExhausted) << b.values.front();
        EXPECT_EQ(run.display.g.ymin, b.ymin) << b.values.front();
        EXPECT_EQ(run.display.g.ymax, b.ymax) << b.values.front();
    }
}

}  // namespace
}  // namespace molven

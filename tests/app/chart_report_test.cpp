// The chart's report of what it shows: each point's pixel against the
// picture on the screen and against the window mapping worked out from the
// rules, and each value against the file.
#include <gtest/gtest.h>

#include "app/model/chart_fixture.h"
#include "app/model/chart_model.h"

namespace molven {
namespace {

using chart_test::CashInValues;
using chart_test::ChartRun;

// One screen mode under test: the text put in the data file's first field, the mode number the run
// is given, and the geometry expected of it. The geometry is written out as literals here, so the
// width and height checks rest on these numbers.
struct ReportCase {
    const char* firstField;
    std::int16_t mode;
    chart_model::ModeGeometry geometry;
};

const ReportCase ReportCases[] = {
    {"9", 9, {640, 350, 14, false, 15}},
    {"12", 12, {640, 480, 16, false, 15}},
    {"13", 13, {320, 200, 8, false, 15}},
};

// Builds the model's chart for the example file: first year 87, then one row per year, with each
// 16-bit value widened to int by the iterator range.
chart_model::Chart cashIn(const chart_model::ModeGeometry& mode) {
    chart_model::Chart chart{mode, 87, {}, "Cash In"};
    for (const auto& year : CashInValues) chart.values.emplace_back(year.begin(), year.end());
    return chart;
}

class ChartReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ChartReport, EveryPointSitsOnAPixelOfItsYearAndKeepsTheFilesValue) {
    const ReportCase& c = GetParam();
    ChartRun run(chart_test::exampleFileWithMode(c.firstField), c.mode, DisplayClass::Vga);
    run.run();
    // No keys are queued, so the first drawing is the one report.
    ASSERT_EQ(run.port.charts.size(), 1u);
    const ChartGeometry& shown = run.port.charts.back();
    EXPECT_EQ(shown.width, c.geometry.width);
    EXPECT_EQ(shown.height, c.geometry.height);

    const chart_model::Chart chart = cashIn(c.geometry);
    const chart_model::Mapping map(chart, chart_model::figuresOf(chart));
    // Two years of twelve points. Unknown values are reported too, marked as not drawn, so they
    // count towards the 24.
    ASSERT_EQ(shown.points.size(), 24u);
    for (const ChartPointShown& point : shown.points) {
        SCOPED_TRACE(::testing::Message() << point.year << " point " << point.point);
        // A year below 87 wraps to a huge unsigned number (86 gives -1, then the largest size_t),
        // so the single upper bound below refuses years on both sides before the index is used.
        const auto yearIndex = std::size_t(point.year - 87);
        ASSERT_LT(yearIndex, 2u);
        ASSERT_GE(point.point, 1);
        ASSERT_LE(point.point, 12);
        EXPECT_EQ(point.value, CashInValues[yearIndex][std::size_t(point.point - 1)]);
        // Years are coloured by position from 1: 87 has colour 1 and 88 has colour 2.
        EXPECT_EQ(point.colour, int(yearIndex + 1));
        EXPECT_EQ(point.drawn, point.value != -999);
        if (!point.drawn) continue;
        EXPECT_EQ(point.x, map.px(point.point));
        EXPECT_EQ(point.y, map.py(point.value));
        // Pixels are stored row by row, so in mode 13 the point x 10, y 2 is entry 2 * 320 + 10 =
        // 650. The test data must not let a mark of another colour cover a drawn point, or this
        // fails.
        EXPECT_EQ(run.display.pixels[std::size_t(point.y * shown.width + point.x)], point.colour);
    }
}

TEST_P(ChartReport, ScaleLabelsStandWhereTheirNumbersAre) {
    const ReportCase& c = GetParam();
    ChartRun run(chart_test::exampleFileWithMode(c.firstField), c.mode, DisplayClass::Vga);
    run.run();
    ASSERT_FALSE(run.port.charts.empty());
    const ChartGeometry& shown = run.port.charts.back();
    const chart_model::Chart chart = cashIn(c.geometry);
    const chart_model::Figures f = chart_model::figuresOf(chart);
    const chart_model::Mapping map(chart, f);

    std::vector<int> expectedValues;
    // Labels run upwards from the bottom in steps of one tick, with the top value included when a
    // step lands on it. The order matters, as the report is compared entry by entry.
    for (int y = f.bottom; y <= f.maxVal; y += f.tick) expectedValues.push_back(y);
    // The marker is expected last and on its own, so 0 stands twice in the list when the ticks
    // also pass through it.
    expectedValues.push_back(0);  // the zero marker
    ASSERT_EQ(shown.valueLabels.size(), expectedValues.size());
    for (std::size_t i = 0; i < expectedValues.size(); ++i) {
        EXPECT_EQ(shown.valueLabels[i].value, expectedValues[i]);
        EXPECT_EQ(shown.valueLabels[i].x, 0);
        EXPECT_EQ(shown.valueLabels[i].y, map.py(expectedValues[i]));
    }
    ASSERT_EQ(shown.pointNumbers.size(), 12u);
    for (int x = 1; x <= 12; ++x) {
        EXPECT_EQ(shown.pointNumbers[std::size_t(x - 1)].value, x);
        EXPECT_EQ(shown.pointNumbers[std::size_t(x - 1)].x, map.px(x));
        // Point numbers are placed one tick below the lowest label, not on it.
        EXPECT_EQ(shown.pointNumbers[std::size_t(x - 1)].y, map.py(f.bottom - f.tick));
    }
}

// The suffix comes from the first field, giving names such as Mode12. It must stay unique and
// alphanumeric for GoogleTest to accept it.
INSTANTIATE_TEST_SUITE_P(Modes, ChartReport, ::testing::ValuesIn(ReportCases),
                         [](const auto& info) { return std::string("Mode") + info.param.firstField; });

// Which years a report holds follows the keys: a hidden year is left out
// (and named as hidden), G and a shown year are told again, S and H report
// the redrawn chart.
TEST(ChartReportKeys, AReportFollowsEveryChangeOfTheChart) {
    struct KeyCase {
        const char* keys;
        std::size_t reports;
        std::vector<int> yearsInLast;
        std::vector<std::int16_t> hiddenInLast;
        bool gridInLast;
    };
    // The count is the first drawing plus one for each key that changes the chart: "12GG" gives 1
    // + 4 = 5. With two years in the file, "9" names no year and, like "x", adds nothing.
    const KeyCase cases[] = {
        {"", 1, {87, 88}, {}, false},  {"1", 2, {88}, {87}, false},      {"11", 3, {87, 88}, {}, false},
        {"2G", 3, {87}, {88}, true},   {"1S", 3, {88}, {87}, false},     {"9", 1, {87, 88}, {}, false},
        {"x", 1, {87, 88}, {}, false}, {"12GG", 5, {}, {87, 88}, false}, {"GS", 3, {87, 88}, {}, true},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.keys);
        ChartRun run(chart_test::exampleFileWithMode("9"), 9, DisplayClass::Vga);
        run.queue(c.keys);
        run.run();
        ASSERT_EQ(run.port.charts.size(), c.reports);
        std::vector<int> years;
        // Adds a year only when it differs from the one before, so each year's points must stand
        // together in the report. A year split in two would be listed twice and fail the
        // comparison.
        for (const ChartPointShown& point : run.port.charts.back().points)
            if (years.empty() || years.back() != point.year) years.push_back(point.year);
        EXPECT_EQ(years, c.yearsInLast);
        EXPECT_EQ(run.port.charts.back().hiddenYears, c.hiddenInLast);
        EXPECT_EQ(run.port.charts.back().gridShown, c.gridInLast);
    }
}

}  // namespace
}  // namespace molven

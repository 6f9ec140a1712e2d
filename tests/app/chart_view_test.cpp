// A chart view carried into a new run: the chart first drawn with it is the
// chart the keys that hide the same years and turn the grid on leave after
// a full redraw (S twice brings the scale back as it was).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/startup.h"
#include "screen/graphics_mode.h"
#include "screen/program_end.h"
#include "support/fake_port.h"
#include "support/scratch_folder.h"

namespace molven {
namespace {

using testing::FakePort;

struct FinishedRun {
    std::vector<std::uint8_t> pixels;
    std::vector<ChartGeometry> charts;
    std::vector<std::string> events;
};

// Runs the program on `file` until the keys run out.
FinishedRun runOn(const std::string& file, std::string_view keys, const ChartView& view = {}) {
    FakePort port;
    Display display = makeDisplay(DisplayClass::Vga, port);
    for (const char key : keys) display.keys.push_back(KeyEvent::character(std::uint8_t(key)));
    std::ostringstream console;
    try {
        runMolven(display, file, console, view);
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.reason, EndReason::KeysExhausted);
    }
    return {display.pixels, port.charts, port.events};
}

// Three years, so that a hidden year lies between two shown ones.
std::string threeYears(testing::ScratchFolder& scratch) {
    return scratch
        .write("three.dat",
               "9,6,1990,1992,\"Three years\"\n"
               "1,5,2,8,3,9\n"
               "4,-2,6,1,7,0\n"
               "9,9,-999,3,2,1\n")
        .string();
}

TEST(CarriedChartView, TheFirstChartIsTheOneTheKeysLeaveAfterARedraw) {
    struct Case {
        const char* name;
        ChartView view;
        const char* keys;  // the same chart by keys, from a fresh start
    };
    const Case cases[] = {
        {"nothing carried", {}, ""},
        {"the middle year hidden", {{1991}, false}, "2SS"},
        {"the grid on", {{}, true}, "GSS"},
        {"two years hidden and the grid on", {{1990, 1992}, true}, "13GSS"},
        {"every year hidden", {{1990, 1991, 1992}, false}, "123SS"},
        {"years the file lacks passed over", {{1987, 1991, 2000}, false}, "2SS"},
    };
    testing::ScratchFolder scratch;
    const std::string file = threeYears(scratch);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FinishedRun carried = runOn(file, "", c.view);
        const FinishedRun keyed = runOn(file, c.keys);
        ASSERT_FALSE(carried.pixels.empty());
        EXPECT_TRUE(carried.pixels == keyed.pixels) << "the chart differs from the keys' chart";
        ASSERT_EQ(carried.charts.size(), 1u) << "the view is applied before the first drawing, not after";
        EXPECT_EQ(carried.charts.back().hiddenYears, keyed.charts.back().hiddenYears);
        EXPECT_EQ(carried.charts.back().gridShown, keyed.charts.back().gridShown);
    }
}

// A view cannot help a file that fails to load: its run goes as without one.
TEST(CarriedChartView, AFileThatFailsToLoadRunsAsWithoutAView) {
    testing::ScratchFolder scratch;
    const std::string broken = scratch.write("broken.dat", "9,6,1990,1992,\"Short\"\n1,2,3\n").string();
    const FinishedRun carried = runOn(broken, "", {{1990, 1991}, true});
    const FinishedRun plain = runOn(broken, "");
    EXPECT_EQ(carried.events, plain.events);
    EXPECT_TRUE(carried.pixels == plain.pixels);
    EXPECT_TRUE(carried.charts.empty());
}

}  // namespace
}  // namespace molven

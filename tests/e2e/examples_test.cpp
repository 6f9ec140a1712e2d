// Every shipped example on every display class: the chart where the file's
// mode suits the class, the error screen or the no-graphics screen (status
// 3 for an export) where it does not. What to expect comes from the mode
// table and the colour rules of the graphics modes, not from a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "binary_run.h"
#include "screen/display.h"
#include "screen/graphics_mode.h"

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;

using Scratch = testing::ScratchFolder;

constexpr DisplayClass kClasses[] = {DisplayClass::Mda,     DisplayClass::Hercules, DisplayClass::Cga,
                                     DisplayClass::EgaLo,   DisplayClass::Ega,      DisplayClass::Ega64,
                                     DisplayClass::EgaMono, DisplayClass::Mcga,     DisplayClass::Vga};

struct Header {
    int mode = 0, firstYear = 0, lastYear = 0;
    std::string heading;
};

// The first line of an example: mode, points, first and last year, and the
// heading in double quotes.
Header headerOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::getline(in, line);
    Header h;
    char comma = 0;
    int points = 0;
    std::istringstream fields(line);
    fields >> h.mode >> comma >> points >> comma >> h.firstYear >> comma >> h.lastYear >> comma;
    const std::size_t open = line.find('"'), close = line.rfind('"');
    if (open != std::string::npos && close > open) h.heading = line.substr(open + 1, close - open - 1);
    return h;
}

// The text colours of the chart, years 1 to N in the legend and 7 for the
// heading, are all taken by the colour setting of the mode.
bool takesChartColours(DisplayClass displayClass, int mode, int years) {
    const int highest = std::max(years, 7);
    switch (mode) {
    case 1:
    case 13: return true;
    case 7:
    case 8:
    case 12: return highest <= 15;
    case 9: return highest <= modeInfoOn(displayClass, 9)->highestAttribute;
    case 10: return highest <= 3;
    default: return false;  // 2, 3 and 11 refuse every text colour
    }
}

// Mode 0: the first of 12, 9 and 2 the class has, with colour faults passed
// over. A named mode: the class must have it and take the chart's colours.
bool showsChart(DisplayClass displayClass, const Header& h) {
    if (h.mode == 0)
        return displayCanShow(displayClass, 12) || displayCanShow(displayClass, 9) || displayCanShow(displayClass, 2);
    return displayCanShow(displayClass, h.mode) &&
           takesChartColours(displayClass, h.mode, h.lastYear - h.firstYear + 1);
}

std::vector<fs::path> examples() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(MOLVEN_SOURCE_DIR) / "examples"))
        if (entry.path().extension() == ".dat") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string shotText(const fs::path& folder) {
    std::string text;
    for (const std::string& row : fileLines(folder / "0001.txt")) text += row + "\n";
    return text;
}

TEST(Examples, EachShowsItsChartWhereItsModeSuitsTheDisplay) {
    const std::vector<fs::path> files = examples();
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        const Header h = headerOf(file);
        EXPECT_FALSE(h.heading.empty()) << file << ": the gallery shows the first line's heading";
        for (DisplayClass displayClass : kClasses) {
            const std::string name(displayClassName(displayClass));
            SCOPED_TRACE(file.filename().string() + " on " + name);
            Scratch scratch;
            const bool chart = showsChart(displayClass, h);

            const BinaryRun exported =
                runBinary(scratch.dir(), {"--display", name, "--export", "chart.png", file.string()});
            EXPECT_EQ(exported.exitStatus, chart ? 0 : 3) << exported.err;
            EXPECT_TRUE(fs::is_regular_file(scratch.path("chart.png")));

            const BinaryRun shown =
                runBinary(scratch.dir(), {"--headless", "--display", name, "--shots", "shots", file.string()});
            ASSERT_EQ(shown.exitStatus, 0) << shown.err;
            const std::string screen = shotText(scratch.path("shots"));
            if (chart) EXPECT_NE(screen.find(h.heading), std::string::npos) << screen;
            else if (h.mode == 0)
                EXPECT_NE(screen.find("Sorry, Cannot locate a graphics screen."), std::string::npos) << screen;
            else EXPECT_NE(screen.find("ERROR   ERROR   ERROR"), std::string::npos) << screen;
        }
    }
}

}  // namespace
}  // namespace molven::e2e

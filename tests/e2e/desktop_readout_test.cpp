// The real window on a private X server: the mouse pointer moved (through
// the server) onto a point of the example chart names that point in the
// title after the file name, at each scale the window shows the chart at and
// in a letterboxed window, with and without a window manager; off the points,
// off the picture and off the window the title is the file's again, and a
// hidden year is not read out. The screens stay those of a headless run.
// The pointer itself shows only while it moves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "binary_run.h"
#include "desktop_scenario.h"
#include "flow_harness.h"
#include "support/example_pixel.h"

namespace molven::e2e {
namespace {
namespace fs = std::filesystem;

const std::string kExample = MOLVEN_SOURCE_DIR "/examples/cashin.dat";

using testing::examplePixel;
using testing::ScreenPixel;

// The window pixel over that screen pixel's centre, for a window whose 4:3
// picture area is `area` (x, y, width, height).
struct Area {
    int x, y, width, height;
};
std::string desktopPixel(Area area, ScreenPixel at) {
    const int x = area.x + int(std::floor((at.x + 0.5) * area.width / 640));
    const int y = area.y + int(std::floor((at.y + 0.5) * area.height / 350));
    return "pointer:" + std::to_string(x) + "," + std::to_string(y);
}

TEST(DesktopReadout, ThePointerOnAPointOfTheChartNamesItInTheTitle) {
    if (const std::string missing = missingDesktopTool(); !missing.empty())
        GTEST_SKIP() << missing << " is not installed";
    struct Case {
        std::string screen;
        std::string resize;  // a size the user gives the window, or none
        std::string size;    // the window's inner size, "W H"
        Area area;           // its 4:3 picture area
    };
    // The window opens at the largest whole multiple of 640 x 480 within
    // three quarters of the screen; 900 x 480 letterboxes 130 columns each side.
    const Case cases[] = {
        {"1280x1024", "", "640 480", {0, 0, 640, 480}},
        {"1280x1024-nowm", "", "640 480", {0, 0, 640, 480}},
        {"1920x1440-nowm", "", "1280 960", {0, 0, 1280, 960}},
        {"1280x1024", "resize:900x480", "900 480", {130, 0, 640, 480}},
    };
    const std::string title = "MOLVEN - CASHIN.DAT";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen + " " + c.resize);
        Scratch scratch;
        const fs::path desktopRun = scratch.dir() / "windowed";
        const std::string on87 = desktopPixel(c.area, examplePixel(5, 5));
        const std::string on88 = desktopPixel(c.area, examplePixel(9, -21));
        std::vector<std::string> steps = {"shot:1"};
        if (!c.resize.empty()) steps.push_back(c.resize);
        const std::vector<std::string> moves = {
            "size:chart",    on87,
            "title:on87",    on88,
            "title:on88",    desktopPixel(c.area, {300, 320}),  // between the lines
            "title:between", on87,
            "title:again",   "pointer:off",
            "title:off",     on87,
            "key:1",  // 87 hidden with the pointer resting on its point
            "shot:2",        "title:hidden",
            "key:1",         "shot:3",
            "title:shown",
        };
        steps.insert(steps.end(), moves.begin(), moves.end());
        if (c.area.x > 0) {
            // In the letterbox, level with the point.
            steps.push_back("pointer:" + std::to_string(c.area.x / 2) + "," + on87.substr(on87.find(',') + 1));
            steps.push_back("title:letterbox");
        }
        steps.insert(steps.end(), {"key:ctrl+q", "exit:any"});
        ASSERT_TRUE(runDesktopScenario(desktopRun, c.screen, steps, {kExample}));
        ASSERT_EQ(readWholeFile(desktopRun / "size-chart"), c.size + "\n");
        EXPECT_EQ(readWholeFile(desktopRun / "title-on87"), title + " - 87, point 5: 5\n");
        EXPECT_EQ(readWholeFile(desktopRun / "title-on88"), title + " - 88, point 9: -21\n");
        EXPECT_EQ(readWholeFile(desktopRun / "title-between"), title + "\n");
        EXPECT_EQ(readWholeFile(desktopRun / "title-again"), title + " - 87, point 5: 5\n");
        EXPECT_EQ(readWholeFile(desktopRun / "title-off"), title + "\n") << "off the window";
        EXPECT_EQ(readWholeFile(desktopRun / "title-hidden"), title + "\n") << "87 hidden";
        EXPECT_EQ(readWholeFile(desktopRun / "title-shown"), title + " - 87, point 5: 5\n") << "87 shown again";
        if (c.area.x > 0) {
            EXPECT_EQ(readWholeFile(desktopRun / "title-letterbox"), title + "\n");
        }
        EXPECT_EQ(scenarioStatus(desktopRun), 0) << scenarioErrors(desktopRun);
        // The readout is the title's alone: the screens are the headless run's.
        const fs::path headless = scratch.dir() / "headless";
        const BinaryRun run =
            runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), "--keys", "11", kExample});
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        for (const char* shot : {"0001.png", "0002.png", "0003.png", "0001.txt", "0003.txt"})
            EXPECT_EQ(readWholeFile(desktopRun / "shots" / shot), readWholeFile(headless / shot)) << shot;
    }
}

// The pointer shows while it moves: right after a move, then hidden once it
// has rested a second, then shown by the next move.
TEST(DesktopReadout, ThePointerShowsOnlyWhileItMoves) {
    if (const std::string missing = missingDesktopTool(); !missing.empty())
        GTEST_SKIP() << missing << " is not installed";
    for (const std::string screen : {"1280x1024", "1280x1024-nowm"}) {
        SCOPED_TRACE(screen);
        Scratch scratch;
        const fs::path desktopRun = scratch.dir() / "windowed";
        const Area area{0, 0, 640, 480};
        ASSERT_TRUE(runDesktopScenario(
            desktopRun, screen,
            {"shot:1", desktopPixel(area, examplePixel(5, 5)), "seen:moved", "pause:1.5", "seen:resting",
             "title:resting", desktopPixel(area, examplePixel(9, -21)), "seen:again", "key:ctrl+q", "exit:any"},
            {kExample}, {"POINTER_SHOWN=" MOLVEN_POINTER_SHOWN}));
        EXPECT_EQ(readWholeFile(desktopRun / "seen-moved"), "shown\n");
        EXPECT_EQ(readWholeFile(desktopRun / "seen-resting"), "hidden\n");
        EXPECT_EQ(readWholeFile(desktopRun / "title-resting"), "MOLVEN - CASHIN.DAT - 87, point 5: 5\n")
            << "the readout stays while the pointer rests hidden";
        EXPECT_EQ(readWholeFile(desktopRun / "seen-again"), "shown\n");
        EXPECT_EQ(scenarioStatus(desktopRun), 0) << scenarioErrors(desktopRun);
    }
}

// The window manager shows the UTF-8 name: a file whose name, read as code
// page 437 as the program reads names, holds characters beyond Latin-1 is
// named in it all the same, readout and all. The name's bytes CE A9 (Greek
// omega in UTF-8) are the box-drawing and negation characters U+256C and
// U+2310 there, and the rest is upper-cased as every name is.
TEST(DesktopReadout, ATitleBeyondLatin1ReachesTheXServerWhole) {
    if (const std::string missing = missingDesktopTool(); !missing.empty())
        GTEST_SKIP() << missing << " is not installed";
    Scratch scratch;
    const fs::path file = scratch.dir() / "\xCE\xA9mega.dat";
    fs::copy_file(kExample, file);
    const fs::path desktopRun = scratch.dir() / "windowed";
    ASSERT_TRUE(runDesktopScenario(desktopRun, "1280x1024",
                                   {"shot:1", "netname:chart", desktopPixel({0, 0, 640, 480}, examplePixel(5, 5)),
                                    "netname:on87", "key:ctrl+q", "exit:any"},
                                   {file.string()}));
    const std::string title = "MOLVEN - \u256C\u2310MEGA.DAT";
    EXPECT_EQ(readWholeFile(desktopRun / "netname-chart"), title + "\n");
    EXPECT_EQ(readWholeFile(desktopRun / "netname-on87"), title + " - 87, point 5: 5\n");
    EXPECT_EQ(scenarioStatus(desktopRun), 0) << scenarioErrors(desktopRun);
}

}  // namespace
}  // namespace molven::e2e

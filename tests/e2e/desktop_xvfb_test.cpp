// The real window on a private X server under a window manager: keys typed
// through the server give the same screens as the same keys given to a
// headless run; the window keeps one size for the whole run and shows each
// screen in its 4:3 area with its own scaling; the title names the file;
// Print-Screen saves the headless shot's picture; Ctrl+Q and a lost server
// end the run as they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "binary_run.h"
#include "flow_harness.h"
#include "screen/sharp_scale.h"
#include "screen/display_geometry.h"
#include "desktop_scenario.h"

namespace molven::e2e {
namespace {
namespace fs = std::filesystem;

const std::string kExample = MOLVEN_SOURCE_DIR "/examples/cashin.dat";

#define SKIP_WITHOUT_DESKTOP_TOOLS()                                        \
    if (const std::string missing = missingDesktopTool(); !missing.empty()) \
    GTEST_SKIP() << missing << " is not installed"

// A shot as a window of the given size shows it: scaled into the window's
// centred 4:3 area by the window's own scaling, black around it.
Picture shownOnDesktop(const Picture& shot, int width, int height) {
    std::map<std::uint32_t, std::uint8_t> numbers;
    std::array<std::uint32_t, 256> colours{};
    std::vector<std::uint8_t> indices;
    for (std::size_t i = 0; i < shot.rgb.size(); i += 3) {
        const std::uint32_t colour =
            shot.rgb[i] | std::uint32_t(shot.rgb[i + 1]) << 8 | std::uint32_t(shot.rgb[i + 2]) << 16;
        const auto [place, added] = numbers.try_emplace(colour, std::uint8_t(numbers.size()));
        if (added) colours[place->second] = colour;
        indices.push_back(place->second);
    }
    const PictureRect area = letterboxRect({width, height});
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), 0);
    SharpScaler scaler;
    scaler.scale(
        {indices.data(), shot.width, shot.height}, colours,
        {reinterpret_cast<std::uint8_t*>(&pixels[std::size_t(area.y) * std::size_t(width) + std::size_t(area.x)]),
         std::size_t(width) * 4, area.width, area.height});
    Picture shown{width, height, {}};
    for (const std::uint32_t pixel : pixels)
        for (int c = 0; c < 3; ++c) shown.rgb.push_back(std::uint8_t(pixel >> (8 * c)));
    return shown;
}

struct Mismatches {
    int count = 0;
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;  // in window pixels
};

Mismatches compare(const Picture& desktop, const Picture& expected) {
    Mismatches found;
    for (int y = 0; y < desktop.height; ++y)
        for (int x = 0; x < desktop.width; ++x) {
            if (std::equal(desktop.at(x, y), desktop.at(x, y) + 3, expected.at(x, y))) continue;
            ++found.count;
            found.minX = std::min(found.minX, x), found.maxX = std::max(found.maxX, x);
            found.minY = std::min(found.minY, y), found.maxY = std::max(found.maxY, y);
        }
    return found;
}

// The windowed run's shots are those of the headless run with the same
// keys, file for file; only the log's last line tells how each ended (the
// scenario ends a window still open with SIGTERM, as the desktop does at
// log-out).
void expectSameShots(const fs::path& desktopShots, const fs::path& headlessShots,
                     const std::string& end = "end SIGTERM") {
    std::vector<std::string> desktopEvents = fileLines(desktopShots / "events.log");
    std::vector<std::string> headlessEvents = fileLines(headlessShots / "events.log");
    ASSERT_FALSE(desktopEvents.empty());
    ASSERT_FALSE(headlessEvents.empty());
    EXPECT_EQ(desktopEvents.back(), end);
    EXPECT_EQ(headlessEvents.back(), "keys exhausted");
    desktopEvents.pop_back();
    headlessEvents.pop_back();
    EXPECT_EQ(desktopEvents, headlessEvents);
    for (const auto& entry : fs::directory_iterator(headlessShots)) {
        const fs::path name = entry.path().filename();
        if (name == "events.log") continue;
        EXPECT_EQ(readWholeFile(desktopShots / name), readWholeFile(entry.path())) << name;
    }
}

fs::path headlessShots(const Scratch& scratch, const std::string& keys, const std::vector<std::string>& arguments,
                       const std::string& name = "headless") {
    const fs::path shots = scratch.dir() / name;
    std::vector<std::string> words = {"--headless", "--shots", shots.string(), "--keys", keys};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const BinaryRun run = runBinary(scratch.dir(), words);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return shots;
}

std::string sizeOf(int width, int height) { return std::to_string(width) + " " + std::to_string(height) + "\n"; }

TEST(DesktopUnderXvfb, TypedKeysGiveTheHeadlessScreensAndTheDesktopShowsThem) {
    SKIP_WITHOUT_DESKTOP_TOOLS();
    Scratch scratch;
    const fs::path desktopRun = scratch.dir() / "windowed";
    // Two help pages, then at the prompt: abc, Left, X over the c, Home, Del.
    ASSERT_TRUE(runDesktopScenario(desktopRun, "1024x768",
                                   {"shot:1", "title:start", "key:x", "key:y", "key:a", "key:b", "key:c", "key:Left",
                                    "key:X", "key:Home", "key:Delete", "shot:10", "size:last", "grab:last"}));
    const fs::path headless = headlessShots(scratch, "xyabc{Left}X{Home}{Del}", {});
    expectSameShots(desktopRun / "shots", headless);
    EXPECT_EQ(fileLines(headless / "events.log").size(), std::size_t(12));
    const auto lastText = fileLines(headless / "0010.txt");
    EXPECT_NE(std::find_if(lastText.begin(), lastText.end(),
                           [](const std::string& row) {
                               return row.rfind("Enter data file name (Press ENTER to end) : bX   ", 0) == 0;
                           }),
              lastText.end())
        << "the typed line after the edits";
    EXPECT_EQ(readWholeFile(desktopRun / "title-start"), "MOLVEN\n") << "no chart yet";

    // On a 1024 x 768 desktop the window is 640 x 480 (1x), and it shows the
    // 720 x 400 text screen averaged down across and up and down.
    ASSERT_EQ(readWholeFile(desktopRun / "size-last"), sizeOf(640, 480));
    const auto desktop = readPpm(desktopRun / "last.ppm");
    const auto shot = readPng(headless / "0010.png");
    ASSERT_TRUE(desktop && shot);
    ASSERT_EQ(shot->width, 720);
    const Mismatches mismatches = compare(*desktop, shownOnDesktop(*shot, 640, 480));
    // The window may catch the blinking cursor off: then the only pixels that
    // differ lie around the cursor's cell (9 x 16 screen pixels, 8 x 19.2 here).
    if (mismatches.count > 0) {
        EXPECT_LE(mismatches.maxX - mismatches.minX, 10) << "differences beyond one cell";
        EXPECT_LE(mismatches.maxY - mismatches.minY, 21) << "differences beyond one cell";
    }
}

TEST(DesktopUnderXvfb, TheChartAtOneTimesIsTheShotPixelForPixelAndItsKeysWork) {
    SKIP_WITHOUT_DESKTOP_TOOLS();
    Scratch scratch;
    const fs::path data = scratch.write("c.dat",
                                        "12, 12, 87, 88, \"Cash In\"\r\n"
                                        "1, 2, -3, -999, 5, 6, 7, 8, 9, 10, 11, 12\r\n"
                                        "13, 14, 15, 16, 17, 18, -999, 20, -21, 22, 23, 24\r\n");
    const fs::path desktopRun = scratch.dir() / "windowed";
    // The chart, its first year's line toggled off, then a key it refuses.
    ASSERT_TRUE(runDesktopScenario(desktopRun, "1024x768",
                                   {"shot:1", "key:1", "key:z", "shot:3", "size:last", "grab:last", "title:chart"},
                                   {data.string()}));
    const fs::path headless = headlessShots(scratch, "1z", {data.string()});
    expectSameShots(desktopRun / "shots", headless);
    EXPECT_EQ(fileLines(headless / "events.log")[0], "mode 12");
    EXPECT_NE(readWholeFile(headless / "0001.png"), readWholeFile(headless / "0002.png")) << "the line went away";
    EXPECT_EQ(readWholeFile(desktopRun / "title-chart"), "MOLVEN - C.DAT\n");

    ASSERT_EQ(readWholeFile(desktopRun / "size-last"), sizeOf(640, 480));
    const auto desktop = readPpm(desktopRun / "last.ppm");
    const auto shot = readPng(headless / "0003.png");
    ASSERT_TRUE(desktop && shot);
    EXPECT_EQ(desktop->rgb, shot->rgb);
}

TEST(DesktopUnderXvfb, TheDesktopKeepsOneSizeAcrossEveryModeAndShowsEachAt4To3) {
    SKIP_WITHOUT_DESKTOP_TOOLS();
    Scratch scratch;
    const fs::path desktopRun = scratch.dir() / "windowed";
    // A 1920 x 1440 desktop: three quarters of it hold 640 x 480 twice.
    // The chart (mode 9), G, H (text), a key, F, a key.
    std::vector<std::string> steps = {"shot:1", "size:1", "title:chart"};
    const char* keys[] = {"g", "h", "space", "f", "space"};
    for (int n = 0; n < 5; ++n) {
        steps.push_back(std::string("key:") + keys[n]);
        steps.push_back("shot:" + std::to_string(n + 2));
        steps.push_back("size:" + std::to_string(n + 2));
    }
    steps.push_back("grab:last");
    // Full screen and back, on the chart: the window returns to its size.
    for (const char* step : {"key:alt+Return", "pause:0.7", "size:full", "key:alt+Return", "pause:0.7", "size:back"})
        steps.push_back(step);
    ASSERT_TRUE(runDesktopScenario(desktopRun, "1920x1440", steps, {kExample}));
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(readWholeFile(desktopRun / ("size-" + std::to_string(n))), sizeOf(1280, 960)) << "after step " << n;
    EXPECT_EQ(readWholeFile(desktopRun / "size-full"), sizeOf(1920, 1440));
    EXPECT_EQ(readWholeFile(desktopRun / "size-back"), sizeOf(1280, 960));
    EXPECT_EQ(readWholeFile(desktopRun / "title-chart"), "MOLVEN - CASHIN.DAT\n");

    const fs::path headless = headlessShots(scratch, "gh f ", {kExample});
    const std::vector<std::string> events = fileLines(desktopRun / "shots" / "events.log");
    EXPECT_NE(std::find(events.begin(), events.end(), "mode 0"), events.end()) << "the help screen is text";
    // 640 x 350 in 1280 x 960: twice across, 2.74 times down.
    const std::string lastShot = fileLines(headless / "events.log").rbegin()[1].substr(5) + ".png";
    const auto desktop = readPpm(desktopRun / "last.ppm");
    const auto shot = readPng(headless / lastShot);
    ASSERT_TRUE(desktop && shot);
    ASSERT_EQ(shot->height, 350);
    EXPECT_EQ(compare(*desktop, shownOnDesktop(*shot, 1280, 960)).count, 0);
}

TEST(DesktopUnderXvfb, TheIconIsTheExampleChartAsTheProgramDrawsIt) {
    SKIP_WITHOUT_DESKTOP_TOOLS();
    Scratch scratch;
    const fs::path desktopRun = scratch.dir() / "windowed";
    ASSERT_TRUE(runDesktopScenario(desktopRun, "1024x768", {"shot:1", "icon:a"}, {kExample}));
    const std::vector<std::string> numbers = fileLines(desktopRun / "icon-a");
    ASSERT_EQ(numbers.size(), 2u + 64 * 64);
    ASSERT_EQ(numbers[0], "64");
    ASSERT_EQ(numbers[1], "64");
    // The example's first screen at 4:3, 64 x 48 between transparent bands.
    const auto shot = readPng(headlessShots(scratch, "", {kExample}) / "0001.png");
    ASSERT_TRUE(shot);
    const Picture expected = shownOnDesktop(*shot, 64, 64);
    int wrong = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const unsigned char* rgb = expected.at(x, y);
            const std::uint32_t alpha = y >= 8 && y < 56 ? 0xFFu : 0u;
            const std::uint32_t pixel = alpha << 24 | std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2];
            wrong += std::stoul(numbers[std::size_t(2 + y * 64 + x)]) != pixel;
        }
    EXPECT_EQ(wrong, 0);
}

TEST(DesktopUnderXvfb, AUserResizeIsFilledAt4To3AndKeptAcrossModes) {
    SKIP_WITHOUT_DESKTOP_TOOLS();
    Scratch scratch;
    const fs::path desktopRun = scratch.dir() / "windowed";
    // Wider than 4:3, then below 1x (where a one-pixel stroke must not vanish).
    ASSERT_TRUE(runDesktopScenario(desktopRun, "1280x1024",
                                   {"shot:1", "resize:1000x600", "size:resized", "grab:resized", "resize:480x360",
                                    "grab:small", "key:h", "shot:2", "size:help"},
                                   {kExample}));
    ASSERT_EQ(readWholeFile(desktopRun / "size-resized"), sizeOf(1000, 600));
    EXPECT_EQ(readWholeFile(desktopRun / "size-help"), sizeOf(480, 360)) << "a mode change keeps the user's size";
    const fs::path headless = headlessShots(scratch, "", {kExample});
    const auto wide = readPpm(desktopRun / "resized.ppm");
    const auto small = readPpm(desktopRun / "small.ppm");
    const auto shot = readPng(headless / "0001.png");
    ASSERT_TRUE(wide && small && shot);
    // 800 x 600 in the middle, black bars of 100 at each side.
    EXPECT_EQ(compare(*wide, shownOnDesktop(*shot, 1000, 600)).count, 0);
    EXPECT_TRUE(std::all_of(wide->at(0, 300), wide->at(100, 300), [](unsigned char c) { return c == 0; }));
    ASSERT_EQ(small->width, 480);
    EXPECT_EQ(compare(*small, shownOnDesktop(*shot, 480, 360)).count, 0);
}

TEST(DesktopUnderXvfb, PrintScreenSavesTheHeadlessShotAndCtrlQCloses) {
    SKIP_WITHOUT_DESKTOP_TOOLS();
    Scratch scratch;
    const fs::path desktopRun = scratch.dir() / "windowed";
    const fs::path pictures = scratch.dir() / "pictures";
    fs::create_directories(pictures);
    // Print-Screen saves; Ctrl+Print-Screen is the program's key (a refused
    // key on the chart: a tone); Ctrl+Q closes.
    ASSERT_TRUE(
        runDesktopScenario(desktopRun, "1280x1024",
                           {"shot:1", "key:Print", "pause:0.5", "key:ctrl+Print", "shot:2", "key:ctrl+q", "exit:any"},
                           {"--screenshots", pictures.string(), kExample}));
    EXPECT_EQ(scenarioStatus(desktopRun), 0) << scenarioErrors(desktopRun);
    const fs::path headless = headlessShots(scratch, "{Ctrl-PrtSc}", {kExample});
    expectSameShots(desktopRun / "shots", headless, "end");

    std::vector<fs::path> saved;
    for (const auto& entry : fs::directory_iterator(pictures)) saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 1u) << "one file, no temporary left";
    const std::string name = saved[0].filename().string();
    EXPECT_TRUE(name.size() == 26 && name.starts_with("molven-") && name.ends_with(".png") && name[15] == '-') << name;
    EXPECT_EQ(scenarioErrors(desktopRun), "molven: screen saved as " + saved[0].string() + "\n");
    const auto screenshot = readPng(saved[0]);
    const auto shot = readPng(headless / "0001.png");
    ASSERT_TRUE(screenshot && shot);
    EXPECT_EQ(screenshot->width, 640);
    EXPECT_EQ(screenshot->height, 350);
    EXPECT_EQ(screenshot->rgb, shot->rgb);
    EXPECT_EQ(readWholeFile(saved[0]), readWholeFile(headless / "0001.png")) << "the same writer: the same bytes";
}

// Desktops commonly bind Print-Screen, as the stock configuration of the
// window manager here does: there Print-Screen never reaches the window,
// and Ctrl+Shift+S saves the same picture; the program never sees either.
TEST(DesktopUnderXvfb, WherePrintScreenIsTakenCtrlShiftSSavesTheScreen) {
    SKIP_WITHOUT_DESKTOP_TOOLS();
    if (!fs::exists("/etc/xdg/openbox/rc.xml")) GTEST_SKIP() << "no stock openbox configuration";
    Scratch scratch;
    const fs::path desktopRun = scratch.dir() / "windowed";
    const fs::path pictures = scratch.dir() / "pictures";
    fs::create_directories(pictures);
    ASSERT_TRUE(runDesktopScenario(
        desktopRun, "1280x1024-stockwm",
        {"shot:1", "key:Print", "pause:0.5", "key:ctrl+shift+s", "pause:0.5", "key:ctrl+q", "exit:any"},
        {"--screenshots", pictures.string(), kExample}));
    EXPECT_EQ(scenarioStatus(desktopRun), 0) << scenarioErrors(desktopRun);
    const fs::path headless = headlessShots(scratch, "", {kExample});
    expectSameShots(desktopRun / "shots", headless, "end");

    std::vector<fs::path> saved;
    for (const auto& entry : fs::directory_iterator(pictures)) saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(scenarioErrors(desktopRun), "molven: screen saved as " + saved[0].string() + "\n");
    EXPECT_EQ(readWholeFile(saved[0]), readWholeFile(headless / "0001.png"));
}

TEST(DesktopUnderXvfb, ALostDisplayOrADestroyedDesktopEndsTheRunWithStatus1AndOneLine) {
    SKIP_WITHOUT_DESKTOP_TOOLS();
    // Without a window manager nothing else talks to the server: the loss
    // reaches the program only through its own connection, in its wait.
    struct Case {
        const char* screen;
        const char* step;
        const char* line;
    };
    const Case cases[] = {
        {"1024x768", "kill:server", "molven: the connection to the display was lost\n"},
        {"1024x768-nowm", "kill:server", "molven: the connection to the display was lost\n"},
        {"1024x768", "destroy:window", "molven: the window was destroyed\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.step);
        Scratch scratch;
        const fs::path desktopRun = scratch.dir() / "windowed";
        ASSERT_TRUE(runDesktopScenario(desktopRun, c.screen, {"shot:1", c.step, "exit:any"}, {kExample}));
        EXPECT_EQ(scenarioStatus(desktopRun), 1);
        EXPECT_EQ(scenarioErrors(desktopRun), c.line);
        EXPECT_EQ(fileLines(desktopRun / "shots" / "events.log").back(), "end");
        EXPECT_NE(readWholeFile(desktopRun / "out.txt").find("Cash In"), std::string::npos) << "the last screen";
    }
}

}  // namespace
}  // namespace molven::e2e

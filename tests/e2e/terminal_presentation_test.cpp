// One presentation everywhere: the window, the terminal's sixel and kitty
// pictures and the web page's canvas show a screen at a size as the
// headless shot of the same run scaled to that size by the scaler every
// front-end uses. The chart of a 350-row mode (the example, mode 9) is the
// case where row repetition and area averaging part: its 350 rows are shown
// on 960. Each front-end is read back from what it really shows: the
// window from the X server, the terminal's pictures decoded from the bytes
// it was sent, the canvas from headless Chromium's screenshot at the
// device's pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

#include "binary_run.h"
#include "support/scaled_shot.h"
#include "support/scratch_folder.h"
#include "terminal_pty.h"
#include "terminal_screens.h"
#ifdef MOLVEN_WITH_DESKTOP
#include "screen/display_geometry.h"
#include "desktop_scenario.h"
#endif

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kExample = MOLVEN_SOURCE_DIR "/examples/cashin.dat";

struct Rgb8 {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

// The example's chart, headless: its first shot, and that shot at the size.
ShotPicture headlessChart(const testing::ScratchFolder& scratch) {
    const fs::path shots = scratch.path("headless");
    const BinaryRun run = runBinary(scratch.dir(), {"--headless", "--shots", shots.string(), kExample});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return readShot(shots, 1).png;
}

Rgb8 scaledTo(const ShotPicture& shot, int width, int height) {
    return {width, height, testing::scaledShot(shot.rgb.data(), shot.width, shot.height, width, height)};
}

// "" when `shown` (RGB, `width` wide) holds `expected` at (left, top);
// otherwise how many pixels differ and where the first are.
std::string differences(const Rgb8& expected, const std::uint8_t* shown, int width, int left, int top) {
    std::ostringstream found;
    int wrong = 0;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            const std::uint8_t* want =
                &expected.rgb[(std::size_t(y) * std::size_t(expected.width) + std::size_t(x)) * 3];
            const std::uint8_t* got = shown + (std::size_t(top + y) * std::size_t(width) + std::size_t(left + x)) * 3;
            if (std::equal(want, want + 3, got)) continue;
            if (wrong++ < 3)
                found << "pixel " << x << "," << y << " is " << int(got[0]) << "," << int(got[1]) << "," << int(got[2])
                      << " for " << int(want[0]) << "," << int(want[1]) << "," << int(want[2]) << "; ";
        }
    if (wrong) found << wrong << " of " << expected.width * expected.height << " pixels differ";
    return found.str();
}

// ---- the web page, through tests/web/canvas-device-pixels.mjs

std::string programOnPath(const char* name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (fs::exists(fs::path(folder) / name)) return (fs::path(folder) / name).string();
    return "";
}

fs::path webSite() {
    const char* site = std::getenv("MOLVEN_SITE");
    return site ? fs::path(site) : fs::path(MOLVEN_SOURCE_DIR) / "build-web" / "site";
}

// What the web tests need that is missing, or "".
std::string missingForWeb() {
    if (programOnPath("node").empty()) return "node";
    if (programOnPath("chromium").empty() && programOnPath("chromium-browser").empty() && !std::getenv("CHROMIUM"))
        return "chromium";
    if (!fs::exists(fs::path(MOLVEN_SOURCE_DIR) / "tests/web/node_modules/puppeteer-core"))
        return "tests/web/node_modules (npm ci in tests/web)";
    if (!fs::exists(webSite() / "molven.wasm")) return "the web page (tools/build-web.sh)";
    return "";
}

struct CanvasShot {
    double ratio = 0, left = 0, top = 0;
    int width = 0, height = 0;
    ShotPicture picture;
};

double jsonNumber(const std::string& json, const std::string& name) {
    const std::size_t at = json.find("\"" + name + "\":");
    return at == std::string::npos ? std::nan("") : std::atof(json.c_str() + at + name.size() + 3);
}

struct PageCase {
    double ratio;
    int viewportWidth, viewportHeight;
    // Given to the page once the run waits for a key, when thenRatio > 0.
    double thenRatio = 0;
    int thenWidth = 0, thenHeight = 0;
};

// The page's canvas for each case; `which`: the JSON request's first fields.
std::vector<CanvasShot> canvasShots(const testing::ScratchFolder& scratch, const std::vector<PageCase>& cases,
                                    const std::string& which = "\"file\": \"" + kExample + "\"") {
    std::ostringstream request;
    request << "{" << which << ", \"cases\": [";
    for (std::size_t i = 0; i < cases.size(); ++i)
        request << (i ? ", " : "") << "{\"ratio\": " << cases[i].ratio << ", \"viewport\": [" << cases[i].viewportWidth
                << ", " << cases[i].viewportHeight << "]"
                << (cases[i].thenRatio > 0
                        ? ", \"then\": {\"ratio\": " + std::to_string(cases[i].thenRatio) + ", \"viewport\": [" +
                              std::to_string(cases[i].thenWidth) + ", " + std::to_string(cases[i].thenHeight) + "]}"
                        : std::string())
                << "}";
    request << "]}";
    const fs::path out = scratch.path("canvas");
    const BinaryRun run =
        runProgram(programOnPath("node"), scratch.dir(),
                   {MOLVEN_SOURCE_DIR "/tests/web/canvas-device-pixels.mjs", out.string(), request.str()}, 180,
                   {"MOLVEN_SITE=" + webSite().string()});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    std::vector<CanvasShot> shots;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string json = readWholeFile(out / (std::to_string(i) + ".json"));
        CanvasShot shot{jsonNumber(json, "ratio"),       jsonNumber(json, "left"),
                        jsonNumber(json, "top"),         int(jsonNumber(json, "width")),
                        int(jsonNumber(json, "height")), readPicturePng(out / (std::to_string(i) + ".png"))};
        shots.push_back(std::move(shot));
    }
    return shots;
}

bool wholeNumber(double value) { return std::abs(value - std::round(value)) < 1e-3; }

// The canvas at every device-pixel ratio people's screens have, and on a
// page too small for the screen at 1x: it lies on whole device pixels, and
// each of its device pixels is the scaled shot's.
TEST(OnePresentation, TheWebCanvasIsTheScaledShotOnWholeDevicePixelsAtEveryRatio) {
    if (const std::string missing = missingForWeb(); !missing.empty()) GTEST_SKIP() << missing << " is missing";
    testing::ScratchFolder scratch;
    const ShotPicture shot = headlessChart(scratch);
    ASSERT_EQ(shot.height, 350);
    // Then: the page made smaller, and moved to a screen of another ratio,
    // while the program waits; and pages too small for the screen at 1x.
    const std::vector<PageCase> cases = {{1, 1400, 1100},
                                         {1.25, 1100, 900},
                                         {1.5, 1100, 900},
                                         {1.75, 1000, 800},
                                         {2, 1100, 900},
                                         {1.1, 1300, 1000},
                                         {1, 1400, 1100, 1, 900, 700},
                                         {1, 1400, 1100, 2, 1100, 900},
                                         {1, 500, 420},
                                         {1.25, 400, 330},
                                         {1.5, 333, 290}};
    const std::vector<CanvasShot> shots = canvasShots(scratch, cases);
    ASSERT_EQ(shots.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const CanvasShot& canvas = shots[i];
        SCOPED_TRACE("device-pixel ratio " + std::to_string(cases[i].ratio) + ", page " +
                     std::to_string(cases[i].viewportWidth) + "x" + std::to_string(cases[i].viewportHeight));
        EXPECT_NEAR(canvas.ratio, cases[i].thenRatio > 0 ? cases[i].thenRatio : cases[i].ratio, 1e-6);
        EXPECT_TRUE(wholeNumber(canvas.left) && wholeNumber(canvas.top))
            << "the canvas's corner at " << canvas.left << "," << canvas.top << " device pixels";
        EXPECT_LE(std::abs(canvas.width * 3 - canvas.height * 4), 4) << canvas.width << "x" << canvas.height;
        ASSERT_EQ(canvas.picture.width, canvas.width);
        EXPECT_EQ(
            differences(scaledTo(shot, canvas.width, canvas.height), canvas.picture.rgb.data(), canvas.width, 0, 0),
            "");
        if (i + 3 >= cases.size()) {
            EXPECT_LT(canvas.width, 640) << "below 1x";
        }
        if (cases[i].thenRatio > 0) {
            EXPECT_EQ(canvas.width, cases[i].thenRatio == 1 ? 640 : 1920) << "drawn again for the new page";
        }
    }
}

// The prompt's cursor blinks in a layer over the canvas: held in its
// visible phase, canvas and layer together are the headless shot (which
// shows the cursor) scaled, at any ratio.
TEST(OnePresentation, TheCursorsLayerLiesOnTheScaledShotAtEveryRatio) {
    if (const std::string missing = missingForWeb(); !missing.empty()) GTEST_SKIP() << missing << " is missing";
    testing::ScratchFolder scratch;
    const fs::path shots = scratch.path("headless");
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", shots.string(), "--keys", "  "}).exitStatus, 0);
    const ShotPicture prompt = readShot(shots, 3).png;
    ASSERT_EQ(prompt.width, 720);
    const std::vector<PageCase> cases = {{1, 800, 650}, {1.25, 800, 650}, {1.5, 800, 650}, {2, 800, 650}};
    const std::vector<CanvasShot> canvas = canvasShots(scratch, cases, "\"keys\": \"  \", \"layers\": true");
    ASSERT_EQ(canvas.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("device-pixel ratio " + std::to_string(cases[i].ratio));
        ASSERT_EQ(canvas[i].picture.width, canvas[i].width);
        EXPECT_EQ(differences(scaledTo(prompt, canvas[i].width, canvas[i].height), canvas[i].picture.rgb.data(),
                              canvas[i].width, 0, 0),
                  "");
    }
}

// ---- the four front-ends at one size

constexpr int kWidth = 1280, kHeight = 960;

TEST(OnePresentation, TheDesktopSixelKittyAndTheWebCanvasShowTheSamePixelsOfA350RowMode) {
    testing::ScratchFolder scratch;
    const ShotPicture shot = headlessChart(scratch);
    ASSERT_EQ(shot.height, 350);
    const Rgb8 expected = scaledTo(shot, kWidth, kHeight);
    ASSERT_FALSE(expected.rgb.empty());
    // Rows averaged, not repeated: blends of the palette's colours show.
    std::set<std::array<std::uint8_t, 3>> colours;
    for (std::size_t i = 0; i < expected.rgb.size(); i += 3)
        colours.insert({expected.rgb[i], expected.rgb[i + 1], expected.rgb[i + 2]});
    EXPECT_GT(colours.size(), 16u);

    // The terminal: 100 x 40 cells of 16 x 32 pixels hold the picture twice its size.
    for (const TerminalAnswers answers : {TerminalAnswers::Sixel, TerminalAnswers::Kitty}) {
        const bool sixel = answers == TerminalAnswers::Sixel;
        SCOPED_TRACE(sixel ? "sixel" : "kitty");
        PtySetup setup;
        setup.answers = answers;
        const fs::path shots = scratch.path(sixel ? "sixel" : "kitty");
        PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), kExample}, setup);
        ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
        const HeadlessShot chart{shot, {"x"}, {}};
        EXPECT_EQ(run.pumpUntilShown([&] {
            return sixel ? sixelDifferences(run.terminal(), chart, 2) : kittyDifferences(run.terminal(), chart, 2);
        }),
                  "");
        run.type("E");
        EXPECT_EQ(run.waitForExit(), 0);
    }

    // What could not be compared here, said at the end (the test is then
    // skipped, not passed: tools/test.sh runs it again once the web page is built).
    std::string notCompared;
#ifdef MOLVEN_WITH_DESKTOP
    // The window: a 1920 x 1440 desktop opens it at 1280 x 960.
    if (const std::string missing = missingDesktopTool(); !missing.empty()) {
        notCompared += "the window (" + missing + " is not installed); ";
    } else {
        const fs::path desktopRun = scratch.path("window");
        ASSERT_TRUE(runDesktopScenario(desktopRun, "1920x1440", {"shot:1", "size:chart", "grab:chart"}, {kExample}));
        EXPECT_EQ(readWholeFile(desktopRun / "size-chart"), "1280 960\n");
        const auto desktop = readPpm(desktopRun / "chart.ppm");
        ASSERT_TRUE(desktop);
        const PictureRect area = letterboxRect({desktop->width, desktop->height});
        ASSERT_EQ(area.width, kWidth);
        EXPECT_EQ(differences(expected, desktop->rgb.data(), desktop->width, area.x, area.y), "") << "the window";
    }
#else
    notCompared += "the window (built without it); ";
#endif

    // The web page at a device-pixel ratio of 1 on a page that holds it twice.
    if (const std::string missing = missingForWeb(); !missing.empty()) {
        notCompared += "the web canvas (" + missing + " is missing); ";
    } else {
        const std::vector<CanvasShot> canvas = canvasShots(scratch, {{1, 1400, 1100}});
        ASSERT_EQ(canvas.size(), 1u);
        ASSERT_EQ(canvas[0].width, kWidth);
        ASSERT_EQ(canvas[0].height, kHeight);
        EXPECT_EQ(differences(expected, canvas[0].picture.rgb.data(), kWidth, 0, 0), "") << "the web canvas";
    }
    if (!notCompared.empty()) GTEST_SKIP() << "not compared: " << notCompared;
}

}  // namespace
}  // namespace molven::e2e

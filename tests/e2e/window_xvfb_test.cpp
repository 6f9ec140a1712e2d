// The real window on a private X server: keys typed through the server give
// the same screens as the same keys given to a headless run, and the window
// shows that screen filling its 4:3 area at the window's scale.
#include <gtest/gtest.h>

#include <csignal>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "binary_run.h"
#include "flow_harness.h"

namespace molven::e2e {
namespace {
namespace fs = std::filesystem;

bool toolPresent(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3]; }
};

// The next header field of a PPM, past blanks and comment lines.
std::string ppmField(std::istream& in) {
    std::string field;
    for (int c = in.get(); c != EOF; c = in.get()) {
        if (c == '#' && field.empty()) {
            while (c != EOF && c != '\n') c = in.get();
        } else if (std::isspace(c)) {
            if (!field.empty()) break;
        } else {
            field += char(c);
        }
    }
    return field;
}

// Binary PPM (P6, 8-bit), as the image converter writes it.
std::optional<Picture> readPpm(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    Picture picture;
    if (ppmField(in) != "P6") return std::nullopt;
    picture.width = std::atoi(ppmField(in).c_str());
    picture.height = std::atoi(ppmField(in).c_str());
    if (ppmField(in) != "255" || picture.width <= 0 || picture.height <= 0) return std::nullopt;
    picture.rgb.resize(std::size_t(picture.width) * std::size_t(picture.height) * 3);
    in.read(reinterpret_cast<char*>(picture.rgb.data()), std::streamsize(picture.rgb.size()));
    if (!in) return std::nullopt;
    return picture;
}

std::optional<Picture> pngAsPicture(const fs::path& png) {
    const fs::path ppm = png.string() + ".ppm";
    if (std::system(("convert " + shellQuoted(png.string()) + " " + shellQuoted("ppm:" + ppm.string())).c_str()) != 0)
        return std::nullopt;
    return readPpm(ppm);
}

// Whether the window pixel equals one of the screen pixels around the place
// it was sampled from, so that either way of rounding is accepted.
bool sampledFromNear(const Picture& screen, const unsigned char* shown, int sx, int sy) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = std::clamp(sx + dx, 0, screen.width - 1), y = std::clamp(sy + dy, 0, screen.height - 1);
            if (std::equal(shown, shown + 3, screen.at(x, y))) return true;
        }
    return false;
}

struct Mismatches {
    int count = 0;
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;  // in screen pixels
};

Mismatches compareWindowWithScreen(const Picture& window, const Picture& screen) {
    Mismatches found;
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            const int sx = int(std::int64_t(x) * screen.width / window.width);
            const int sy = int(std::int64_t(y) * screen.height / window.height);
            if (sampledFromNear(screen, window.at(x, y), sx, sy)) continue;
            ++found.count;
            found.minX = std::min(found.minX, sx), found.maxX = std::max(found.maxX, sx);
            found.minY = std::min(found.minY, sy), found.maxY = std::max(found.maxY, sy);
        }
    return found;
}

bool xToolsMissing(std::string& which) {
    for (const char* tool : {"Xvfb", "xdotool", "xwd", "xwininfo", "convert", "timeout"})
        if (!toolPresent(tool)) {
            which = tool;
            return true;
        }
    return false;
}

// Runs the program in a window on a private X server from the scratch
// folder, types the xdotool keys, and waits for the given shot.
::testing::AssertionResult runInWindow(const Scratch& scratch, const fs::path& out, const std::string& keys, int shots,
                                       const std::vector<std::string>& programArguments = {}) {
    std::string command = "cd " + shellQuoted(scratch.dir().string()) + " && timeout -k 5 90 " +
                          shellQuoted(MOLVEN_SOURCE_DIR "/tools/xvfb-e2e.sh") + " " + shellQuoted(MOLVEN_BINARY) + " " +
                          shellQuoted(out.string()) + " " + std::to_string(shots) + " " + keys + " --";
    for (const std::string& word : programArguments) command += " " + shellQuoted(word);
    if (std::system(command.c_str()) != 0) return ::testing::AssertionFailure() << readWholeFile(out / "script.log");
    // The script ends the program with SIGTERM, as the desktop does at log-out.
    if (readWholeFile(out / "status") != std::to_string(128 + SIGTERM) + "\n")
        return ::testing::AssertionFailure() << "exit status " << readWholeFile(out / "status") << readWholeFile(out / "err.txt");
    return ::testing::AssertionSuccess();
}

// The windowed run's shots are those of the headless run with the same
// keys, file for file; only the log's last line tells how each ended.
void expectSameShots(const fs::path& windowShots, const fs::path& headlessShots, int shots) {
    std::vector<std::string> windowEvents = fileLines(windowShots / "events.log");
    std::vector<std::string> headlessEvents = fileLines(headlessShots / "events.log");
    ASSERT_FALSE(windowEvents.empty());
    ASSERT_FALSE(headlessEvents.empty());
    EXPECT_EQ(windowEvents.back(), "end SIGTERM");
    EXPECT_EQ(headlessEvents.back(), "keys exhausted");
    windowEvents.pop_back();
    headlessEvents.pop_back();
    EXPECT_EQ(windowEvents, headlessEvents);
    for (int n = 1; n <= shots + 1; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "%04d", n);
        for (const char* extension : {".png", ".txt", ".attr"}) {
            const fs::path shot = headlessShots / (std::string(name) + extension);
            EXPECT_EQ(fs::exists(windowShots / shot.filename()), fs::exists(shot)) << shot;
            EXPECT_EQ(readWholeFile(windowShots / shot.filename()), readWholeFile(shot)) << shot;
        }
    }
}

// Reads the window's last picture and the headless shot it should show; the
// window must have reported, and shown, `width` x `height` pixels.
::testing::AssertionResult readWindowAndShot(const fs::path& windowed, const fs::path& shot, int width, int height,
                                             Picture& window, Picture& screen) {
    const std::string size = readWholeFile(windowed / "window-size");
    if (size != std::to_string(width) + " " + std::to_string(height) + "\n")
        return ::testing::AssertionFailure() << "the window reported its size as " << size;
    const auto shown = readPpm(windowed / "window.ppm");
    if (!shown) return ::testing::AssertionFailure() << "no window picture";
    if (shown->width != width || shown->height != height)
        return ::testing::AssertionFailure() << "the window picture is " << shown->width << " x " << shown->height;
    const auto shotPicture = pngAsPicture(shot);
    if (!shotPicture) return ::testing::AssertionFailure() << "cannot read " << shot;
    window = *shown;
    screen = *shotPicture;
    return ::testing::AssertionSuccess();
}

TEST(WindowUnderXvfb, TypedKeysGiveTheHeadlessScreensAndTheWindowShowsThem) {
    std::string missing;
    if (xToolsMissing(missing)) GTEST_SKIP() << missing << " is not installed";
    Scratch scratch;
    const fs::path windowed = scratch.dir() / "windowed";
    // Two help pages, then at the prompt: abc, Left, X over the c, Home, Del.
    const int shotsBeforeTheEnd = 10;
    ASSERT_TRUE(runInWindow(scratch, windowed, "x y a b c Left X Home Delete", shotsBeforeTheEnd));

    const fs::path headless = scratch.dir() / "headless";
    const BinaryRun run = runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), "--keys", "xyabc{Left}X{Home}{Del}"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    expectSameShots(windowed / "shots", headless, shotsBeforeTheEnd);
    EXPECT_EQ(fileLines(headless / "events.log").size(), std::size_t(shotsBeforeTheEnd + 2));
    const auto lastText = fileLines(headless / "0010.txt");
    EXPECT_NE(std::find_if(lastText.begin(), lastText.end(), [](const std::string& row) {
                  return row.rfind("Enter data file name (Press ENTER to end) : bX   ", 0) == 0;
              }), lastText.end())
        << "the typed line after the edits";
    EXPECT_EQ(run.out, readWholeFile(windowed / "out.txt"));

    // On a 1024 x 768 desktop the text screen's window is one 720-pixel width
    // at 4:3, and it shows the shot stretched to fill it.
    Picture window, screen;
    ASSERT_TRUE(readWindowAndShot(windowed, headless / "0010.png", 720, 540, window, screen));
    ASSERT_EQ(screen.width, 720);
    ASSERT_EQ(screen.height, 400);
    // The window may catch the blinking cursor off: then the only pixels that
    // differ lie in the cursor's cell.
    const Mismatches mismatches = compareWindowWithScreen(window, screen);
    if (mismatches.count > 0) {
        EXPECT_EQ(mismatches.minX / 9, mismatches.maxX / 9) << "differences beyond one cell";
        EXPECT_EQ(mismatches.minY / 16, mismatches.maxY / 16) << "differences beyond one cell";
        EXPECT_LE(mismatches.count, 9 * 16 * 2) << "differences beyond the cursor";
    }
}

TEST(WindowUnderXvfb, TheChartsModeRefitsTheWindowAndItsKeysWork) {
    std::string missing;
    if (xToolsMissing(missing)) GTEST_SKIP() << missing << " is not installed";
    Scratch scratch;
    scratch.write("c.dat", "12, 12, 87, 88, \"Cash In\"\r\n"
                           "1, 2, -3, -999, 5, 6, 7, 8, 9, 10, 11, 12\r\n"
                           "13, 14, 15, 16, 17, 18, -999, 20, -21, 22, 23, 24\r\n");
    const fs::path windowed = scratch.dir() / "windowed";
    // The chart, its first year's line toggled off, then a key it refuses.
    ASSERT_TRUE(runInWindow(scratch, windowed, "1 z", 3, {"c.dat"}));
    const fs::path headless = scratch.dir() / "headless";
    const BinaryRun run = runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), "--keys", "1z", "c.dat"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    expectSameShots(windowed / "shots", headless, 3);
    EXPECT_EQ(fileLines(headless / "events.log")[0], "mode 12");
    EXPECT_NE(readWholeFile(headless / "0001.png"), readWholeFile(headless / "0002.png")) << "the line went away";

    // 640 x 480 is already 4:3: on this desktop the window takes it one to one.
    Picture window, screen;
    ASSERT_TRUE(readWindowAndShot(windowed, headless / "0003.png", 640, 480, window, screen));
    EXPECT_EQ(window.rgb, screen.rgb);
}

}  // namespace
}  // namespace molven::e2e

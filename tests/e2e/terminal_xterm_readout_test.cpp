// The readout in a real terminal: Debian's xterm as a VT340 on a private X
// server reports the pointer in SGR pixels. The pointer moved (xdotool) onto
// the pixel where the screenshot shows a known point of the example names
// it in xterm's title; moved away, and after the run, xterm's own title is
// back.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "binary_run.h"
#include "support/scratch_folder.h"
#include "terminal_screens.h"
#include "terminal_x_server.h"

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kData = MOLVEN_SOURCE_DIR "/examples/cashin.dat";
const std::string kOwnTitle = "xterm before the run";

const std::array<int, 256>& xtermLevels() {
    static const std::array<int, 256> levels = [] {
        std::array<int, 256> table{};
        for (int level = 0; level < 256; ++level) table[std::size_t(level)] = sixelLevelShown(level);
        return table;
    }();
    return levels;
}

// The pixel of a point of the example in mode 9 (640 x 350), as the window
// mapping gives it (see terminal_readout_test.cpp).
struct ScreenPixel {
    int x, y;
};
ScreenPixel mode9Pixel(int point, int value) {
    return {int(std::lround(point * double(639.0f / 12.0f))), int(std::lround((26 - value) * double(349.0f / 49.0f)))};
}

TEST(TerminalXtermReadout, ThePointerOnAPointNamesItInXtermsTitle) {
    if (!toolPresent("Xvfb") || !toolPresent("xterm") || !toolPresent("import") || !toolPresent("xdotool"))
        GTEST_SKIP() << "Xvfb, xterm, ImageMagick or xdotool is not installed";
    testing::ScratchFolder scratch;
    const XServer server(1024, 768);
    ASSERT_FALSE(server.display().empty());
    const fs::path shots = scratch.path("shots"), status = scratch.path("status"), pid = scratch.path("pid");
    const std::string script = "echo $$ > " + shellQuoted(pid.string()) + "; exec env -u DISPLAY " +
                               shellQuoted(MOLVEN_BINARY) + " --terminal --shots " + shellQuoted(shots.string()) + " " +
                               shellQuoted(kData);
    const std::string wrapped =
        "sh -c " + shellQuoted(script) + "; echo $? > " + shellQuoted(status.string()) + "; sleep 60";
    const Spawned terminal(
        {"xterm", "-ti", "vt340", "-T", kOwnTitle, "-geometry", "120x45+0+0", "-e", "sh", "-c", wrapped},
        {"DISPLAY=" + server.display()});
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(waitFor([&] { return fs::exists(shotPath(shots, 1, "png")); }, 30s));
    const fs::path headless = scratch.path("headless");
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), kData}).exitStatus, 0);
    const ShotPicture chart = readShot(headless, 1).png;
    ASSERT_EQ(chart.width, 640);
    std::this_thread::sleep_for(1500ms);  // xterm draws what it was sent
    const Match shown = bestMatch(server.screenshot(scratch.path("screen.png")), chart, 1, xtermLevels());
    ASSERT_EQ(shown.share, 1.0) << "the chart at 1x (640 x 480)";

    const std::string display = "DISPLAY=" + server.display() + " ";
    const std::string window = commandOutput(display + "xdotool search --name '^" + kOwnTitle + "$' 2>/dev/null");
    ASSERT_FALSE(window.empty());
    const auto title = [&] { return commandOutput(display + "xdotool getwindowname " + window); };
    // The screen pixel's centre on the 640 x 480 picture the screenshot found.
    const auto pointAt = [&](double x, double y) {
        const int screenX = shown.x + int((x + 0.5) * 640 / 640), screenY = shown.y + int((y + 0.5) * 480 / 350);
        return std::system((display + "xdotool mousemove " + std::to_string(screenX) + " " + std::to_string(screenY))
                               .c_str()) == 0;
    };
    const auto titleBecomes = [&](const std::string& wanted) {
        return waitFor([&] { return title() == wanted + "\n"; }, 5s);
    };
    const ScreenPixel point5 = mode9Pixel(5, 5), point9 = mode9Pixel(9, -21);
    ASSERT_TRUE(pointAt(point5.x, point5.y));
    EXPECT_TRUE(titleBecomes("MOLVEN - CASHIN.DAT - 87, point 5: 5")) << title();
    ASSERT_TRUE(pointAt(point9.x, point9.y));
    EXPECT_TRUE(titleBecomes("MOLVEN - CASHIN.DAT - 88, point 9: -21")) << title();
    ASSERT_TRUE(pointAt(300, 320));
    EXPECT_TRUE(titleBecomes(kOwnTitle)) << title();
    ASSERT_TRUE(pointAt(point5.x, point5.y));
    EXPECT_TRUE(titleBecomes("MOLVEN - CASHIN.DAT - 87, point 5: 5")) << title();

    const int molven = std::atoi(readWholeFile(pid).c_str());
    ASSERT_GT(molven, 0);
    ::kill(molven, SIGTERM);
    ASSERT_TRUE(waitFor([&] { return !readWholeFile(status).empty(); }, 10s));
    EXPECT_EQ(readWholeFile(status), "143\n");
    EXPECT_TRUE(titleBecomes(kOwnTitle)) << "given back at the end: " << title();
}

}  // namespace
}  // namespace molven::e2e

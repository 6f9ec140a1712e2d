// The readout in real terminals on a private X server: Debian's xterm as a
// VT340 and kitty (under software GL) report the pointer in SGR pixels,
// mlterm in cells. The pointer moved (xdotool) onto the pixel where the
// screenshot shows a known point of the example names it in the terminal's
// title; moved away, and after the run, the terminal's own title is back.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "binary_run.h"
#include "support/scratch_folder.h"
#include "support/example_pixel.h"
#include "terminal_screens.h"
#include "terminal_x_server.h"

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kData = MOLVEN_SOURCE_DIR "/examples/cashin.dat";

using testing::ScreenPixel;

struct Emulator {
    const char* name;
    const char* tool;
    std::vector<std::string> command;  // the script follows
    std::vector<std::string> environment;
    const std::array<int, 256>& (*levels)();
    std::string searchBy;  // what xdotool search finds its window by
};

void PrintTo(const Emulator& emulator, std::ostream* out) { *out << emulator.name; }

class TerminalEmulatorReadout : public ::testing::TestWithParam<Emulator> {};

TEST_P(TerminalEmulatorReadout, ThePointerOnAPointNamesItInTheTitle) {
    const Emulator& emulator = GetParam();
    for (const char* tool : {"Xvfb", "import", "xdotool", emulator.tool})
        if (!toolPresent(tool)) GTEST_SKIP() << tool << " is not installed";
    testing::ScratchFolder scratch;
    const XServer server(1024, 768);
    ASSERT_FALSE(server.display().empty());
    // The terminal stays open after the run, for its title to be read.
    const ProgramInTerminal program(scratch);
    std::vector<std::string> command = emulator.command;
    const std::vector<std::string> programWords = program.command(kData, 60);
    command.insert(command.end(), programWords.begin(), programWords.end());
    std::vector<std::string> environment = emulator.environment;
    environment.push_back("DISPLAY=" + server.display());
    const Spawned terminal(command, environment);
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(waitFor([&] { return fs::exists(shotPath(program.shots, 1, "png")); }, 30s));
    const fs::path headless = scratch.path("headless");
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), kData}).exitStatus, 0);
    const ShotPicture chart = readShot(headless, 1).png;
    ASSERT_EQ(chart.width, 640);
    // The chart as it comes: a slow terminal is asked again until it shows it.
    Match shown;
    for (int i = 0; i < 10 && shown.share < 1.0; ++i) {
        std::this_thread::sleep_for(1s);
        shown = bestMatch(server.screenshot(scratch.path("screen.png")), chart, 1, emulator.levels());
    }
    ASSERT_EQ(shown.share, 1.0) << "the chart at 1x (640 x 480)";

    const std::string display = "DISPLAY=" + server.display() + " ";
    std::string xid = commandOutput(display + "xdotool search " + emulator.searchBy + " 2>/dev/null");
    xid = xid.substr(0, xid.find('\n'));
    ASSERT_FALSE(xid.empty());
    const auto title = [&] {
        const std::string name = commandOutput(display + "xdotool getwindowname " + xid);
        return name.substr(0, name.find('\n'));
    };
    const std::string ownTitle = title();
    ASSERT_FALSE(ownTitle.empty());
    // The screen pixel's centre on the 640 x 480 picture the screenshot found.
    const auto pointAt = [&](double x, double y) {
        const int screenX = shown.x + int((x + 0.5) * 640 / 640), screenY = shown.y + int((y + 0.5) * 480 / 350);
        return std::system((display + "xdotool mousemove " + std::to_string(screenX) + " " + std::to_string(screenY))
                               .c_str()) == 0;
    };
    const auto titleBecomes = [&](const std::string& wanted) { return waitFor([&] { return title() == wanted; }, 5s); };
    const ScreenPixel point5 = testing::examplePixel(5, 5), point9 = testing::examplePixel(9, -21);
    ASSERT_TRUE(pointAt(point5.x, point5.y));
    EXPECT_TRUE(titleBecomes("MOLVEN - CASHIN.DAT - 87, point 5: 5")) << title();
    ASSERT_TRUE(pointAt(point9.x, point9.y));
    EXPECT_TRUE(titleBecomes("MOLVEN - CASHIN.DAT - 88, point 9: -21")) << title();
    ASSERT_TRUE(pointAt(300, 320));
    EXPECT_TRUE(titleBecomes(ownTitle)) << title();
    ASSERT_TRUE(pointAt(point5.x, point5.y));
    EXPECT_TRUE(titleBecomes("MOLVEN - CASHIN.DAT - 87, point 5: 5")) << title();

    program.end();
    EXPECT_TRUE(titleBecomes(ownTitle)) << "given back at the end: " << title();
}

INSTANTIATE_TEST_SUITE_P(
    Emulators, TerminalEmulatorReadout,
    ::testing::Values(
        Emulator{"xterm",
                 "xterm",
                 {"xterm", "-ti", "vt340", "-T", "xterm before the run", "-geometry", "120x45+0+0", "-e"},
                 {},
                 xtermLevels,
                 "--name '^xterm before the run$'"},
        Emulator{"mlterm", "mlterm", {"mlterm", "-geometry", "100x40+0+0", "-e"}, {}, mltermLevels, "--class mlterm"},
        // No --title: kitty would keep it over any title the program sets.
        Emulator{"kitty",
                 "kitty",
                 {"kitty", "-o", "initial_window_width=1000", "-o", "initial_window_height=800", "-o",
                  "remember_window_size=no"},
                 {"LIBGL_ALWAYS_SOFTWARE=1"},
                 exactLevels,
                 "--class kitty"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace molven::e2e

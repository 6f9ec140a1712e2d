// Other real terminal emulators on a private X server: mlterm (sixel) and
// kitty under software GL (kitty graphics, which answers only once its
// first frame is drawn). Each shows the chart at the top left of its text
// area, pixel for pixel the headless shot of the same run at its 4:3 size,
// each colour as the terminal shows it.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <cstdlib>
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

struct Emulator {
    const char* name;
    const char* tool;
    std::vector<std::string> command;  // the script follows
    std::vector<std::string> environment;
    std::array<int, 256> levels;
};

class TerminalEmulator : public ::testing::TestWithParam<Emulator> {};

void PrintTo(const Emulator& emulator, std::ostream* out) { *out << emulator.name; }

// Both windows hold 640 x 480 but not 1280 x 960: the chart comes at 1x.
TEST_P(TerminalEmulator, ShowsTheChartAsTheHeadlessShot) {
    const Emulator& emulator = GetParam();
    for (const char* tool : {"Xvfb", "import", emulator.tool})
        if (!toolPresent(tool)) GTEST_SKIP() << tool << " is not installed";
    testing::ScratchFolder scratch;
    const XServer server(1280, 1024);
    ASSERT_FALSE(server.display().empty());
    const ProgramInTerminal program(scratch);
    std::vector<std::string> command = emulator.command;
    const std::vector<std::string> programWords = program.command(kData);
    command.insert(command.end(), programWords.begin(), programWords.end());
    std::vector<std::string> environment = emulator.environment;
    environment.push_back("DISPLAY=" + server.display());
    const Spawned terminal(command, environment);
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(waitFor([&] { return fs::exists(shotPath(program.shots, 1, "png")); }, 60s))
        << "the chart never came; status " << readWholeFile(program.status);
    const fs::path headless = scratch.path("headless");
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), kData}).exitStatus, 0);
    // The chart as it comes: a slow terminal is asked again until it shows it.
    Match match;
    for (int i = 0; i < 10 && match.share < 1.0; ++i) {
        std::this_thread::sleep_for(1s);
        match = bestMatch(server.screenshot(scratch.path("screen.png")), readShot(headless, 1).png, 1, emulator.levels);
    }
    EXPECT_EQ(match.share, 1.0) << emulator.name << " at " << match.x << "," << match.y;
    program.end();
}

INSTANTIATE_TEST_SUITE_P(
    Emulators, TerminalEmulator,
    ::testing::Values(Emulator{"mlterm", "mlterm", {"mlterm", "-geometry", "100x40+0+0", "-e"}, {}, mltermLevels()},
                      Emulator{"kitty",
                               "kitty",
                               {"kitty", "-o", "initial_window_width=1000", "-o", "initial_window_height=800", "-o",
                                "remember_window_size=no"},
                               {"LIBGL_ALWAYS_SOFTWARE=1"},
                               exactLevels()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace molven::e2e

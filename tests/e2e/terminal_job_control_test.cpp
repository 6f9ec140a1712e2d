// Job control in a terminal: a stop gives the terminal back (its modes as
// before the run, the main screen, the cursor shown) and the program waits
// stopped; going on takes raw mode again and draws the whole screen anew,
// as the headless shot shows it. A stop from outside (SIGSTOP), after which
// a shell may have put its own modes back, is answered the same way when
// the program goes on.
#include <gtest/gtest.h>

#include <termios.h>

#include <csignal>
#include <filesystem>

#include "binary_run.h"
#include "support/scratch_folder.h"
#include "terminal_pty.h"
#include "terminal_screens.h"

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kData = MOLVEN_SOURCE_DIR "/examples/cashin.dat";

enum class Shown { Sixel, Kitty, Blocks };

struct StopCase {
    const char* name;
    int stopSignal;
    TerminalAnswers answers;
    Shown shown;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

bool cooked(const termios& modes) { return (modes.c_lflag & ECHO) && (modes.c_lflag & ICANON); }
bool raw(const termios& modes) { return !(modes.c_lflag & (ECHO | ICANON | ISIG)); }

// A 100 x 40 terminal of 16 x 32 cells: the chart at twice its size.
std::string chartDifferences(const EmulatedTerminal& terminal, const HeadlessShot& shot, Shown shown) {
    switch (shown) {
    case Shown::Sixel: return sixelDifferences(terminal, shot, 2);
    case Shown::Kitty: return kittyDifferences(terminal, shot, 2);
    default: return blockDifferences(terminal, shot, false);
    }
}

class TerminalStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(TerminalStop, GivesTheTerminalBackAndDrawsItAgainOnContinuing) {
    const StopCase& c = GetParam();
    testing::ScratchFolder scratch;
    const fs::path headless = scratch.path("headless"), shots = scratch.path("shots");
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), "--keys", "E", kData}).exitStatus,
              0);
    const HeadlessShot chart = readShot(headless, 1);
    PtySetup setup;
    setup.answers = c.answers;
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), kData}, setup);
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    ASSERT_TRUE(run.settle());
    ASSERT_EQ(run.pumpUntilShown([&] { return chartDifferences(run.terminal(), chart, c.shown); }, 20000), "");
    ASSERT_TRUE(raw(run.modesNow()));
    const int pictures = run.terminal().picturesReceived();

    run.sendSignal(c.stopSignal);
    ASSERT_TRUE(run.waitForStop()) << c.name << ": the program never stopped";
    run.settle();
    if (c.stopSignal == SIGTSTP) {
        EXPECT_TRUE(sameModes(run.modesNow(), run.modesAtStart())) << "the modes are given back before the stop";
        EXPECT_TRUE(cooked(run.modesNow()));
        EXPECT_FALSE(run.terminal().alternateScreen());
        EXPECT_TRUE(run.terminal().cursorVisible());
    } else {
        // What a shell does when it takes the terminal from a stopped job.
        run.setModes(run.modesAtStart());
        run.terminal().feed("\x1b[?1049l");
    }

    run.sendSignal(SIGCONT);
    if (c.shown != Shown::Blocks) {
        // A kitty picture outlives the screen it was placed on: only a new one shows the redraw.
        EXPECT_TRUE(run.pumpUntil([&] { return run.terminal().picturesReceived() > pictures; }, 20000))
            << c.name << ": the picture is sent again";
    }
    EXPECT_EQ(run.pumpUntilShown(
                  [&] {
                      if (!run.terminal().alternateScreen()) return std::string("on the main screen");
                      return chartDifferences(run.terminal(), chart, c.shown);
                  },
                  20000),
              "")
        << c.name << ": the chart is drawn again";
    EXPECT_TRUE(raw(run.modesNow())) << c.name << ": raw mode is taken again";
    ASSERT_TRUE(run.settle());

    run.type("E");
    EXPECT_EQ(run.waitForExit(), 0);
    EXPECT_TRUE(sameModes(run.modesNow(), run.modesAtStart()));
    EXPECT_FALSE(run.terminal().alternateScreen());
    EXPECT_EQ(fileLines(shots / "events.log").back(), "end");
}

INSTANTIATE_TEST_SUITE_P(Stops, TerminalStop,
                         ::testing::Values(StopCase{"tstp_sixel", SIGTSTP, TerminalAnswers::Sixel, Shown::Sixel},
                                           StopCase{"tstp_kitty", SIGTSTP, TerminalAnswers::Kitty, Shown::Kitty},
                                           StopCase{"tstp_blocks", SIGTSTP, TerminalAnswers::Nothing, Shown::Blocks},
                                           StopCase{"stop_sixel", SIGSTOP, TerminalAnswers::Sixel, Shown::Sixel},
                                           StopCase{"stop_blocks", SIGSTOP, TerminalAnswers::Nothing, Shown::Blocks}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ctrl-Z in raw mode is a byte like any other: a key of the emulated
// keyboard, typed into the prompt's line, never a stop.
TEST(TerminalStop, CtrlZIsAKey) {
    testing::ScratchFolder scratch;
    const fs::path headless = scratch.path("headless"), shots = scratch.path("shots");
    ASSERT_EQ(
        runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), "--keys", "a{Ctrl-Z}b", "nothere.dat"})
            .exitStatus,
        0);
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), "nothere.dat"}, PtySetup{});
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    run.type(
        "a\x1a"
        "b");
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 4, "png")); }, 20000));
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(run.pumpUntilShown([&] { return textDifferences(run.terminal(), readShot(headless, 4), false); }), "");
    run.type("\x03");
    EXPECT_EQ(run.waitForExit(), 0);
}

}  // namespace
}  // namespace molven::e2e

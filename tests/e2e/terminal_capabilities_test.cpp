// What the program makes of the terminal it is given, on a pseudo-terminal
// that answers as a terminal of the test's choice: the cursor style given
// back, pictures within the graphics limit and the text area, no kitty
// query inside a multiplexer, the colours the terminal can show.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "binary_run.h"
#include "support/scratch_folder.h"
#include "terminal_pty.h"
#include "terminal_screens.h"

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;

// The chart that the tests open, found under the source tree because each run starts in a scratch
// folder of its own.
const std::string kData = MOLVEN_SOURCE_DIR "/examples/cashin.dat";

// The prompt shows the cursor, in the program's shapes where it may change them.
TEST(TerminalCapabilities, TheCursorStyleIsGivenBackOrNeverChanged) {
    // 2 and 6 are styles the terminal reports as its own; -1 stands for a terminal that tells
    // none. Without a known style there is nothing to give back, so the program must leave the
    // cursor alone.
    for (const int reported : {2, 6, -1}) {
        testing::ScratchFolder scratch;
        const fs::path shots = scratch.path("shots");
        PtySetup setup;
        setup.answers = TerminalAnswers::Sixel;
        setup.cursorStyle = reported;
        // The scratch folder is fresh and holds no such data file, which brings up the prompt
        // instead of a chart.
        PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), "nothere.dat"}, setup);
        ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
        ASSERT_TRUE(run.settle());
        ASSERT_TRUE(run.terminal().cursorVisible());
        // Ctrl+C typed as a byte. It ends the run with status 0, as a key does, where SIGTERM in
        // the other tests gives 143.
        run.type("\x03");
        EXPECT_EQ(run.waitForExit(), 0);
        const std::vector<int>& styles = run.terminal().cursorStyles();
        if (reported < 0) {
            EXPECT_TRUE(styles.empty()) << "a style never asked is never changed; " << styles.size() << " set";
        } else {
            // One style for the prompt and one given back at the end make at least two; what is
            // set between them is left open. With 6 reported, the list must begin with 3 and end
            // with 6.
            ASSERT_GE(styles.size(), 2u) << reported;
            EXPECT_EQ(styles.front(), 3) << "the prompt's underline";
            EXPECT_EQ(styles.back(), reported) << "given back";
        }
    }
}

// In the first two cases 100 x 40 cells of 16 x 32 pixels leave 1600 x 1248 above the last row.
// Twice 640 x 480 fits there, three times does not, so the picture is 1280 x 960 until a limit of
// 1000 brings it back to 640 x 480. In the last case the height decides: 24 rows of 13 pixels are
// 312, and 312 x 4 / 3 is 416.
TEST(TerminalCapabilities, SixelPicturesKeepWithinTheGraphicsLimitAndTheTextArea) {
    const struct {
        const char* name;
        int columns, rows, cellWidth, cellHeight, limit;
        int width, height;  // of the picture
    } cases[] = {
        {"a limit of 1000 x 1000", 100, 40, 16, 32, 1000, 640, 480},
        {"no limit told", 100, 40, 16, 32, 0, 1280, 960},
        // 480 x 312 above the last row: the largest 4:3 size in it.
        {"smaller than 640 x 480", 80, 25, 6, 13, 0, 416, 312},
    };
    for (const auto& c : cases) {
        testing::ScratchFolder scratch;
        const fs::path shots = scratch.path("shots"), headless = scratch.path("headless");
        // The headless run of the same data gives the reference picture that the terminal's is
        // compared with.
        ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), kData}).exitStatus, 0);
        PtySetup setup;
        setup.answers = TerminalAnswers::Sixel;
        setup.columns = c.columns;
        setup.rows = c.rows;
        setup.cellWidth = c.cellWidth;
        setup.cellHeight = c.cellHeight;
        setup.sixelLimit = c.limit;
        PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), kData}, setup);
        ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000)) << c.name;
        ASSERT_TRUE(run.settle());
        ASSERT_TRUE(run.terminal().sixel().has_value()) << c.name;
        EXPECT_EQ(run.terminal().sixel()->width, c.width) << c.name;
        EXPECT_EQ(run.terminal().sixel()->height, c.height) << c.name;
        EXPECT_LE(run.terminal().sixel()->height, (c.rows - 1) * c.cellHeight) << c.name << ": off the last row";
        // Pixels are compared only at a whole scale, here 1 or 2. The 416 x 312 picture is scaled
        // by a fraction, so only its size is checked.
        if (c.width % 640 == 0) {
            EXPECT_EQ(sixelDifferences(run.terminal(), readShot(headless, 1), c.width / 640), "") << c.name;
        }
        run.sendSignal(SIGTERM);
        // 143 is 128 plus 15, the number of SIGTERM: the status a shell shows for a program ended
        // by that signal.
        EXPECT_EQ(run.waitForExit(), 143);
    }
}

// kitty under software GL answers only once its first frame is drawn, well
// after the wait for the answers: when they come the pictures are chosen again.
TEST(TerminalCapabilities, AnswersThatComeLateChooseThePicturesAgain) {
    testing::ScratchFolder scratch;
    const fs::path shots = scratch.path("shots"), headless = scratch.path("headless");
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), kData}).exitStatus, 0);
    PtySetup setup;
    setup.answers = TerminalAnswers::Kitty;
    setup.answerDelayMs = 600;
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), kData}, setup);
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    // The shot's file can exist before the late answers arrive, so the screen is polled until the
    // kitty picture matches instead of being checked once.
    EXPECT_EQ(run.pumpUntilShown([&] { return kittyDifferences(run.terminal(), readShot(headless, 1), 2); }), "");
    run.sendSignal(SIGTERM);
    EXPECT_EQ(run.waitForExit(), 143);
}

// foot tells its window's size as the limit: after a resize it is asked again.
TEST(TerminalCapabilities, AResizedTerminalIsAskedItsGraphicsLimitAgain) {
    testing::ScratchFolder scratch;
    const fs::path shots = scratch.path("shots"), headless = scratch.path("headless");
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), kData}).exitStatus, 0);
    PtySetup setup;
    setup.answers = TerminalAnswers::Sixel;
    setup.columns = 80;
    setup.rows = 25;
    setup.cellWidth = 8;
    setup.cellHeight = 16;
    // The limit told follows the window: 80 x 25 cells of 8 x 16 pixels give 640 x 400 at first.
    setup.sixelLimitIsArea = true;
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), kData}, setup);
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    ASSERT_TRUE(run.settle());
    ASSERT_TRUE(run.terminal().sixel().has_value());
    EXPECT_EQ(run.terminal().sixel()->height, 384) << "640 x 384 above the last row";
    // The new window is 800 x 640 pixels, with room for the full 640 x 480 chart. A program still
    // keeping to the old limit, 400 pixels high, could not show it, so the match below proves that
    // the limit was asked again.
    run.resize(100, 40);
    EXPECT_EQ(run.pumpUntilShown([&] { return sixelDifferences(run.terminal(), readShot(headless, 1), 1); }), "");
    run.sendSignal(SIGTERM);
    EXPECT_EQ(run.waitForExit(), 143);
}

// Either variable is enough: the last case has STY without a TERM that names screen. The xterm
// case shows that the check does find a query when one is sent.
TEST(TerminalCapabilities, NoKittyQueryIsSentInsideTmuxOrScreen) {
    const struct {
        const char* name;
        std::vector<std::string> environment;
        bool kittyQuery;
    } cases[] = {
        {"xterm", {}, true},
        {"tmux", {"TMUX=/tmp/tmux-1000/default,4242,0", "TERM=tmux-256color"}, false},
        {"tmux with TERM=screen", {"TMUX=/tmp/tmux-1000/default,4242,0", "TERM=screen"}, false},
        {"screen", {"STY=4242.pts-1.host", "TERM=screen"}, false},
        {"screen with another TERM", {"STY=4242.pts-1.host"}, false},
    };
    for (const auto& c : cases) {
        testing::ScratchFolder scratch;
        const fs::path shots = scratch.path("shots");
        PtySetup setup;
        setup.environment = c.environment;
        PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), kData}, setup);
        ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000)) << c.name;
        ASSERT_TRUE(run.settle());
        run.sendSignal(SIGTERM);
        EXPECT_EQ(run.waitForExit(), 143);
        // ESC _ opens every kitty graphics command, so finding none in the whole output, read
        // after the exit, rules out pictures as well as the query.
        EXPECT_EQ(run.output().find("\x1b_") != std::string::npos, c.kittyQuery) << c.name;
        // The device attributes question goes out in each case. It shows that a missing kitty
        // query was left out by choice, and not because nothing was asked.
        EXPECT_NE(run.output().find("\x1b[c"), std::string::npos) << c.name << ": the other questions are asked";
    }
}

// TERM=screen's terminfo entry has 8 colours (and screen shows 16): the
// blocks take the PC colours by their standard numbers, as text does.
TEST(TerminalCapabilities, ASixteenColourTerminalGetsThePcColoursByTheirStandardNumbers) {
    testing::ScratchFolder scratch;
    const fs::path shots = scratch.path("shots"), headless = scratch.path("headless");
    // The key H makes a second shot, the help text, after the first one of the chart.
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), "--keys", "H", kData}).exitStatus,
              0);
    PtySetup setup;
    setup.environment = {"TERM=screen"};
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), kData}, setup);
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    // Tells the comparison to expect the 16 standard colours in the blocks and not the exact ones
    // of the shot.
    BlockCheck sixteen;
    sixteen.standard16 = true;
    EXPECT_EQ(
        run.pumpUntilShown([&] { return blockDifferences(run.terminal(), readShot(headless, 1), false, sixteen); }),
        "");
    run.type("H");
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 2, "png")); }, 20000));
    EXPECT_EQ(run.pumpUntilShown([&] { return textDifferences(run.terminal(), readShot(headless, 2), false); }), "");
    run.sendSignal(SIGTERM);
    EXPECT_EQ(run.waitForExit(), 143);
}

// xterm's 6 x 13 cells: the blocks' grid is 4:3 in pixels, not in halves.
TEST(TerminalCapabilities, HalfBlocksAre4By3ForTheCellsRealSize) {
    testing::ScratchFolder scratch;
    const fs::path shots = scratch.path("shots"), headless = scratch.path("headless");
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), kData}).exitStatus, 0);
    PtySetup setup;
    setup.cellWidth = 6;
    setup.cellHeight = 13;
    PtyRun run(scratch.dir(), {"--terminal", "--terminal-graphics", "blocks", "--shots", shots.string(), kData}, setup);
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    // The comparison needs the same cell size as the terminal, or it would look for the grid in
    // the wrong proportions.
    BlockCheck cells;
    cells.cellWidth = 6;
    cells.cellHeight = 13;
    EXPECT_EQ(run.pumpUntilShown([&] { return blockDifferences(run.terminal(), readShot(headless, 1), false, cells); }),
              "");
    run.sendSignal(SIGTERM);
    EXPECT_EQ(run.waitForExit(), 143);
}

TEST(TerminalCapabilities, NoColorShowsTextInTheTerminalsOwnColours) {
    testing::ScratchFolder scratch;
    const fs::path shots = scratch.path("shots"), headless = scratch.path("headless");
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), "--keys", "H", kData}).exitStatus,
              0);
    PtySetup setup;
    // COLORTERM offers full colour on purpose: NO_COLOR has to win over it.
    setup.environment = {"NO_COLOR=1", "COLORTERM=truecolor"};
    PtyRun run(scratch.dir(), {"--terminal", "--keys", "H", "--shots", shots.string(), kData}, setup);
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 2, "png")); }, 20000));
    ASSERT_TRUE(run.settle());
    const HeadlessShot help = readShot(headless, 2);
    ASSERT_TRUE(help.isText());
    int coloured = 0;
    for (int row = 1; row <= 25; ++row) {
        // Only the beginning of the row is compared, as long as the shot's row, since the terminal
        // may be wider than the text. Terminal rows count from 1, the shot's from 0.
        EXPECT_EQ(run.terminal().rowText(row).substr(0, help.text[std::size_t(row - 1)].size()),
                  help.text[std::size_t(row - 1)])
            << row;
        for (int column = 1; column <= 80; ++column) {
            const EmulatedCell& cell = run.terminal().cell(row, column);
            // Counted and checked once after the loop, so that a coloured screen gives one failure
            // and not up to 2000, one for each of 25 x 80 cells.
            coloured +=
                cell.foreground.kind != SgrColour::Kind::Default || cell.background.kind != SgrColour::Kind::Default;
        }
    }
    EXPECT_EQ(coloured, 0) << "cells in colours";
    run.sendSignal(SIGTERM);
    EXPECT_EQ(run.waitForExit(), 143);
}

}  // namespace
}  // namespace molven::e2e

// Text screens in a terminal of 80 x 24 cells that shows pictures: each is
// sent as a picture of the whole 80 x 25 screen, the headless shot of the
// same keys, at 1x where it fits and made smaller where it does not; a
// terminal too small for any of it shows one line and drops the keys.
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

struct SmallCase {
    const char* name;
    TerminalAnswers answers;
    int cellWidth, cellHeight;
    // The text screen's picture: 720 x 540 (80 x 25 cells of 9 x 16, at
    // 4:3) where the area holds it, else the largest 4:3 size inside the
    // area (80 columns by 23 rows for sixel, which keeps off the last row,
    // by 24 for kitty).
    int textWidth, textHeight;
    bool chartFits;  // 640 x 480 at 1x
};

void PrintTo(const SmallCase& c, std::ostream* out) { *out << c.name; }

class TerminalSmall : public ::testing::TestWithParam<SmallCase> {};

// Chart, help page 1 (where the terminal is made too small and a key typed),
// help page 2, the chart, the listing, the chart.
const std::vector<std::string> kKeys = {"H", "x", "x", "F", "x"};

TEST_P(TerminalSmall, TextScreensArePicturesOfTheHeadlessShot) {
    const SmallCase& c = GetParam();
    testing::ScratchFolder scratch;
    const fs::path data = MOLVEN_SOURCE_DIR "/examples/cashin.dat";
    const fs::path headless = scratch.path("headless"), shown = scratch.path("terminal");
    std::string keys;
    for (const std::string& key : kKeys) keys += key;
    ASSERT_EQ(
        runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), "--keys", keys + "E", data.string()})
            .exitStatus,
        0);
    PtySetup setup;
    setup.columns = 80;
    setup.rows = 24;
    setup.cellWidth = c.cellWidth;
    setup.cellHeight = c.cellHeight;
    setup.answers = c.answers;
    setup.environment = {"COLORTERM=truecolor"};
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shown.string(), data.string()}, setup);
    const bool sixel = c.answers == TerminalAnswers::Sixel;
    for (std::size_t i = 0; i <= kKeys.size(); ++i) {
        const int number = int(i) + 1;
        ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shown, number, "png")); }, 20000))
            << "shot " << number << " never came";
        const HeadlessShot shot = readShot(headless, number);
        const auto differences = [&] {
            if (run.terminal().insideSynchronizedFrame()) return std::string("inside a frame");
            if (!shot.isText())
                return sixel ? sixelDifferences(run.terminal(), shot, 1) : kittyDifferences(run.terminal(), shot, 1);
            return sixel ? sixelDifferencesAt(run.terminal(), shot, c.textWidth, c.textHeight)
                         : kittyDifferencesAt(run.terminal(), shot, c.textWidth, c.textHeight);
        };
        if (shot.isText() || c.chartFits) {
            EXPECT_EQ(run.pumpUntilShown(differences), "") << c.name << ", shot " << number;
        }
        ASSERT_TRUE(run.settle());
        if (number == 2) {
            run.resize(80, 23);
            EXPECT_EQ(run.pumpUntilShown([&] {
                const std::string row = run.terminal().rowText(12);
                return row.find("molven needs a terminal of at least 80 x 24 cells") != std::string::npos
                           ? std::string()
                           : "row 12 is '" + row + "'";
            }),
                      "");
            const int bells = run.terminal().bells();
            run.type("x");
            EXPECT_TRUE(run.pumpUntil([&] { return run.terminal().bells() > bells; }, 5000)) << "a bell for the key";
            run.resize(80, 24);
            EXPECT_EQ(run.pumpUntilShown(differences), "") << "the same help page again";
            ASSERT_TRUE(run.settle());
            EXPECT_FALSE(fs::exists(shotPath(shown, number + 1, "png"))) << "the key was dropped";
        }
        if (i < kKeys.size()) run.type(kKeys[i]);
    }
    run.type("E");
    EXPECT_EQ(run.waitForExit(), 0);
    EXPECT_EQ(readWholeFile(shown / "events.log"), readWholeFile(headless / "events.log"));
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalSmall,
                         ::testing::Values(
                             // 1280 x 736 and 1280 x 768 hold 720 x 540.
                             SmallCase{"sixel_large_cells", TerminalAnswers::Sixel, 16, 32, 720, 540, true},
                             SmallCase{"kitty_large_cells", TerminalAnswers::Kitty, 16, 32, 720, 540, true},
                             // 640 x 368 holds 490 x 368; 640 x 384 holds 512 x 384.
                             SmallCase{"sixel_small_cells", TerminalAnswers::Sixel, 8, 16, 490, 368, false},
                             SmallCase{"kitty_small_cells", TerminalAnswers::Kitty, 8, 16, 512, 384, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sixel asked for, but the terminal tells no cell size: a picture could not
// be made to fit, so the text screen is 24 of its rows as text.
TEST(TerminalSmallText, WithoutTheCellSizeATextScreenIsItsRowsAsText) {
    testing::ScratchFolder scratch;
    const fs::path headless = scratch.path("headless"), shown = scratch.path("terminal");
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), "--keys", "x"}).exitStatus, 0);
    PtySetup setup;
    setup.columns = 80;
    setup.rows = 24;
    setup.pixelsInTerminalSize = false;
    PtyRun run(scratch.dir(), {"--terminal", "--terminal-graphics", "sixel", "--shots", shown.string()}, setup);
    for (const int number : {1, 2}) {
        ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shown, number, "png")); }, 20000));
        const HeadlessShot shot = readShot(headless, number);
        EXPECT_EQ(run.pumpUntilShown([&] { return textDifferences(run.terminal(), shot, false, 1); }), "")
            << "help page " << number;
        EXPECT_FALSE(run.terminal().sixel()) << "no picture";
        run.type("x");
    }
    run.type("\r");
    EXPECT_EQ(run.waitForExit(), 0);
}

// A key typed at once into a terminal too small for the first screen, while
// the program is still asking the terminal what it can show, is dropped as
// any other: the help page it would pass was never seen.
TEST(TerminalSmallText, KeysTypedAtStartIntoATooSmallTerminalAreDropped) {
    testing::ScratchFolder scratch;
    const fs::path headless = scratch.path("headless"), shown = scratch.path("terminal");
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string()}).exitStatus, 0);
    PtySetup setup;
    setup.columns = 70;
    setup.rows = 24;
    PtyRun run(scratch.dir(), {"--terminal", "--terminal-graphics", "blocks", "--shots", shown.string()}, setup);
    // Typed once the questions are out (raw mode is set by then), before
    // the 200 ms for their answers have passed.
    ASSERT_TRUE(run.pumpUntil([&] { return run.output().find("\x1b[c") != std::string::npos; }, 20000));
    run.type("x");
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shown, 1, "png")); }, 20000));
    EXPECT_TRUE(run.pumpUntil([&] { return run.terminal().bells() > 0; }, 5000)) << "a bell for the key";
    run.resize(80, 24);
    EXPECT_EQ(run.pumpUntilShown([&] { return textDifferences(run.terminal(), readShot(headless, 1), false, 1); }), "")
        << "help page 1 is shown, not passed";
    ASSERT_TRUE(run.settle());
    EXPECT_FALSE(fs::exists(shotPath(shown, 2, "png")));
    run.sendSignal(SIGTERM);
    EXPECT_EQ(run.waitForExit(), 143);
}

}  // namespace
}  // namespace molven::e2e

// The point under the pointer in a terminal: SGR pointer reports typed at
// the program over a pseudo-terminal, at the cell or pixel where the
// terminal shows a known point of the example, name it in the terminal's
// title after the file name; away from the points, outside the picture and
// on a hidden year the terminal's own title is back. The picture stays the
// headless shot's. Every ending (the end key, a signal, a stop) gives the
// title and the pointer modes back as they were found.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>

#include "binary_run.h"
#include "support/scratch_folder.h"
#include "support/example_pixel.h"
#include "terminal_pty.h"
#include "terminal_screens.h"

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kData = MOLVEN_SOURCE_DIR "/examples/cashin.dat";
constexpr std::string_view kShellTitle = "shell";
constexpr int kCellWidth = 16, kCellHeight = 32;  // PtySetup's cells

using testing::ScreenPixel;

enum class Shown { Sixel, Kitty, Blocks };

// The picture's size in the terminal's pixels, from what the terminal shows.
struct Placement {
    int width = 0, height = 0;
};

Placement placementShown(const EmulatedTerminal& terminal, Shown shown) {
    if (shown == Shown::Sixel && terminal.sixel()) return {terminal.sixel()->width, terminal.sixel()->height};
    if (shown == Shown::Kitty && terminal.kitty()) return {terminal.kitty()->width, terminal.kitty()->height};
    const std::string block = "\xe2\x96\x80";
    int columns = 0, rows = 0;
    while (columns < terminal.columns() && terminal.cell(1, columns + 1).text == block) ++columns;
    while (rows < terminal.rows() && terminal.cell(rows + 1, 1).text == block) ++rows;
    return {columns * kCellWidth, rows * kCellHeight};
}

// A move report at the terminal pixel that shows the centre of the screen
// pixel, or at the cell that holds it.
std::string moveReport(const Placement& placement, double screenX, double screenY, bool pixels) {
    const int x = int((screenX + 0.5) * placement.width / 640), y = int((screenY + 0.5) * placement.height / 350);
    const int across = pixels ? x + 1 : x / kCellWidth + 1, down = pixels ? y + 1 : y / kCellHeight + 1;
    return "\x1b[<35;" + std::to_string(across) + ";" + std::to_string(down) + "M";
}
std::string moveReport(const Placement& placement, ScreenPixel at, bool pixels) {
    return moveReport(placement, at.x, at.y, pixels);
}

std::string titled(std::string_view readout) { return "MOLVEN - CASHIN.DAT - " + std::string(readout); }

std::string chartDifferences(const EmulatedTerminal& terminal, const HeadlessShot& shot, Shown shown) {
    switch (shown) {
    case Shown::Sixel: return sixelDifferences(terminal, shot, 2);
    case Shown::Kitty: return kittyDifferences(terminal, shot, 2);
    default: return blockDifferences(terminal, shot, false, {false, kCellWidth, kCellHeight});
    }
}

bool anyPointerMode(const EmulatedTerminal& terminal) {
    for (const int mode : {1000, 1002, 1003, 1006, 1016})
        if (terminal.pointerMode(mode)) return true;
    return false;
}

struct ReadoutCase {
    const char* name;
    TerminalAnswers answers;
    PointerAnswers pointer;
    Shown shown;
};

void PrintTo(const ReadoutCase& c, std::ostream* out) { *out << c.name; }

class TerminalReadout : public ::testing::TestWithParam<ReadoutCase> {};

TEST_P(TerminalReadout, NamesThePointUnderThePointerInTheTitle) {
    const ReadoutCase& c = GetParam();
    const bool pixels = c.pointer == PointerAnswers::Pixels;
    testing::ScratchFolder scratch;
    const fs::path headless = scratch.path("headless"), shots = scratch.path("shots");
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), "--keys", "1E", kData}).exitStatus,
              0);
    const HeadlessShot chart = readShot(headless, 1), without87 = readShot(headless, 2);
    ASSERT_EQ(chart.png.width, 640);
    ASSERT_EQ(chart.png.height, 350);
    PtySetup setup;
    setup.answers = c.answers;
    setup.pointer = c.pointer;
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), kData}, setup);
    EmulatedTerminal& terminal = run.terminal();
    terminal.feed("\x1b]2;" + std::string(kShellTitle) + "\a");
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    ASSERT_EQ(run.pumpUntilShown([&] { return chartDifferences(terminal, chart, c.shown); }, 20000), "");
    EXPECT_TRUE(terminal.pointerMode(1003)) << "every move reported";
    EXPECT_TRUE(terminal.pointerMode(pixels ? 1016 : 1006)) << "in the SGR encoding";
    EXPECT_EQ(terminal.title(), kShellTitle) << "no title before the pointer comes";
    const Placement placement = placementShown(terminal, c.shown);
    const auto titleBecomes = [&](std::string_view title) {
        return run.pumpUntil([&] { return terminal.title() == title; }, 5000);
    };

    run.type(moveReport(placement, testing::examplePixel(5, 5), pixels));
    EXPECT_TRUE(titleBecomes(titled("87, point 5: 5"))) << terminal.title();
    EXPECT_EQ(terminal.titlesSaved(), 1) << "the terminal's own title saved";
    run.type(moveReport(placement, testing::examplePixel(9, -21), pixels));
    EXPECT_TRUE(titleBecomes(titled("88, point 9: -21"))) << terminal.title();
    // Moves that stay on the same point change nothing, so nothing is written.
    const int titlesSet = terminal.titlesSet();
    const ScreenPixel point9 = testing::examplePixel(9, -21);
    run.type(moveReport(placement, point9, pixels) + moveReport(placement, point9.x + 0.6, point9.y - 0.6, pixels));
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(terminal.titlesSet(), titlesSet);
    EXPECT_EQ(chartDifferences(terminal, chart, c.shown), "") << "nothing drawn into the picture";

    // Far from every point, then outside the picture: the terminal's own title.
    run.type(moveReport(placement, 300, 320, pixels));
    EXPECT_TRUE(titleBecomes(kShellTitle)) << terminal.title();
    EXPECT_EQ(terminal.titlesSaved(), 0);
    run.type(pixels ? "\x1b[<35;1590;20M" : "\x1b[<35;100;1M");
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(terminal.title(), kShellTitle);

    // A hidden year names nothing; the other still reads.
    run.type("1");
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 2, "png")); }, 20000));
    ASSERT_EQ(run.pumpUntilShown([&] { return chartDifferences(terminal, without87, c.shown); }, 20000), "");
    run.type(moveReport(placement, testing::examplePixel(5, 5), pixels));
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(terminal.title(), kShellTitle) << "87 is hidden";
    run.type(moveReport(placement, testing::examplePixel(5, 17), pixels));
    EXPECT_TRUE(titleBecomes(titled("88, point 5: 17"))) << terminal.title();

    run.type("E");
    EXPECT_EQ(run.waitForExit(), 0);
    EXPECT_EQ(terminal.title(), kShellTitle);
    EXPECT_EQ(terminal.titlesSaved(), 0);
    EXPECT_FALSE(anyPointerMode(terminal));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, TerminalReadout,
    ::testing::Values(ReadoutCase{"sixel_pixels", TerminalAnswers::Sixel, PointerAnswers::Pixels, Shown::Sixel},
                      ReadoutCase{"sixel_cells", TerminalAnswers::Sixel, PointerAnswers::Cells, Shown::Sixel},
                      ReadoutCase{"kitty_cells", TerminalAnswers::Kitty, PointerAnswers::Cells, Shown::Kitty},
                      ReadoutCase{"blocks_cells", TerminalAnswers::Nothing, PointerAnswers::Cells, Shown::Blocks}),
    [](const auto& info) { return std::string(info.param.name); });

// A terminal that does not say it reports moves is never asked to.
TEST(TerminalReadout, NoPointerModesWhereTheTerminalDoesNotHaveThem) {
    testing::ScratchFolder scratch;
    const fs::path shots = scratch.path("shots");
    PtySetup setup;
    setup.answers = TerminalAnswers::Sixel;
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), kData}, setup);
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    ASSERT_TRUE(run.settle());
    run.type("\x1b[<35;533;413M");
    ASSERT_TRUE(run.settle());
    run.type("E");
    EXPECT_EQ(run.waitForExit(), 0);
    EXPECT_EQ(run.output().find("\x1b[?1003h"), std::string::npos);
    EXPECT_EQ(run.terminal().titlesSet(), 0);
    EXPECT_EQ(run.terminal().titlesSaved(), 0);
}

enum class Ending { Signal, Stop, StopFromOutside };

struct EndingCase {
    const char* name;
    Ending ending;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class TerminalReadoutEnding : public ::testing::TestWithParam<EndingCase> {};

// The terminal starts with the SGR cell encoding on: it has it on again
// after the run, and the modes the program set are off.
TEST_P(TerminalReadoutEnding, GivesTheTitleAndThePointerModesBackAsFound) {
    const EndingCase& c = GetParam();
    testing::ScratchFolder scratch;
    const fs::path shots = scratch.path("shots");
    PtySetup setup;
    setup.answers = TerminalAnswers::Sixel;
    setup.pointer = PointerAnswers::Pixels;
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), kData}, setup);
    EmulatedTerminal& terminal = run.terminal();
    terminal.feed("\x1b]2;" + std::string(kShellTitle) + "\a\x1b[?1006h");
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    ASSERT_TRUE(run.settle());
    ASSERT_TRUE(terminal.pointerMode(1003) && terminal.pointerMode(1016));
    const Placement placement = placementShown(terminal, Shown::Sixel);
    const std::string report = moveReport(placement, testing::examplePixel(5, 5), true);
    run.type(report);
    ASSERT_TRUE(run.pumpUntil([&] { return terminal.title() == titled("87, point 5: 5"); }, 5000));

    const auto expectGivenBack = [&](std::string_view when, std::size_t since) {
        const std::string written = run.output().substr(since);
        EXPECT_NE(written.find("\x1b[23;2t"), std::string::npos) << when << ": the title taken back";
        for (const char* reset : {"\x1b[?1003l", "\x1b[?1016l", "\x1b[?1006h"})
            EXPECT_NE(written.find(reset), std::string::npos) << when << ": " << reset + 1;
        EXPECT_EQ(terminal.title(), kShellTitle) << when;
        EXPECT_EQ(terminal.titlesSaved(), 0) << when;
        EXPECT_TRUE(terminal.pointerMode(1006)) << when << ": found on";
        EXPECT_FALSE(terminal.pointerMode(1003) || terminal.pointerMode(1016)) << when;
    };
    std::size_t mark = run.output().size();
    if (c.ending == Ending::Signal) {
        run.sendSignal(SIGTERM);
        EXPECT_EQ(run.waitForExit(), 128 + SIGTERM);
        expectGivenBack("after SIGTERM", mark);
        return;
    }
    if (c.ending == Ending::Stop) {
        run.sendSignal(SIGTSTP);
        ASSERT_TRUE(run.waitForStop());
        run.settle();
        expectGivenBack("while stopped", mark);
        run.sendSignal(SIGCONT);
    } else {
        // SIGSTOP leaves the program no say: what it changed is given back
        // when it goes on, before it takes the terminal again.
        run.sendSignal(SIGSTOP);
        ASSERT_TRUE(run.waitForStop());
        run.sendSignal(SIGCONT);
        ASSERT_TRUE(run.pumpUntil([&] { return terminal.titlesSaved() == 0; }, 20000));
        const std::string written = run.output().substr(mark);
        const std::size_t takenAgain = written.find("\x1b[?1049h");
        EXPECT_LT(written.find("\x1b[23;2t"), takenAgain) << "the title taken back first";
        EXPECT_LT(written.find("\x1b[?1003l"), takenAgain) << "the pointer modes given back first";
        EXPECT_EQ(terminal.title(), kShellTitle);
    }
    EXPECT_TRUE(run.pumpUntil([&] { return terminal.pointerMode(1003) && terminal.pointerMode(1016); }, 20000))
        << "moves reported again";
    ASSERT_TRUE(run.settle());
    run.type(report);
    EXPECT_TRUE(run.pumpUntil([&] { return terminal.title() == titled("87, point 5: 5"); }, 5000)) << terminal.title();
    mark = run.output().size();
    run.type("E");
    EXPECT_EQ(run.waitForExit(), 0);
    expectGivenBack("at the end", mark);
}

INSTANTIATE_TEST_SUITE_P(Endings, TerminalReadoutEnding,
                         ::testing::Values(EndingCase{"sigterm", Ending::Signal}, EndingCase{"sigtstp", Ending::Stop},
                                           EndingCase{"sigstop", Ending::StopFromOutside}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace molven::e2e

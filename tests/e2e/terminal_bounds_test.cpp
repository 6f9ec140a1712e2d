// Hostile sizes and endless input from a terminal: a terminal of any size
// in cells, with cells of any size, gets a picture made for at most
// 1024 x 512 cells and 4096 pixels a side, and an endless escape sequence
// costs neither memory nor time; the run goes on and ends as asked.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_folder.h"
#include "terminal_pty.h"
#include "terminal_screens.h"

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kData = MOLVEN_SOURCE_DIR "/examples/cashin.dat";
constexpr long kMegabyte = 1024;                              // in the kilobytes of peakMemoryKb
constexpr long kLargestPictureKb = 4096L * 4096L * 3 / 1024;  // 4096 pixels a side, in RGB

// AddressSanitizer keeps freed memory aside for a while, where it counts as
// held: under it only the time and the run's ending are checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeasured = false;
#else
constexpr bool kMemoryIsMeasured = true;
#endif

// The program's peak memory for the chart in a 100 x 40 terminal answering
// as `answers`, ended at once.
long plainPeakKb(const testing::ScratchFolder& scratch, TerminalAnswers answers) {
    PtySetup setup;
    setup.answers = answers;
    const fs::path shots = scratch.path("plain");
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), kData}, setup);
    EXPECT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    EXPECT_TRUE(run.settle());
    run.type("E");
    EXPECT_EQ(run.waitForExit(), 0);
    return run.peakMemoryKb();
}

struct SizeCase {
    const char* name;
    TerminalAnswers answers;
    std::string cellSizeReply;  // empty: 16 x 32 pixels
    int columns, rows;          // the size the terminal takes once the chart is shown; 0: none
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class TerminalSizeBound : public ::testing::TestWithParam<SizeCase> {};

TEST_P(TerminalSizeBound, APictureForAnyTerminalFitsInMemory) {
    const SizeCase& c = GetParam();
    testing::ScratchFolder scratch;
    const long plainKb = plainPeakKb(scratch, c.answers);
    const fs::path shots = scratch.path("shots");
    PtySetup setup;
    setup.answers = c.answers;
    setup.cellSizeReply = c.cellSizeReply;
    setup.pixelsInTerminalSize = c.cellSizeReply.empty();
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), kData}, setup);
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    ASSERT_TRUE(run.settle());
    if (c.columns > 0) {
        const int pictures = run.terminal().picturesReceived();
        run.setTerminalSize(c.columns, c.rows);
        if (c.answers != TerminalAnswers::Nothing) {
            EXPECT_TRUE(run.pumpUntil([&] { return run.terminal().picturesReceived() > pictures; }, 20000))
                << "the chart is drawn again for the new size";
        }
        ASSERT_TRUE(run.settle(500, 30000));
    }
    if (run.terminal().sixel()) {
        EXPECT_LE(run.terminal().sixel()->width, 4096);
        EXPECT_LE(run.terminal().sixel()->height, 4096);
    }
    if (run.terminal().kitty()) {
        EXPECT_LE(run.terminal().kitty()->width, 4096);
        EXPECT_LE(run.terminal().kitty()->height, 4096);
    }
    run.type("E");
    EXPECT_EQ(run.waitForExit(30000), 0) << c.name;
    EXPECT_EQ(run.output().find("internal error"), std::string::npos) << c.name;
    // At most a few copies of the largest picture (shown, sent, encoded).
    if (kMemoryIsMeasured) {
        EXPECT_LT(run.peakMemoryKb() - plainKb, 5 * kLargestPictureKb)
            << c.name << ": " << run.peakMemoryKb() << " kB against " << plainKb << " kB";
    }
}

const std::string kHugeCells = "\x1b[6;99999;99999t";

INSTANTIATE_TEST_SUITE_P(
    Sizes, TerminalSizeBound,
    ::testing::Values(SizeCase{"cells_of_99999_pixels", TerminalAnswers::Sixel, kHugeCells, 0, 0},
                      SizeCase{"cells_65535_square_sixel", TerminalAnswers::Sixel, "", 65535, 65535},
                      SizeCase{"cells_65535_square_of_99999_pixels", TerminalAnswers::Kitty, kHugeCells, 65535, 65535},
                      SizeCase{"cells_65535_square_blocks", TerminalAnswers::Nothing, "", 65535, 65535},
                      SizeCase{"cells_10000_by_5000_blocks", TerminalAnswers::Nothing, "", 10000, 5000},
                      SizeCase{"cells_10000_by_5000_kitty", TerminalAnswers::Kitty, "", 10000, 5000}),
    [](const auto& info) { return std::string(info.param.name); });

struct EndlessCase {
    const char* name;
    std::string start, filler, end;
};

void PrintTo(const EndlessCase& c, std::ostream* out) { *out << c.name; }

class TerminalEndlessSequence : public ::testing::TestWithParam<EndlessCase> {};

// Sixteen megabytes of one sequence: read as fast as they come, without
// being kept, and the key after the sequence's end still ends the run.
TEST_P(TerminalEndlessSequence, CostsNeitherMemoryNorTime) {
    const EndlessCase& c = GetParam();
    testing::ScratchFolder scratch;
    const long plainKb = plainPeakKb(scratch, TerminalAnswers::Nothing);
    const fs::path shots = scratch.path("shots");
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), kData}, PtySetup{});
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    ASSERT_TRUE(run.settle());
    std::string flood = c.start;
    while (flood.size() < 16u << 20) flood += c.filler;
    EXPECT_TRUE(run.typeWithin(flood, 60000)) << c.name << ": the program stopped reading";
    run.type(c.end + "E");
    EXPECT_EQ(run.waitForExit(30000), 0) << c.name;
    if (kMemoryIsMeasured) {
        EXPECT_LT(run.peakMemoryKb() - plainKb, 8 * kMegabyte)
            << c.name << ": " << run.peakMemoryKb() << " kB against " << plainKb << " kB";
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, TerminalEndlessSequence,
                         ::testing::Values(EndlessCase{"csi", "\x1b[", "1;22;", "m"},
                                           EndlessCase{"kitty_reply", "\x1b_G", "i=31,s=1;", "\x1b\\"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace molven::e2e

// The program as a shell's job: started in the background, it stops before
// it writes anything and draws the chart once brought to the foreground;
// stopped and continued in the background (bg), it stops again before it
// takes the terminal back, and draws the whole chart at fg.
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

bool raw(const termios& modes) { return !(modes.c_lflag & (ECHO | ICANON | ISIG)); }

TEST(TerminalJob, InTheBackgroundItWaitsForTheForegroundWithoutWriting) {
    testing::ScratchFolder scratch;
    const fs::path headless = scratch.path("headless"), shots = scratch.path("shots");
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), "--keys", "E", kData}).exitStatus,
              0);
    const HeadlessShot chart = readShot(headless, 1);
    PtySetup setup;
    setup.answers = TerminalAnswers::Sixel;
    setup.asJob = true;
    setup.startInBackground = true;
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), kData}, setup);

    ASSERT_TRUE(run.waitForStop()) << "started in the background, the program stops";
    run.pump(300);
    EXPECT_EQ(run.output(), "") << "and writes nothing";
    EXPECT_TRUE(sameModes(run.modesNow(), run.modesAtStart()));

    run.toForeground();
    EXPECT_EQ(run.pumpUntilShown([&] { return sixelDifferences(run.terminal(), chart, 2); }, 20000), "");
    EXPECT_TRUE(raw(run.modesNow()));
    ASSERT_TRUE(run.settle());

    run.sendSignal(SIGTSTP);
    ASSERT_TRUE(run.waitForStop());
    ASSERT_TRUE(run.settle());
    EXPECT_FALSE(run.terminal().alternateScreen());
    const std::size_t written = run.output().size();

    run.toBackground();  // continued, but the shell keeps the terminal
    run.pump(300);
    ASSERT_TRUE(run.waitForStop()) << "continued in the background, the program stops again";
    run.pump(300);
    EXPECT_EQ(run.output().size(), written) << "and writes nothing";
    EXPECT_TRUE(sameModes(run.modesNow(), run.modesAtStart())) << "the shell's modes stay";
    EXPECT_FALSE(run.terminal().alternateScreen());

    run.toForeground();
    EXPECT_EQ(run.pumpUntilShown(
                  [&] {
                      if (!run.terminal().alternateScreen()) return std::string("on the main screen");
                      return sixelDifferences(run.terminal(), chart, 2);
                  },
                  20000),
              "");
    EXPECT_TRUE(raw(run.modesNow()));
    ASSERT_TRUE(run.settle());
    run.type("E");
    EXPECT_EQ(run.waitForExit(), 0);
    EXPECT_TRUE(sameModes(run.modesNow(), run.modesAtStart()));
    EXPECT_FALSE(run.terminal().alternateScreen());
}

}  // namespace
}  // namespace molven::e2e

// The terminal device lives in a module of its own: runs on other
// front-ends never load it, terminal runs do, and a program without it says
// so in one line.
#include <gtest/gtest.h>

#include <filesystem>

#include "binary_run.h"
#include "support/scratch_folder.h"
#include "terminal_pty.h"
#include "terminal_screens.h"

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kData = MOLVEN_SOURCE_DIR "/examples/cashin.dat";

TEST(TerminalModule, OnlyTerminalRunsLoadIt) {
    testing::ScratchFolder scratch;
    const BinaryRun headless = runBinary(scratch.dir(), {"--export", "chart.png", kData}, 60, {"LD_DEBUG=files"});
    ASSERT_EQ(headless.exitStatus, 0) << headless.err;
#ifdef MOLVEN_DYNAMIC_TWIN
    // Only the program loads zlib: the statically linked one has it inside.
    EXPECT_EQ(headless.err.find("libz.so"), std::string::npos) << "the statically linked program loads nothing";
#else
    ASSERT_NE(headless.err.find("libz.so"), std::string::npos) << "the loader's trace is missing";
#endif
    EXPECT_EQ(headless.err.find("libmolven-terminal"), std::string::npos);

    const fs::path shots = scratch.path("shots");
    PtySetup setup;
    setup.environment = {"LD_DEBUG=files"};
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), kData}, setup);
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    run.type("E");
    EXPECT_EQ(run.waitForExit(), 0);
    EXPECT_NE(run.output().find("libmolven-terminal.so"), std::string::npos);
}

TEST(TerminalModule, WithoutItATerminalRunSaysSoInOneLine) {
    testing::ScratchFolder scratch;
    const fs::path folder = scratch.path("bin");
    fs::create_directories(folder);
    fs::copy_file(MOLVEN_BINARY, folder / "molven");
    PtySetup setup;
    setup.program = (folder / "molven").string();
    PtyRun run(scratch.dir(), {"--terminal", kData}, setup);
    EXPECT_EQ(run.waitForExit(), 1);
    const std::string line = "molven: cannot load the terminal module (not found: ";
    EXPECT_NE(run.output().find(line), std::string::npos) << run.output();
    EXPECT_NE(run.output().find((folder / "libmolven-terminal.so").string()), std::string::npos)
        << "the line names the file looked for";
    EXPECT_TRUE(sameModes(run.modesNow(), run.modesAtStart())) << "the terminal was never taken";
}

}  // namespace
}  // namespace molven::e2e

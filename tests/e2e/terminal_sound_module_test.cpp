// The terminal device is part of the program; the one module a terminal
// run may load is the sound module, at its first tone, and a program
// without it still runs in the terminal with silent tones.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "binary_run.h"
#include "support/scratch_folder.h"
#include "terminal_pty.h"
#include "terminal_screens.h"

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kData = MOLVEN_SOURCE_DIR "/examples/cashin.dat";

bool named(const std::string& output, const std::string& library) { return output.find(library) != std::string::npos; }

TEST(TerminalSoundModule, ATerminalRunLoadsTheSoundModuleAtItsFirstToneAndNoOtherModule) {
    if (!fs::exists(fs::path(MOLVEN_BINARY).parent_path() / "libmolven-sound.so"))
        GTEST_SKIP() << "this build has no sound module";
    testing::ScratchFolder scratch;
    const fs::path shots = scratch.path("shots");
    PtySetup setup;
    // The loader's trace names each shared object as it is opened.
    setup.environment = {"LD_DEBUG=files", "SDL_AUDIODRIVER=disk",
                         "SDL_DISKAUDIOFILE=" + scratch.path("audio.raw").string()};
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), kData}, setup);
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    ASSERT_TRUE(named(run.output(), "libc.so")) << "the loader's trace is missing";
    EXPECT_FALSE(named(run.output(), "libmolven-sound")) << "loaded before any tone";
    EXPECT_FALSE(named(run.output(), "libSDL2")) << "loaded before any tone";

    run.type(" ");  // no key of the chart's: a short tone
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 2, "png")); }, 20000));
    run.type("E");
    EXPECT_EQ(run.waitForExit(), 0);
    EXPECT_TRUE(named(run.output(), "libmolven-sound.so"));
    EXPECT_FALSE(named(run.output(), "libmolven-desktop"));
}

TEST(TerminalSoundModule, WithoutItATerminalRunGoesOnWithSilentTonesAndEndsNormally) {
    testing::ScratchFolder scratch;
    const fs::path folder = scratch.path("bin"), shots = scratch.path("shots");
    fs::create_directories(folder);
    fs::copy_file(MOLVEN_BINARY, folder / "molven");
    PtySetup setup;
    setup.program = (folder / "molven").string();
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), kData}, setup);
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000)) << run.output();
    run.type(" ");
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 2, "png")); }, 20000)) << run.output();
    run.type("E");
    EXPECT_EQ(run.waitForExit(), 0) << run.output();
    const std::vector<std::string> events = fileLines(shots / "events.log");
    EXPECT_NE(std::find(events.begin(), events.end(), "tone 500 16"), events.end());
    EXPECT_FALSE(named(run.output(), "cannot load")) << run.output();
    EXPECT_TRUE(sameModes(run.modesNow(), run.modesAtStart())) << "the terminal was given back";
}

}  // namespace
}  // namespace molven::e2e

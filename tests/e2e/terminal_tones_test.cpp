// Tones of a terminal run play on the sound device through the sound
// module, with no window: SDL's disk driver keeps what was played.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "binary_run.h"
#include "support/scratch_folder.h"
#include "terminal_pty.h"
#include "terminal_screens.h"

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;

TEST(TerminalTones, AToneIsPlayedOnTheSoundDeviceWithoutTheDesktop) {
    if (!fs::exists(fs::path(MOLVEN_BINARY).parent_path() / "libmolven-sound.so"))
        GTEST_SKIP() << "this build has no sound module, so no speaker";
    testing::ScratchFolder scratch;
    const fs::path shots = scratch.path("shots"), audio = scratch.path("audio.raw");
    PtySetup setup;
    setup.environment = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + audio.string()};
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), MOLVEN_SOURCE_DIR "/examples/cashin.dat"},
               setup);
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    run.type(" ");  // no key of the chart's: a short tone
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 2, "png")); }, 20000));
    run.type("E");
    ASSERT_EQ(run.waitForExit(), 0);
    const std::vector<std::string> events = fileLines(shots / "events.log");
    ASSERT_NE(std::find(events.begin(), events.end(), "tone 500 16"), events.end());
    const std::string bytes = readWholeFile(audio);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    // 16 steps of 2048 / 1193180 s at 44100 samples a second, as a square wave of 500 Hz.
    const long expected = std::lround(16 * 2048.0 / 1193180.0 * 44100);
    long sounding = 0, rises = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sounding += samples[i] != 0;
        rises += i > 0 && samples[i] > 0 && samples[i - 1] <= 0;
    }
    EXPECT_EQ(sounding, expected);
    EXPECT_NEAR(double(rises), 500.0 * double(expected) / 44100.0, 1.0);
}

}  // namespace
}  // namespace molven::e2e

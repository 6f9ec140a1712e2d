// The window's tones as the sound device receives them, recorded by the
// media library's disk audio driver: queued tones follow each other on the
// very next sample, each a square wave of its frequency for its length in
// player steps (2048 / 1193180 s), and the bell is 800 Hz for 0.25 s.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "binary_run.h"
#include "flow_harness.h"
#include "desktop_scenario.h"

namespace molven::e2e {
namespace {
namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr double kStepSeconds = 2048.0 / 1193180.0;

std::vector<std::int16_t> readSamples(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    return samples;
}

// The samples between the first sound and the next silence.
struct Sounding {
    std::size_t start = 0, length = 0;
    std::vector<int> halfPeriods;  // lengths of the runs of one sign
    int loudest = 0;
};

Sounding firstSounding(const std::vector<std::int16_t>& samples) {
    Sounding found;
    while (found.start < samples.size() && samples[found.start] == 0) ++found.start;
    std::size_t end = found.start;
    int run = 0;
    for (; end < samples.size() && samples[end] != 0; ++end) {
        found.loudest = std::max(found.loudest, std::abs(int(samples[end])));
        if (end > found.start && (samples[end] > 0) != (samples[end - 1] > 0)) {
            found.halfPeriods.push_back(run);
            run = 0;
        }
        ++run;
    }
    found.length = end - found.start;
    return found;
}

// Runs the program in a window with sound recorded into `out`/sound.raw
// until it ends by itself; `shots`: whether it writes shots as well (which
// takes time between keys, more than a tone lasts in a sanitizer build).
std::vector<std::int16_t> recordedRun(const Scratch& scratch, const std::vector<std::string>& arguments, bool shots) {
    const fs::path out = scratch.dir() / "windowed";
    const fs::path sound = out / "sound.raw";
    std::vector<std::string> environment = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + sound.string()};
    if (!shots) environment.push_back("NO_SHOTS=1");
    const auto ran = runDesktopScenario(out, "1024x768-nowm", {"exit:any"}, arguments, environment);
    EXPECT_TRUE(ran);
    EXPECT_EQ(scenarioStatus(out), 0) << scenarioErrors(out);
    return readSamples(sound);
}

void expectSquareWave(const Sounding& sound, int frequency) {
    // A half period is rate / (2 f) samples, the phase carried from one to the next.
    const double half = double(kRate) / (2.0 * frequency);
    ASSERT_GT(sound.halfPeriods.size(), 4u);
    for (std::size_t i = 1; i < sound.halfPeriods.size(); ++i)
        ASSERT_LE(std::abs(sound.halfPeriods[i] - half), 1.0) << "half period " << i << " at " << frequency << " Hz";
    EXPECT_EQ(sound.loudest, 4000);
}

TEST(DesktopTones, QueuedTonesPlayBackToBackAtTheirFrequencyAndLength) {
    if (const std::string missing = missingDesktopTool(); !missing.empty())
        GTEST_SKIP() << missing << " is not installed";
    Scratch scratch;
    // Five refused keys on the chart queue five tones of 500 Hz for 16 steps,
    // each after the program waited for the one before; E ends the run.
    const std::vector<std::int16_t> samples =
        recordedRun(scratch, {"--keys", "zzzzzE", MOLVEN_SOURCE_DIR "/examples/cashin.dat"}, false);
    ASSERT_FALSE(samples.empty()) << "nothing was recorded";
    const Sounding sound = firstSounding(samples);
    const auto toneSamples = std::size_t(std::llround(16 * kStepSeconds * kRate));  // 1211
    EXPECT_EQ(sound.length, 5 * toneSamples) << "one sound without a gap, five tones long";
    expectSquareWave(sound, 500);
    for (std::size_t i = sound.start + sound.length; i < samples.size(); ++i)
        ASSERT_EQ(samples[i], 0) << "silence after the tones, sample " << i;
}

TEST(DesktopTones, TheBellIs800HzForAQuarterOfASecond) {
    if (const std::string missing = missingDesktopTool(); !missing.empty())
        GTEST_SKIP() << missing << " is not installed";
    Scratch scratch;
    // A missing name typed at the prompt rings the bell; Enter alone then ends the run.
    const std::vector<std::int16_t> samples =
        recordedRun(scratch, {"--keys", "x{Enter}{Enter}", "no-such-file.dat"}, true);
    ASSERT_TRUE(fileLines(scratch.dir() / "windowed" / "shots" / "events.log") ==
                (std::vector<std::string>{"shot 0001", "shot 0002", "bell", "shot 0003", "shot 0004", "end"}));
    const Sounding sound = firstSounding(samples);
    EXPECT_NEAR(double(sound.length) / kRate, 0.25, 0.001);
    expectSquareWave(sound, 800);
}

// Through the system's own sound library: a machine without a sound card
// plays nothing and the library's complaints stay off standard error.
TEST(DesktopTones, AMachineWithoutSoundSaysNothing) {
    if (const std::string missing = missingDesktopTool(); !missing.empty())
        GTEST_SKIP() << missing << " is not installed";
    Scratch scratch;
    const fs::path out = scratch.dir() / "windowed";
    ASSERT_TRUE(runDesktopScenario(out, "1024x768-nowm", {"exit:any"},
                                   {"--keys", "zE", MOLVEN_SOURCE_DIR "/examples/cashin.dat"},
                                   {"SDL_AUDIODRIVER=alsa"}));
    EXPECT_EQ(scenarioStatus(out), 0);
    EXPECT_EQ(scenarioErrors(out), "");
}

}  // namespace
}  // namespace molven::e2e

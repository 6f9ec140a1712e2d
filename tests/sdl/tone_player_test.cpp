// The tone player's samples: square waves of the queued tones back to back,
// for their lengths in player steps, then silence.
#include <gtest/gtest.h>

#include "host/frontends/sdl/module/tone_player.h"

namespace molven {
namespace {

constexpr std::int16_t H = 4000, L = -4000;

TEST(TonePlayer, StepsBecomeSamplesOfTheDevicesRate) {
    // One step is 2048 / 1193180 s: 16 steps at 44100 Hz are 1211.1 samples.
    EXPECT_EQ(stepsToSamples(16, 44100), 1211);
    EXPECT_EQ(stepsToSamples(1, 48000), 82);  // 82.39
    EXPECT_EQ(stepsToSamples(0, 44100), 0);
}

TEST(TonePlayer, TonesPlayBackToBackThenSilence) {
    ToneQueue queue;
    queue.waiting = {{2000, 8}, {1000, 8}};  // at 8000 Hz: periods of 4 and 8 samples
    queue.samplesLeft = 16;
    std::vector<std::int16_t> out(20, 7);
    fillToneSamples(queue, 8000, out.data(), 12);
    fillToneSamples(queue, 8000, out.data() + 12, 8);
    const std::vector<std::int16_t> expected = {H, H, L, L, H, H, L, L,  // 2000 Hz
                                                H, H, H, H, L, L, L, L,  // 1000 Hz
                                                0, 0, 0, 0};
    EXPECT_EQ(out, expected);
    EXPECT_EQ(queue.samplesLeft, 0);
    EXPECT_TRUE(queue.waiting.empty());
}

TEST(TonePlayer, AnEmptyQueueIsSilent) {
    ToneQueue queue;
    std::vector<std::int16_t> out(5, 7);
    fillToneSamples(queue, 44100, out.data(), 5);
    EXPECT_EQ(out, std::vector<std::int16_t>(5, 0));
}

}  // namespace
}  // namespace molven

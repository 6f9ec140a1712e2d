// The tone player's samples: square waves of the queued tones back to back,
// for their lengths in player steps, then silence.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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

// Polls `condition` for up to two seconds.
template <typename Condition>
bool within2s(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::int64_t samplesLeft(TonePlayer& player) {
    const std::lock_guard control(player.control);
    if (!player.device) return player.queue.samplesLeft;  // a device closed too early leaves the tone unplayed
    SDL_LockAudioDevice(player.device);
    const std::int64_t left = player.queue.samplesLeft;
    SDL_UnlockAudioDevice(player.device);
    return left;
}

// The media library's silent driver plays at a real device's pace: the
// device closes once the queue has been empty for the idle time, not
// while a tone plays, and the next tone opens it and is played.
TEST(TonePlayer, AnIdleDeviceClosesAndTheNextToneOpensItAgain) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    TonePlayer player;
    player.idleCloseMs = 100;
    ASSERT_TRUE(ensureSound(player, SDL_RegisterEvents(1))) << SDL_GetError();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        playTone(player, 1000, 150);  // about 0.26 s: longer than the idle time
        EXPECT_TRUE(soundDeviceOpen(player));
        EXPECT_TRUE(tonesPlaying(player));
        EXPECT_TRUE(within2s([&] { return samplesLeft(player) == 0; })) << "the tone was played";
        EXPECT_TRUE(within2s([&] { return !soundDeviceOpen(player); })) << "closed after the idle time";
        EXPECT_FALSE(tonesPlaying(player));
        EXPECT_FALSE(tonesPending(player));
    }
    closeSound(player);
}

}  // namespace
}  // namespace molven

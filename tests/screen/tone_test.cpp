/*
 * Checks how tone and bell turn into calls on the port, which RecordingPort keeps as an ordered
 * list of strings. A tone first waits for those before it and is then queued with its length
 * converted by toneSteps. Zero duration stops the sound instead, and numbers out of range throw
 * before the port hears of them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "screen/fault.h"
#include "screen/tone.h"
#include "text_fixture.h"

namespace molven {
namespace {

using testing::TextScreen;
using Events = std::vector<std::string>;

TEST(Tone, StepsOfThePlayerClock) {
    // duration x 22 to the nearest whole number n, then n + floor(n / 2)
    const std::pair<float, int> cases[] = {
        {0.5f, 16}, {1.0f, 33}, {0.1f, 3}, {0.03f, 1}, {0.01f, 0}, {3.0f, 99}, {18.2f, 600},
    };
    // 0.5 x 22 = 11 gives 11 + 5 = 16 steps; 0.01 x 22 = 0.22 rounds to 0 and gives none.
    for (auto [duration, steps] : cases) EXPECT_EQ(toneSteps(duration), steps) << duration;
}

TEST(Tone, WaitsForEarlierTonesThenQueues) {
    TextScreen s;
    tone(s.d, 500, 0.5f);
    tone(s.d, 800, 1.0f);
    EXPECT_EQ(s.port.events, (Events{"wait", "tone 500 16", "wait", "tone 800 33"}));
}

TEST(Tone, BellAfterAToneWaitsForIt) {
    TextScreen s;
    tone(s.d, 500, 0.5f);
    bell(s.d);
    EXPECT_EQ(s.port.events, (Events{"wait", "tone 500 16", "wait", "bell"}));
}

TEST(Tone, ZeroDurationStopsTheSound) {
    TextScreen s;
    // No "wait" comes first, since stopping must not sit through the tones still playing.
    tone(s.d, 440, 0.0f);
    EXPECT_EQ(s.port.events, (Events{"tone stop"}));
}

TEST(Tone, RangesOfFrequencyAndDuration) {
    struct Case {
        int frequency;
        float duration;
        bool accepted;
    };
    // NaN must be refused although it compares false with every bound. The last case shows that a
    // bad frequency faults even when zero duration would only stop the sound.
    const Case cases[] = {
        {37, 1.0f, true},       {32767, 1.0f, true},
        {500, 65535.5f, true},  {36, 1.0f, false},
        {32768, 1.0f, false},   {0, 1.0f, false},
        {-500, 1.0f, false},    {500, -0.1f, false},
        {500, 65536.0f, false}, {500, std::numeric_limits<float>::quiet_NaN(), false},
        {36, 0.0f, false},
    };
    for (auto [frequency, duration, accepted] : cases) {
        TextScreen s;
        bool faulted = false;
        try {
            tone(s.d, frequency, duration);
        } catch (const Fault& f) {
            EXPECT_EQ(f.number, fault::kIllegalFunctionCall);
            faulted = true;
        }
        EXPECT_EQ(faulted, !accepted) << frequency << " Hz, " << duration;
        EXPECT_EQ(s.port.events.empty(), !accepted) << frequency << " Hz, " << duration;
    }
}

}  // namespace
}  // namespace molven

// How soon a tone queued while nothing plays reaches the sound device: from
// playTone to the device's callback taking its first samples, on the media
// library's disk driver (samples written to /dev/null at the pace of a real
// device), with the device open and with the device closed after an idle
// while (opened again by the tone). A real device's own buffering comes on
// top.
#ifdef MOLVEN_WINDOW_MODULE
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "host/frontends/sdl/module/tone_player.h"

namespace molven::bench {
namespace {

std::int64_t samplesLeft(TonePlayer& player) {
    SDL_LockAudioDevice(player.device);
    const std::int64_t left = player.queue.samplesLeft;
    SDL_UnlockAudioDevice(player.device);
    return left;
}

void toneStartWhenIdle(benchmark::State& state) {
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    TonePlayer player;
    if (!ensureSound(player, SDL_RegisterEvents(1))) return state.SkipWithError(SDL_GetError());
    constexpr int kSteps = 2;
    for (auto _ : state) {
        state.PauseTiming();
        while (tonesPlaying(player)) std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::this_thread::sleep_for(std::chrono::microseconds(std::rand() % 3000));  // anywhere in a buffer
        state.ResumeTiming();
        playTone(player, 1000, kSteps);
        const std::int64_t queued = stepsToSamples(kSteps, player.sampleRate);
        while (samplesLeft(player) == queued) std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    state.counters["buffer_ms"] = 1000.0 * player.bufferSamples / player.sampleRate;
    closeSound(player);
}
BENCHMARK(toneStartWhenIdle)->Iterations(200)->UseRealTime()->Unit(benchmark::kMicrosecond);

void toneStartAfterTheDeviceClosed(benchmark::State& state) {
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    TonePlayer player;
    player.idleCloseMs = 10;  // the program's second, shortened: only the reopening is measured
    if (!ensureSound(player, SDL_RegisterEvents(1))) return state.SkipWithError(SDL_GetError());
    constexpr int kSteps = 2;
    for (auto _ : state) {
        state.PauseTiming();
        while (soundDeviceOpen(player)) std::this_thread::sleep_for(std::chrono::microseconds(500));
        state.ResumeTiming();
        playTone(player, 1000, kSteps);
        const std::int64_t queued = stepsToSamples(kSteps, player.sampleRate);
        while (samplesLeft(player) == queued) std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    closeSound(player);
}
BENCHMARK(toneStartAfterTheDeviceClosed)->Iterations(100)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace molven::bench
#endif

#include "host/frontends/sdl/module/tone_player.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace molven {
namespace {

constexpr std::int16_t kAmplitude = 4000;
constexpr int kBufferSamples = 128;

// Runs on the audio thread with the device locked.
void audioCallback(void* userdata, Uint8* stream, int length) {
    auto& player = *static_cast<TonePlayer*>(userdata);
    fillToneSamples(player.queue, player.sampleRate, reinterpret_cast<std::int16_t*>(stream), length / 2);
    if (player.wakeWanted && queueNearItsEnd(player)) {
        player.wakeWanted = false;
        SDL_Event wake{};
        wake.type = player.wakeEvent;
        SDL_PushEvent(&wake);
        const char byte = 1;
        if (player.wakeFd >= 0) {
            [[maybe_unused]] const ssize_t ignored = ::write(player.wakeFd, &byte, 1);
        }
    }
}

// The sound library SDL uses on Linux prints its own lines on standard
// error when a machine has no sound card; it is loaded first here, its
// messages sent nowhere, and SDL then uses the same loaded copy.
void quietErrors(const char*, int, const char*, int, const char*, ...) {}

void quietenSoundLibrary() {
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    const auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(quietErrors);
}

// Locks the device for the life of the guard (no-op without a device).
struct DeviceLock {
    explicit DeviceLock(SDL_AudioDeviceID id) : device(id) {
        if (device) SDL_LockAudioDevice(device);
    }
    ~DeviceLock() {
        if (device) SDL_UnlockAudioDevice(device);
    }
    SDL_AudioDeviceID device;
};

}  // namespace

std::int64_t stepsToSamples(int steps, int sampleRate) {
    return std::llround(double(steps) * kPlayerStepSeconds * sampleRate);
}

void fillToneSamples(ToneQueue& q, int sampleRate, std::int16_t* out, int count) {
    q.silentBuffers = q.samplesLeft > 0 || !q.waiting.empty() ? 0 : std::min(q.silentBuffers + 1, 1 << 20);
    for (int i = 0; i < count; ++i) {
        while (q.sounding.samples == 0 && !q.waiting.empty()) {
            q.sounding = q.waiting.front();
            q.waiting.pop_front();
        }
        if (q.sounding.samples == 0) {
            out[i] = 0;
            q.phase = 0;
            continue;
        }
        out[i] = q.phase < 0.5 ? kAmplitude : std::int16_t(-kAmplitude);
        q.phase += double(q.sounding.frequency) / sampleRate;
        q.phase -= std::floor(q.phase);
        --q.sounding.samples;
        --q.samplesLeft;
    }
}

// The program then has 10 ms to queue its next tone before the buffer that
// ends the queue is filled: waking it and its way to the next tone take a
// few, more on a busy machine.
bool queueNearItsEnd(const TonePlayer& player) {
    return player.queue.samplesLeft <= player.bufferSamples + player.sampleRate / 100;
}

bool ensureSound(TonePlayer& player, std::uint32_t wakeEvent) {
    if (player.tried) return player.device != 0;
    player.tried = true;
    player.wakeEvent = wakeEvent;
    quietenSoundLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{}, obtained{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = audioCallback;
    wanted.userdata = &player;
    player.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (player.device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    player.sampleRate = obtained.freq;
    player.bufferSamples = obtained.samples;
    SDL_PauseAudioDevice(player.device, 0);
    return true;
}

void closeSound(TonePlayer& player) {
    if (!player.device) return;
    SDL_CloseAudioDevice(player.device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    player.device = 0;
}

void playTone(TonePlayer& player, int frequency, int steps) {
    if (!player.device || steps <= 0) return;
    const std::int64_t samples = stepsToSamples(steps, player.sampleRate);
    const DeviceLock lock(player.device);
    player.queue.waiting.push_back({frequency, samples});
    player.queue.samplesLeft += samples;
}

void silenceTones(TonePlayer& player) {
    if (!player.device) return;
    const DeviceLock lock(player.device);
    player.queue.waiting.clear();
    player.queue.sounding = {};
    player.queue.samplesLeft = 0;
}

bool tonesPending(TonePlayer& player) {
    if (!player.device) return false;
    const DeviceLock lock(player.device);
    const bool pending = !queueNearItsEnd(player);
    player.wakeWanted = pending;
    return pending;
}

bool tonesPlaying(TonePlayer& player) {
    if (!player.device) return false;
    const DeviceLock lock(player.device);
    return player.queue.samplesLeft > 0 || player.queue.silentBuffers < 3;
}

}  // namespace molven

/*
 * Plays queued tones as square waves through an SDL device that is open only while needed. Three
 * threads meet here: the program's, SDL's audio thread running the callback, and the closer that
 * shuts an idle device. The control mutex covers opening, closing and the program's calls; the
 * device lock covers the queue and wakeWanted; the closer's own mutex covers its two flags.
 * Control is taken before either of the others, and the callback takes the closer's mutex with the
 * device already locked, so nobody may lock the device while holding that mutex. A tone sounds
 * only after ensureSound has succeeded.
 */
#include "host/frontends/sdl/module/tone_player.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace molven {
namespace {

constexpr std::int16_t kAmplitude = 4000;
constexpr int kBufferSamples = 128;

// Time is counted in whole silent buffers: at 44100 Hz, 128 samples and 1000 ms, the 345th buffer
// (44160 samples) is the first to reach 44100. The products are 64-bit because the capped count
// times a large buffer would overflow an int.
bool idleLongEnough(const TonePlayer& player) {
    const ToneQueue& q = player.queue;
    return q.samplesLeft == 0 && q.waiting.empty() &&
           std::int64_t(q.silentBuffers) * player.bufferSamples >=
               std::int64_t(player.sampleRate) * player.idleCloseMs / 1000;
}

void askToClose(IdleCloser& closer) {
    {
        const std::lock_guard lock(closer.mutex);
        // The callback gets here for every buffer while the device stays idle; one request is
        // enough until the closer has dealt with it.
        if (closer.idle) return;
        closer.idle = true;
    }
    closer.asked.notify_one();
}

// Runs on the audio thread with the device locked.
void audioCallback(void* userdata, Uint8* stream, int length) {
    auto& player = *static_cast<TonePlayer*>(userdata);
    // SDL gives the length in bytes, and a mono 16-bit sample takes two.
    fillToneSamples(player.queue, player.sampleRate, reinterpret_cast<std::int16_t*>(stream), length / 2);
    if (player.wakeWanted && queueNearItsEnd(player)) {
        // Cleared first, so that one wait gets one wake; tonesPending sets it again.
        player.wakeWanted = false;
        SDL_Event wake{};
        wake.type = player.wakeEvent;
        SDL_PushEvent(&wake);
        const char byte = 1;
        if (player.wakeFd >= 0) {
            [[maybe_unused]] const ssize_t ignored = ::write(player.wakeFd, &byte, 1);
        }
    }
    if (idleLongEnough(player)) askToClose(player.closer);
}

// The sound library SDL uses on Linux prints its own lines on standard
// error when a machine has no sound card; it is loaded first here, its
// messages sent nowhere, and SDL then uses the same loaded copy.
void quietErrors(const char*, int, const char*, int, const char*, ...) {}

void quietenSoundLibrary() {
    // The handle is never closed: the library has to stay loaded for the handler to be still in
    // place when SDL uses it.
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

// Rounded to the nearest sample for each tone: at 44100 Hz a step is about 75.69 samples, so 10
// steps give 757.
std::int64_t stepsToSamples(int steps, int sampleRate) {
    return std::llround(double(steps) * kPlayerStepSeconds * sampleRate);
}

void fillToneSamples(ToneQueue& q, int sampleRate, std::int16_t* out, int count) {
    // Judged before filling, so a buffer in which the last tone ends still counts as sounding. The
    // cap keeps the count from overflowing.
    q.silentBuffers = q.samplesLeft > 0 || !q.waiting.empty() ? 0 : std::min(q.silentBuffers + 1, 1 << 20);
    for (int i = 0; i < count; ++i) {
        // A loop, not a single test, so that tones of zero samples are passed over without leaving
        // a gap.
        while (q.sounding.samples == 0 && !q.waiting.empty()) {
            q.sounding = q.waiting.front();
            q.waiting.pop_front();
        }
        if (q.sounding.samples == 0) {
            out[i] = 0;
            // Only silence resets the phase; a tone that follows another carries on from the same
            // point of the wave.
            q.phase = 0;
            continue;
        }
        out[i] = q.phase < 0.5 ? kAmplitude : std::int16_t(-kAmplitude);
        // The phase advances by the part of a wave one sample covers: 11025 Hz at 44100 Hz adds
        // 0.25, giving two high samples and then two low ones.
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
    // At 44100 Hz with 128-sample buffers the limit is 128 + 441 = 569 samples, about 13 ms.
    return player.queue.samplesLeft <= player.bufferSamples + player.sampleRate / 100;
}

namespace {

bool openDevice(TonePlayer& player) {
    SDL_AudioSpec wanted{}, obtained{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = audioCallback;
    wanted.userdata = &player;
    // No callback runs yet, so no lock is needed. A count left from before the last close would
    // have the new device closed again at once.
    player.queue.silentBuffers = 0;
    // Only the rate may differ from what was asked; SDL converts format and channels itself, so
    // the callback can rely on 16-bit mono.
    player.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (player.device == 0) return false;
    player.sampleRate = obtained.freq;
    player.bufferSamples = obtained.samples;
    // SDL opens a device paused. The callback starts only here, after the rate and buffer size it
    // reads are set.
    SDL_PauseAudioDevice(player.device, 0);
    return true;
}

// The closer's thread: blocked until the callback finds the queue idle,
// then closes the device unless a tone came meanwhile.
void closeWhenIdle(TonePlayer& player) {
    IdleCloser& closer = player.closer;
    for (;;) {
        {
            std::unique_lock lock(closer.mutex);
            closer.asked.wait(lock, [&] { return closer.idle || closer.stopping; });
            if (closer.stopping) return;
        }
        // The closer's mutex is released by now: the callback takes it with the device locked, so
        // holding it while locking or closing the device could deadlock.
        const std::lock_guard control(player.control);
        if (player.device) {
            SDL_LockAudioDevice(player.device);
            // Tested again because a tone may have been queued since the request. With control
            // held, none can slip in between this test and the close.
            const bool idle = idleLongEnough(player);
            SDL_UnlockAudioDevice(player.device);
            if (idle) {
                SDL_CloseAudioDevice(player.device);
                player.device = 0;
            }
        }
        const std::lock_guard lock(closer.mutex);
        // Lets the callback ask again, whether the device was closed or a tone kept it open.
        closer.idle = false;
    }
}

// With `control` held: the device open, opened again if it was closed
// while idle.
bool deviceReady(TonePlayer& player) {
    if (!player.available) return false;
    return player.device != 0 || openDevice(player);
}

}  // namespace

bool ensureSound(TonePlayer& player, std::uint32_t wakeEvent) {
    const std::lock_guard control(player.control);
    // After a failed first try, or after closeSound, available is false and this stays false for
    // good.
    if (player.tried) return deviceReady(player);
    player.tried = true;
    player.wakeEvent = wakeEvent;
    quietenSoundLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (!openDevice(player)) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    player.available = true;
    player.closer.thread = std::thread(closeWhenIdle, std::ref(player));
    return true;
}

void closeSound(TonePlayer& player) {
    if (!player.available) return;
    {
        const std::lock_guard lock(player.closer.mutex);
        player.closer.stopping = true;
    }
    player.closer.asked.notify_one();
    // Joined before control is taken, since the closer may itself be waiting for control.
    player.closer.thread.join();
    const std::lock_guard control(player.control);
    if (player.device) SDL_CloseAudioDevice(player.device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    player.device = 0;
    player.available = false;
}

void playTone(TonePlayer& player, int frequency, int steps) {
    const std::lock_guard control(player.control);
    if (steps <= 0 || !deviceReady(player)) return;
    // Computed after deviceReady, as reopening the device may change the sample rate.
    const std::int64_t samples = stepsToSamples(steps, player.sampleRate);
    const DeviceLock lock(player.device);
    player.queue.waiting.push_back({frequency, samples});
    player.queue.samplesLeft += samples;
}

void silenceTones(TonePlayer& player) {
    const std::lock_guard control(player.control);
    if (!player.device) return;
    const DeviceLock lock(player.device);
    player.queue.waiting.clear();
    player.queue.sounding = {};
    player.queue.samplesLeft = 0;
}

bool tonesPending(TonePlayer& player) {
    const std::lock_guard control(player.control);
    if (!player.device) return false;
    const DeviceLock lock(player.device);
    const bool pending = !queueNearItsEnd(player);
    // Set under the same lock as the test, so the callback cannot drain the queue in between and
    // leave the program waiting for a wake that never comes.
    player.wakeWanted = pending;
    return pending;
}

bool tonesPlaying(TonePlayer& player) {
    const std::lock_guard control(player.control);
    if (!player.device) return false;
    const DeviceLock lock(player.device);
    // The device may still be playing buffers it took earlier, so sound counts as over only after
    // three silent ones have been filled.
    return player.queue.samplesLeft > 0 || player.queue.silentBuffers < 3;
}

bool soundDeviceOpen(TonePlayer& player) {
    const std::lock_guard control(player.control);
    return player.device != 0;
}

}  // namespace molven

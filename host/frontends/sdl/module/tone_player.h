#pragma once
// The speaker: an SDL audio device whose callback plays queued tones back
// to back as square waves and silence when the queue is empty. Tone lengths
// are in steps of the player's clock, 2048 / 1193180 s each.
#include <SDL.h>

#include <cstdint>
#include <deque>

namespace molven {

inline constexpr double kPlayerStepSeconds = 2048.0 / 1193180.0;

struct QueuedTone {
    int frequency = 0;
    std::int64_t samples = 0;
};

// Shared between the program and the audio callback; touched only with the
// device locked.
struct ToneQueue {
    std::deque<QueuedTone> waiting;
    QueuedTone sounding;      // samples: what is left of it
    double phase = 0;         // position in the current wave, 0..1
    std::int64_t samplesLeft = 0;  // of the sounding tone and all waiting ones
};

struct TonePlayer {
    SDL_AudioDeviceID device = 0;
    int sampleRate = 0;
    bool tried = false;  // the device is opened at the first tone, once
    ToneQueue queue;
};

// Opens the sound device if that has not been tried yet; false when the
// machine has none (tones are then silent and take no time).
bool ensureSound(TonePlayer&);
void closeSound(TonePlayer&);

void playTone(TonePlayer&, int frequency, int steps);
void silenceTones(TonePlayer&);
// Whether more than one player step is still to be played.
bool tonesPending(TonePlayer&);

// Fills a buffer of signed 16-bit mono samples from the queue (the audio
// callback's work, callable without a device).
void fillToneSamples(ToneQueue&, int sampleRate, std::int16_t* out, int count);
std::int64_t stepsToSamples(int steps, int sampleRate);

}  // namespace molven

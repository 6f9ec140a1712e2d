#pragma once
// The speaker alone, without a window: a second table of plain functions
// in libmolven-desktop.so for front-ends that show the program elsewhere
// (the terminal) but play its tones on the machine's sound device. Both
// sides are built from this header; the version is checked when loaded.
#include <cstddef>

namespace molven {

inline constexpr int kAudioDeviceVersion = 1;

struct AudioHandle;

struct AudioDevice {
    int version;
    // The sound device; null when the machine has none (tones stay silent).
    AudioHandle* (*open)();
    // Stops the sound at once and closes the device.
    void (*close)(AudioHandle*);
    // Tone lengths are in player steps of 2048 / 1193180 s, queued back to back.
    void (*playTone)(AudioHandle*, int frequency, int steps);
    void (*silenceTones)(AudioHandle*);
    // Whether the program must still wait before it queues the next tone.
    bool (*tonesPending)(AudioHandle*);
    // Whether anything queued is still to be heard.
    bool (*tonesPlaying)(AudioHandle*);
};

using AudioDeviceEntry = const AudioDevice* (*)();
inline constexpr const char* kAudioDeviceEntryName = "molven_audio_device";

}  // namespace molven

// The module's export for the speaker alone.
extern "C" const molven::AudioDevice* molven_audio_device();

#pragma once
// The speaker alone, without a window: a table of plain functions in
// libmolven-sound.so, for front-ends that show the program elsewhere (the
// terminal) but play its tones on the machine's sound device. Only the
// module links the media library. Both sides are built from this header;
// the version is checked when loaded.
#include <cstddef>

namespace molven {

inline constexpr int kSoundDeviceVersion = 1;

struct SoundHandle;

struct SoundDevice {
    int version;
    // The sound device; null when the machine has none (tones stay silent).
    SoundHandle* (*open)();
    // Stops the sound at once and closes the device.
    void (*close)(SoundHandle*);
    // Tone lengths are in player steps of 2048 / 1193180 s, queued back to back.
    void (*playTone)(SoundHandle*, int frequency, int steps);
    void (*silenceTones)(SoundHandle*);
    // Whether the program must still wait before it queues the next tone.
    bool (*tonesPending)(SoundHandle*);
    // Whether anything queued is still to be heard.
    bool (*tonesPlaying)(SoundHandle*);
};

using SoundDeviceEntry = const SoundDevice* (*)();
inline constexpr const char* kSoundDeviceEntryName = "molven_sound_device";
inline constexpr const char* kSoundModuleFileName = "libmolven-sound.so";

}  // namespace molven

// The module's export for the speaker alone.
extern "C" const molven::SoundDevice* molven_sound_device();

// The speaker table: the tone player without a window.
#include <SDL.h>

#include "host/sound/sound_device.h"
#include "host/sound/tone_player.h"

struct molven::SoundHandle {
    TonePlayer speaker;
};

namespace molven {
namespace {

SoundHandle* openAudio() {
    auto* handle = new SoundHandle;
    // Nothing reads the wake event without a window: the terminal waits in slices.
    if (ensureSound(handle->speaker, SDL_USEREVENT)) return handle;
    delete handle;
    return nullptr;
}

void closeAudio(SoundHandle* handle) {
    closeSound(handle->speaker);
    delete handle;
    SDL_Quit();
}

void startTone(SoundHandle* handle, int frequency, int steps) { playTone(handle->speaker, frequency, steps); }
void silence(SoundHandle* handle) { silenceTones(handle->speaker); }
bool stillPending(SoundHandle* handle) { return tonesPending(handle->speaker); }
bool stillSounding(SoundHandle* handle) { return tonesPlaying(handle->speaker); }

constexpr SoundDevice kAudio{kSoundDeviceVersion, openAudio,    closeAudio, startTone, silence,
                             stillPending,        stillSounding};

}  // namespace
}  // namespace molven

extern "C" __attribute__((visibility("default"))) const molven::SoundDevice* molven_sound_device() {
    return &molven::kAudio;
}

// The speaker table: the tone player without a window.
#include <SDL.h>

#include "host/frontends/desktop/audio_device.h"
#include "host/frontends/desktop/module/tone_player.h"

struct molven::AudioHandle {
    TonePlayer speaker;
};

namespace molven {
namespace {

AudioHandle* openAudio() {
    auto* handle = new AudioHandle;
    // Nothing reads the wake event without a window: the terminal waits in slices.
    if (ensureSound(handle->speaker, SDL_USEREVENT)) return handle;
    delete handle;
    return nullptr;
}

void closeAudio(AudioHandle* handle) {
    closeSound(handle->speaker);
    delete handle;
    SDL_Quit();
}

void startTone(AudioHandle* handle, int frequency, int steps) { playTone(handle->speaker, frequency, steps); }
void silence(AudioHandle* handle) { silenceTones(handle->speaker); }
bool stillPending(AudioHandle* handle) { return tonesPending(handle->speaker); }
bool stillSounding(AudioHandle* handle) { return tonesPlaying(handle->speaker); }

constexpr AudioDevice kAudio{kAudioDeviceVersion, openAudio,    closeAudio, startTone, silence,
                             stillPending,        stillSounding};

}  // namespace
}  // namespace molven

extern "C" __attribute__((visibility("default"))) const molven::AudioDevice* molven_audio_device() {
    return &molven::kAudio;
}

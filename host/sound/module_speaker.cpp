/*
 * Passes tones on to a sound device that the first tone tries to open; without a handle the calls
 * do nothing.
 */
#include "host/sound/module_speaker.h"

#include "host/shared/module_loader.h"
#include "host/sound/sound_device.h"

namespace molven {

bool ModuleSpeaker::ready() {
    if (tried_) return handle_ != nullptr;
    // Set before the attempt, so that a missing module or device is not looked for again at each
    // tone.
    tried_ = true;
    std::string error;
    const SoundDevice* device =
        loadModule<SoundDevice>({kSoundModuleFileName, kSoundDeviceEntryName, kSoundDeviceVersion, "sound"}, error);
    if (!device) return false;
    handle_ = device->open();
    if (handle_) device_ = device;
    return handle_ != nullptr;
}

void ModuleSpeaker::play(int frequency, int steps) {
    if (ready()) device_->playTone(handle_, frequency, steps);
}

void ModuleSpeaker::silence() {
    if (handle_) device_->silenceTones(handle_);
}

bool ModuleSpeaker::pending() { return handle_ && device_->tonesPending(handle_); }

bool ModuleSpeaker::playing() { return handle_ && device_->tonesPlaying(handle_); }

void ModuleSpeaker::close() {
    if (handle_) device_->close(handle_);
    // Makes a second close harmless; tried_ stays set, so tones after a close are silent.
    handle_ = nullptr;
}

}  // namespace molven

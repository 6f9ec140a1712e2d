/*
 * Plays tones through the table of functions that the window module's entry returns, or does
 * nothing when built without MOLVEN_TERMINAL_SPEAKER. Only play() loads the module and opens the
 * device, by way of ready(); the other calls look at handle_ first, and device_ is set whenever
 * handle_ is.
 */
#include "host/frontends/terminal/terminal_speaker.h"

#ifdef MOLVEN_TERMINAL_SPEAKER
#include "host/frontends/desktop/audio_device.h"
#include "host/shared/module_loader.h"
#include "host/shared/program_folder.h"
#endif

namespace molven {

#ifdef MOLVEN_TERMINAL_SPEAKER

bool TerminalSpeaker::ready() {
    if (tried_) return handle_ != nullptr;
    // Set before anything can fail, so that a missing module or device is not searched for again
    // at every tone.
    tried_ = true;
    std::string error;
    const std::filesystem::path module = findModule("libmolven-desktop.so", error);
    void* entry = module.empty() ? nullptr : loadModuleEntry(module, kAudioDeviceEntryName, error);
    const AudioDevice* device = entry ? reinterpret_cast<AudioDeviceEntry>(entry)() : nullptr;
    // The version is compared before any function in the table is called, as another version may
    // lay the table out differently.
    if (!device || device->version != kAudioDeviceVersion) return false;
    handle_ = device->open();
    if (handle_) device_ = device;
    return handle_ != nullptr;
}

void TerminalSpeaker::play(int frequency, int steps) {
    if (ready()) device_->playTone(handle_, frequency, steps);
}

void TerminalSpeaker::silence() {
    if (handle_) device_->silenceTones(handle_);
}

bool TerminalSpeaker::pending() { return handle_ && device_->tonesPending(handle_); }

bool TerminalSpeaker::playing() { return handle_ && device_->tonesPlaying(handle_); }

// A second call does nothing, so the destructor may follow an explicit close(). tried_ stays set:
// tones after this are silent and do not open the device again.
void TerminalSpeaker::close() {
    if (handle_) device_->close(handle_);
    handle_ = nullptr;
}

#else

bool TerminalSpeaker::ready() { return false; }
void TerminalSpeaker::play(int, int) {}
void TerminalSpeaker::silence() {}
bool TerminalSpeaker::pending() { return false; }
bool TerminalSpeaker::playing() { return false; }
void TerminalSpeaker::close() {}

#endif

}  // namespace molven

#pragma once
// Tones on the machine's sound device through the sound module, for a
// front-end that has no speaker of its own; silent when the module or a
// sound device is missing.
namespace molven {

struct SoundDevice;
struct SoundHandle;

class ModuleSpeaker {
public:
    ModuleSpeaker() = default;
    ~ModuleSpeaker() { close(); }
    ModuleSpeaker(const ModuleSpeaker&) = delete;
    ModuleSpeaker& operator=(const ModuleSpeaker&) = delete;

    // The device is opened at the first tone, once.
    void play(int frequency, int steps);
    void silence();
    // Whether the program must still wait before the next tone.
    bool pending();
    // Whether anything is still to be heard.
    bool playing();
    void close();

private:
    bool ready();

    bool tried_ = false;
    const SoundDevice* device_ = nullptr;
    SoundHandle* handle_ = nullptr;
};

}  // namespace molven

#pragma once
// The terminal's tones on the machine's sound device, through the window
// module's speaker (no window is opened); silent when the module or a
// sound device is missing.
namespace molven {

struct AudioDevice;
struct AudioHandle;

class TerminalSpeaker {
public:
    TerminalSpeaker() = default;
    ~TerminalSpeaker() { close(); }
    TerminalSpeaker(const TerminalSpeaker&) = delete;
    TerminalSpeaker& operator=(const TerminalSpeaker&) = delete;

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
    const AudioDevice* device_ = nullptr;
    AudioHandle* handle_ = nullptr;
};

}  // namespace molven

#pragma once
// The console in a window: keys from the keyboard (after any --keys), the
// tone player on the sound device, and the screen shown whenever the
// program waits and now and then while it works. Closing the window ends
// the run at once.
#include <SDL.h>

#include <string>

#include "host/run_trace.h"
#include "host/sdl_window.h"
#include "host/tone_player.h"
#include "screen/console_port.h"

namespace molven {

class WindowPort : public ConsolePort {
public:
    explicit WindowPort(RunTrace& trace) : trace_(trace) {}
    ~WindowPort() override;
    WindowPort(const WindowPort&) = delete;
    WindowPort& operator=(const WindowPort&) = delete;

    bool open(std::string& error);
    // Lets queued tones play out (a second at most) and closes everything.
    void finish(Display&);

    void keyRequested(const Display&, KeyWait) override;
    void waitForKeys(Display&, KeyWait) override;
    void pollKeys(Display&) override;
    void waitForTones(Display&) override;
    void queueTone(int frequency, int steps) override;
    void stopTone() override;
    void bell() override;
    void modeChanged(int mode) override;
    void faultRaised(int number) override;
    void busy(Display&) override;

private:
    void handleEvent(Display&, const SDL_Event&);
    void handleKeyDown(Display&, const SDL_KeyboardEvent&);
    void show(const Display&);
    void showCursorPhase(const Display&);
    int blinkTimeout(const Display&) const;

    RunTrace& trace_;
    SdlWindow window_;
    TonePlayer speaker_;
    RgbImage frame_;
    bool dropNextText_ = false;
    bool needsShow_ = false;
    Uint32 lastShown_ = 0;
    bool shownBlinkOn_ = true, shownCursorOn_ = true;
};

}  // namespace molven

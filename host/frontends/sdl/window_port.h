#pragma once
// The console in a window: keys from the keyboard (after any --keys), the
// tone player on the sound device, and the screen shown whenever the
// program waits and now and then while it works. Closing the window ends
// the run at once. The window itself is the loaded window device's.
#include <chrono>
#include <string>
#include <thread>

#include "host/shared/run_trace.h"
#include "host/frontends/sdl/window_device.h"
#include "screen/console_port.h"
#include "screen/render.h"

namespace molven {

class WindowPort : public ConsolePort {
public:
    WindowPort(RunTrace& trace, const WindowDevice& device) : trace_(trace), device_(device) {}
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
    using Milliseconds = std::uint32_t;
    Milliseconds now() const;
    void handleEvent(Display&, const WindowEvent&);
    void handleKeyDown(Display&, const WindowEvent&);
    void show(const Display&);
    void showCursorPhase(const Display&);
    int blinkTimeout(const Display&) const;

    void watchSignals();
    void stopWatchingSignals();

    RunTrace& trace_;
    const WindowDevice& device_;
    WindowHandle* window_ = nullptr;
    std::thread signalWatcher_;  // wakes the event wait when a stop signal arrives
    int watcherStop_[2] = {-1, -1};
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    RgbImage frame_;
    bool dropNextText_ = false;
    bool needsShow_ = false;
    Milliseconds lastShown_ = 0;
    bool shownBlinkOn_ = true, shownCursorOn_ = true;
};

}  // namespace molven

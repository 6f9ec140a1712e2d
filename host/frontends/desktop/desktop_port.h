#pragma once
// The console in a window: keys from the keyboard (after any --keys), the
// tone player on the sound device, and the screen shown whenever the
// program waits and now and then while it works. Closing the window (or
// Ctrl+Q) ends the run at once; Print-Screen or Ctrl+Shift+S saves the
// screen as a PNG file. The window itself is the loaded window device's.
// The mouse pointer over a chart names the point under it in the title.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "host/frontends/desktop/desktop_device.h"
#include "host/frontends/desktop/pointer_hiding.h"
#include "host/frontends/desktop/window_readout.h"
#include "host/shared/run_trace.h"
#include "screen/console_port.h"
#include "screen/render.h"

namespace molven {

class DesktopPort : public ConsolePort {
public:
    // `screenshots`: the folder Print-Screen writes into.
    DesktopPort(RunTrace& trace, const DesktopDevice& device, std::filesystem::path screenshots)
        : trace_(trace), device_(device), screenshots_(std::move(screenshots)) {}
    ~DesktopPort() override;
    DesktopPort(const DesktopPort&) = delete;
    DesktopPort& operator=(const DesktopPort&) = delete;

    bool open(std::string& error);
    // Lets queued tones play out (a second at most) and closes everything.
    void finish(Display&);
    // Whether the window or its display went away, up to its closing.
    bool lost() const { return lost_; }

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
    void dataFileLoaded(std::string_view fileName) override;
    void chartShown(const ChartGeometry&) override;

private:
    using Milliseconds = std::uint32_t;
    Milliseconds now() const;
    void handleEvent(Display&, const WindowEvent&);
    void handleKeyDown(Display&, const WindowEvent&);
    bool handleWindowKey(const Display&, const WindowEvent&);
    void saveScreenshot(const Display&);
    void show(const Display&);
    void showCursorPhase(const Display&);
    int blinkTimeout(const Display&) const;
    int waitTimeout(const Display&) const;
    void openSoundWhileIdle();
    void note(const std::string& line);
    void setTitle(const std::optional<std::string>& title);
    void pointerMoved(const WindowEvent&);
    void hidePointerWhenStill();

    void watchSignals();
    void stopWatchingSignals();

    RunTrace& trace_;
    const DesktopDevice& device_;
    std::filesystem::path screenshots_;
    WindowHandle* window_ = nullptr;
    std::thread signalWatcher_;  // wakes the event wait when a stop signal arrives
    int watcherStop_[2] = {-1, -1};
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    IndexedImage frame_;
    bool dropNextText_ = false;
    bool needsShow_ = false;
    bool lost_ = false;
    bool soundOpened_ = false;  // asked of the device, by a tone or while idle
    // When the screen was last shown, or when the program went back to work
    // after a wait: busy() shows progress only after a while of work.
    Milliseconds lastShown_ = 0;
    bool shownBlinkOn_ = true, shownCursorOn_ = true;
    WindowReadout readout_;
    PointerHiding pointer_;
};

}  // namespace molven

#pragma once
// A window device for the desktop port's tests whose every entry does
// nothing (no events, no tones, nothing shown) until a test puts its own in,
// and a run of the example chart in the port over such a device.
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/startup.h"
#include "host/frontends/desktop/desktop_port.h"
#include "screen/graphics_mode.h"
#include "screen/program_end.h"

namespace molven::testing {

namespace quiet_desktop {
inline int handle;
inline DesktopHandle* open(char*, std::size_t) { return reinterpret_cast<DesktopHandle*>(&handle); }
inline bool close(DesktopHandle*, char*, std::size_t) { return true; }
inline bool nextEvent(DesktopHandle*, int, DesktopEvent* event) {
    *event = DesktopEvent{};
    return false;
}
inline void showPicture(DesktopHandle*, DesktopPicture) {}
inline void showPicturePart(DesktopHandle*, DesktopPicture, DesktopPictureRect) {}
inline void toggleFullscreen(DesktopHandle*) {}
inline void setTitle(DesktopHandle*, const char*) {}
inline void playTone(DesktopHandle*, int, int) {}
inline void silenceTones(DesktopHandle*) {}
inline bool noTones(DesktopHandle*) { return false; }
inline void wake(DesktopHandle*) {}
inline void showPointer(DesktopHandle*, bool) {}
}  // namespace quiet_desktop

constexpr DesktopDevice quietDesktopDevice() {
    using namespace quiet_desktop;
    return {kDesktopDeviceVersion,
            open,
            close,
            nextEvent,
            showPicture,
            showPicturePart,
            toggleFullscreen,
            setTitle,
            playTone,
            silenceTones,
            noTones,
            wake,
            noTones,
            showPointer};
}

// Runs examples/cashin.dat in the port until the device gives the close
// button; `beforeFinish` sees the display as the run left it, before the
// port shows it a last time and closes the device.
inline void runExampleInPort(const DesktopDevice& device,
                             const std::function<void(const Display&)>& beforeFinish = {}) {
    RunTrace trace;
    DesktopPort port(trace, device, ".");
    std::string error;
    ASSERT_TRUE(port.open(error)) << error;
    Display display = makeDisplay(DisplayClass::Vga, port);
    std::ostringstream console;
    try {
        runMolven(display, MOLVEN_SOURCE_DIR "/examples/cashin.dat", console);
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.reason, EndReason::UserClosed);
    }
    if (beforeFinish) beforeFinish(display);
    port.finish(display);
}

}  // namespace molven::testing

// The window port over a scripted window device: a key that redraws the
// whole chart shows one complete frame, even when the user waited long
// before pressing it, and the title names the chart's file.
#include <gtest/gtest.h>

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <chrono>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/startup.h"
#include "host/frontends/desktop/desktop_port.h"
#include "screen/graphics_mode.h"
#include "screen/program_end.h"

namespace molven {
namespace {

// What the scripted device was asked, and what it answers: at the first
// wait for a key, after a pause, S; at the next, the close button.
struct Script {
    int blockingWaits = 0;
    bool textDue = false;
    int showsSinceKey = -1;  // -1 until the key is given
    int showsBetweenKeyAndNextWait = -1;
    std::vector<std::uint8_t> lastShown;
    std::string title;
};
Script script;

WindowHandle* openDevice(char*, std::size_t) { return reinterpret_cast<WindowHandle*>(&script); }
bool closeDevice(WindowHandle*, char*, std::size_t) { return true; }

bool nextEvent(WindowHandle*, int timeoutMs, WindowEvent* event) {
    *event = WindowEvent{};
    if (script.textDue) {
        script.textDue = false;
        event->kind = kWindowEventText;
        std::strcpy(event->text, "s");
        script.showsSinceKey = 0;
        return true;
    }
    if (timeoutMs == 0) return false;
    ++script.blockingWaits;
    if (script.blockingWaits == 1) {
        // The user looks at the chart for a while before pressing S.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        event->kind = kWindowEventKeyDown;
        event->key = SDLK_s;
        event->scancode = SDL_SCANCODE_S;
        script.textDue = true;
        return true;
    }
    if (script.showsBetweenKeyAndNextWait < 0) script.showsBetweenKeyAndNextWait = script.showsSinceKey;
    event->kind = kWindowEventClosed;
    return true;
}

void showPicture(WindowHandle*, WindowPicture picture) {
    if (script.showsSinceKey >= 0) ++script.showsSinceKey;
    script.lastShown.assign(picture.indices,
                            picture.indices + std::size_t(picture.width) * std::size_t(picture.height));
}
void showPicturePart(WindowHandle*, WindowPicture, WindowPictureRect) {}
void toggleFullscreen(WindowHandle*) {}
void setTitle(WindowHandle*, const char* title) { script.title = title; }
void playTone(WindowHandle*, int, int) {}
void silenceTones(WindowHandle*) {}
bool noTones(WindowHandle*) { return false; }
void wake(WindowHandle*) {}
void showPointer(WindowHandle*, bool) {}

constexpr DesktopDevice kScripted{kDesktopDeviceVersion,
                                  openDevice,
                                  closeDevice,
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

TEST(DesktopPort, ARedrawIsShownOnceCompleteAndTheTitleNamesTheFile) {
    script = Script{};
    RunTrace trace;
    DesktopPort port(trace, kScripted, ".");
    std::string error;
    ASSERT_TRUE(port.open(error)) << error;
    Display display = makeDisplay(DisplayClass::Vga, port);
    std::ostringstream console;
    try {
        runMolven(display, MOLVEN_SOURCE_DIR "/examples/cashin.dat", console);
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.reason, EndReason::UserClosed);
    }
    EXPECT_EQ(script.blockingWaits, 2);
    EXPECT_EQ(script.title, "MOLVEN - CASHIN.DAT");
    EXPECT_EQ(script.showsBetweenKeyAndNextWait, 1) << "the redraw was shown half done first";
    IndexedImage finalScreen;
    renderIndexedInto(display, finalScreen, true, false);
    EXPECT_EQ(script.lastShown, finalScreen.indices) << "the frame shown is the redrawn chart";
    port.finish(display);
}

}  // namespace
}  // namespace molven

// The window port over a scripted window device: a key that redraws the
// whole chart shows one complete frame, even when the user waited long
// before pressing it, and the title names the chart's file.
#include <gtest/gtest.h>

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "screen/render.h"
#include "support/scripted_desktop.h"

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

bool nextEvent(DesktopHandle*, int timeoutMs, DesktopEvent* event) {
    *event = DesktopEvent{};
    if (script.textDue) {
        script.textDue = false;
        event->kind = kDesktopEventText;
        std::strcpy(event->text, "s");
        script.showsSinceKey = 0;
        return true;
    }
    if (timeoutMs == 0) return false;
    ++script.blockingWaits;
    if (script.blockingWaits == 1) {
        // The user looks at the chart for a while before pressing S.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        event->kind = kDesktopEventKeyDown;
        event->key = SDLK_s;
        event->scancode = SDL_SCANCODE_S;
        script.textDue = true;
        return true;
    }
    if (script.showsBetweenKeyAndNextWait < 0) script.showsBetweenKeyAndNextWait = script.showsSinceKey;
    event->kind = kDesktopEventClosed;
    return true;
}

void showPicture(DesktopHandle*, DesktopPicture picture) {
    if (script.showsSinceKey >= 0) ++script.showsSinceKey;
    script.lastShown.assign(picture.indices,
                            picture.indices + std::size_t(picture.width) * std::size_t(picture.height));
}
void setTitle(DesktopHandle*, const char* title) { script.title = title; }

DesktopDevice scriptedDevice() {
    DesktopDevice device = testing::quietDesktopDevice();
    device.nextEvent = nextEvent;
    device.showPicture = showPicture;
    device.setTitle = setTitle;
    return device;
}

TEST(DesktopPort, ARedrawIsShownOnceCompleteAndTheTitleNamesTheFile) {
    script = Script{};
    testing::runExampleInPort(scriptedDevice(), [](const Display& display) {
        EXPECT_EQ(script.blockingWaits, 2);
        EXPECT_EQ(script.title, "MOLVEN - CASHIN.DAT");
        EXPECT_EQ(script.showsBetweenKeyAndNextWait, 1) << "the redraw was shown half done first";
        IndexedImage finalScreen;
        renderIndexedInto(display, finalScreen, true, false);
        EXPECT_EQ(script.lastShown, finalScreen.indices) << "the frame shown is the redrawn chart";
    });
}

}  // namespace
}  // namespace molven

// The window device table: the SDL window, its events as plain records,
// and the tone player, behind the module's one exported function.
#include <SDL.h>
#include <SDL_syswm.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "host/frontends/desktop/module/sdl_window.h"
#include "host/sound/tone_player.h"
#include "host/frontends/desktop/module/x11_watch.h"
#include "host/frontends/desktop/desktop_device.h"

// All that one open window owns. openDevice() creates it, the other table functions receive it,
// and deleteDevice() closes the pipe and frees it.
struct molven::WindowHandle {
    SdlWindow window;
    TonePlayer speaker;
    std::uint32_t toneEvent = 0;  // the tone player's: the program may queue its next tone
    std::uint32_t wakeEvent = 0;  // wake(): the wait ends at once
    int wakePipe[2] = {-1, -1};   // written with every event pushed from another thread
};

namespace molven {
namespace {

using Clock = std::chrono::steady_clock;

// Non-blocking at both ends: drainWakePipe() can read until nothing is left, and a write into a
// full pipe fails instead of holding up the thread that wakes.
bool openWakePipe(WindowHandle& handle) { return ::pipe2(handle.wakePipe, O_CLOEXEC | O_NONBLOCK) == 0; }

void closeWakePipe(WindowHandle& handle) {
    // An end of -1 was never opened or is already closed, so this also suits a handle whose pipe
    // could not be made.
    for (int& end : handle.wakePipe) {
        if (end >= 0) ::close(end);
        end = -1;
    }
}

void drainWakePipe(const WindowHandle& handle) {
    char bytes[64];
    // Several wakes may have left a byte each; all are taken at once, as one look at the event
    // queue serves them all.
    while (::read(handle.wakePipe[0], bytes, sizeof bytes) > 0) {}
}

void deleteDevice(WindowHandle* handle) {
    closeWakePipe(*handle);
    delete handle;
}

WindowHandle* openDevice(char* error, std::size_t errorSize) {
    auto* handle = new WindowHandle;
    std::string reason = "cannot make the wake-up pipe";
    bool opened = false;
    armX11Watch();
    auto open = [&] {
        // The pipe comes first: if it fails, no window is opened and the preset reason stands.
        // Otherwise openWindow() puts its own reason in place.
        opened = openWakePipe(*handle) && openWindow(handle->window, reason);
        if (opened) watchX11(handle->window.window);
    };
    const bool called = callX11(open);
    // A lost display explains the failure better than whatever the interrupted call left in
    // reason.
    if (const char* lost = x11WindowLost()) reason = lost;
    if (called && opened && !x11WindowLost()) {
        // Reserves two consecutive event types and returns the first: if that is 32768, wakeEvent
        // is 32769.
        handle->toneEvent = SDL_RegisterEvents(2);
        handle->wakeEvent = handle->toneEvent + 1;
        handle->speaker.wakeFd = handle->wakePipe[1];
        return handle;
    }
    std::snprintf(error, errorSize, "%s", reason.c_str());
    const bool libraryUsable = !x11ConnectionLost();
    deleteDevice(handle);
    if (libraryUsable) SDL_Quit();
    return nullptr;
}

// Once the display is lost nothing more is asked of it: the window is
// left to the server, which drops it with the connection.
bool closeDevice(WindowHandle* handle, char* why, std::size_t whySize) {
    // Sound is closed while the wake pipe is still open, because the speaker holds the pipe's
    // write end.
    closeSound(handle->speaker);
    if (!x11WindowLost()) {
        auto close = [&] { closeWindow(handle->window); };
        if (callX11(close)) {
            stopWatchingX11();
            SDL_Quit();
        }
    }
    deleteDevice(handle);
    // Asked again because the display can also be lost during the closing above. The result is
    // false then, with the reason in why.
    const char* lost = x11WindowLost();
    if (lost) std::snprintf(why, whySize, "%s", lost);
    return !lost;
}

int windowEventKind(WindowHandle& handle, const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: return kWindowEventClosed;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    // The window's contents can no longer be relied on, so the next full picture also redraws the
    // black bars and updates the entire surface.
    case SDL_WINDOWEVENT_SHOWN: handle.window.wholeNeeded = true; return kWindowEventRepaint;
    case SDL_WINDOWEVENT_LEAVE: return kWindowEventPointerLeft;
    default: return kWindowEventOther;
    }
}

void lostEvent(WindowEvent& to) {
    to.kind = kWindowEventLost;
    std::snprintf(to.text, sizeof to.text, "%s", x11WindowLost());
}

// The pointer in the pixels the picture is drawn in, which on a scaled
// desktop are not the window's own units.
void pointerEvent(const WindowHandle& handle, const SDL_MouseMotionEvent& motion, WindowEvent& to) {
    int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(handle.window.window, &width, &height);
    SDL_GetWindowSizeInPixels(handle.window.window, &pixelWidth, &pixelHeight);
    // Avoids dividing by zero; the record then keeps the default kind that translate() gave it.
    if (width <= 0 || height <= 0) return;
    to.kind = kWindowEventPointer;
    // In a window 800 units and 1600 pixels wide, x = 100 becomes 100 * 1600 / 800 = 200. The
    // product is 64-bit so that it cannot overflow.
    to.x = std::int32_t(std::int64_t(motion.x) * pixelWidth / width);
    to.y = std::int32_t(std::int64_t(motion.y) * pixelHeight / height);
    to.width = pixelWidth;
    to.height = pixelHeight;
}

void translate(WindowHandle& handle, const SDL_Event& from, WindowEvent& to) {
    to = WindowEvent{};
    // The tone event's number is known only at run time, so it cannot be a case label. The wake
    // event matches no case and keeps the default kind: its arrival alone ends the wait.
    if (from.type == handle.toneEvent) {
        to.kind = kWindowEventTones;
        return;
    }
    switch (from.type) {
    case SDL_QUIT: to.kind = kWindowEventClosed; break;
    case SDL_KEYDOWN:
        to.kind = kWindowEventKeyDown;
        to.key = from.key.keysym.sym;
        to.scancode = from.key.keysym.scancode;
        to.modifiers = from.key.keysym.mod;
        to.repeat = from.key.repeat != 0;
        break;
    case SDL_TEXTINPUT:
        to.kind = kWindowEventText;
        std::snprintf(to.text, sizeof to.text, "%s", from.text.text);
        break;
    case SDL_MOUSEMOTION: pointerEvent(handle, from.motion, to); break;
    case SDL_WINDOWEVENT: to.kind = windowEventKind(handle, from.window); break;
    case SDL_SYSWMEVENT:
        if (from.syswm.msg && x11WindowDestroyed(*from.syswm.msg)) lostEvent(to);
        break;
    default: break;
    }
}

// Milliseconds left until the deadline; -1 for a wait without one.
int millisecondsLeft(Clock::time_point deadline, int timeoutMs) {
    if (timeoutMs < 0) return -1;
    // Rounded up, so 0.4 ms left still waits 1 ms; rounding down would give 0 and end the wait
    // before its deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// On X the wait is the program's own, on the server's socket and the wake
// pipe, never the library's: the library's wait polls a dead socket for
// ever, and while it waits every event pushed from another thread is sent
// through the server to wake it.
bool nextX11Event(WindowHandle& handle, int timeoutMs, SDL_Event& got) {
    // A negative timeout is clamped only to keep the sum sensible; millisecondsLeft() then ignores
    // the deadline and returns -1, which poll() takes as no limit.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        bool arrived = false;
        auto look = [&] {
            SDL_PumpEvents();
            arrived = SDL_PeepEvents(&got, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
        };
        // False here does not tell a timeout from a failed call; nextEvent() settles that by
        // asking x11WindowLost() afterwards.
        if (!callX11(look)) return false;
        if (arrived) return true;
        const int left = millisecondsLeft(deadline, timeoutMs);
        // Tested after the look, so a timeout of 0 still fetches an event that is already queued.
        if (left == 0) return false;
        pollfd watched[2] = {{x11ConnectionFd(), POLLIN, 0}, {handle.wakePipe[0], POLLIN, 0}};
        // The pipe is emptied before the queue is looked at again. A wake arriving in between
        // leaves a new byte, so the next poll() returns at once.
        if (::poll(watched, 2, left) > 0 && (watched[1].revents & POLLIN)) drainWakePipe(handle);
    }
}

bool nextLibraryEvent(int timeoutMs, SDL_Event& got) {
    return (timeoutMs < 0    ? SDL_WaitEvent(&got)
            : timeoutMs == 0 ? SDL_PollEvent(&got)
                             : SDL_WaitEventTimeout(&got, timeoutMs)) != 0;
}

// False means that no event came in time. A lost window is reported as an event instead, on this
// and every later call, whether the loss came before or during the wait.
bool nextEvent(WindowHandle* handle, int timeoutMs, WindowEvent* event) {
    SDL_Event got;
    const bool arrived = !x11WindowLost() && (x11ConnectionFd() >= 0 ? nextX11Event(*handle, timeoutMs, got)
                                                                     : nextLibraryEvent(timeoutMs, got));
    if (x11WindowLost()) {
        lostEvent(*event);
        return true;
    }
    if (!arrived) return false;
    translate(*handle, got, *event);
    return true;
}

void showWhole(WindowHandle* handle, WindowPicture picture) {
    auto show = [&] { showPicture(handle->window, picture); };
    // The result of callX11() is not needed: a window lost while drawing is reported by the next
    // nextEvent(). The functions below rely on the same.
    if (!x11WindowLost()) callX11(show);
}

void showPart(WindowHandle* handle, WindowPicture picture, WindowPictureRect source) {
    auto show = [&] { showPicturePart(handle->window, picture, {source.x, source.y, source.width, source.height}); };
    if (!x11WindowLost()) callX11(show);
}

void switchFullscreen(WindowHandle* handle) {
    auto toggle = [&] { toggleFullscreen(handle->window); };
    if (!x11WindowLost()) callX11(toggle);
}

void setTitle(WindowHandle* handle, const char* utf8) {
    auto set = [&] { setWindowTitle(handle->window, utf8); };
    if (!x11WindowLost()) callX11(set);
}

// The handle goes unused because SDL keeps one cursor state for the whole program, not one for
// each window.
void showPointer(WindowHandle*, bool shown) {
    auto set = [&] { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); };
    if (!x11WindowLost()) callX11(set);
}

void startTone(WindowHandle* handle, int frequency, int steps) {
    // Sound is made ready at a tone, not in openDevice(), so a window opens without it; when it
    // cannot be had, the tone is dropped.
    if (ensureSound(handle->speaker, handle->toneEvent)) playTone(handle->speaker, frequency, steps);
}

void silence(WindowHandle* handle) { silenceTones(handle->speaker); }
bool stillToWait(WindowHandle* handle) { return tonesPending(handle->speaker); }
bool stillSounding(WindowHandle* handle) { return tonesPlaying(handle->speaker); }

void wakeWait(WindowHandle* handle) {
    SDL_Event event{};
    event.type = handle->wakeEvent;
    // The event is queued before the byte is written, so a wait woken by the pipe finds it there.
    // A write refused by a full pipe loses nothing, as the bytes already in it end the wait.
    SDL_PushEvent(&event);
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(handle->wakePipe[1], &byte, 1);
}

// Filled by position, so the order must match the fields of DesktopDevice; stillSounding and
// showPointer come after wakeWait, apart from their relatives.
constexpr DesktopDevice kDevice{
    kDesktopDeviceVersion, openDevice,  closeDevice, nextEvent, showWhole,   showPart,
    switchFullscreen,      setTitle,    startTone,   silence,   stillToWait, wakeWait,
    stillSounding,         showPointer,
};

}  // namespace
}  // namespace molven

extern "C" __attribute__((visibility("default"))) const molven::DesktopDevice* molven_desktop_device() {
    return &molven::kDevice;
}

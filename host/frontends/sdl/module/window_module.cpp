// The window device table: the SDL window, its events as plain records,
// and the tone player, behind the module's one exported function.
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstring>

#include "host/frontends/sdl/module/sdl_window.h"
#include "host/frontends/sdl/module/tone_player.h"
#include "host/frontends/sdl/module/x11_watch.h"
#include "host/frontends/sdl/window_device.h"

// Lives on the heap from openDevice to closeDevice and must not move: the audio callback and the
// closer's thread both keep the address of the speaker.
struct molven::WindowHandle {
    SdlWindow window;
    TonePlayer speaker;
    std::uint32_t toneEvent = 0;  // the tone player's: the program may queue its next tone
    std::uint32_t wakeEvent = 0;  // wake(): the wait ends at once
};

namespace molven {
namespace {

// On failure the result is null, the reason is cut to fit the caller's buffer, and SDL is shut
// down again.
WindowHandle* openDevice(char* error, std::size_t errorSize) {
    auto* handle = new WindowHandle;
    std::string reason;
    if (openWindow(handle->window, reason)) {
        watchX11(handle->window.window);
        // SDL returns the first of two consecutive event numbers, so the second is one higher.
        handle->toneEvent = SDL_RegisterEvents(2);
        handle->wakeEvent = handle->toneEvent + 1;
        return handle;
    }
    std::snprintf(error, errorSize, "%s", reason.c_str());
    delete handle;
    SDL_Quit();
    return nullptr;
}

// Once the display is lost nothing more is asked of it.
void closeDevice(WindowHandle* handle) {
    // Comes first and in every case: it ends the audio callback and the closer's thread, which use
    // the speaker inside the handle deleted below.
    closeSound(handle->speaker);
    if (!x11WindowLost()) {
        // The X handlers are still installed here, so an error raised while the window goes away
        // reaches them.
        closeWindow(handle->window);
        stopWatchingX11();
        SDL_Quit();
    }
    delete handle;
}

int windowEventKind(WindowHandle& handle, const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: return kWindowEventClosed;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: handle.window.wholeNeeded = true; return kWindowEventRepaint;
    default: return kWindowEventOther;
    }
}

// Needs a reason to be set already: callers have either just read one or had x11WindowDestroyed
// record it.
void lostEvent(WindowEvent& to) {
    to.kind = kWindowEventLost;
    std::snprintf(to.text, sizeof to.text, "%s", x11WindowLost());
}

void translate(WindowHandle& handle, const SDL_Event& from, WindowEvent& to) {
    // Clears what an earlier event left in the caller's record. Types without a case, wakeEvent
    // among them, stay at these defaults; for a wake, the return from the wait is all that
    // matters.
    to = WindowEvent{};
    // An if rather than a case, because the number is only known at run time.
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
    case SDL_WINDOWEVENT: to.kind = windowEventKind(handle, from.window); break;
    case SDL_SYSWMEVENT:
        if (from.syswm.msg && x11WindowDestroyed(*from.syswm.msg)) lostEvent(to);
        break;
    default: break;
    }
}

// A negative timeout waits without limit, 0 only polls, and a positive one is in milliseconds.
// Once the window is lost, every call reports that at once.
bool nextEvent(WindowHandle* handle, int timeoutMs, WindowEvent* event) {
    if (x11WindowLost()) {
        lostEvent(*event);
        return true;
    }
    SDL_Event got;
    const int arrived = timeoutMs < 0    ? SDL_WaitEvent(&got)
                        : timeoutMs == 0 ? SDL_PollEvent(&got)
                                         : SDL_WaitEventTimeout(&got, timeoutMs);
    // The loss may come to light during the wait itself; it then takes the place of whatever event
    // arrived.
    if (x11WindowLost()) {
        lostEvent(*event);
        return true;
    }
    // Nothing came in time, or SDL's wait failed; the caller's record is untouched.
    if (!arrived) return false;
    translate(*handle, got, *event);
    return true;
}

void showWhole(WindowHandle* handle, WindowPicture picture) {
    if (!x11WindowLost()) showPicture(handle->window, picture);
}

void showPart(WindowHandle* handle, WindowPicture picture, WindowPictureRect source) {
    if (!x11WindowLost()) showPicturePart(handle->window, picture, {source.x, source.y, source.width, source.height});
}

void switchFullscreen(WindowHandle* handle) {
    if (!x11WindowLost()) toggleFullscreen(handle->window);
}

void setTitle(WindowHandle* handle, const char* utf8) {
    if (!x11WindowLost()) SDL_SetWindowTitle(handle->window.window, utf8);
}

// The first tone opens the audio device. Without one the tone is dropped, and the two questions
// below answer false, so the program does not wait.
void startTone(WindowHandle* handle, int frequency, int steps) {
    if (ensureSound(handle->speaker, handle->toneEvent)) playTone(handle->speaker, frequency, steps);
}

void silence(WindowHandle* handle) { silenceTones(handle->speaker); }
bool stillToWait(WindowHandle* handle) { return tonesPending(handle->speaker); }
bool stillSounding(WindowHandle* handle) { return tonesPlaying(handle->speaker); }

// Ends a nextEvent wait by putting an event in SDL's queue, which SDL allows from any thread.
void wakeWait(WindowHandle* handle) {
    SDL_Event event{};
    event.type = handle->wakeEvent;
    SDL_PushEvent(&event);
}

// Filled by position, so the order must match the members of WindowDevice. Several entries share a
// signature, such as silence and wakeWait, and swapping those would still compile.
constexpr WindowDevice kDevice{
    kWindowDeviceVersion, openDevice, closeDevice, nextEvent, showWhole,   showPart,
    switchFullscreen,     setTitle,   startTone,   silence,   stillToWait, wakeWait,
    stillSounding,
};

}  // namespace
}  // namespace molven

// C linkage keeps the name unmangled, so it can be looked up by name in the loaded module. The
// table is static and is not to be freed.
extern "C" __attribute__((visibility("default"))) const molven::WindowDevice* molven_window_device() {
    return &molven::kDevice;
}

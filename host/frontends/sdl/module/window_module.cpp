// The window device table: the SDL window, its events as plain records,
// and the tone player, behind the module's one exported function.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "host/frontends/sdl/module/sdl_window.h"
#include "host/frontends/sdl/module/tone_player.h"
#include "host/frontends/sdl/window_device.h"

struct molven::WindowHandle {
    SdlWindow window;
    TonePlayer speaker;
};

namespace molven {
namespace {

WindowHandle* openDevice(char* error, std::size_t errorSize) {
    auto* handle = new WindowHandle;
    std::string reason;
    if (openWindow(handle->window, reason)) return handle;
    std::snprintf(error, errorSize, "%s", reason.c_str());
    delete handle;
    SDL_Quit();
    return nullptr;
}

void closeDevice(WindowHandle* handle) {
    closeSound(handle->speaker);
    closeWindow(handle->window);
    delete handle;
    SDL_Quit();
}

// Window events the program only needs to know as "show the screen again";
// moves and size changes are noted first, to tell the user's from ours.
int windowEventKind(WindowHandle& handle, const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: return kWindowEventClosed;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        noteWindowSize(handle.window, event.data1, event.data2);
        return kWindowEventRepaint;
    case SDL_WINDOWEVENT_MOVED: noteWindowPosition(handle.window, event.data1, event.data2); return kWindowEventOther;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: return kWindowEventRepaint;
    default: return kWindowEventOther;
    }
}

void translate(WindowHandle& handle, const SDL_Event& from, WindowEvent& to) {
    to = WindowEvent{};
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
    default: break;
    }
}

bool nextEvent(WindowHandle* handle, int timeoutMs, WindowEvent* event) {
    SDL_Event got;
    const int arrived = timeoutMs < 0 ? SDL_WaitEvent(&got)
                      : timeoutMs == 0 ? SDL_PollEvent(&got)
                                       : SDL_WaitEventTimeout(&got, timeoutMs);
    if (!arrived) return false;
    translate(*handle, got, *event);
    return true;
}

void showWhole(WindowHandle* handle, WindowPicture picture) { showPicture(handle->window, picture); }

void showPart(WindowHandle* handle, WindowPicture picture, WindowPictureRect source) {
    showPicturePart(handle->window, picture, {source.x, source.y, source.width, source.height});
}

void switchFullscreen(WindowHandle* handle) { toggleFullscreen(handle->window); }
void startTone(WindowHandle* handle, int frequency, int steps) { playTone(handle->speaker, frequency, steps); }
void silence(WindowHandle* handle) { silenceTones(handle->speaker); }
bool stillSounding(WindowHandle* handle) { return tonesPending(handle->speaker); }

void wakeWait(WindowHandle*) {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

constexpr WindowDevice kDevice{
    kWindowDeviceVersion, openDevice, closeDevice, nextEvent,    showWhole, showPart,
    switchFullscreen,     startTone,  silence,     stillSounding, wakeWait,
};

}  // namespace
}  // namespace molven

extern "C" __attribute__((visibility("default"))) const molven::WindowDevice* molven_window_device() {
    return &molven::kDevice;
}

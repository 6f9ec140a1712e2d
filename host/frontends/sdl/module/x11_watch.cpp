#include "host/frontends/sdl/module/x11_watch.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>

namespace molven {
namespace {

std::atomic<const char*> lostReason{nullptr};
::Display* watched = nullptr;
::Window watchedWindow = 0;
XErrorHandler previousErrorHandler = nullptr;
XIOErrorHandler previousIoHandler = nullptr;

constexpr const char* kConnectionLost = "the connection to the display was lost";
constexpr const char* kWindowDestroyed = "the window was destroyed";

// Errors about the window mean it is gone; any other error of a request
// the media library made is passed over, as its own handler would.
int onXError(::Display*, XErrorEvent* error) {
    const bool aboutTheWindow = error->resourceid == watchedWindow;
    if (aboutTheWindow && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        const char* none = nullptr;
        lostReason.compare_exchange_strong(none, kWindowDestroyed);
    }
    return 0;
}

int onIoError(::Display*) {
    const char* none = nullptr;
    lostReason.compare_exchange_strong(none, kConnectionLost);
    return 0;
}

// Returning here leaves the connection marked dead: Xlib then ignores every
// later request on it instead of ending the process.
void onIoErrorExit(::Display*, void*) {}

}  // namespace

void watchX11(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    watched = info.info.x11.display;
    watchedWindow = info.info.x11.window;
    previousErrorHandler = XSetErrorHandler(onXError);
    previousIoHandler = XSetIOErrorHandler(onIoError);
    XSetIOErrorExitHandler(watched, onIoErrorExit, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void stopWatchingX11() {
    if (!watched) return;
    if (!lostReason.load()) {
        XSetErrorHandler(previousErrorHandler);
        XSetIOErrorHandler(previousIoHandler);
    }
    watched = nullptr;
    watchedWindow = 0;
}

const char* x11WindowLost() { return lostReason.load(); }

bool x11WindowDestroyed(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11 || !watched) return false;
    const XEvent& event = message.msg.x11.event;
    if (event.type != DestroyNotify || event.xdestroywindow.window != watchedWindow) return false;
    const char* none = nullptr;
    lostReason.compare_exchange_strong(none, kWindowDestroyed);
    return true;
}

}  // namespace molven

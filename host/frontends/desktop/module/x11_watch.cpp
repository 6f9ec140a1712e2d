#include "host/frontends/desktop/module/x11_watch.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <csetjmp>

namespace molven {
namespace {

std::atomic<const char*> lostReason{nullptr};
std::atomic<bool> connectionLost{false};
::Display* watched = nullptr;
::Window watchedDesktop = 0;
XErrorHandler previousErrorHandler = nullptr;
XIOErrorHandler previousIoHandler = nullptr;
bool ioHandlerInstalled = false;

// Where a call into the library on this thread is left when the connection
// breaks; null outside callX11().
thread_local sigjmp_buf* leaveTo = nullptr;

constexpr const char* kConnectionLost = "the connection to the display was lost";
constexpr const char* kDesktopDestroyed = "the window was destroyed";

void noteLost(const char* reason) {
    const char* none = nullptr;
    lostReason.compare_exchange_strong(none, reason);
}

// Errors about the window mean it is gone; any other error of a request
// the media library made is passed over, as its own handler would.
int onXError(::Display*, XErrorEvent* error) {
    const bool aboutTheDesktop = error->resourceid == watchedDesktop;
    if (aboutTheDesktop && (error->error_code == BadWindow || error->error_code == BadDrawable))
        noteLost(kDesktopDestroyed);
    return 0;
}

// Returning would go back into the library, whose next wait on the dead
// socket never ends; the call is left instead. On a thread that is not in
// callX11() (the sound thread's wake-up) Xlib goes on to the exit handler.
int onIoError(::Display*) {
    noteLost(kConnectionLost);
    connectionLost = true;
    if (leaveTo) siglongjmp(*leaveTo, 1);
    return 0;
}

// Returning here leaves the connection marked dead: Xlib then ignores every
// later request on it instead of ending the process.
void onIoErrorExit(::Display*, void*) {}

}  // namespace

void armX11Watch() {
    XIOErrorHandler previous = XSetIOErrorHandler(onIoError);
    if (!ioHandlerInstalled) previousIoHandler = previous;
    ioHandlerInstalled = true;
}

void watchX11(SDL_Window* desktop) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(desktop, &info) || info.subsystem != SDL_SYSWM_X11) return;
    watched = info.info.x11.display;
    watchedDesktop = info.info.x11.window;
    previousErrorHandler = XSetErrorHandler(onXError);
    XSetIOErrorHandler(onIoError);  // again: the library may have put its own in place while it opened
    XSetIOErrorExitHandler(watched, onIoErrorExit, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void stopWatchingX11() {
    if (!lostReason.load()) {
        if (watched) XSetErrorHandler(previousErrorHandler);
        if (ioHandlerInstalled) XSetIOErrorHandler(previousIoHandler);
        ioHandlerInstalled = false;
    }
    watched = nullptr;
    watchedDesktop = 0;
}

const char* x11DesktopLost() { return lostReason.load(); }
bool x11ConnectionLost() { return connectionLost.load(); }
int x11ConnectionFd() { return watched ? ConnectionNumber(watched) : -1; }

bool x11DesktopDestroyed(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11 || !watched) return false;
    const XEvent& event = message.msg.x11.event;
    if (event.type != DestroyNotify || event.xdestroywindow.window != watchedDesktop) return false;
    noteLost(kDesktopDestroyed);
    return true;
}

bool callX11(void (*work)(void*), void* context) {
    if (connectionLost) return false;
    sigjmp_buf here;
    sigjmp_buf* const outer = leaveTo;
    if (sigsetjmp(here, 0) != 0) {
        leaveTo = outer;
        return false;
    }
    leaveTo = &here;
    work(context);
    leaveTo = outer;
    return !connectionLost;
}

}  // namespace molven

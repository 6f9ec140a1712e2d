// Loaded into the program with LD_PRELOAD by tools/measure-startup.sh: the
// process ends with status 0 the first time the program goes to sleep
// waiting for an event (for the example chart: its first key) with a picture
// presented that fills the window at the size the X server gives it. A
// picture presented just before the window's size changes is lost with the
// change (the server clears the resized window); the program then shows the
// picture again before it sleeps, and that one counts.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

namespace {

SDL_Window* presentedSurface = nullptr;
int surfaceWidth = 0, surfaceHeight = 0;
int presentedWidth = 0, presentedHeight = 0;

template <class Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The window's size as the server has it now (a round trip, so every request
// sent before it, a resize included, has been carried out).
bool serverSize(SDL_Window* desktop, int& width, int& height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(desktop, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Window root;
    int x, y;
    unsigned w, h, border, depth;
    if (!XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth))
        return false;
    width = int(w);
    height = int(h);
    return true;
}

void endIfTheFrameIsShown() {
    if (!presentedSurface) return;
    int width = 0, height = 0;
    if (!serverSize(presentedSurface, width, height)) _exit(3);
    if (width == presentedWidth && height == presentedHeight) _exit(0);
}

}  // namespace

extern "C" SDL_Surface* SDL_GetWindowSurface(SDL_Window* desktop) {
    static const auto real = next<SDL_Surface* (*)(SDL_Window*)>("SDL_GetWindowSurface");
    SDL_Surface* surface = real(desktop);
    if (surface) {
        surfaceWidth = surface->w;
        surfaceHeight = surface->h;
    }
    return surface;
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* desktop) {
    static const auto real = next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    const int result = real(desktop);
    if (result != 0) _exit(3);
    presentedSurface = desktop;
    presentedWidth = surfaceWidth;
    presentedHeight = surfaceHeight;
    return result;
}

extern "C" int SDL_WaitEvent(SDL_Event* event) {
    static const auto real = next<int (*)(SDL_Event*)>("SDL_WaitEvent");
    endIfTheFrameIsShown();
    return real(event);
}

extern "C" int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
    static const auto real = next<int (*)(SDL_Event*, int)>("SDL_WaitEventTimeout");
    endIfTheFrameIsShown();
    return real(event, timeout);
}

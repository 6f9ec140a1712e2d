#pragma once
// When the window is on an X server: a lost connection to the server, and
// the window destroyed by another program, become a note the port reads,
// instead of Xlib's error dump and its exit from inside the library.
//
// Once the connection is gone the media library cannot be called safely:
// its waits would poll the dead socket for ever. So every call into it that
// may reach the server goes through callX11(), and a broken connection
// leaves that call at once, skipping the library's frames; from then on
// nothing more is asked of the library's video side.
#include <SDL.h>

namespace molven {

// Installs the handler for a lost connection; done before the library
// opens its connection, so that the loss is caught from the first request.
void armX11Watch();

// Records the window's X connection and window, and installs the handler
// for the window's own errors; does nothing for other video drivers.
void watchX11(SDL_Window*);
void stopWatchingX11();

// Why the window is gone, or null while it is there.
const char* x11DesktopLost();
// Whether the connection to the server is gone (not only the window).
bool x11ConnectionLost();
// The watched connection's socket, or -1 when the window is not on X.
int x11ConnectionFd();

// Whether a window-system message says that the window was destroyed; then
// x11DesktopLost() says so.
bool x11DesktopDestroyed(const SDL_SysWMmsg&);

// Runs `work` (calls into the media library, holding nothing that needs
// releasing: no locks, no owning locals). False when the connection was
// already lost or broke during it: `work` was then left where the break was
// noticed. Only the thread that calls it is ever left this way.
bool callX11(void (*work)(void*), void* context);

template <typename Work>
bool callX11(Work& work) {
    return callX11([](void* context) { (*static_cast<Work*>(context))(); }, &work);
}

}  // namespace molven

#pragma once
// When the window is on an X server: a lost connection to the server, and
// the window destroyed by another program, become a note the port reads,
// instead of Xlib's error dump and its exit from inside the library.
#include <SDL.h>

namespace molven {

// Installs the handlers for the window's X connection; does nothing for
// other video drivers.
void watchX11(SDL_Window*);
void stopWatchingX11();

// Why the window is gone, or null while it is there.
const char* x11WindowLost();

// Whether a window-system message says that the window was destroyed; then
// x11WindowLost() says so.
bool x11WindowDestroyed(const SDL_SysWMmsg&);

}  // namespace molven

// Says whether the mouse pointer is seen on the X server of DISPLAY: prints
// "shown" when the cursor image the server shows at the pointer has any
// pixel that is not wholly transparent, "hidden" when it has none. Exit
// status 0 when it could tell, 2 when there is no server or no cursor image.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
    ::Display* server = XOpenDisplay(nullptr);
    if (!server) return 2;
    XFixesCursorImage* cursor = XFixesGetCursorImage(server);
    if (!cursor) return 2;
    bool seen = false;
    for (int i = 0; i < int(cursor->width) * int(cursor->height) && !seen; ++i)
        seen = (cursor->pixels[i] >> 24 & 0xff) != 0;
    std::puts(seen ? "shown" : "hidden");
    XFree(cursor);
    XCloseDisplay(server);
    return 0;
}

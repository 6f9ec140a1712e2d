#pragma once
// The window that shows the emulated screen.
//
// The picture goes straight into the window's own surface, scaled here with
// nearest-neighbour sampling, and no renderer is created: SDL's software
// path (SDL_HINT_FRAMEBUFFER_ACCELERATION "0") needs no GPU, no GL context
// and no texture, so the first frame is up within a few milliseconds and a
// few megabytes on any machine.
//
// Whatever the mode's pixel size, the picture fills the same 4:3 area, as a
// monitor shows it (640x200 pixels are stretched to twice their height),
// centred and letterboxed in black when the window is not 4:3.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/frontends/sdl/window_device.h"

namespace molven {

struct SdlWindow {
    SDL_Window* window = nullptr;
    bool fullscreen = false;
    bool userSized = false;      // the user resized it: it keeps that size
    bool userMoved = false;      // the user moved it: it is resized about its centre
    int shownWidth = 0;          // the width of the picture last shown
    int requestedWidth = 0, requestedHeight = 0;  // our own last resize
    int placedX = 0, placedY = 0;                 // where we last put it
    std::vector<std::uint32_t> scaledRow;
    std::vector<int> sourceColumn;
    SDL_Surface* conversion = nullptr;  // for window surfaces that are not 32-bit
};

// SDL video and the window; false with the reason when there is no display.
bool openWindow(SdlWindow&, std::string& error);
void closeWindow(SdlWindow&);

// Shows the picture; a change of the picture's width (a mode change) first
// fits the window to it, centred on the desktop, unless the user has sized
// it or it is full screen. A window the user has moved keeps its centre
// where it is, as far as the desktop allows.
void showPicture(SdlWindow&, WindowPicture);
// Shows again only the given part of a picture whose rest is on the window
// already (a blinking cursor).
void showPicturePart(SdlWindow&, WindowPicture, SDL_Rect source);
void toggleFullscreen(SdlWindow&);
// A size change reported by SDL: the user's own unless it is ours.
void noteWindowSize(SdlWindow&, int width, int height);
// A move reported by SDL: the user's own unless it is ours.
void noteWindowPosition(SdlWindow&, int x, int y);

// The largest window at a whole multiple of the picture's width, 4:3, that
// fits in the given desktop area; at least one 4:3 area that fits.
SDL_Point preferredWindowSize(int pictureWidth, SDL_Rect desktop);
// Where a window of the new size goes: centred in the desktop area, or
// about the centre of `moved` (the window as the user left it); kept
// within the area as far as it fits, its top left corner always inside.
SDL_Point placeResizedWindow(SDL_Point size, SDL_Rect desktop, const SDL_Rect* moved);
// The 4:3 area of a window of the given size, centred.
SDL_Rect pictureArea(int windowWidth, int windowHeight);

}  // namespace molven

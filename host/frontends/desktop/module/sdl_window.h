#pragma once
// The window that shows the emulated screen.
//
// The picture goes straight into the window's own surface, scaled here (see
// sharp_scale.h), and no renderer is created: SDL's software path
// (SDL_HINT_FRAMEBUFFER_ACCELERATION "0") needs no GPU, no GL context and no
// texture, so the first frame is up within a few milliseconds and a few
// megabytes on any machine.
//
// The window's size is chosen once, when it opens, and kept for the whole
// run; whatever the mode's pixel size, the picture fills the same 4:3 area,
// as a monitor shows it (640x200 pixels are stretched to twice their
// height), centred and letterboxed in black. Sizes the user gives it
// (resizing, maximising, full screen) are kept the same way.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "host/frontends/desktop/module/scale_worker.h"
#include "screen/sharp_scale.h"
#include "host/frontends/desktop/desktop_device.h"
#include "screen/display_geometry.h"

namespace molven {

struct SdlWindow {
    SDL_Window* window = nullptr;
    bool fullscreen = false;
    bool wholeNeeded = true;  // the server lost the window's contents or its size changed: send all of it
    SharpScaler scaler;
    ScaleWorker halves;                           // for pictures too large for one thread to scale quickly
    std::array<std::uint8_t, 256 * 3> palette{};  // the palette `colours` was made from
    std::array<std::uint32_t, 256> colours{};     // the same in the drawing surface's format
    std::uint32_t coloursFormat = 0;
    SDL_Surface* conversion = nullptr;  // for window surfaces that are not 32-bit
};

// SDL video and the window; false with the reason when there is no display.
bool openWindow(SdlWindow&, std::string& error);
void closeWindow(SdlWindow&);

// Shows the picture; only its 4:3 area is sent to the display unless the
// whole window is needed.
void showPicture(SdlWindow&, WindowPicture);
// Shows again only the given part of a picture whose rest is on the window
// already (a blinking cursor).
void showPicturePart(SdlWindow&, WindowPicture, SDL_Rect source);
void toggleFullscreen(SdlWindow&);
// The title in UTF-8, whatever characters it holds.
void setWindowTitle(SdlWindow&, const char* utf8);

// The window's size for a desktop whose usable area is given: the largest
// whole multiple of 640 x 480 within three quarters of it, at least 1x.
PictureSize startWindowSize(PictureSize usableArea);

}  // namespace molven

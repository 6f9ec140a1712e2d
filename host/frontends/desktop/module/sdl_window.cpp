#include "host/frontends/desktop/module/sdl_window.h"

#include <SDL_syswm.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "host/frontends/desktop/module/window_icon.h"

namespace molven {
namespace {

constexpr PictureSize kBaseSize{640, 480};
constexpr int kTwoThreadArea = 1280 * 960;  // from twice 640 x 480 on, two threads scale

PictureSize usableDesktop() {
    SDL_Rect area{0, 0, kBaseSize.width, kBaseSize.height};
    if (SDL_GetDisplayUsableBounds(0, &area) != 0) SDL_GetDisplayBounds(0, &area);
    return {area.w, area.h};
}

// The surface to draw into: the window's own when it holds 32-bit pixels,
// otherwise a 32-bit one of the same size that is converted on the way.
SDL_Surface* drawingSurface(SdlWindow& w, SDL_Surface* windowSurface) {
    if (windowSurface->format->BytesPerPixel == 4) return windowSurface;
    if (w.conversion && (w.conversion->w != windowSurface->w || w.conversion->h != windowSurface->h)) {
        SDL_FreeSurface(w.conversion);
        w.conversion = nullptr;
    }
    if (!w.conversion)
        w.conversion =
            SDL_CreateRGBSurfaceWithFormat(0, windowSurface->w, windowSurface->h, 32, SDL_PIXELFORMAT_XRGB8888);
    return w.conversion;
}

std::uint32_t mapRgb(const SDL_PixelFormat& f, const std::uint8_t* rgb) {
    return (std::uint32_t(rgb[0] >> f.Rloss) << f.Rshift) | (std::uint32_t(rgb[1] >> f.Gloss) << f.Gshift) |
           (std::uint32_t(rgb[2] >> f.Bloss) << f.Bshift) | f.Amask;
}

// The palette in the surface's pixel format, made again only when it changed.
const std::array<std::uint32_t, 256>& surfaceColours(SdlWindow& w, const SDL_PixelFormat& format,
                                                     const std::uint8_t* palette) {
    if (w.coloursFormat == format.format && std::memcmp(w.palette.data(), palette, w.palette.size()) == 0)
        return w.colours;
    std::memcpy(w.palette.data(), palette, w.palette.size());
    for (std::size_t i = 0; i < w.colours.size(); ++i) w.colours[i] = mapRgb(format, palette + i * 3);
    w.coloursFormat = format.format;
    return w.colours;
}

bool pictureUsable(WindowPicture image) {
    return image.indices && image.palette && image.width > 0 && image.height > 0;
}

SDL_Rect pictureArea(const SDL_Surface& target) {
    const PictureRect area = letterboxRect({target.w, target.h});
    return {area.x, area.y, area.width, area.height};
}

PixelTarget areaOf(SDL_Surface& target, SDL_Rect area) {
    auto* pixels = static_cast<std::uint8_t*>(target.pixels) + std::size_t(area.y) * std::size_t(target.pitch) +
                   std::size_t(area.x) * 4;
    return {pixels, std::size_t(target.pitch), area.w, area.h};
}

// The black bars around the 4:3 area.
void fillLetterbox(SDL_Surface* target, SDL_Rect area) {
    const std::uint32_t black = SDL_MapRGB(target->format, 0, 0, 0);
    const SDL_Rect bars[] = {{0, 0, target->w, area.y},
                             {0, area.y + area.h, target->w, target->h - area.y - area.h},
                             {0, area.y, area.x, area.h},
                             {area.x + area.w, area.y, target->w - area.x - area.w, area.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(target, &bar, black);
}

void setIcon(SDL_Window* window) {
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(kWindowIconRgba), kWindowIconSize, kWindowIconSize,
                                           32, kWindowIconSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

PictureSize startWindowSize(PictureSize usableArea) {
    const int scale = std::max(1, wholeScaleToFit(kBaseSize, {usableArea.width * 3 / 4, usableArea.height * 3 / 4}));
    return {kBaseSize.width * scale, kBaseSize.height * scale};
}

namespace {

// The off-screen and dummy drivers show nothing: SDL falls back on them
// when there is no display, and a window there would wait for ever for
// keys nobody can type. They are used only when asked for by name.
bool invisibleDriverRefused(std::string& error) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver || (asked && *asked)) return false;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
    error = "no display: DISPLAY and WAYLAND_DISPLAY name none that answers";
    return true;
}

bool named(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
}

// Without a driver named by the user, only the displays the environment
// names are tried, so that a machine without one is told so at once.
bool chooseVideoDriver(std::string& error) {
    if (named("SDL_VIDEODRIVER") || named("WAYLAND_DISPLAY")) return true;
    if (named("DISPLAY")) return SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11") == SDL_TRUE;
    error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

// The socket of a local X display such as ":0" or ":1.0", empty for one
// reached over the network.
std::string localXSocket(std::string_view display) {
    if (!display.starts_with(':')) return {};
    const std::string_view number = display.substr(1, display.find('.') - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return {};
    return "/tmp/.X11-unix/X" + std::string(number);
}

// Why the video driver could not start, naming the display that was tried.
std::string displayFailure(const char* driverSaid) {
    const std::string said = driverSaid && *driverSaid ? driverSaid : "no reason given";
    if (named("SDL_VIDEODRIVER")) return "SDL_VIDEODRIVER=" + std::string(SDL_getenv("SDL_VIDEODRIVER")) + ": " + said;
    if (named("WAYLAND_DISPLAY"))
        return "no Wayland compositor answers on WAYLAND_DISPLAY=" + std::string(SDL_getenv("WAYLAND_DISPLAY")) + " (" +
               said + ")";
    const std::string display = SDL_getenv("DISPLAY");
    const std::string socket = localXSocket(display);
    if (!socket.empty() && ::access(socket.c_str(), F_OK) != 0)
        return "no X server runs on DISPLAY=" + display + " (there is no " + socket + ")";
    return "the X server on DISPLAY=" + display + " does not answer or refuses the connection (" + said + ")";
}

}  // namespace

bool openWindow(SdlWindow& w, std::string& error) {
    if (!chooseVideoDriver(error)) return false;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SIGINT and SIGTERM are the program's own: they end the run cleanly.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = displayFailure(SDL_GetError());
        return false;
    }
    if (invisibleDriverRefused(error)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    const PictureSize size = startWindowSize(usableDesktop());
    w.window = SDL_CreateWindow("MOLVEN", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w.window) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    setIcon(w.window);
    SDL_SetWindowMinimumSize(w.window, 160, 120);
    SDL_StartTextInput();
    return true;
}

void closeWindow(SdlWindow& w) {
    if (w.conversion) SDL_FreeSurface(w.conversion);
    w.conversion = nullptr;
    if (w.window) {
        SDL_DestroyWindow(w.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    w.window = nullptr;
}

void showPicture(SdlWindow& w, WindowPicture image) {
    if (!w.window) return;
    SDL_Surface* surface = SDL_GetWindowSurface(w.window);
    if (!surface) return;
    SDL_Surface* target = drawingSurface(w, surface);
    if (!target) return;
    const SDL_Rect area = pictureArea(*target);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    if (w.wholeNeeded) fillLetterbox(target, area);
    if (pictureUsable(image) && area.w > 0 && area.h > 0) {
        const IndexedPicture picture{image.indices, image.width, image.height};
        const auto& colours = surfaceColours(w, *target->format, image.palette);
        if (area.w * area.h >= kTwoThreadArea) w.halves.scale(w.scaler, picture, colours, areaOf(*target, area));
        else w.scaler.scale(picture, colours, areaOf(*target, area));
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (target != surface) SDL_BlitSurface(target, nullptr, surface, nullptr);
    if (w.wholeNeeded || area.w <= 0 || area.h <= 0) SDL_UpdateWindowSurface(w.window);
    else SDL_UpdateWindowSurfaceRects(w.window, &area, 1);
    w.wholeNeeded = false;
}

void showPicturePart(SdlWindow& w, WindowPicture image, SDL_Rect source) {
    if (!w.window || !pictureUsable(image)) return;
    SDL_Surface* surface = SDL_GetWindowSurface(w.window);
    if (!surface) return;
    SDL_Surface* target = drawingSurface(w, surface);
    if (!target) return;
    const SDL_Rect area = pictureArea(*target);
    if (area.w <= 0 || area.h <= 0) return;
    const IndexedPicture picture{image.indices, image.width, image.height};
    const PixelTarget pixels = areaOf(*target, area);
    const TargetPart part = SharpScaler::targetPartShowing(picture, pixels, {source.x, source.y, source.w, source.h});
    if (part.width <= 0 || part.height <= 0) return;
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    w.scaler.scale(picture, surfaceColours(w, *target->format, image.palette), pixels, part);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_Rect changed{area.x + part.x, area.y + part.y, part.width, part.height};
    if (target != surface) SDL_BlitSurface(target, &changed, surface, &changed);
    SDL_UpdateWindowSurfaceRects(w.window, &changed, 1);
}

// On X the library leaves the UTF-8 name (_NET_WM_NAME, the one window
// managers show) as it was when the title holds a character beyond Latin-1,
// such as a box-drawing character of a file's name: it is set here.
void setWindowTitle(SdlWindow& w, const char* utf8) {
    if (!w.window) return;
    SDL_SetWindowTitle(w.window, utf8);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(w.window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    ::Display* x = info.info.x11.display;
    XChangeProperty(x, info.info.x11.window, XInternAtom(x, "_NET_WM_NAME", False),
                    XInternAtom(x, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8), int(std::strlen(utf8)));
    XFlush(x);
}

void toggleFullscreen(SdlWindow& w) {
    w.fullscreen = !w.fullscreen;
    SDL_SetWindowFullscreen(w.window, w.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace molven

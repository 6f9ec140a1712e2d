#include "host/frontends/sdl/module/sdl_window.h"

#include "screen/display_geometry.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace molven {
namespace {

constexpr int kTitleBarAllowance = 32;  // the desktop's usable area does not count the window's own frame

// The part of the desktop where a window's own area may go: below the room
// for a title bar.
SDL_Rect desktopArea(SDL_Window* window) {
    const int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
    SDL_Rect area{0, 0, 1024, 768};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0) SDL_GetDisplayBounds(display, &area);
    const int titleBar = std::min(kTitleBarAllowance, std::max(0, area.h - 240));
    area.y += titleBar;
    area.h -= titleBar;
    return area;
}

// The window as it is now, when the user has moved it.
std::optional<SDL_Rect> movedFrame(const SdlWindow& w) {
    if (!w.userMoved) return std::nullopt;
    SDL_Rect frame{};
    SDL_GetWindowPosition(w.window, &frame.x, &frame.y);
    SDL_GetWindowSize(w.window, &frame.w, &frame.h);
    return frame;
}

void moveTo(SdlWindow& w, SDL_Point place) {
    w.placedX = place.x;
    w.placedY = place.y;
    SDL_SetWindowPosition(w.window, place.x, place.y);
}

void resizeTo(SdlWindow& w, SDL_Point size) {
    w.requestedWidth = size.x;
    w.requestedHeight = size.y;
    SDL_SetWindowSize(w.window, size.x, size.y);
}

// Resizing keeps the top left corner where it is; the window is placed
// again so that it does not grow off the desktop.
void fitToPicture(SdlWindow& w, int pictureWidth) {
    if (pictureWidth == w.shownWidth) return;
    w.shownWidth = pictureWidth;
    if (w.userSized || w.fullscreen) return;
    const SDL_Rect desktop = desktopArea(w.window);
    const SDL_Point size = preferredWindowSize(pictureWidth, desktop);
    const std::optional<SDL_Rect> moved = movedFrame(w);
    resizeTo(w, size);
    moveTo(w, placeResizedWindow(size, desktop, moved ? &*moved : nullptr));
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
        w.conversion = SDL_CreateRGBSurfaceWithFormat(0, windowSurface->w, windowSurface->h, 32, SDL_PIXELFORMAT_XRGB8888);
    return w.conversion;
}

std::uint32_t mapRgb(const SDL_PixelFormat& f, const std::uint8_t* rgb) {
    return (std::uint32_t(rgb[0] >> f.Rloss) << f.Rshift) | (std::uint32_t(rgb[1] >> f.Gloss) << f.Gshift) |
           (std::uint32_t(rgb[2] >> f.Bloss) << f.Bshift) | f.Amask;
}

// The part of the 4:3 area (in its own coordinates) whose pixels are
// sampled from the given part of the picture.
SDL_Rect areaPartShowing(SDL_Rect area, WindowPicture image, SDL_Rect source) {
    const auto first = [](int s, int destination, int picture) {
        return int((std::int64_t(s) * destination + picture - 1) / picture);
    };
    const int x0 = first(source.x, area.w, image.width), x1 = first(source.x + source.w, area.w, image.width);
    const int y0 = first(source.y, area.h, image.height), y1 = first(source.y + source.h, area.h, image.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Samples the picture into part of the area, nearest neighbour: area pixel
// x shows picture column x * width / area width, rows alike.
void scaleInto(SdlWindow& w, SDL_Surface* target, WindowPicture image, SDL_Rect area, SDL_Rect part) {
    w.sourceColumn.resize(std::size_t(part.w));
    w.scaledRow.resize(std::size_t(part.w));
    for (int x = 0; x < part.w; ++x)
        w.sourceColumn[std::size_t(x)] = int(std::int64_t(part.x + x) * image.width / area.w);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    auto* pixels = static_cast<std::uint8_t*>(target->pixels);
    int builtFor = -1;
    for (int y = part.y; y < part.y + part.h; ++y) {
        const int sourceRow = int(std::int64_t(y) * image.height / area.h);
        if (sourceRow != builtFor) {
            const std::uint8_t* row = &image.rgb[std::size_t(sourceRow) * std::size_t(image.width) * 3];
            for (int x = 0; x < part.w; ++x)
                w.scaledRow[std::size_t(x)] = mapRgb(*target->format, row + std::size_t(w.sourceColumn[std::size_t(x)]) * 3);
            builtFor = sourceRow;
        }
        std::memcpy(pixels + std::size_t(area.y + y) * std::size_t(target->pitch) + std::size_t(area.x + part.x) * 4,
                    w.scaledRow.data(), std::size_t(part.w) * 4);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

bool pictureFits(WindowPicture image, SDL_Rect area) {
    return area.w > 0 && area.h > 0 && image.width > 0 && image.height > 0 && image.rgb;
}

}  // namespace

SDL_Point preferredWindowSize(int pictureWidth, SDL_Rect desktop) {
    if (pictureWidth <= 0) pictureWidth = 720;
    const int byWidth = desktop.w / pictureWidth;
    const int byHeight = int(std::int64_t(desktop.h) * 4 / (std::int64_t(pictureWidth) * 3));
    const int multiple = std::min(byWidth, byHeight);
    if (multiple >= 1) return {multiple * pictureWidth, multiple * pictureWidth * 3 / 4};
    const int width = std::max(4, std::min(desktop.w, desktop.h * 4 / 3));
    return {width, width * 3 / 4};
}

SDL_Point placeResizedWindow(SDL_Point size, SDL_Rect desktop, const SDL_Rect* moved) {
    const auto place = [](int centre, int length, int areaStart, int areaLength) {
        const int start = centre - length / 2;
        return std::max(areaStart, std::min(start, areaStart + areaLength - length));
    };
    const int centreX = moved ? moved->x + moved->w / 2 : desktop.x + desktop.w / 2;
    const int centreY = moved ? moved->y + moved->h / 2 : desktop.y + desktop.h / 2;
    return {place(centreX, size.x, desktop.x, desktop.w), place(centreY, size.y, desktop.y, desktop.h)};
}

SDL_Rect pictureArea(int windowWidth, int windowHeight) {
    const PictureRect area = letterboxRect({windowWidth, windowHeight});
    return {area.x, area.y, area.width, area.height};
}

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

bool openWindow(SdlWindow& w, std::string& error) {
    if (!chooseVideoDriver(error)) return false;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SIGINT and SIGTERM are the program's own: they end the run cleanly.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (invisibleDriverRefused(error)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    const SDL_Rect desktop = desktopArea(nullptr);
    const SDL_Point size = preferredWindowSize(720, desktop);
    const SDL_Point place = placeResizedWindow(size, desktop, nullptr);
    w.window = SDL_CreateWindow("MOLVEN", place.x, place.y, size.x, size.y, SDL_WINDOW_RESIZABLE);
    if (!w.window) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    w.requestedWidth = size.x;
    w.requestedHeight = size.y;
    w.placedX = place.x;
    w.placedY = place.y;
    w.shownWidth = 720;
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
    fitToPicture(w, image.width);
    SDL_Surface* surface = SDL_GetWindowSurface(w.window);
    if (!surface) return;
    SDL_Surface* target = drawingSurface(w, surface);
    if (!target) return;
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    const SDL_Rect area = pictureArea(target->w, target->h);
    if (pictureFits(image, area)) scaleInto(w, target, image, area, {0, 0, area.w, area.h});
    if (target != surface) SDL_BlitSurface(target, nullptr, surface, nullptr);
    SDL_UpdateWindowSurface(w.window);
}

void showPicturePart(SdlWindow& w, WindowPicture image, SDL_Rect source) {
    if (!w.window || image.width != w.shownWidth) return showPicture(w, image);
    SDL_Surface* surface = SDL_GetWindowSurface(w.window);
    if (!surface) return;
    SDL_Surface* target = drawingSurface(w, surface);
    if (!target) return;
    const SDL_Rect area = pictureArea(target->w, target->h);
    if (!pictureFits(image, area)) return;
    const SDL_Rect part = areaPartShowing(area, image, source);
    if (part.w <= 0 || part.h <= 0) return;
    scaleInto(w, target, image, area, part);
    SDL_Rect changed{area.x + part.x, area.y + part.y, part.w, part.h};
    if (target != surface) SDL_BlitSurface(target, &changed, surface, &changed);
    SDL_UpdateWindowSurfaceRects(w.window, &changed, 1);
}

void toggleFullscreen(SdlWindow& w) {
    w.fullscreen = !w.fullscreen;
    SDL_SetWindowFullscreen(w.window, w.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void noteWindowSize(SdlWindow& w, int width, int height) {
    if (w.fullscreen || (SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN)) return;
    if (width == w.requestedWidth && height == w.requestedHeight) return;
    w.userSized = true;
}

void noteWindowPosition(SdlWindow& w, int x, int y) {
    if (w.fullscreen || (SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN)) return;
    if (x == w.placedX && y == w.placedY) return;
    w.userMoved = true;
}

}  // namespace molven

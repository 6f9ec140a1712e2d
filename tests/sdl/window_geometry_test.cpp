// Where the picture goes in the window: the window's default size, where a
// resized window is put, and the 4:3 area inside any window.
#include <gtest/gtest.h>

#include <optional>

#include "host/frontends/sdl/module/sdl_window.h"

namespace molven {
namespace {

struct SizeCase {
    int pictureWidth;
    SDL_Rect desktop;
    int width, height;
};

TEST(WindowGeometry, DefaultSizeIsTheLargestWholeMultipleOfTheWidthThatFits) {
    const SizeCase cases[] = {
        {720, {0, 0, 1024, 736}, 720, 540},     // text mode on a small desktop
        {720, {0, 0, 1920, 1048}, 720, 540},    // 1440 x 1080 is too high
        {720, {0, 0, 2560, 1408}, 1440, 1080},
        {640, {0, 0, 1920, 1048}, 1280, 960},   // modes 9 to 12
        {640, {0, 0, 1280, 960}, 1280, 960},    // exactly fits
        {320, {0, 0, 1920, 1048}, 1280, 960},   // four times 320
        {720, {0, 0, 600, 400}, 533, 399},      // smaller than one width: the largest 4:3 that fits
    };
    for (const SizeCase& c : cases) {
        const SDL_Point size = preferredWindowSize(c.pictureWidth, c.desktop);
        EXPECT_EQ(size.x, c.width) << c.pictureWidth << " on " << c.desktop.w << "x" << c.desktop.h;
        EXPECT_EQ(size.y, c.height) << c.pictureWidth << " on " << c.desktop.w << "x" << c.desktop.h;
    }
}

struct PlaceCase {
    const char* what;
    SDL_Point size;
    SDL_Rect desktop;
    std::optional<SDL_Rect> moved;
    SDL_Point place;
};

TEST(WindowGeometry, AResizedWindowIsCentredOrKeptAboutTheUsersCentreOnTheDesktop) {
    // Desktops below are the usable areas after the room for a title bar.
    const PlaceCase cases[] = {
        {"text window centred", {720, 540}, {0, 32, 1280, 992}, std::nullopt, {280, 258}},
        {"chart window centred", {1280, 960}, {0, 32, 1280, 992}, std::nullopt, {0, 48}},
        {"second monitor", {640, 480}, {1920, 32, 1024, 736}, std::nullopt, {2112, 160}},
        {"moved: grows about its centre", {640, 480}, {0, 32, 1920, 1016}, SDL_Rect{300, 200, 720, 540}, {340, 230}},
        {"moved near the corner: pushed back in", {1280, 960}, {0, 32, 1280, 992}, SDL_Rect{100, 100, 720, 540}, {0, 32}},
        {"moved past the right and bottom", {640, 480}, {0, 32, 1024, 736}, SDL_Rect{900, 700, 100, 75}, {384, 288}},
        {"larger than the desktop: top left inside", {1600, 1200}, {0, 32, 1280, 992}, std::nullopt, {0, 32}},
    };
    for (const PlaceCase& c : cases) {
        const SDL_Point place = placeResizedWindow(c.size, c.desktop, c.moved ? &*c.moved : nullptr);
        EXPECT_EQ(place.x, c.place.x) << c.what;
        EXPECT_EQ(place.y, c.place.y) << c.what;
    }
}

TEST(WindowGeometry, PictureFillsTheCentred4To3Area) {
    struct AreaCase {
        int width, height;
        SDL_Rect area;
    };
    const AreaCase cases[] = {
        {800, 600, {0, 0, 800, 600}},
        {1000, 600, {100, 0, 800, 600}},  // wide: bars left and right
        {800, 700, {0, 50, 800, 600}},    // tall: bars above and below
        {1920, 1080, {240, 0, 1440, 1080}},
    };
    for (const AreaCase& c : cases) {
        const SDL_Rect area = pictureArea(c.width, c.height);
        EXPECT_EQ(area.x, c.area.x) << c.width << "x" << c.height;
        EXPECT_EQ(area.y, c.area.y) << c.width << "x" << c.height;
        EXPECT_EQ(area.w, c.area.w) << c.width << "x" << c.height;
        EXPECT_EQ(area.h, c.area.h) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace molven

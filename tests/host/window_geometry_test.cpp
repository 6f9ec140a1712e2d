// Where the picture goes in the window: the window's default size and the
// 4:3 area inside any window.
#include <gtest/gtest.h>

#include "host/sdl_window.h"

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

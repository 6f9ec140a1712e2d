// The window's size for the run: the largest whole multiple of 640 x 480
// within three quarters of the desktop's usable area, at least 1x.
#include <gtest/gtest.h>

#include "host/frontends/desktop/module/sdl_desktop.h"

namespace molven {
namespace {

TEST(DesktopGeometry, TheRunsSizeIsTheLargestWholeMultipleOf640x480InThreeQuartersOfTheDesktop) {
    struct Case {
        PictureSize usable, desktop;
    };
    const Case cases[] = {
        {{1280, 1024}, {640, 480}},    // 960 x 768: twice would be 1280 wide
        {{1920, 1048}, {640, 480}},    // 1440 x 786: twice would be 960 high
        {{1920, 1280}, {1280, 960}},   // 1440 x 960: exactly twice
        {{2560, 1400}, {1280, 960}},   // 1920 x 1050
        {{3840, 2120}, {1920, 1440}},  // 2880 x 1590
        {{800, 600}, {640, 480}},      // too small even once: still 1x
        {{0, 0}, {640, 480}},          // no desktop size known
    };
    for (const Case& c : cases)
        EXPECT_EQ(startDesktopSize(c.usable), c.desktop) << c.usable.width << "x" << c.usable.height;
}

}  // namespace
}  // namespace molven

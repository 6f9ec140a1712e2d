// The size a graphics screen is sent at: within the text area (off the last
// row for sixel) and the terminal's graphics limit, at the 4:3 shape.
#include <gtest/gtest.h>

#include "host/frontends/terminal/picture_fit.h"

namespace molven {
namespace {

TEST(PictureFit, TheLargestWholeMultipleThatFitsTheAreaAndTheLimitElseTheLargest4By3) {
    const struct {
        const char* name;
        PictureRoom room;
        PictureSize display, expected;
    } cases[] = {
        // xterm maximised: 1320 x 1001 pixels of cells, but sixels of at most 1000 x 1000.
        {"xterm 220x78", {220, 78, 6, 13, {1000, 1000}, true}, {640, 480}, {640, 480}},
        {"xterm 220x78 without a limit", {220, 78, 6, 13, {}, true}, {640, 480}, {1280, 960}},
        {"a large cell grid", {100, 40, 16, 32, {}, true}, {640, 480}, {1280, 960}},
        {"the last row kept free", {80, 31, 8, 16, {}, true}, {640, 480}, {640, 480}},
        {"the last row too", {80, 30, 8, 16, {}, false}, {640, 480}, {640, 480}},
        // 29 rows of 16: 464 pixels high, and 464 x 4 / 3 wide.
        {"one row short", {80, 30, 8, 16, {}, true}, {640, 480}, {618, 464}},
        {"80x24 of 6x13 cells", {80, 24, 6, 13, {}, true}, {640, 480}, {398, 299}},
        {"kitty 80x24 of 9x18 cells", {80, 24, 9, 18, {}, false}, {640, 480}, {576, 432}},
        {"narrow and tall", {40, 100, 8, 16, {}, true}, {640, 480}, {320, 240}},
        {"320-wide modes", {100, 40, 16, 32, {1000, 1000}, true}, {320, 240}, {960, 720}},
        {"cells unknown", {100, 40, 0, 0, {}, true}, {640, 480}, {640, 480}},
        {"cells unknown, a small limit", {100, 40, 0, 0, {500, 500}, true}, {640, 480}, {500, 375}},
        {"no room", {0, 0, 8, 16, {}, false}, {640, 480}, {0, 0}},
        {"one row, kept free", {80, 1, 8, 16, {}, true}, {640, 480}, {0, 0}},
    };
    for (const auto& c : cases) {
        const PictureSize size = pictureSizeFor(c.room, c.display);
        EXPECT_EQ(size, c.expected) << c.name << ": " << size.width << "x" << size.height;
        const PictureSize room = roomFor(c.room, c.display);
        EXPECT_LE(size.width, room.width) << c.name;
        EXPECT_LE(size.height, room.height) << c.name;
    }
}

}  // namespace
}  // namespace molven

// The colour rectangles of a picture: painted over the background they give
// back every pixel, none overlaps another, and runs that stand one under the
// other are one rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/shared/colour_rectangles.h"

namespace molven {
namespace {

// A picture written as rows of digits, one colour number a character.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> indices;
};

Picture pictureOf(const std::vector<std::string>& rows) {
    Picture picture{int(rows[0].size()), int(rows.size()), {}};
    for (const std::string& row : rows)
        for (const char c : row) picture.indices.push_back(std::uint8_t(c - '0'));
    return picture;
}

// Paints the rectangles over the background, and fails on any pixel painted twice.
std::vector<std::uint8_t> painted(const ColourRectangles& shapes, int width, int height) {
    std::vector<std::uint8_t> pixels(std::size_t(width * height), shapes.background);
    std::vector<bool> covered(pixels.size(), false);
    for (const ColourRectangle& r : shapes.rectangles)
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) {
                EXPECT_FALSE(covered[std::size_t(y * width + x)]) << "painted twice at " << x << "," << y;
                covered[std::size_t(y * width + x)] = true;
                pixels[std::size_t(y * width + x)] = r.colour;
            }
    return pixels;
}

struct RectangleCase {
    const char* name;
    std::vector<std::string> rows;
    std::uint8_t background;
    std::size_t rectangles;
};

TEST(ColourRectangles, PaintedOverTheBackgroundTheyGiveBackEveryPixel) {
    const RectangleCase cases[] = {
        {"one colour", {"000", "000"}, 0, 0},
        {"a block", {"0000", "0110", "0110", "0000"}, 0, 1},
        {"an upright line", {"020", "020", "020"}, 0, 1},
        {"a staircase", {"100", "010", "001"}, 0, 3},
        {"the background is the most frequent", {"3332", "3332", "1333"}, 3, 2},
        {"runs of other widths stay apart", {"00110", "00111", "00110"}, 0, 3},
        {"two colours side by side", {"1122", "1122"}, 1, 1},
        {"a whole row", {"5555", "0000", "0000"}, 0, 1},
    };
    for (const RectangleCase& c : cases) {
        const Picture picture = pictureOf(c.rows);
        const ColourRectangles shapes = colourRectangles(picture.indices.data(), picture.width, picture.height);
        EXPECT_EQ(shapes.background, c.background) << c.name;
        EXPECT_EQ(shapes.rectangles.size(), c.rectangles) << c.name;
        EXPECT_EQ(painted(shapes, picture.width, picture.height), picture.indices) << c.name;
    }
}

TEST(ColourRectangles, AnyPictureComesBack) {
    Picture picture{37, 23, {}};
    unsigned state = 12345;
    for (int i = 0; i < picture.width * picture.height; ++i) {
        state = state * 1103515245u + 12345u;
        // Mostly background, with runs and repeats of a few colours.
        picture.indices.push_back(std::uint8_t((state >> 16) % 7 < 4 ? 0 : (i / 3) % 5));
    }
    const ColourRectangles shapes = colourRectangles(picture.indices.data(), picture.width, picture.height);
    EXPECT_EQ(painted(shapes, picture.width, picture.height), picture.indices);
}

}  // namespace
}  // namespace molven

// A mode 12 screen drawn through the screen services and written by the
// shot writer decodes to the picture the drawing rules give.
#include <gtest/gtest.h>

#include "host/shared/png_file.h"
#include "support/png_writing.h"
#include "png_decode.h"
#include "screen/graphics_mode.h"
#include "screen/lines.h"
#include "support/fake_port.h"

namespace molven {
namespace {

struct Picture {
    int width, height;
    std::vector<Rgb> pixels;
    void set(int x, int y, Rgb colour) { pixels[std::size_t(y * width + x)] = colour; }
};

// The standard 16-colour palette entries the drawing uses.
constexpr Rgb kBlack{0x00, 0x00, 0x00}, Blue{0x00, 0x00, 0xAA}, Green{0x00, 0xAA, 0x00}, Red{0xAA, 0x00, 0x00},
    Yellow{0xFF, 0xFF, 0x55}, White{0xFF, 0xFF, 0xFF};

TEST(GraphicsShot, Mode12LinesAndPointsDecodeToTheExpectedPicture) {
    testing::FakePort port;
    Display display = makeDisplay(DisplayClass::Vga, port);
    setMode(display, 12);
    drawLine(display, PointArg::at(10, 20), PointArg::at(100, 20), 4);  // horizontal, red
    drawLine(display, PointArg::at(50, 5), PointArg::at(50, 60), 14);   // vertical over it, yellow
    drawLine(display, PointArg::at(0, 0), PointArg::at(9, 9), 15);      // diagonal, white
    drawLine(display, std::nullopt, PointArg::at(9, 0), 1);             // from LastPoint (9,9) up, blue
    setPoint(display, PointArg::at(639, 479), 2);                       // bottom-right corner, green
    setPoint(display, PointArg::at(320, 240), 20);                      // 20 paints the highest attribute, 15

    Picture expected{640, 480, std::vector<Rgb>(640 * 480, kBlack)};
    for (int x = 10; x <= 100; ++x) expected.set(x, 20, Red);
    for (int y = 5; y <= 60; ++y) expected.set(50, y, Yellow);
    for (int i = 0; i <= 9; ++i) expected.set(i, i, White);
    for (int y = 0; y <= 9; ++y) expected.set(9, y, Blue);
    expected.set(639, 479, Green);
    expected.set(320, 240, White);

    const auto path = testing::scratchPngPath("shot");
    ASSERT_TRUE(writeScreenPng(display, path));
    const auto decoded = testing::readBackPng(path);
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->width, 640);
    ASSERT_EQ(decoded->height, 480);
    EXPECT_EQ(decoded->colourType, 3) << "a palette image";
    EXPECT_EQ(decoded->bitDepth, 4) << "16 colours take 4 bits";
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const std::size_t at = std::size_t(y * 640 + x) * 3;
            const Rgb got{decoded->rgb[at], decoded->rgb[at + 1], decoded->rgb[at + 2]};
            if (got != expected.pixels[std::size_t(y * 640 + x)] && ++wrong <= 10)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << int(got.r) << "," << int(got.g) << ","
                              << int(got.b);
        }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace molven

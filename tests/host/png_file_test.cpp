// The PNG writer: what it writes reads back as the same 8-bit RGB pixels.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/shared/png_file.h"
#include "support/png_writing.h"
#include "png_decode.h"

namespace molven {
namespace {

TEST(PngFile, WrittenPixelsReadBackExactly) {
    RgbImage image;
    image.width = 3;
    image.height = 2;
    image.rgb = {0x00, 0x00, 0xAA, 0x55, 0xFF, 0x55, 0xFF, 0xFF, 0xFF,   // blue, light green, white
                 0xAA, 0x55, 0x00, 0x01, 0x02, 0x03, 0x00, 0x00, 0x00};  // brown, near black, black
    const auto path = testing::scratchPngPath("pixels");
    ASSERT_TRUE(writePng(image, path));
    const auto decoded = testing::readBackPng(path);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->height, 2);
    EXPECT_TRUE(decoded->eightBitRgb);
    EXPECT_EQ(decoded->rgb, image.rgb);
}

TEST(PngFile, RefusesWhatItCannotWrite) {
    RgbImage image;
    image.width = 1;
    image.height = 1;
    image.rgb = {1, 2, 3};
    EXPECT_FALSE(writePng(image, "/nonexistent-folder-for-molven/x.png"));
    RgbImage shortData;
    shortData.width = 2;
    shortData.height = 2;
    shortData.rgb = {1, 2, 3};
    const auto path = testing::scratchPngPath("short");
    EXPECT_FALSE(writePng(shortData, path));
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace molven

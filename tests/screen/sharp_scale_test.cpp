// The one scaling of every front-end: whole multiples copy every pixel exactly; other
// sizes average by area, so that every one-pixel line leaves the same
// amount of colour wherever it lies and none vanishes below 1x.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "screen/sharp_scale.h"

namespace molven {
namespace {

// Colour number n shows as the grey n in every channel but the top one.
std::array<std::uint32_t, 256> greys() {
    std::array<std::uint32_t, 256> colours{};
    for (std::uint32_t n = 0; n < 256; ++n) colours[n] = n | n << 8 | n << 16;
    return colours;
}

struct Picture {
    int width, height;
    std::vector<std::uint8_t> indices;
    Picture(int w, int h) : width(w), height(h), indices(std::size_t(w) * std::size_t(h), 0) {}
    std::uint8_t& at(int x, int y) { return indices[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    IndexedPicture view() const { return {indices.data(), width, height}; }
};

struct Target {
    int width, height;
    std::vector<std::uint32_t> pixels;
    Target(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), 0xDEADBEEF) {}
    PixelTarget view() {
        return {reinterpret_cast<std::uint8_t*>(pixels.data()), std::size_t(width) * 4, width, height};
    }
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    int grey(int x, int y) const { return int(at(x, y) & 0xFF); }
};

Picture noise(int width, int height) {
    Picture picture(width, height);
    std::uint32_t state = 12345;
    for (std::uint8_t& index : picture.indices) {
        state = state * 1103515245u + 12345u;
        index = std::uint8_t(state >> 24);
    }
    return picture;
}

Target scaled(const Picture& picture, int width, int height) {
    Target target(width, height);
    SharpScaler scaler;
    scaler.scale(picture.view(), greys(), target.view());
    return target;
}

TEST(SharpScale, WholeMultiplesCopyEveryPixel) {
    const Picture picture = noise(64, 35);
    const auto colours = greys();
    for (const auto& [kx, ky] : {std::pair{1, 1}, {2, 2}, {3, 3}, {2, 3}}) {
        const Target target = scaled(picture, 64 * kx, 35 * ky);
        int wrong = 0;
        for (int y = 0; y < target.height; ++y)
            for (int x = 0; x < target.width; ++x)
                wrong += target.at(x, y) != colours[picture.indices[std::size_t(y / ky) * 64 + std::size_t(x / kx)]];
        EXPECT_EQ(wrong, 0) << kx << "x" << ky;
    }
}

TEST(SharpScale, AnAxisAtAWholeMultipleStaysExactWhileTheOtherAverages) {
    // Columns of one colour each (640 x 350 in 1280 x 960, the EGA modes in a 2x window).
    Picture picture(64, 35);
    for (int y = 0; y < 35; ++y)
        for (int x = 0; x < 64; ++x) picture.at(x, y) = std::uint8_t(x * 4);
    const Target target = scaled(picture, 128, 96);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 128; ++x) ASSERT_EQ(target.grey(x, y), (x / 2) * 4) << x << "," << y;
}

// The grey a one-pixel line at each place leaves across the target, summed
// over the target columns it touches.
std::vector<int> lineAmounts(int sourceWidth, int targetWidth) {
    std::vector<int> amounts;
    for (int line = 1; line < sourceWidth - 1; line += 3) {
        Picture picture(sourceWidth, 4);
        for (int y = 0; y < 4; ++y) picture.at(line, y) = 255;
        const Target target = scaled(picture, targetWidth, 4);
        int sum = 0;
        for (int x = 0; x < targetWidth; ++x) sum += target.grey(x, 1);
        amounts.push_back(sum);
    }
    return amounts;
}

TEST(SharpScale, EveryOnePixelLineLeavesTheSameAmountAtAnyScale) {
    for (const auto& [source, target] : {std::pair{640, 800}, {720, 1280}, {640, 1440}, {640, 480}, {720, 480}}) {
        const std::vector<int> amounts = lineAmounts(source, target);
        const int expected = 255 * target / source;
        for (std::size_t i = 0; i < amounts.size(); ++i)
            ASSERT_NEAR(amounts[i], expected, 3) << source << " to " << target << ", line " << i;
    }
}

TEST(SharpScale, NoLineVanishesBelowOneTimes) {
    // 640 x 480 shown at 480 x 360: each target pixel covers 4/3 of a picture pixel.
    for (int line = 0; line < 640; ++line) {
        Picture picture(640, 2);
        picture.at(line, 0) = picture.at(line, 1) = 255;
        const Target target = scaled(picture, 480, 2);
        int brightest = 0;
        for (int x = 0; x < 480; ++x) brightest = std::max(brightest, target.grey(x, 0));
        ASSERT_GE(brightest, 255 * 3 / 8) << "line " << line;
    }
}

TEST(SharpScale, PicturesOfSixteenColoursMixAsAnyOther) {
    // Colour numbers below 16 take the quick mixing table; the same colours
    // under numbers 16 to 31 take the general path.
    std::array<std::uint32_t, 256> colours{};
    for (std::uint32_t n = 0; n < 16; ++n) colours[n] = colours[n + 16] = n * 0x00110F0D;
    const Picture low = [] {
        Picture p = noise(72, 40);
        for (std::uint8_t& index : p.indices) index &= 15;
        return p;
    }();
    Picture high = low;  // every number of 16 or more: the general way
    for (std::uint8_t& index : high.indices) index |= 16;
    for (const auto& [width, height] : {std::pair{162, 90}, {100, 75}, {64, 30}, {145, 80}}) {
        Target quick(width, height), general(width, height);
        SharpScaler a, b;
        a.scale(low.view(), colours, quick.view());
        b.scale(high.view(), colours, general.view());
        EXPECT_EQ(quick.pixels, general.pixels) << width << "x" << height;
    }
}

TEST(SharpScale, APartIsScaledAsTheWholePictureWouldBe) {
    Picture picture = noise(72, 40);
    Target part(128, 96), whole(128, 96);
    SharpScaler scaler;
    scaler.scale(picture.view(), greys(), part.view());
    // A cell changes; only the target part showing it is scaled again.
    for (int y = 16; y < 24; ++y)
        for (int x = 9; x < 18; ++x) picture.at(x, y) = std::uint8_t(255 - picture.at(x, y));
    const TargetPart changed = SharpScaler::targetPartShowing(picture.view(), part.view(), {9, 16, 9, 8});
    EXPECT_GT(changed.width, 0);
    scaler.scale(picture.view(), greys(), part.view(), changed);
    scaler.scale(picture.view(), greys(), whole.view());
    EXPECT_EQ(part.pixels, whole.pixels);
}

TEST(SharpScale, BandsOfRowsAreTheRowsOfTheWholePicture) {
    // Enlarging and shrinking, by whole and by fractional factors, in bands
    // that end inside a blend of two picture rows and a last band cut short;
    // 16 colours take the mixing table, 256 the general path.
    for (const int colours : {16, 256}) {
        Picture picture = noise(37, 23);
        for (std::uint8_t& index : picture.indices) index = std::uint8_t(index % colours);
        for (const auto& [width, height, band] :
             {std::tuple{74, 46, 7}, {100, 61, 5}, {30, 17, 4}, {37, 23, 23}, {111, 70, 16}}) {
            const Target whole = scaled(picture, width, height);
            std::vector<std::uint32_t> rows(std::size_t(width) * std::size_t(band), 0xDEADBEEF);
            SharpScaler scaler;
            for (int top = 0; top < height; top += band) {
                scaler.scaleRows(picture.view(), greys(), {width, height}, top, band, rows.data());
                const int count = std::min(band, height - top);
                EXPECT_TRUE(std::equal(rows.begin(), rows.begin() + std::ptrdiff_t(count * width),
                                       whole.pixels.begin() + std::ptrdiff_t(top * width)))
                    << colours << " colours, " << width << "x" << height << ", rows from " << top;
            }
        }
    }
}

TEST(SharpScale, AScreenComesOutAsRgbaBytesAtAnySize) {
    // Two colours side by side, shown larger, at their size and smaller.
    std::array<Rgb, 256> palette{};
    palette[1] = {0x10, 0x80, 0xF0};
    palette[2] = {0xFF, 0x00, 0x55};
    const IndexedImage screen{2, 1, {1, 2}, &palette};
    SharpScaler scaler;
    ScaledPicture picture;
    scaleScreenInto(scaler, screen, {4, 3}, picture);
    ASSERT_EQ(picture.pixels.size(), 12u);
    const auto bytes = [&](int x, int y) {
        const auto* at = reinterpret_cast<const std::uint8_t*>(&picture.pixels[std::size_t(y * picture.width + x)]);
        return std::array<int, 4>{at[0], at[1], at[2], at[3]};
    };
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(bytes(1, y), (std::array<int, 4>{0x10, 0x80, 0xF0, 0xFF}));
        EXPECT_EQ(bytes(2, y), (std::array<int, 4>{0xFF, 0x00, 0x55, 0xFF}));
    }
    scaleScreenInto(scaler, screen, {1, 1}, picture);
    ASSERT_EQ(picture.pixels.size(), 1u);
    EXPECT_EQ(bytes(0, 0), (std::array<int, 4>{0x88, 0x40, 0xA3, 0xFF}));
}

}  // namespace
}  // namespace molven

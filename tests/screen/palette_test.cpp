#include <gtest/gtest.h>

#include "screen/palette.h"

namespace molven {
namespace {

constexpr Rgb kBlack{0, 0, 0}, kWhite{0xFF, 0xFF, 0xFF};

// The 16 colours, on the levels 00, 55, AA and FF.
constexpr Rgb kSixteen[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// A six-bit colour register level on the 0..255 scale, to the nearest step.
std::uint8_t level(int sixBits) { return std::uint8_t((sixBits * 255.0) / 63.0 + 0.5); }
Rgb fromLevels(int r, int g, int b) { return {level(r), level(g), level(b)}; }

TEST(Palette, StandardSixteen) {
    for (int n = 0; n < 16; ++n) EXPECT_EQ(standardPalette16()[n], kSixteen[n]) << n;
}

TEST(Palette, SixteenColourModesShowTheStandardColours) {
    for (int mode : {0, 7, 8, 9, 12}) {
        const auto p = defaultPalette(mode, DisplayClass::Vga);
        for (int n = 0; n < 16; ++n) EXPECT_EQ(p[n], kSixteen[n]) << mode << " " << n;
        for (int n = 16; n < 256; ++n) EXPECT_EQ(p[n], kBlack) << mode << " " << n;
    }
}

TEST(Palette, FewColourModes) {
    struct Case {
        int mode;
        DisplayClass displayClass;
        std::vector<Rgb> colours;
    };
    const Case cases[] = {
        {1, DisplayClass::Vga, {kBlack, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, kWhite}},
        {2, DisplayClass::Vga, {kBlack, kWhite}},
        {3, DisplayClass::Hercules, {kBlack, kWhite}},
        {11, DisplayClass::Vga, {kBlack, kWhite}},
        // Monochrome mode 10: black and three greys rising to white.
        {10, DisplayClass::Vga, {kBlack, {0x55, 0x55, 0x55}, {0xAA, 0xAA, 0xAA}, kWhite}},
        // Mode 9 with four attributes looks like mode 1.
        {9, DisplayClass::Ega64, {kBlack, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, kWhite}},
    };
    for (const Case& c : cases) {
        const auto p = defaultPalette(c.mode, c.displayClass);
        for (std::size_t n = 0; n < 256; ++n)
            EXPECT_EQ(p[n], n < c.colours.size() ? c.colours[n] : kBlack) << c.mode << " " << n;
    }
}

TEST(Palette, Mode13Default) {
    const auto p = defaultPalette(13, DisplayClass::Vga);
    for (int n = 0; n < 16; ++n) EXPECT_EQ(p[n], kSixteen[n]) << n;

    // 16 greys from black to white.
    const int greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int n = 0; n < 16; ++n) EXPECT_EQ(p[16 + n], fromLevels(greys[n], greys[n], greys[n])) << 16 + n;

    // Nine rings of 24 hues: bright, mid and dark, each strong, pastel and pale.
    // A ring walks blue, magenta, red, yellow, green, cyan and back to blue,
    // raising or lowering one channel at a time through the five levels.
    const int levels[9][5] = {
        {0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63}, {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28},
        {20, 22, 24, 26, 28}, {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
    };
    for (int ring = 0; ring < 9; ++ring) {
        int rgb[3] = {0, 0, 4};  // level indices, starting at blue
        // Each leg: which channel moves and in which direction.
        const int legs[6][2] = {{0, +1}, {2, -1}, {1, +1}, {0, -1}, {2, +1}, {1, -1}};
        int n = 32 + ring * 24;
        for (auto [channel, step] : legs) {
            for (int i = 0; i < 4; ++i, ++n) {
                const int* v = levels[ring];
                EXPECT_EQ(p[n], fromLevels(v[rgb[0]], v[rgb[1]], v[rgb[2]])) << n;
                rgb[channel] += step;
            }
        }
        EXPECT_EQ(n, 56 + ring * 24);
    }
    for (int n = 248; n < 256; ++n) EXPECT_EQ(p[n], kBlack) << n;

    // A few landmarks of the first ring.
    EXPECT_EQ(p[32], (Rgb{0, 0, 0xFF}));
    EXPECT_EQ(p[36], (Rgb{0xFF, 0, 0xFF}));
    EXPECT_EQ(p[40], (Rgb{0xFF, 0, 0}));
    EXPECT_EQ(p[44], (Rgb{0xFF, 0xFF, 0}));
    EXPECT_EQ(p[48], (Rgb{0, 0xFF, 0}));
    EXPECT_EQ(p[52], (Rgb{0, 0xFF, 0xFF}));
    EXPECT_EQ(p[33], (Rgb{65, 0, 0xFF}));  // 16 of 63
    EXPECT_EQ(p[104], (Rgb{0, 0, 113}));   // 28 of 63
    EXPECT_EQ(p[31], kWhite);
}

TEST(Palette, Mode1Choices) {
    const auto odd = mode1Colours(1), even = mode1Colours(0);
    EXPECT_EQ(odd[0], kSixteen[11]);
    EXPECT_EQ(odd[1], kSixteen[13]);
    EXPECT_EQ(odd[2], kSixteen[15]);
    EXPECT_EQ(even[0], kSixteen[10]);
    EXPECT_EQ(even[1], kSixteen[12]);
    EXPECT_EQ(even[2], kSixteen[14]);
    EXPECT_EQ(mode1Colours(255)[0], odd[0]);  // only the low bit counts
    EXPECT_EQ(mode1Colours(254)[0], even[0]);
}

TEST(Palette, SixtyFourColourValues) {
    const std::pair<int, Rgb> cases[] = {
        {0, kBlack},
        {1, {0, 0, 0xAA}},
        {2, {0, 0xAA, 0}},
        {4, {0xAA, 0, 0}},
        {8, {0, 0, 0x55}},
        {16, {0, 0x55, 0}},
        {32, {0x55, 0, 0}},
        {20, {0xAA, 0x55, 0}},  // red with a little green: the brown of the 16 colours
        {56, {0x55, 0x55, 0x55}},
        {7, {0xAA, 0xAA, 0xAA}},
        {63, kWhite},
    };
    for (auto [value, colour] : cases) EXPECT_EQ(egaColour64(value), colour) << value;
}

TEST(Palette, MonochromeShades) {
    EXPECT_EQ(monochromeShade(0), kBlack);
    EXPECT_EQ(monochromeShade(8), kWhite);
    for (int s = 1; s <= 8; ++s) {
        const Rgb c = monochromeShade(s);
        EXPECT_EQ(c.r, c.g);
        EXPECT_EQ(c.g, c.b);
        EXPECT_GT(c.r, monochromeShade(s - 1).r) << s;
    }
}

}  // namespace
}  // namespace molven

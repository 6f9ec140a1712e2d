// The terminal's picture encoders on scaled screens, decoded by the tests'
// own terminal: sixel registers for every colour the scaling makes (blends
// included), kitty pixels exactly, and a fair share of registers when a
// picture has more colours than the terminal has registers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "host/frontends/terminal/kitty_encoder.h"
#include "host/frontends/terminal/sixel_encoder.h"
#include "screen/sharp_scale.h"
#include "terminal_emulator.h"
#include "terminal_screens.h"

namespace molven::e2e {
namespace {

// The percent a terminal shows nearest to the level (terminal_screens.h).
int percent(int level) { return sixelPercentFor(level); }
int percents(std::uint32_t pixel) {
    return percent(pixel & 0xFF) * 1000000 + percent(pixel >> 8 & 0xFF) * 1000 + percent(pixel >> 16 & 0xFF);
}

// A 64 x 35 screen of the sixteen PC colours: one-pixel lines across and
// down in every colour, so that scaling by a fraction blends each of them
// with the black around it and with each other.
struct LinedScreen {
    std::array<Rgb, 256> palette{};
    IndexedImage image{64, 35, std::vector<std::uint8_t>(64 * 35, 0), &palette};
    LinedScreen() {
        for (int n = 0; n < 16; ++n)
            palette[std::size_t(n)] = {std::uint8_t(n & 4 ? 0xAA : 0), std::uint8_t(n & 2 ? 0xAA : 0),
                                       std::uint8_t(n & 1 ? 0xAA : n * 16)};
        for (int y = 0; y < 35; ++y)
            for (int x = 0; x < 64; ++x) {
                std::uint8_t colour = 0;
                if (y % 4 == 1) colour = std::uint8_t(1 + y % 15);
                if (x % 5 == 2) colour = std::uint8_t(1 + x % 15);
                image.indices[std::size_t(y * 64 + x)] = colour;
            }
    }
};

ScaledPicture scaled(const IndexedImage& screen, int width, int height) {
    SharpScaler scaler;
    ScaledPicture picture;
    scaleScreenInto(scaler, screen, {width, height}, picture);
    return picture;
}

EmulatedTerminal terminalFor(int width, int height) {
    EmulatedTerminal terminal(width / 10 + 2, height / 20 + 2);
    terminal.setCellSize(10, 20);
    return terminal;
}

TEST(TerminalPictureEncoders, SixelAndKittyShowTheScaledPictureAtAnySize) {
    const LinedScreen screen;
    // (Blends across and down of so many lines make more than 256 colours
    // at most sizes; these stay within them.)
    for (const auto& [width, height] : {std::pair{128, 96}, {48, 36}, {192, 144}, {64, 35}, {64, 200}}) {
        const ScaledPicture picture = scaled(screen.image, width, height);
        ColourNumbering numbering;
        NumberedPicture registers;
        numberSixelRegisters(numbering, picture, kSixelRegisters, registers);
        EXPECT_TRUE(registers.exact) << width << "x" << height;
        std::string sixel;
        appendSixel(registers, sixel);
        EmulatedTerminal sixelTerminal = terminalFor(width, height);
        sixelTerminal.feed(sixel);
        std::string kitty;
        KittyEncoder().append(picture, kitty);
        EmulatedTerminal kittyTerminal = terminalFor(width, height);
        kittyTerminal.feed(kitty);
        ASSERT_TRUE(kittyTerminal.kitty()) << width << "x" << height;
        const KittyPicture& shown = *kittyTerminal.kitty();
        ASSERT_EQ(shown.width, width);
        ASSERT_EQ(shown.height, height);
        int sixelWrong = 0, kittyWrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t pixel = picture.pixels[std::size_t(y * width + x)];
                sixelWrong += sixelTerminal.sixelPixel(x, y) != percents(pixel);
                const std::uint8_t* rgb = &shown.rgb[std::size_t(y * width + x) * 3];
                kittyWrong +=
                    rgb[0] != (pixel & 0xFF) || rgb[1] != (pixel >> 8 & 0xFF) || rgb[2] != (pixel >> 16 & 0xFF);
            }
        EXPECT_EQ(sixelWrong, 0) << width << "x" << height;
        EXPECT_EQ(kittyWrong, 0) << width << "x" << height;
        EXPECT_EQ(sixelTerminal.sixelPixel(width, 0), -1) << "nothing right of the picture";
        EXPECT_EQ(sixelTerminal.sixelPixel(0, height), -1) << "nothing below it";
    }
}

// At 100 x 75 the lines' blends across and down make more colours than
// there are registers: kitty still shows every pixel exactly (an RGB PNG),
// and sixel shows each pixel in its own register's colour or the nearest
// one's.
TEST(TerminalPictureEncoders, APictureOfMoreThan256Colours) {
    const LinedScreen screen;
    const ScaledPicture picture = scaled(screen.image, 100, 75);
    std::set<std::uint32_t> colours(picture.pixels.begin(), picture.pixels.end());
    ASSERT_GT(colours.size(), 256u);
    std::string kitty;
    KittyEncoder().append(picture, kitty);
    EmulatedTerminal kittyTerminal = terminalFor(100, 75);
    kittyTerminal.feed(kitty);
    ASSERT_TRUE(kittyTerminal.kitty());
    std::vector<std::uint8_t> rgb;
    for (const std::uint32_t pixel : picture.pixels)
        for (int c = 0; c < 3; ++c) rgb.push_back(std::uint8_t(pixel >> (8 * c)));
    EXPECT_EQ(kittyTerminal.kitty()->rgb, rgb);

    ColourNumbering numbering;
    NumberedPicture registers;
    numberSixelRegisters(numbering, picture, kSixelRegisters, registers);
    EXPECT_FALSE(registers.exact);
    ASSERT_EQ(registers.colours.size(), std::size_t(kSixelRegisters));
    std::string sixel;
    appendSixel(registers, sixel);
    EmulatedTerminal sixelTerminal = terminalFor(100, 75);
    sixelTerminal.feed(sixel);
    const auto distance = [](std::uint32_t a, std::uint32_t b) {
        double sum = 0;
        for (int c = 0; c < 3; ++c) {
            const double d = double(a >> (8 * c) & 0xFF) - double(b >> (8 * c) & 0xFF);
            sum += d * d;
        }
        return std::sqrt(sum);
    };
    // A pixel whose colour, to the nearest percent, has a register shows
    // it; any other the nearest register's colour, taken from one colour of
    // its own percents (at most 2 levels off in each channel, so at most
    // 2 x 3.5 farther than the nearest).
    std::map<int, std::uint32_t> byPercents;
    for (const std::uint32_t colour : registers.colours) byPercents.emplace(percents(colour), colour);
    int wrong = 0;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint32_t pixel = picture.pixels[i];
        const int shown = sixelTerminal.sixelPixel(int(i % 100), int(i / 100));
        if (byPercents.count(percents(pixel))) {
            wrong += shown != percents(pixel);
            continue;
        }
        double nearest = 1e9;
        for (const std::uint32_t colour : registers.colours) nearest = std::min(nearest, distance(pixel, colour));
        const auto register_ = byPercents.find(shown);
        wrong += register_ == byPercents.end() || distance(pixel, register_->second) > nearest + 7;
    }
    EXPECT_EQ(wrong, 0);
}

// Forty grey levels, level n over 40 - n columns: with sixteen registers
// the sixteen most used levels keep their own, and every other pixel shows
// the nearest of them.
TEST(TerminalPictureEncoders, MoreColoursThanRegistersShareTheNearest) {
    ScaledPicture picture{0, 4, {}};
    for (int level = 0; level < 40; ++level)
        for (int i = 0; i < 40 - level; ++i)
            picture.pixels.push_back(0xFF000000u | std::uint32_t(level * 6) * 0x010101u);
    picture.width = int(picture.pixels.size());
    for (int row = 1; row < 4; ++row)
        picture.pixels.insert(picture.pixels.end(), picture.pixels.begin(), picture.pixels.begin() + picture.width);
    ColourNumbering numbering;
    NumberedPicture registers;
    numberSixelRegisters(numbering, picture, 16, registers);
    EXPECT_FALSE(registers.exact);
    ASSERT_EQ(registers.colours.size(), 16u);
    std::string sixel;
    appendSixel(registers, sixel);
    EmulatedTerminal terminal = terminalFor(picture.width, 4);
    terminal.feed(sixel);
    for (int x = 0; x < picture.width; ++x) {
        const int level = int(picture.pixels[std::size_t(x)] & 0xFF) / 6;
        const int wanted = std::min(level, 15) * 6;
        EXPECT_EQ(terminal.sixelPixel(x, 3), percents(0xFF000000u | std::uint32_t(wanted) * 0x010101u))
            << "level " << level;
    }
}

// A picture that changes keeps the registers of the one sent before when
// its colours all have one, and asks for new ones otherwise.
TEST(TerminalPictureEncoders, AChangedPictureKeepsTheRegistersSentBefore) {
    const LinedScreen screen;
    const ScaledPicture before = scaled(screen.image, 128, 96);
    ColourNumbering numbering;
    NumberedPicture sent, again;
    numberSixelRegisters(numbering, before, kSixelRegisters, sent);
    // The first line down taken away: what shows there is as elsewhere.
    IndexedImage fewer = screen.image;
    for (int y = 0; y < 35; ++y) fewer.indices[std::size_t(y * 64 + 2)] = y % 4 == 1 ? std::uint8_t(1 + y % 15) : 0;
    const ScaledPicture after = scaled(fewer, 128, 96);
    ASSERT_NE(after.pixels, before.pixels);
    ASSERT_TRUE(numbering.numberAs(after, sent, sixelColourKey, again));
    EXPECT_EQ(again.colours, sent.colours);
    for (std::size_t i = 0; i < after.pixels.size(); ++i)
        ASSERT_EQ(sixelColourKey(again.colours[again.numbers[i]]), sixelColourKey(after.pixels[i])) << i;
    IndexedImage other = screen.image;
    other.indices[100] = 20;
    std::array<Rgb, 256> palette = screen.palette;
    palette[20] = {0x12, 0x34, 0x56};
    other.palette = &palette;
    EXPECT_FALSE(numbering.numberAs(scaled(other, 128, 96), sent, sixelColourKey, again));
    EXPECT_EQ(again.colours, sent.colours) << "left as it was";
}

}  // namespace
}  // namespace molven::e2e

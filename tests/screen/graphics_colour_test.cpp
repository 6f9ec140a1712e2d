/*
 * Checks how setGraphicsColor reads its optional numbers in each mode, and what
 * clearGraphicsScreen resets. The first number is normally the foreground and the second the
 * colour shown for attribute 0, but mode 1 reads them as background and palette choice. Setting a
 * colour leaves the drawing colour alone; clearing the screen then copies the foreground into it.
 * Each test builds a Screen, which makes a display and sets its mode, and then looks at the
 * graphics state and palette directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "screen/fault.h"
#include "screen/graphics_colour.h"
#include "screen/graphics_mode.h"
#include "screen/palette.h"
#include "screen/world_window.h"
#include "support/fake_port.h"

namespace molven {
namespace {

using testing::FakePort;
using N = std::optional<int>;
// Stands for a number left out of the call, which is different from giving 0.
constexpr N none = std::nullopt;

// port is declared before d because members are initialised in that order and d is made from port.
// Copying is barred so that a display stays with the port it was made with.
struct Screen {
    FakePort port;
    Display d;
    Screen(int mode, DisplayClass c = DisplayClass::Vga) : d(makeDisplay(c, port)) { setMode(d, mode); }
    Screen(const Screen&) = delete;

    // Makes the call for real, so when it returns false the new colours are in force. A fault with
    // another number fails the test but still counts as refused.
    bool refused(N a, N b = none, N c = none) {
        try {
            setGraphicsColor(d, a, b, c);
        } catch (const Fault& f) {
            EXPECT_EQ(f.number, fault::kIllegalFunctionCall);
            return true;
        }
        return false;
    }
};

TEST(SetGraphicsColor, WhatEachModeTakes) {
    struct Case {
        int mode;
        DisplayClass displayClass;
        N first, second, third;
        bool refused;
    };
    constexpr auto vga = DisplayClass::Vga;
    // The pairs mark the limits: in mode 9 the foreground ends at 15 and the second number at 63,
    // but on the Ega64 display the foreground ends at 3. Mode 10 takes 3 and 8 but not 4 or 9.
    // Numbers out of range are refused here, not wrapped or capped.
    const Case cases[] = {
        {2, vga, 4, none, none, true},
        {2, vga, 1, none, none, true},
        {2, vga, none, 0, none, true},
        {11, vga, 1, none, none, true},
        {3, DisplayClass::Hercules, 1, none, none, true},
        {12, vga, 7, 0, none, true},
        {12, vga, 7, none, 0, true},
        {12, vga, 16, none, none, true},
        {12, vga, 15, none, none, false},
        {12, vga, 256, none, none, true},
        {12, vga, -1, none, none, true},
        {13, vga, 255, none, none, false},
        {13, vga, 200, 0, none, true},
        {13, vga, 256, none, none, true},
        {7, vga, 15, 15, none, false},
        {7, vga, 16, none, none, true},
        {8, vga, 1, 16, none, true},
        {8, vga, 1, 1, 1, true},
        {9, vga, 15, 63, none, false},
        {9, vga, 16, none, none, true},
        {9, vga, 1, 64, none, true},
        {9, vga, 1, 1, 1, true},
        {9, DisplayClass::Ega64, 3, 63, none, false},
        {9, DisplayClass::Ega64, 4, none, none, true},
        {10, vga, 3, 8, none, false},
        {10, vga, 4, none, none, true},
        {10, vga, 1, 9, none, true},
        {10, vga, 1, 1, 1, true},
        {1, vga, 255, 255, none, false},
        {1, vga, 256, none, none, true},
        {1, vga, 0, -1, none, true},
    };
    for (const Case& c : cases) {
        Screen s(c.mode, c.displayClass);
        // Copies, not references, so they keep the values from before the call.
        const GraphicsState g = s.d.g;
        const auto palette = s.d.palette;
        const bool refused = s.refused(c.first, c.second, c.third);
        EXPECT_EQ(refused, c.refused) << "mode " << c.mode << " " << c.first.value_or(-99) << ","
                                      << c.second.value_or(-99) << "," << c.third.value_or(-99);
        // A refused call must leave no half-made change, even where the first number was valid, as
        // with 7, 0 in mode 12.
        if (refused) {
            EXPECT_EQ(s.d.g.foregroundColour, g.foregroundColour);
            EXPECT_EQ(s.d.palette, palette);
        }
        // Holds for accepted and refused calls alike: the drawing colour and the background
        // attribute number are not what this call sets.
        EXPECT_EQ(s.d.g.drawingColour, g.drawingColour);
        EXPECT_EQ(s.d.g.backgroundColour, 0);
    }
}

TEST(SetGraphicsColor, Mode12ForegroundLeavesDrawingColour) {
    Screen s(12);
    // A value other than the default and the new foreground shows that the call does not write it.
    s.d.g.drawingColour = 4;
    const auto palette = s.d.palette;
    setGraphicsColor(s.d, 7, none, none);
    EXPECT_EQ(s.d.g.foregroundColour, 7);
    EXPECT_EQ(s.d.g.drawingColour, 4);
    EXPECT_EQ(s.d.palette, palette);
}

TEST(SetGraphicsColor, Mode13TakesAnyAttribute) {
    Screen s(13);
    setGraphicsColor(s.d, 200, none, none);
    EXPECT_EQ(s.d.g.foregroundColour, 200);
    // The drawing colour is still the one the mode set gave, although the foreground is now 200.
    EXPECT_EQ(s.d.g.drawingColour, 15);
}

TEST(SetGraphicsColor, BackgroundNumberSetsTheColourOfAttributeZero) {
    struct Case {
        int mode;
        int first, second;
        Rgb shown;
    };
    // Modes 7 and 8 look the second number up among the 16 colours. Mode 9 reads six bits, where
    // the low three add 0xAA to blue, green and red and the high three add 0x55: 20 is 16 + 4, so
    // red gets 0xAA and green 0x55.
    const Case cases[] = {
        {7, 3, 4, {0xAA, 0x00, 0x00}},                                   // red of the 16 colours
        {8, 2, 14, {0xFF, 0xFF, 0x55}}, {9, 2, 20, {0xAA, 0x55, 0x00}},  // a 64-colour value
        {9, 2, 63, {0xFF, 0xFF, 0xFF}}, {9, 2, 9, {0x00, 0x00, 0xFF}},
        {10, 1, 8, {0xFF, 0xFF, 0xFF}},  // the brightest shade
        {10, 1, 0, {0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        Screen s(c.mode);
        const auto before = s.d.palette;
        setGraphicsColor(s.d, c.first, c.second, none);
        EXPECT_EQ(s.d.g.foregroundColour, c.first) << c.mode;
        EXPECT_EQ(s.d.palette[0], c.shown) << c.mode << " " << c.second;
        // Only entry 0 may differ; the background changes by recolouring that attribute, not by
        // repainting pixels with another.
        EXPECT_TRUE(std::equal(before.begin() + 1, before.end(), s.d.palette.begin() + 1)) << c.mode;
        EXPECT_EQ(s.d.g.backgroundColour, 0);
        EXPECT_EQ(s.d.g.drawingColour, s.d.mode.defaultForeground);
    }
}

TEST(SetGraphicsColor, MissingNumbersKeepTheirSetting) {
    Screen s(9);
    setGraphicsColor(s.d, none, 1, none);
    EXPECT_EQ(s.d.g.foregroundColour, 15);
    EXPECT_EQ(s.d.palette[0], (Rgb{0, 0, 0xAA}));
    // This call relies on the one before it: entry 0 must still hold the blue set there.
    setGraphicsColor(s.d, 5, none, none);
    EXPECT_EQ(s.d.g.foregroundColour, 5);
    EXPECT_EQ(s.d.palette[0], (Rgb{0, 0, 0xAA}));
}

TEST(SetGraphicsColor, Mode1BackgroundAndPaletteChoice) {
    const auto& sixteen = standardPalette16();
    Screen s(1);
    // In mode 1 the first number picks the colour of attribute 0, and an even second number gives
    // attributes 1 to 3 the colours 10, 12 and 14. The foreground stays 3.
    setGraphicsColor(s.d, 4, 0, none);
    EXPECT_EQ(s.d.palette[0], sixteen[4]);
    EXPECT_EQ(s.d.palette[1], sixteen[10]);
    EXPECT_EQ(s.d.palette[2], sixteen[12]);
    EXPECT_EQ(s.d.palette[3], sixteen[14]);
    EXPECT_EQ(s.d.g.foregroundColour, 3);

    setGraphicsColor(s.d, 20, 3, none);  // low four bits 4; odd choice
    EXPECT_EQ(s.d.palette[0], sixteen[4]);
    EXPECT_EQ(s.d.palette[1], sixteen[11]);
    EXPECT_EQ(s.d.palette[2], sixteen[13]);
    EXPECT_EQ(s.d.palette[3], sixteen[15]);

    // 17 keeps its low four bits, 1. With no second number the odd palette from the previous call
    // remains, so the order of these calls matters.
    setGraphicsColor(s.d, 17, none, none);  // the palette stays as chosen
    EXPECT_EQ(s.d.palette[0], sixteen[1]);
    EXPECT_EQ(s.d.palette[1], sixteen[11]);
    EXPECT_EQ(s.d.g.foregroundColour, 3);
}

TEST(ClearGraphicsScreen, PaintsBackgroundAndResetsThePen) {
    Screen s(12);
    // The pixels and pen state are first moved away from their reset values, so that a clear that
    // skips one of them is noticed.
    std::ranges::fill(s.d.pixels, std::uint8_t{9});
    setGraphicsColor(s.d, 7, none, none);
    s.d.g.drawingColour = 3;
    s.d.g.lastPoint = {5, 6};
    s.d.g.drawScale = 4;
    s.d.g.drawAngle = 2;
    s.d.g.carryX = 10;
    s.d.g.carryY = 20;
    const auto palette = s.d.palette;

    clearGraphicsScreen(s.d);
    EXPECT_TRUE(std::ranges::all_of(s.d.pixels, [](std::uint8_t p) { return p == 0; }));
    EXPECT_EQ(s.d.g.lastPoint, (PixelPoint{320, 240}));
    // Taken from the foreground set above, replacing the 3 written directly.
    EXPECT_EQ(s.d.g.drawingColour, 7);
    EXPECT_EQ(s.d.g.foregroundColour, 7);
    EXPECT_EQ(s.d.g.drawScale, 0);
    EXPECT_EQ(s.d.g.drawAngle, -1);
    EXPECT_EQ(s.d.g.carryX, 128);
    EXPECT_EQ(s.d.g.carryY, 128);
    EXPECT_FALSE(s.d.g.windowOn);
    // Clearing resets the pen but not the colours shown for the attributes.
    EXPECT_EQ(s.d.palette, palette);
}

TEST(ClearGraphicsScreen, KeepsTheWindowAndFindsTheCentreInIt) {
    Screen s(12);
    // 639 / 6.39 = 100 pixels a unit across, 479 / 4.79 = 100 down.
    setWindow(s.d, 0.0f, 0.0f, 6.39f, 4.79f, false);
    s.d.g.lastPoint = {0, 0};
    clearGraphicsScreen(s.d);
    EXPECT_TRUE(s.d.g.windowOn);
    // Exact comparison is right here, as the limit is kept as given and not recalculated.
    EXPECT_EQ(s.d.g.xmax, 6.39f);
    EXPECT_NEAR(s.d.g.lastWorldPoint.x, 3.20, 1e-4);
    // World y grows upwards in this window, so the centre at pixel row 240 lies 2.40 below the top
    // value 4.79, which gives 2.39.
    EXPECT_NEAR(s.d.g.lastWorldPoint.y, 4.79 - 2.40, 1e-4);
}

TEST(ClearGraphicsScreen, Mode3Centre) {
    Screen s(3, DisplayClass::Hercules);
    clearGraphicsScreen(s.d);
    // Half of 720 x 348.
    EXPECT_EQ(s.d.g.lastPoint, (PixelPoint{360, 174}));
}

}  // namespace
}  // namespace molven

// Sixel register percents: each 8-bit level of the palettes is sent as the
// percent that the terminal shows nearest to it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "host/frontends/terminal/sixel_encoder.h"
#include "host/frontends/terminal/sixel_levels.h"
#include "screen/palette.h"

namespace molven {
namespace {

// Levels read from xterm 379's screenshots of registers 0 to 100 percent.
TEST(SixelLevels, TheShownLevelIsXtermsAsMeasured) {
    const std::pair<int, int> measured[] = {{0, 0},    {1, 2},    {2, 5},    {3, 7},    {25, 63},  {33, 84},  {34, 87},
                                            {50, 127}, {66, 168}, {67, 171}, {75, 191}, {99, 253}, {100, 255}};
    for (const auto& [percent, level] : measured) EXPECT_EQ(sixelShownLevel(percent), level) << percent << "%";
}

// Every 8-bit level that a default palette, a 64-colour value, a monochrome
// shade or mode 1's palettes hold.
std::set<int> paletteLevels() {
    std::set<int> levels;
    const auto add = [&](Rgb colour) { levels.insert({colour.r, colour.g, colour.b}); };
    for (const DisplayClass displayClass : {DisplayClass::Vga, DisplayClass::Ega64})
        for (int mode = 0; mode <= 13; ++mode)
            for (const Rgb colour : defaultPalette(mode, displayClass)) add(colour);
    for (int value = 0; value < 64; ++value) add(egaColour64(value));
    for (int shade = 0; shade <= 8; ++shade) add(monochromeShade(shade));
    for (int choice = 0; choice < 2; ++choice)
        for (const Rgb colour : mode1Colours(choice)) add(colour);
    return levels;
}

TEST(SixelLevels, EveryPaletteLevelIsSentAsThePercentShownNearestToIt) {
    const std::set<int> levels = paletteLevels();
    ASSERT_TRUE(levels.contains(0x55) && levels.contains(0xAA) && levels.contains(65));
    for (const int level : levels) {
        int nearest = 256;
        for (int percent = 0; percent <= 100; ++percent)
            nearest = std::min(nearest, std::abs(sixelShownLevel(percent) - level));
        const int sent = sixelPercent(std::uint8_t(level));
        ASSERT_GE(sent, 0);
        ASSERT_LE(sent, 100);
        EXPECT_EQ(std::abs(sixelShownLevel(sent) - level), nearest) << "level " << level << " sent as " << sent << "%";
    }
    // Mode 13's first grey, 65, shows as 66 from 26 % (63 from 25 %); AA has
    // no percent of its own and 67 % (171) is nearest; 0, 0xFF are exact.
    EXPECT_EQ(sixelPercent(65), 26);
    EXPECT_EQ(sixelPercent(0xAA), 67);
    EXPECT_EQ(sixelPercent(0x55), 33);
    EXPECT_EQ(sixelShownLevel(sixelPercent(0xFF)), 0xFF);
    EXPECT_EQ(sixelShownLevel(sixelPercent(0)), 0);
}

}  // namespace
}  // namespace molven

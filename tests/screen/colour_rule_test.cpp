/*
 * Checks that applyColourRule keeps the low eight bits of a colour number and then caps them at
 * the highest colour the mode shows. Each case builds its own GraphicsScreen, so nothing carries
 * over.
 */
#include "screen/colour_rule.h"

#include <gtest/gtest.h>

#include "screen/graphics_fixture.h"

namespace molven::testing {
namespace {

struct ColourCase {
    ModeInfo mode;
    int given;
    int painted;
};

TEST(ColourRule, ReducesEachColourToWhatTheModeShows) {
    const ModeInfo mode1{1, 320, 200, 3, 40, 25, 8, 8, 3, 214};
    const ModeInfo mode9with64k{9, 640, 350, 3, 80, 25, 8, 14, 3, 187};
    // The cut to eight bits comes before the cap: in mode 12, 256 becomes 0 rather than 15, while
    // -1 becomes 255 and then 15.
    const ColourCase cases[] = {
        {kMode12, 7, 7},   {kMode12, 15, 15}, {kMode12, 20, 15},    {kMode12, 256, 0},  {kMode12, 271, 15},
        {kMode12, -1, 15}, {kMode2, 0, 0},    {kMode2, 1, 1},       {kMode2, 2, 1},     {kMode2, 7, 1},
        {kMode2, 256, 0},  {kMode2, 257, 1},  {kMode13, 200, 200},  {kMode13, 300, 44}, {kMode13, 255, 255},
        {mode1, 7, 3},     {mode1, 2, 2},     {mode9with64k, 7, 3}, {kMode9, 14, 14},   {kMode9, 16, 15},
    };
    for (const ColourCase& c : cases) {
        GraphicsScreen screen(c.mode);
        EXPECT_EQ(applyColourRule(screen.display, c.given), c.painted)
            << "mode " << c.mode.number << " colour " << c.given;
    }
}

}  // namespace
}  // namespace molven::testing

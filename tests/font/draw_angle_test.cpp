// Turned moves, worked out by hand from the rule: with the angle t and the
// pixel aspect a (the mode's aspect / 256),
//   dx' = dx cos t + dy sin t / a,   dy' = dy cos t - dx a sin t,
// each taken in 256ths of a pixel and rounded; the whole pixels (rounded
// down) make the move and the rest is added to that axis's carry, which
// starts at 128 and gives one more pixel each time it reaches 256.
#include "font/draw_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/fault.h"
#include "screen/graphics_fixture.h"

namespace molven::testing {
namespace {

struct AngleCase {
    ModeInfo mode;
    std::string text;
    PixelPoint pen;  // from (100, 100)
    std::int16_t carryX, carryY;
};

TEST(DrawAngles, TurnedMovesAndTheirCarry) {
    const AngleCase cases[] = {
        // a = 1: a quarter turn makes R go up and U go left, exactly.
        {kMode12, "ta90br10", {100, 90}, 128, 128},
        {kMode12, "a1bu5", {95, 100}, 128, 128},
        {kMode12, "a2br3", {97, 100}, 128, 128},
        {kMode12, "a3br3", {100, 103}, 128, 128},
        {kMode12, "ta-90br10", {100, 110}, 128, 128},  // -90 is 270
        {kMode12, "ta360br4", {104, 100}, 128, 128},
        // 45 degrees: 10 cos 45 = 7.0711 = 1810.19 / 256 -> 1810 = 7 + 18/256;
        // -7.0711 -> -1810 = -8 + 238/256, and 128 + 238 = 366 gives one back.
        {kMode12, "ta45br10", {107, 93}, 146, 110},
        // Eight such moves: x carries 128 + 8 * 18 = 272 once, y carries
        // seven times (110, 92, 74, 56, 38, 20, 2) and not the eighth (240).
        {kMode12, "ta45br10br10br10br10br10br10br10br10", {157, 43}, 16, 240},
        // Mode 2, a = 107/256: R10 at 90 degrees is -10 * 107/256 = -1070/256
        // = -5 + 210/256; 128 + 210 = 338 carries: -4. Then 82 + 210 = 292
        // carries again: -4; then 36 + 210 = 246 does not: -5.
        {kMode2, "ta90br10", {100, 96}, 128, 82},
        {kMode2, "ta90br10br10br10", {100, 87}, 128, 246},
        // U4 at 90 degrees: -4 / (107/256) = -9.5701 = -2449.94/256 -> -2450
        // = -10 + 110/256; 128 + 110 = 238 does not carry.
        {kMode2, "ta90bu4", {90, 100}, 238, 128},
        // The scale comes first: 5 * 8 / 4 = 10, then the turn.
        {kMode12, "s8ta90br5", {100, 90}, 128, 128},
        // A0 turns by nothing.
        {kMode12, "a1a0br6", {106, 100}, 128, 128},
    };
    for (const AngleCase& c : cases) {
        GraphicsScreen screen(c.mode);
        screen.pen(100, 100);
        drawCommands(screen.display, c.text);
        EXPECT_EQ(screen.pen(), c.pen) << c.text << " in mode " << c.mode.number;
        EXPECT_EQ(screen.display.g.carryX, c.carryX) << c.text;
        EXPECT_EQ(screen.display.g.carryY, c.carryY) << c.text;
    }
}

TEST(DrawAngles, TheAngleLastsAcrossCallsAndPaintsTheTurnedStroke) {
    GraphicsScreen screen(kMode12);
    screen.pen(100, 100);
    drawCommands(screen.display, "ta90");
    EXPECT_EQ(screen.display.g.drawAngle, 90);
    drawCommands(screen.display, "r3");
    EXPECT_EQ(screen.painted(), (PixelSet{{100, 97}, {100, 98}, {100, 99}, {100, 100}}));
    EXPECT_EQ(screen.pen(), (PixelPoint{100, 97}));
}

TEST(DrawAngles, AbsoluteMovesAreNotTurned) {
    GraphicsScreen screen(kMode12);
    screen.pen(100, 100);
    drawCommands(screen.display, "ta45br10bm200,150");
    EXPECT_EQ(screen.pen(), (PixelPoint{200, 150}));
    EXPECT_EQ(screen.display.g.carryX, 128);
    EXPECT_EQ(screen.display.g.carryY, 128);
    // A relative M is turned like any move.
    drawCommands(screen.display, "ta90bm+10,0");
    EXPECT_EQ(screen.pen(), (PixelPoint{200, 140}));
}

}  // namespace
}  // namespace molven::testing

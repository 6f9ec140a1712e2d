// A pointer report mapped onto the emulated screen through the picture's
// place: the report's pixel or cell centre, scaled from the picture's
// extent to the screen's pixels; the reach by the larger of the two scales.
#include "host/frontends/terminal/pointer_place.h"

#include <gtest/gtest.h>

#include <cmath>

namespace molven {
namespace {

TEST(PointerPlace, AReportFallsOnTheScreenPixelThePictureShowsThere) {
    struct Case {
        const char* name;
        PicturePlace place;
        PointerUnits units;
        TerminalPointer pointer;
        std::optional<ScreenSpot> spot;
    };
    const PictureSize screen{640, 350};
    const double halfCell = std::hypot(16, 32) / 2;  // a 16 x 32 cell's centre to its corner
    const Case cases[] = {
        // 640 x 350 shown at 1280 x 960: pixel 533 (from 1) is x 532.5 of the picture.
        {"pixels at 2x",
         {1280, 960, false},
         {true, 16, 32},
         {35, 533, 413, false},
         ScreenSpot{266.25, 412.5 * 350 / 960, kPointerReach / 2}},
        {"the first pixel", {1280, 960, false}, {true, 0, 0}, {35, 1, 1, false}, ScreenSpot{0.25, 0.5 * 350 / 960, 2}},
        {"a cell's centre",
         {1280, 960, false},
         {false, 16, 32},
         {35, 34, 13, false},
         ScreenSpot{33.5 * 16 / 2, 12.5 * 32 * 350 / 960, halfCell / 2}},
        // Half blocks where the cell size is unknown: 80 x 30 cells for the screen.
        {"blocks by cells",
         {80, 30, true},
         {false, 0, 0},
         {35, 40, 15, false},
         ScreenSpot{39.5 * 8, 14.5 * 350 / 30, std::hypot(0.5, 0.5) * 350 / 30}},
        {"pixels where only cells are known", {80, 30, true}, {true, 0, 0}, {35, 40, 15, false}, std::nullopt},
        {"cells of an unknown size", {1280, 960, false}, {false, 0, 0}, {35, 40, 15, false}, std::nullopt},
        {"right of the picture", {1280, 960, false}, {true, 16, 32}, {35, 1281, 10, false}, std::nullopt},
        {"below the picture", {80, 30, true}, {false, 0, 0}, {35, 10, 31, false}, std::nullopt},
        {"no picture", {}, {true, 16, 32}, {35, 10, 10, false}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ScreenSpot> spot = screenSpotOf(c.place, screen, c.pointer, c.units);
        ASSERT_EQ(spot.has_value(), c.spot.has_value());
        if (!spot) continue;
        EXPECT_NEAR(spot->x, c.spot->x, 1e-9);
        EXPECT_NEAR(spot->y, c.spot->y, 1e-9);
        EXPECT_NEAR(spot->reach, c.spot->reach, 1e-9);
    }
}

}  // namespace
}  // namespace molven

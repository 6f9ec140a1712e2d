// Level and upright solid segments are painted as plain runs; they must give
// exactly the pixels of the stepping walk that every other segment takes.
#include "screen/line_raster.h"

#include <gtest/gtest.h>

#include <random>

#include "screen/graphics_fixture.h"

namespace molven::testing {
namespace {

TEST(RasteriseSegment, RunsMatchTheSteppingWalk) {
    GraphicsScreen run(kMode13), walk(kMode13);
    std::mt19937 random(11);
    const auto coordinate = [&](std::int64_t near, std::int64_t limit) {
        const std::int64_t spread = random() % 3 == 0 ? limit : 8;  // mostly short, some across the screen
        const std::int64_t v = near + std::int64_t(random() % (2 * spread + 1)) - spread;
        return v < 0 ? 0 : v >= limit ? limit - 1 : v;
    };
    for (int i = 0; i < 20000; ++i) {
        const std::int64_t w = run.display.mode.width, h = run.display.mode.height;
        Segment s{std::int64_t(random() % w), std::int64_t(random() % h), 0, 0};
        s.x2 = coordinate(s.x1, w);
        s.y2 = coordinate(s.y1, h);
        switch (random() % 4) {
        case 0: s.y2 = s.y1; break;               // level
        case 1: s.x2 = s.x1; break;               // upright
        case 2: s.x2 = s.x1, s.y2 = s.y1; break;  // a single pixel
        default: break;                           // sloped: the walk either way
        }
        const auto colour = std::uint8_t(1 + i % 15);
        rasteriseSegment(run.display, s, colour);
        rasteriseAnySegment(walk.display, s, colour);
        ASSERT_EQ(run.display.pixels, walk.display.pixels)
            << "segment " << s.x1 << "," << s.y1 << " - " << s.x2 << "," << s.y2;
    }
}

}  // namespace
}  // namespace molven::testing

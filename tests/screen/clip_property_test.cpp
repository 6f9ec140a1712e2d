// Many random lines, compared with the clipping and rasterisation rules
// stated here once more in exact fractions, independently of the code.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "screen/lines.h"
#include "screen/world_window.h"
#include "screen/graphics_fixture.h"

namespace molven::testing {
namespace {

using i64 = std::int64_t;

// An exact fraction with a positive denominator.
struct Fraction {
    i64 num, den;
    Fraction(i64 n, i64 d = 1) : num(d < 0 ? -n : n), den(d < 0 ? -d : d) {}
};
Fraction operator+(Fraction a, Fraction b) { return {a.num * b.den + b.num * a.den, a.den * b.den}; }
Fraction operator-(Fraction a, Fraction b) { return {a.num * b.den - b.num * a.den, a.den * b.den}; }
bool operator<(Fraction a, Fraction b) { return a.num * b.den < b.num * a.den; }
bool operator>=(Fraction a, Fraction b) { return !(a < b); }

i64 floorOf(Fraction f) {
    i64 q = f.num / f.den;
    if (f.num % f.den != 0 && f.num < 0) --q;
    return q;
}

// To the nearest integer, an exact half away from zero.
i64 roundAwayOf(Fraction f) {
    const bool negative = f.num < 0;
    const Fraction magnitude{negative ? -f.num : f.num, f.den};
    i64 whole = floorOf(magnitude);
    if (magnitude - Fraction(whole) >= Fraction(1, 2)) ++whole;
    return negative ? -whole : whole;
}

i64 truncatedQuotient(i64 a, i64 b) {
    const i64 q = floorOf(Fraction(a, b));
    return (q < 0 && Fraction(q) < Fraction(a, b)) ? q + 1 : q;  // toward zero
}

struct End {
    i64 x, y;
};

// The crossing of the line from the moving end m to the other end o with the
// line a = edge, where a is the coordinate picked by `along`. The exact
// crossing is m.b + db * (edge - m.a) / da; the rule keeps the truncated
// slope's part whole and rounds only what the remainder adds.
i64 crossingOf(End m, End o, bool alongX, i64 edge) {
    const i64 ma = alongX ? m.x : m.y, mb = alongX ? m.y : m.x;
    const i64 oa = alongX ? o.x : o.y, ob = alongX ? o.y : o.x;
    const i64 q = truncatedQuotient(ob - mb, oa - ma);
    const Fraction exact = Fraction(mb) + Fraction((ob - mb) * (edge - ma), oa - ma);
    const Fraction wholePart = Fraction(mb + q * (edge - ma));
    return mb + q * (edge - ma) + roundAwayOf(exact - wholePart);
}

// Cohen-Sutherland with the sides in the order left, right, top, bottom.
bool clipReference(End& a, End& b, i64 w, i64 h) {
    auto beyond = [&](End p, int side) {
        switch (side) {
        case 0: return p.x < 0;
        case 1: return p.x > w - 1;
        case 2: return p.y < 0;
        default: return p.y > h - 1;
        }
    };
    auto outside = [&](End p) { return beyond(p, 0) || beyond(p, 1) || beyond(p, 2) || beyond(p, 3); };
    for (int guard = 0; guard < 100; ++guard) {
        if (!outside(a) && !outside(b)) return true;
        for (int side = 0; side < 4; ++side)
            if (beyond(a, side) && beyond(b, side)) return false;
        End& m = outside(a) ? a : b;
        const End o = outside(a) ? b : a;
        int side = 0;
        while (!beyond(m, side)) ++side;
        const i64 edge = side == 0 || side == 2 ? 0 : (side == 1 ? w - 1 : h - 1);
        if (side < 2) m = {edge, crossingOf(m, o, true, edge)};
        else m = {crossingOf(m, o, false, edge), edge};
    }
    ADD_FAILURE() << "clipping did not end";
    return false;
}

// The pixels of an on-screen segment: along the major axis from the left
// end, the minor coordinate has stepped once for every threshold k - 3/4
// (k = 1, 2, ...) that i * minor / major has reached.
PixelSet rasterReference(End a, End b) {
    if (b.x < a.x) std::swap(a, b);
    const i64 dx = b.x - a.x, dy = b.y - a.y, ady = dy < 0 ? -dy : dy, s = dy < 0 ? -1 : 1;
    PixelSet out;
    const bool shallow = ady < dx;
    const i64 major = shallow ? dx : ady, minor = shallow ? ady : dx;
    for (i64 i = 0; i <= major; ++i) {
        i64 steps = 0;
        if (major > 0)
            while (Fraction(i * minor, major) >= Fraction(4 * (steps + 1) - 3, 4)) ++steps;
        if (shallow) out.insert({int(a.x + i), int(a.y + s * steps)});
        else out.insert({int(a.x + steps), int(a.y + s * i)});
    }
    return out;
}

PixelSet expectedLine(End a, End b, int w, int h) {
    if (!clipReference(a, b, w, h)) return {};
    return rasterReference(a, b);
}

// Draws each line in colour 1, checks its pixels, clears them, and checks
// that nothing else on the screen was touched.
void checkRandomLines(ModeInfo mode, std::uint32_t seed, int count, auto&& pickEnd) {
    GraphicsScreen screen(mode);
    Display& d = screen.display;
    const std::vector<std::uint8_t> blank(d.pixels.size(), 0);
    std::mt19937 random(seed);
    for (int n = 0; n < count; ++n) {
        const End a = pickEnd(random, screen), b = pickEnd(random, screen);
        drawLine(d, PointArg::at(int(a.x), int(a.y)), PointArg::at(int(b.x), int(b.y)), 1);
        const PixelSet expected = expectedLine(a, b, screen.width(), screen.height());
        for (auto [x, y] : expected) {
            ASSERT_EQ(screen.at(x, y), 1)
                << "line " << a.x << "," << a.y << " " << b.x << "," << b.y << " misses " << x << "," << y;
            d.pixels[std::size_t(y) * std::size_t(screen.width()) + std::size_t(x)] = 0;
        }
        ASSERT_EQ(std::memcmp(d.pixels.data(), blank.data(), blank.size()), 0)
            << "line " << a.x << "," << a.y << " " << b.x << "," << b.y << " paints a pixel the rules do not give";
        ASSERT_EQ(d.g.lastPoint, (PixelPoint{std::int16_t(b.x), std::int16_t(b.y)}));
    }
}

i64 between(std::mt19937& r, i64 low, i64 high) { return low + i64(r() % std::uint32_t(high - low + 1)); }

TEST(ClipProperty, LinesNearTheScreenFollowTheRules) {
    auto nearScreen = [](std::mt19937& r, GraphicsScreen& s) {
        return End{between(r, -300, s.width() + 300), between(r, -300, s.height() + 300)};
    };
    checkRandomLines(kMode12, 12345, 1500, nearScreen);
    checkRandomLines(kMode2, 777, 1500, nearScreen);
    checkRandomLines(kMode13, 4242, 1500, nearScreen);
}

TEST(ClipProperty, LinesAcrossTheSixteenBitRangeFollowTheRules) {
    auto anywhere = [](std::mt19937& r, GraphicsScreen&) {
        return End{between(r, -32768, 32767), between(r, -32768, 32767)};
    };
    auto insideOrAnywhere = [&](std::mt19937& r, GraphicsScreen& s) {
        if (r() % 2) return End{between(r, 0, s.width() - 1), between(r, 0, s.height() - 1)};
        return anywhere(r, s);
    };
    // Lines through a point of the screen, so that most of them are visible.
    checkRandomLines(kMode12, 99, 1500, insideOrAnywhere);
    checkRandomLines(kMode2, 31337, 1500, insideOrAnywhere);
    checkRandomLines(kMode12, 2024, 500, anywhere);
}

// Lines under the chart's kind of window with ends hundreds of thousands of
// world units away (tens of millions of pixels), and some further still.
// Every pixel must lie on the screen (line_raster's bounds check in debug
// builds, and the pixel buffer holding nothing else) and within one pixel of
// the true line between the mapped ends, counting from the pixel's edge: a
// clipped end lies within half a pixel of that line and the quarter-step
// rule puts a pixel up to 3/4 of a pixel ahead of its segment, so a pixel's
// centre is less than 1.25 pixels from the line along the minor axis.
TEST(ClipProperty, FarEndsAreClippedOntoTheScreenNearTheTrueLine) {
    GraphicsScreen screen(kMode12);
    Display& d = screen.display;
    setWindow(d, 0, -23, 12, 26, false);
    const double sx = d.g.sx, sy = d.g.sy;
    auto pixelX = [&](float x) { return std::nearbyint(double(x) * sx); };
    auto pixelY = [&](float y) { return std::nearbyint((26.0 - double(y)) * sy); };
    std::mt19937 random(8080);
    auto unit = [&] { return double(random()) / 4294967296.0; };
    int visible = 0;
    for (int n = 0; n < 400; ++n) {
        // A line through a world point of the screen, one end or both far out.
        const double cx = 12 * unit(), cy = -23 + 49 * unit();
        const double angle = 6.283185307179586 * unit();
        const double reach = n % 4 == 3 ? 1e8 : 1e5 + 9e5 * unit();
        const double back = n % 2 ? 0 : reach * unit();
        const float x1 = float(cx + reach * std::cos(angle)), y1 = float(cy + reach * std::sin(angle));
        const float x2 = float(cx - back * std::cos(angle)), y2 = float(cy - back * std::sin(angle));
        drawLine(d, PointArg{x1, y1, false, false}, PointArg{x2, y2, false, false}, 15);

        // The true line, with the major axis as a and the minor one as b.
        const double ax = pixelX(x1), ay = pixelY(y1), bx = pixelX(x2), by = pixelY(y2);
        const bool shallow = std::fabs(bx - ax) >= std::fabs(by - ay);
        const double a0 = shallow ? ax : ay, b0 = shallow ? ay : ax, a1 = shallow ? bx : by, b1 = shallow ? by : bx;
        const double slope = (b1 - b0) / (a1 - a0);
        auto minorAt = [&](double a) { return b0 + (a - a0) * slope; };

        const PixelSet painted = screen.painted();
        for (auto [x, y] : painted) {
            const double off = shallow ? y - minorAt(x) : x - minorAt(y);
            ASSERT_LT(std::fabs(off), 1.25 + 1e-3) << "line " << n << " pixel " << x << "," << y;
        }
        // The pixel count follows the length of the visible part along the
        // major axis: at least the part that runs a pixel inside the edges,
        // at most the part that touches the screen.
        const double majorEnd = shallow ? screen.width() - 1 : screen.height() - 1;
        const double minorEnd = shallow ? screen.height() - 1 : screen.width() - 1;
        auto extent = [&](double margin) {
            double low = std::max(margin, std::min(a0, a1)), high = std::min(majorEnd - margin, std::max(a0, a1));
            if (slope != 0) {
                const double t0 = (margin - b0) / slope + a0, t1 = (minorEnd - margin - b0) / slope + a0;
                low = std::max(low, std::min(t0, t1));
                high = std::min(high, std::max(t0, t1));
            } else if (b0 < margin || b0 > minorEnd - margin) {
                return 0.0;
            }
            return std::max(0.0, high - low);
        };
        if (extent(1) > 2) ++visible;
        EXPECT_GE(double(painted.size()), extent(1) - 1) << "line " << n;
        EXPECT_LE(double(painted.size()), extent(-1) + 1) << "line " << n;
        screen.fill(0);
    }
    EXPECT_GT(visible, 300);
}

}  // namespace
}  // namespace molven::testing

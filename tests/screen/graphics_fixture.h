#pragma once
// A graphics screen for tests, built directly (not through the mode set):
// the mode's row in force, pixels all 0, LastPoint at the centre, the
// default colours, no window, draw-command state at its defaults.
#include <cstdint>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "screen/display.h"
#include "screen/fault.h"
#include "support/fake_port.h"

namespace molven {
inline void PrintTo(const PixelPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace molven

namespace molven::testing {

// The number of the fault an action raises, or 0 when it completes.
inline int faultOf(auto&& action) {
    try {
        action();
    } catch (const Fault& f) {
        return f.number;
    }
    return 0;
}

inline constexpr ModeInfo kMode0{};
inline constexpr ModeInfo kMode2{2, 640, 200, 1, 80, 25, 8, 8, 1, 107};
inline constexpr ModeInfo kMode9{9, 640, 350, 15, 80, 25, 8, 14, 15, 187};
inline constexpr ModeInfo kMode12{12, 640, 480, 15, 80, 30, 8, 16, 15, 256};
inline constexpr ModeInfo kMode13{13, 320, 200, 255, 40, 25, 8, 8, 15, 214};

using Pixel = std::pair<int, int>;  // x, y
using PixelSet = std::set<Pixel>;

struct GraphicsScreen {
    FakePort port;
    Display display;

    explicit GraphicsScreen(ModeInfo mode) {
        display.port = &port;
        display.mode = mode;
        display.columns = mode.columns;
        display.rows = mode.rows;
        display.cells.assign(std::size_t(mode.columns) * std::size_t(mode.rows), TextCell{});
        display.pixels.assign(std::size_t(mode.width) * std::size_t(mode.height), 0);
        GraphicsState& g = display.g;
        g.foregroundColour = g.drawingColour = std::uint8_t(mode.defaultForeground);
        g.backgroundColour = 0;
        g.lastPoint = {std::int16_t(mode.width / 2), std::int16_t(mode.height / 2)};
    }
    GraphicsScreen(const GraphicsScreen&) = delete;
    GraphicsScreen& operator=(const GraphicsScreen&) = delete;

    int width() const { return display.mode.width; }
    int height() const { return display.mode.height; }
    std::uint8_t at(int x, int y) const { return display.pixels[std::size_t(y) * std::size_t(width()) + std::size_t(x)]; }
    void fill(std::uint8_t colour) { display.pixels.assign(display.pixels.size(), colour); }

    // Every pixel that is not colour 0.
    PixelSet painted() const {
        PixelSet out;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                if (at(x, y) != 0) out.insert({x, y});
        return out;
    }
    PixelSet paintedIn(std::uint8_t colour) const {
        PixelSet out;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                if (at(x, y) == colour) out.insert({x, y});
        return out;
    }
    void pen(int x, int y) { display.g.lastPoint = {std::int16_t(x), std::int16_t(y)}; }
    PixelPoint pen() const { return display.g.lastPoint; }
};

}  // namespace molven::testing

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
#include "screen/graphics_mode.h"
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

// The modes' figures as the mode table gives them.
inline const ModeInfo kMode0 = *modeInfo(0);
inline const ModeInfo kMode2 = *modeInfo(2);
inline const ModeInfo kMode9 = *modeInfo(9);
inline const ModeInfo kMode12 = *modeInfo(12);
inline const ModeInfo kMode13 = *modeInfo(13);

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
    std::uint8_t at(int x, int y) const {
        return display.pixels[std::size_t(y) * std::size_t(width()) + std::size_t(x)];
    }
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

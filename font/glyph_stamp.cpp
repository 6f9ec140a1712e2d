/*
 * Turns a glyph's compiled steps into a list of pixel offsets and later copies that list to a
 * display. stampOf has reachOf walk the steps to size a private screen, then runs the glyph there
 * and collects what was painted. paintStamp tests no bounds itself, so stampFits must have held
 * for the same display, pen and stamp.
 */
#include "font/glyph_stamp.h"

#include <algorithm>

#include "font/pen_move.h"

namespace molven {
namespace {

// Far enough for every glyph at the scales labels use, small enough that
// the screen the stamp is drawn on costs little.
constexpr int kFarthestReach = 127;

// Starts as the single point (0, 0), so left and top never rise above 0 and right and bottom never
// fall below it.
struct Reach {
    int left = 0, top = 0, right = 0, bottom = 0;
    void include(int x, int y) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
};

// The box of the pen's places, from the steps alone; nullopt for a step
// other than a relative move or its prefixes.
std::optional<Reach> reachOf(const CompiledCommands& glyph, const GraphicsState& g) {
    Reach reach;
    int x = 0, y = 0;
    bool keepPen = false;
    for (const DrawStep& step : glyph.steps) {
        switch (step.action) {
        case DrawAction::MoveBy: {
            const PenOffset offset = scaledOnly(g, step.a, step.b);
            // The place counts even when the pen comes back from it, since the stroke still goes
            // there.
            reach.include(x + offset.dx, y + offset.dy);
            if (!keepPen) x += offset.dx, y += offset.dy;
            // The prefix is spent by one move, as in movePen.
            keepPen = false;
            break;
        }
        case DrawAction::KeepPen: keepPen = true; break;
        case DrawAction::NoPaint: break;
        default: return std::nullopt;
        }
    }
    return reach;
}

}  // namespace

std::optional<GlyphStamp> stampOf(const CompiledCommands& glyph, std::int16_t drawScale) {
    if (glyph.fault != 0) return std::nullopt;
    GraphicsState g;
    g.drawScale = drawScale;
    g.drawAngle = -1;
    const std::optional<Reach> reach = reachOf(glyph, g);
    // Tested before the screen is allocated, which bounds it to 255 by 255 pixels.
    if (!reach || -reach->left > kFarthestReach || -reach->top > kFarthestReach || reach->right > kFarthestReach ||
        reach->bottom > kFarthestReach)
        return std::nullopt;

    // The glyph drawn on a screen just its size, in colour 1 on 0.
    Display own;
    own.mode.number = 12;
    // The added 1 counts the start's own column. A reach of left 0, top -6, right 6, bottom 0
    // gives 7 by 7 pixels with the start at (0, 6).
    own.mode.width = std::int16_t(reach->right - reach->left + 1);
    own.mode.height = std::int16_t(reach->bottom - reach->top + 1);
    own.pixels.assign(std::size_t(own.mode.width) * std::size_t(own.mode.height), 0);
    own.g = g;
    own.g.drawingColour = 1;
    const PixelPoint start{std::int16_t(-reach->left), std::int16_t(-reach->top)};
    own.g.lastPoint = start;
    runCompiled(own, glyph);

    GlyphStamp stamp;
    // Scanning the finished screen lists a pixel once, however many strokes cross it.
    for (int y = 0; y < own.mode.height; ++y)
        for (int x = 0; x < own.mode.width; ++x)
            if (own.pixels[std::size_t(y) * std::size_t(own.mode.width) + std::size_t(x)] != 0)
                stamp.pixels.push_back({std::int16_t(x - start.x), std::int16_t(y - start.y)});
    stamp.left = std::int16_t(reach->left), stamp.top = std::int16_t(reach->top);
    stamp.right = std::int16_t(reach->right), stamp.bottom = std::int16_t(reach->bottom);
    stamp.end = {std::int16_t(own.g.lastPoint.x - start.x), std::int16_t(own.g.lastPoint.y - start.y)};
    return stamp;
}

bool stampFits(const Display& d, const GlyphStamp& stamp) {
    const int x = d.g.lastPoint.x, y = d.g.lastPoint.y;
    return !d.mode.isText() && d.g.drawAngle < 0 && x + stamp.left >= 0 && x + stamp.right < d.mode.width &&
           y + stamp.top >= 0 && y + stamp.bottom < d.mode.height;
}

void paintStamp(Display& d, const GlyphStamp& stamp) {
    const std::size_t width = std::size_t(d.mode.width);
    // Offsets are added to the pen's pixel as signed distances: on a width of 320, (2, -1) lies
    // 318 bytes before it.
    std::uint8_t* const at = d.pixels.data() + std::size_t(d.g.lastPoint.y) * width + std::size_t(d.g.lastPoint.x);
    const std::uint8_t colour = d.g.drawingColour;
    for (const GlyphStamp::Offset offset : stamp.pixels)
        at[std::ptrdiff_t(offset.dy) * std::ptrdiff_t(width) + offset.dx] = colour;
    d.g.lastPoint = {std::int16_t(d.g.lastPoint.x + stamp.end.x), std::int16_t(d.g.lastPoint.y + stamp.end.y)};
}

}  // namespace molven

/*
 * Spreads a colour from a seed by a depth-first walk over pixel indices. The visit lambda is the
 * one gate to the stack, testing bounds, border and mark before it pushes, and the loop paints
 * what it pops.
 */
#include "font/flood_fill.h"

#include <vector>

namespace molven {

void floodFill(Display& d, PixelPoint seed, std::uint8_t fill, std::uint8_t border) {
    const int width = d.mode.width, height = d.mode.height;
    if (seed.x < 0 || seed.x >= width || seed.y < 0 || seed.y >= height) return;
    std::vector<std::uint8_t>& pixels = d.pixels;
    const auto index = [width](int x, int y) { return std::size_t(y) * std::size_t(width) + std::size_t(x); };
    if (pixels[index(seed.x, seed.y)] == border) return;

    // Each pixel is pushed at most once (marked when pushed), so the stack
    // never holds more than the screen.
    std::vector<std::uint8_t> seen(std::size_t(width) * std::size_t(height), 0);
    std::vector<std::uint32_t> pending;
    pending.reserve(seen.size());
    const auto visit = [&](int x, int y) {
        if (x < 0 || x >= width || y < 0 || y >= height) return;
        const std::size_t at = index(x, y);
        // The mark, not the colour, tells what has been reached, so pixels that already hold
        // `fill` are crossed too.
        if (seen[at] || pixels[at] == border) return;
        seen[at] = 1;
        pending.push_back(std::uint32_t(at));
    };
    visit(seed.x, seed.y);
    while (!pending.empty()) {
        const std::uint32_t at = pending.back();
        pending.pop_back();
        pixels[at] = fill;
        // Undoes index(): on a width of 320, 645 is x 5, y 2.
        const int x = int(at % std::uint32_t(width)), y = int(at / std::uint32_t(width));
        visit(x - 1, y);
        visit(x + 1, y);
        visit(x, y - 1);
        visit(x, y + 1);
    }
}

}  // namespace molven

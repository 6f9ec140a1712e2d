#include "host/shared/colour_rectangles.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace molven {
namespace {

std::uint8_t mostFrequentColour(const std::uint8_t* indices, std::size_t count) {
    std::array<std::size_t, 256> seen{};
    for (std::size_t i = 0; i < count; ++i) ++seen[indices[i]];
    return std::uint8_t(std::max_element(seen.begin(), seen.end()) - seen.begin());
}

struct Run {
    int x = 0, width = 0;
    std::uint8_t colour = 0;
};

// The runs of colours other than the background in one row, from the left.
void runsOfRow(const std::uint8_t* row, int width, std::uint8_t background, std::vector<Run>& runs) {
    runs.clear();
    for (int x = 0; x < width;) {
        const std::uint8_t colour = row[x];
        int end = x + 1;
        while (end < width && row[end] == colour) ++end;
        if (colour != background) runs.push_back({x, end - x, colour});
        x = end;
    }
}

}  // namespace

ColourRectangles colourRectangles(const std::uint8_t* indices, int width, int height) {
    ColourRectangles result;
    if (width <= 0 || height <= 0) return result;
    result.background = mostFrequentColour(indices, std::size_t(width) * std::size_t(height));
    // The rectangles still growing downwards, by their x, as indices into
    // the result; a run of the next row extends the one it matches exactly.
    std::vector<std::size_t> open, stillOpen;
    std::vector<Run> runs;
    for (int y = 0; y < height; ++y) {
        runsOfRow(indices + std::size_t(y) * std::size_t(width), width, result.background, runs);
        stillOpen.clear();
        std::size_t o = 0;
        for (const Run& run : runs) {
            while (o < open.size() && result.rectangles[open[o]].x < run.x) ++o;
            if (o < open.size()) {
                ColourRectangle& above = result.rectangles[open[o]];
                if (above.x == run.x && above.width == run.width && above.colour == run.colour) {
                    ++above.height;
                    stillOpen.push_back(open[o++]);
                    continue;
                }
            }
            stillOpen.push_back(result.rectangles.size());
            result.rectangles.push_back({run.x, y, run.width, 1, run.colour});
        }
        open.swap(stillOpen);
    }
    return result;
}

}  // namespace molven

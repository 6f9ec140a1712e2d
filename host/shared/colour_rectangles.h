#pragma once
// A picture of colour numbers as rectangles of one colour each: the most
// frequent colour as the background, then every run of another colour in a
// row, runs of the same place, length and colour in the rows below merged
// into one taller rectangle. Painted in order over the background they give
// back every pixel.
#include <cstdint>
#include <vector>

namespace molven {

struct ColourRectangle {
    int x = 0, y = 0, width = 0, height = 0;
    std::uint8_t colour = 0;
    friend bool operator==(const ColourRectangle&, const ColourRectangle&) = default;
};

struct ColourRectangles {
    std::uint8_t background = 0;
    std::vector<ColourRectangle> rectangles;  // by their top row, then from the left
};

ColourRectangles colourRectangles(const std::uint8_t* indices, int width, int height);

}  // namespace molven

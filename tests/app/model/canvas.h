#pragma once
// The expected picture: a grid of colour numbers, painted pixel by pixel.
#include <cstdint>
#include <vector>

namespace molven::chart_model {

struct Canvas {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;

    Canvas(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), 0) {}

    bool inside(long long x, long long y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    void paint(long long x, long long y, std::uint8_t colour) {
        if (inside(x, y)) pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = colour;
    }
    std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

}  // namespace molven::chart_model

#pragma once
// Reads a sixel picture back, as a terminal would, written apart from the
// encoder: the raster size, the register colours and each pixel's register.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace molven::fuzz {

struct ReadSixel {
    int width = 0, height = 0;                       // from the raster attributes
    std::vector<int> registers;                      // width x height; -1 where nothing was painted
    std::array<std::array<int, 3>, 256> percents{};  // r, g, b of each register defined; -1 for the rest
    std::string error;                               // empty when the picture was well formed
};

ReadSixel readSixel(std::string_view bytes);

}  // namespace molven::fuzz

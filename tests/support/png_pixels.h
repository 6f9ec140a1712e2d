#pragma once
// A PNG file's pixels as 8-bit RGB, read with the PNG library, never with
// the program's own writer.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace molven::testing {

struct PngPixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // empty when the file could not be read
    friend bool operator==(const PngPixels&, const PngPixels&) = default;
};

PngPixels readPngPixels(const std::filesystem::path&);

}  // namespace molven::testing

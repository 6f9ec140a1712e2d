#pragma once
// Reads a PNG back for the tests, independently of the writer under test.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace molven::testing {

struct DecodedPng {
    int width = 0, height = 0;
    bool eightBitRgb = false;           // the file itself is 8-bit RGB without alpha
    int bitDepth = 0, colourType = -1;  // as the file's header gives them
    int paletteEntries = 0;             // colours in its PLTE chunk, 0 without one
    std::vector<std::uint8_t> rgb;
};

// A file in the temporary folder that no other test run writes.
std::filesystem::path scratchPngPath(const std::string& name);

// Decodes the file, then removes it.
std::optional<DecodedPng> readBackPng(const std::filesystem::path&);

}  // namespace molven::testing

#pragma once
// Reads a PNG back for the tests, independently of the writer under test.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace molven::testing {

struct DecodedPng {
    int width = 0, height = 0;
    bool eightBitRgb = false;  // the file itself is 8-bit RGB without alpha
    std::vector<std::uint8_t> rgb;
};

std::optional<DecodedPng> decodePng(const std::filesystem::path&);

}  // namespace molven::testing

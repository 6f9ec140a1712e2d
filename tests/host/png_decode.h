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
    bool eightBitRgb = false;  // the file itself is 8-bit RGB without alpha
    std::vector<std::uint8_t> rgb;
};

// A file in the temporary folder that no other test run writes.
std::filesystem::path scratchPngPath(const std::string& name);

// Decodes the file, then removes it.
std::optional<DecodedPng> readBackPng(const std::filesystem::path&);

}  // namespace molven::testing

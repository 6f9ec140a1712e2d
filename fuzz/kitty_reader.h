#pragma once
// Reads kitty graphics commands back, as a terminal would, written apart
// from the encoder: the chunks' keys and base64 payload put together, and a
// palette PNG or raw RGB payload turned into pixels.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace molven::fuzz {

struct ReadKitty {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // width x height x 3
    std::string error;              // empty when the commands were well formed
};

ReadKitty readKitty(std::string_view bytes);

}  // namespace molven::fuzz

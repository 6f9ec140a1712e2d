#pragma once
// A picture of colour numbers as a PNG with the palette's colours: one byte
// a pixel, exact colours, a quarter of the data an RGB picture needs.
#include <cstdint>
#include <string>
#include <vector>

#include "screen/render.h"

namespace molven {

// False with the reason when it cannot be encoded.
bool encodeIndexedPng(const IndexedImage&, std::vector<std::uint8_t>& png, std::string& error);

}  // namespace molven

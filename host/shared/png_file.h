#pragma once
#include <filesystem>

#include "screen/render.h"

namespace molven {

// Writes the picture as an 8-bit RGB PNG; false when the file cannot be written.
bool writePng(const RgbImage&, const std::filesystem::path&);

}  // namespace molven

#pragma once
// PNG files written for tests, through the program's own encoders.
#include <filesystem>

#include "screen/display.h"
#include "screen/render.h"

namespace molven {

// The screen, as a run's shot is written; false when it cannot be written.
bool writeScreenPng(const Display&, const std::filesystem::path&);

// The picture as an 8-bit RGB PNG; false (and no file left) when the file
// cannot be written.
bool writePng(const RgbImage&, const std::filesystem::path&);

}  // namespace molven

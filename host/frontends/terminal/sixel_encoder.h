#pragma once
// Sixel pictures: one colour register for each colour number the picture
// uses, set to the palette's colour to the nearest percent, and the pixels
// in bands of six rows, each colour's run-length coded.
#include <string>

#include "screen/render.h"

namespace molven {

// Appends the whole picture, from the opening DCS to the closing ST.
void appendSixel(const IndexedImage&, std::string& out);

// A register's level in percent, as sixel colours are given.
int sixelPercent(std::uint8_t level);

}  // namespace molven

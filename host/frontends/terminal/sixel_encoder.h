#pragma once
// Sixel pictures: one colour register for each colour number the picture
// uses, set to the palette's colour to the nearest percent, and the pixels
// in bands of six rows, each colour's run-length coded.
#include <array>
#include <string>

#include "screen/render.h"

namespace molven {

// Each colour number's register, -1 for numbers the picture does not use.
// They are numbered from 0 in the order of the colour numbers, so that a
// terminal with few registers still shows pictures of few colours.
using SixelRegisters = std::array<int, 256>;
SixelRegisters sixelRegistersFor(const IndexedImage&);

// Appends the whole picture, from the opening DCS to the closing ST.
void appendSixel(const IndexedImage&, std::string& out);

// Appends rows [top, bottom) of the picture as a picture of their own, with
// the registers of the whole picture (a terminal whose registers are shared
// by every picture keeps the colours of what it shows already).
void appendSixelRows(const IndexedImage&, int top, int bottom, const SixelRegisters&, std::string& out);

// A register's level in percent, as sixel colours are given.
int sixelPercent(std::uint8_t level);

}  // namespace molven

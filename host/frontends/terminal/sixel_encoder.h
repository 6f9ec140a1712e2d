#pragma once
// Sixel pictures of scaled screens: one colour register for each colour the
// picture shows, as the terminal is sent it, and the pixels in bands of six
// rows, each register's run-length coded.
#include <cstdint>
#include <string>

#include "host/frontends/terminal/colour_numbering.h"

namespace molven {

// The registers most terminals offer.
inline constexpr int kSixelRegisters = 256;

// A colour level as a sixel register is given it: in percent.
int sixelPercent(std::uint8_t level);

// Colours that are sent as the same register colour share a register.
std::uint32_t sixelColourKey(std::uint32_t colour);

// The picture numbered by register (see ColourNumbering, with sixelColourKey).
void numberSixelRegisters(ColourNumbering&, const ScaledPicture&, int registers, NumberedPicture&);

// Appends the whole picture, from the opening DCS to the closing ST.
void appendSixel(const NumberedPicture&, std::string& out);

// Appends rows [top, bottom) of the picture as a picture of their own, with
// the registers of the whole picture (a terminal whose registers are shared
// by every picture keeps the colours of what it shows already).
void appendSixelRows(const NumberedPicture&, int top, int bottom, std::string& out);

}  // namespace molven

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "screen/display.h"
#include "screen/display_geometry.h"
#include "screen/render.h"

namespace molven {

// The screen as shown with blinking text lit and the cursor where it is
// visible, as the bytes of a palette PNG file: the colour numbers as 1-, 2-,
// 4- or 8-bit indices (the fewest bits that hold the mode's colours), the
// palette's exact colours in PLTE. False with the reason when it cannot be
// encoded.
bool encodeScreenPng(const Display&, std::vector<std::uint8_t>& png, std::string& error);

// A picture of colour numbers (its own palette) as the bytes of a palette
// PNG file, in the fewest bits that hold its highest colour number.
bool encodeIndexedPng(const IndexedImage&, std::vector<std::uint8_t>& png, std::string& error);
// The same `scale` times across and down, each pixel a square.
bool encodeIndexedPng(const IndexedImage&, int scale, std::vector<std::uint8_t>& png, std::string& error);

// An RGB picture as the bytes of an 8-bit RGB PNG file.
bool encodeRgbPng(const RgbImage&, std::vector<std::uint8_t>& png, std::string& error);
// The screen scaled to `size` by the sharp scaler, as an 8-bit RGB PNG: the
// same bytes as encodeRgbPng of the scaled picture, which is scaled a band
// of rows at a time and never stored whole.
bool encodeScaledPng(const IndexedImage&, PictureSize size, std::vector<std::uint8_t>& png, std::string& error);

}  // namespace molven

#pragma once
// A picture of colour numbers of any geometry from the fuzzer's bytes: its
// width and height, how many colours it uses, a palette, then the pixels,
// the given bytes repeated over the whole picture.
#include <array>
#include <cstdint>

#include "byte_reader.h"
#include "screen/display.h"
#include "screen/render.h"
#include "screen/sharp_scale.h"

namespace molven::fuzz {

// Each run takes a new one: a vector shrunk by one run and grown again
// within its capacity by the next is reported as a container overflow by
// this toolchain's annotated vectors, where there is none.
struct RandomPicture {
    IndexedImage image;
    std::array<Rgb, 256> palette{};
    // The same pixels as a scaled picture holds them; with `blended`, every
    // pixel's colour also moved by its place, so that the picture has far
    // more colours than a palette (as the scaler's blends may make).
    ScaledPicture scaled;
};

// At most `largest` pixels a side, at least 1.
void readRandomPicture(ByteReader&, int largest, RandomPicture&, bool blended = false);

}  // namespace molven::fuzz

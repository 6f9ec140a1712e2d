#pragma once
// A picture of colour numbers of any geometry from the fuzzer's bytes: its
// width and height, how many colours it uses, a palette, then the pixels,
// the given bytes repeated over the whole picture.
#include <array>
#include <cstdint>

#include "byte_reader.h"
#include "screen/display.h"
#include "screen/render.h"

namespace molven::fuzz {

// Each run takes a new one: a vector shrunk by one run and grown again
// within its capacity by the next is reported as a container overflow by
// this toolchain's annotated vectors, where there is none.
struct RandomPicture {
    IndexedImage image;
    std::array<Rgb, 256> palette{};
};

// At most `largest` pixels a side, at least 1.
void readRandomPicture(ByteReader&, int largest, RandomPicture&);

}  // namespace molven::fuzz

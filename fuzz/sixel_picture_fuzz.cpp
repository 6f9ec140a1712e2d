// Sixel pictures of any geometry and colours, whole and by rows: read back
// as a terminal would, every pixel is painted exactly once, in the register
// of its colour number, and each register holds its colour to the nearest
// percent; the raster size is the picture's (or the rows').
//
// Input: top and bottom row choices, then a random picture (random_picture.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "byte_reader.h"
#include "fuzz_check.h"
#include "host/frontends/terminal/sixel_encoder.h"
#include "random_picture.h"
#include "sixel_reader.h"

namespace molven::fuzz {
namespace {

constexpr int kLargestSide = 300;

void checkRows(const IndexedImage& image, int top, int bottom, const SixelRegisters& registers,
               const std::string& bytes) {
    const ReadSixel sixel = readSixel(bytes);
    FUZZ_CHECK(sixel.error.empty(), "rows %d-%d of %dx%d: %s", top, bottom, image.width, image.height,
               sixel.error.c_str());
    FUZZ_CHECK(sixel.width == image.width && sixel.height == bottom - top, "raster %dx%d for %dx%d", sixel.width,
               sixel.height, image.width, bottom - top);
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t colour = image.indices[std::size_t(y) * std::size_t(image.width) + std::size_t(x)];
            const int shown = sixel.registers[std::size_t(y - top) * std::size_t(image.width) + std::size_t(x)];
            FUZZ_CHECK(shown == registers[colour], "pixel %d,%d in register %d, not %d", x, y, shown,
                       registers[colour]);
            const Rgb rgb = (*image.palette)[colour];
            const auto& percent = sixel.percents[std::size_t(shown)];
            FUZZ_CHECK(percent[0] == sixelPercent(rgb.r) && percent[1] == sixelPercent(rgb.g) &&
                           percent[2] == sixelPercent(rgb.b),
                       "register %d is %d;%d;%d", shown, percent[0], percent[1], percent[2]);
        }
    }
}

}  // namespace
}  // namespace molven::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace molven;
    using namespace molven::fuzz;
    ByteReader in({bytes, size});
    const std::uint16_t topChoice = in.word(), bottomChoice = in.word();
    RandomPicture picture;  // new each run: see random_picture.h
    readRandomPicture(in, kLargestSide, picture);
    const IndexedImage& image = picture.image;

    const SixelRegisters registers = sixelRegistersFor(image);
    int next = 0;
    for (int colour = 0; colour < 256; ++colour) {
        if (registers[std::size_t(colour)] < 0) continue;
        FUZZ_CHECK(registers[std::size_t(colour)] == next, "registers not numbered in order");
        ++next;
    }
    std::string whole;
    appendSixel(image, whole);
    checkRows(image, 0, image.height, registers, whole);

    const int top = topChoice % image.height;
    const int bottom = top + 1 + bottomChoice % (image.height - top);
    std::string rows;
    appendSixelRows(image, top, bottom, registers, rows);
    checkRows(image, top, bottom, registers, rows);
    return 0;
}

// Sixel pictures of any geometry and colours, whole and by rows, with few
// colours or more than there are registers: read back as a terminal would,
// every pixel is painted exactly once, in the register it was numbered
// with, each register holds its colour to the nearest percent, and where
// every colour has a register of its own that is the pixel's colour; the
// raster size is the picture's (or the rows'). Enlarged by a whole factor
// inside the encoder, the bytes are those of the picture enlarged first.
//
// Input: top and bottom row choices, blending, then a random picture
// (random_picture.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_entry.h"
#include "fuzz_check.h"
#include "host/frontends/terminal/sixel_encoder.h"
#include "random_picture.h"
#include "sixel_reader.h"

namespace molven::fuzz {
namespace {

constexpr int kLargestSide = 160;

// A colour's red, green and blue in percent, as a register holds them.
std::array<int, 3> percents(std::uint32_t colour) {
    const std::uint32_t key = sixelColourKey(colour);
    return {int(key & 0xFF), int(key >> 8 & 0xFF), int(key >> 16 & 0xFF)};
}

void checkRows(const ScaledPicture& scaled, const NumberedPicture& numbered, int top, int bottom,
               const std::string& bytes) {
    const ReadSixel sixel = readSixel(bytes);
    FUZZ_CHECK(sixel.error.empty(), "rows %d-%d of %dx%d: %s", top, bottom, numbered.width, numbered.height,
               sixel.error.c_str());
    FUZZ_CHECK(sixel.width == numbered.width && sixel.height == bottom - top, "raster %dx%d for %dx%d", sixel.width,
               sixel.height, numbered.width, bottom - top);
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < numbered.width; ++x) {
            const std::size_t at = std::size_t(y) * std::size_t(numbered.width) + std::size_t(x);
            const int shown = sixel.registers[std::size_t(y - top) * std::size_t(numbered.width) + std::size_t(x)];
            FUZZ_CHECK(shown == int(numbered.numbers[at]), "pixel %d,%d in register %d, not %d", x, y, shown,
                       int(numbered.numbers[at]));
            const auto& held = sixel.percents[std::size_t(shown)];
            FUZZ_CHECK(held == percents(numbered.colours[std::size_t(shown)]), "register %d is %d;%d;%d", shown,
                       held[0], held[1], held[2]);
            if (numbered.exact)
                FUZZ_CHECK(held == percents(scaled.pixels[at]), "pixel %d,%d shown in another colour", x, y);
        }
    }
}

// Each pixel a factor x factor square.
NumberedPicture enlarged(const NumberedPicture& picture, int factor) {
    NumberedPicture big{picture.width * factor, picture.height * factor, {}, picture.colours, picture.exact};
    big.numbers.reserve(std::size_t(big.width) * std::size_t(big.height));
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x)
            big.numbers.push_back(
                picture.numbers[std::size_t(y / factor) * std::size_t(picture.width) + std::size_t(x / factor)]);
    return big;
}

void checkEnlarged(const NumberedPicture& numbered, int factor, int top, int bottom) {
    const NumberedPicture big = enlarged(numbered, factor);
    std::string expected, sent;
    appendSixelRows(big, top * factor, bottom * factor - factor / 2, expected);
    SixelEncoder().appendRows(numbered, factor, top * factor, bottom * factor - factor / 2, sent);
    FUZZ_CHECK(sent == expected, "rows %d-%d of %dx%d enlarged %d times differ", top, bottom, numbered.width,
               numbered.height, factor);
}

}  // namespace

void fuzzOneInput(ByteReader& in) {
    const std::uint16_t topChoice = in.word(), bottomChoice = in.word();
    const bool blended = in.byte() & 1;
    RandomPicture picture;  // new each run: see random_picture.h
    readRandomPicture(in, kLargestSide, picture, blended);

    ColourNumbering numbering;
    NumberedPicture numbered;
    numberSixelRegisters(numbering, picture.scaled, kSixelRegisters, numbered);
    FUZZ_CHECK(numbered.width == picture.scaled.width && numbered.height == picture.scaled.height &&
                   numbered.numbers.size() == picture.scaled.pixels.size(),
               "numbered as %dx%d", numbered.width, numbered.height);
    FUZZ_CHECK(numbered.colours.size() <= std::size_t(kSixelRegisters), "%zu registers", numbered.colours.size());
    std::string whole;
    appendSixel(numbered, whole);
    checkRows(picture.scaled, numbered, 0, numbered.height, whole);

    const int top = topChoice % numbered.height;
    const int bottom = top + 1 + bottomChoice % (numbered.height - top);
    std::string rows;
    appendSixelRows(numbered, top, bottom, rows);
    checkRows(picture.scaled, numbered, top, bottom, rows);
    checkEnlarged(numbered, 2 + (topChoice ^ bottomChoice) % 3, top, bottom);
}

}  // namespace molven::fuzz

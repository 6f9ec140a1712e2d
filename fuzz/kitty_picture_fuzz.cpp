// kitty pictures of any geometry, with few colours or very many: read back as a terminal
// would, the commands are well formed (chunks of at most 4096 base64
// characters, the last one marked), and the picture is the exact pixels,
// also for the picture changed in one pixel.
//
// Input: blending, then a random picture (random_picture.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_entry.h"
#include "fuzz_check.h"
#include "host/frontends/terminal/kitty_encoder.h"
#include "kitty_reader.h"
#include "random_picture.h"

namespace molven::fuzz {
namespace {

constexpr int kLargestSide = 160;

void checkPicture(const ScaledPicture& picture, const std::string& bytes) {
    const ReadKitty kitty = readKitty(bytes);
    FUZZ_CHECK(kitty.error.empty(), "%dx%d: %s", picture.width, picture.height, kitty.error.c_str());
    FUZZ_CHECK(kitty.width == picture.width && kitty.height == picture.height, "%dx%d sent for %dx%d", kitty.width,
               kitty.height, picture.width, picture.height);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint32_t colour = picture.pixels[i];
        FUZZ_CHECK(kitty.rgb[i * 3] == std::uint8_t(colour) && kitty.rgb[i * 3 + 1] == std::uint8_t(colour >> 8) &&
                       kitty.rgb[i * 3 + 2] == std::uint8_t(colour >> 16),
                   "pixel %zu", i);
    }
}

}  // namespace

void fuzzOneInput(ByteReader& in) {
    const bool blended = in.byte() & 1;
    RandomPicture picture;  // new each run: see random_picture.h
    readRandomPicture(in, kLargestSide, picture, blended);
    for (int time = 0; time < 2; ++time) {
        KittyEncoder encoder;  // one for each picture: see random_picture.h
        std::string out;
        encoder.append(picture.scaled, out);
        checkPicture(picture.scaled, out);
        picture.scaled.pixels[0] ^= 1;
    }
}

}  // namespace molven::fuzz

// kitty pictures of any geometry and colours: read back as a terminal
// would, the commands are well formed (chunks of at most 4096 base64
// characters, the last one marked), and the picture is the exact pixels,
// also for the picture changed in one pixel.
//
// Input: a random picture (random_picture.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "byte_reader.h"
#include "fuzz_check.h"
#include "host/frontends/terminal/kitty_encoder.h"
#include "kitty_reader.h"
#include "random_picture.h"

namespace molven::fuzz {
namespace {

constexpr int kLargestSide = 300;

void checkPicture(const IndexedImage& image, const std::string& bytes) {
    const ReadKitty kitty = readKitty(bytes);
    FUZZ_CHECK(kitty.error.empty(), "%dx%d: %s", image.width, image.height, kitty.error.c_str());
    FUZZ_CHECK(kitty.width == image.width && kitty.height == image.height, "%dx%d sent for %dx%d", kitty.width,
               kitty.height, image.width, image.height);
    for (std::size_t i = 0; i < image.indices.size(); ++i) {
        const Rgb colour = (*image.palette)[image.indices[i]];
        FUZZ_CHECK(kitty.rgb[i * 3] == colour.r && kitty.rgb[i * 3 + 1] == colour.g && kitty.rgb[i * 3 + 2] == colour.b,
                   "pixel %zu", i);
    }
}

}  // namespace
}  // namespace molven::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace molven;
    using namespace molven::fuzz;
    ByteReader in({bytes, size});
    RandomPicture picture;  // new each run: see random_picture.h
    readRandomPicture(in, kLargestSide, picture);
    for (int time = 0; time < 2; ++time) {
        KittyEncoder encoder;  // one for each picture: see random_picture.h
        std::string out;
        encoder.append(picture.image, out);
        checkPicture(picture.image, out);
        if (!picture.image.indices.empty()) picture.image.indices[0] ^= 1;
    }
    return 0;
}

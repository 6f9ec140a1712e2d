#include "random_picture.h"

namespace molven::fuzz {

void readRandomPicture(ByteReader& in, int largest, RandomPicture& picture) {
    const int width = 1 + in.word() % largest;
    const int height = 1 + in.word() % largest;
    const int colours = 1 + in.byte();  // colour numbers 0 to colours - 1
    for (Rgb& colour : picture.palette) colour = {in.byte(), in.byte(), in.byte()};
    const std::span<const std::uint8_t> pixels = in.rest();
    IndexedImage& image = picture.image;
    image.width = width;
    image.height = height;
    image.palette = &picture.palette;
    image.indices.resize(std::size_t(width) * std::size_t(height));
    for (std::size_t i = 0; i < image.indices.size(); ++i)
        image.indices[i] = pixels.empty() ? 0 : std::uint8_t(pixels[i % pixels.size()] % colours);
}

}  // namespace molven::fuzz

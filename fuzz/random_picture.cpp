/*
 * Fills a picture in two matching forms from one input: colour numbers with a palette, and packed
 * colours. The fixed fields must be read first, because the pixels take whatever bytes are left.
 */
#include "random_picture.h"

namespace molven::fuzz {

void readRandomPicture(ByteReader& in, int largest, RandomPicture& picture, bool blended) {
    const int width = 1 + in.word() % largest;
    const int height = 1 + in.word() % largest;
    const int colours = 1 + in.byte();  // colour numbers 0 to colours - 1
    for (Rgb& colour : picture.palette) colour = {in.byte(), in.byte(), in.byte()};
    const std::span<const std::uint8_t> pixels = in.rest();
    IndexedImage& image = picture.image;
    image.width = width;
    image.height = height;
    // Points into `picture` itself, so the image relies on that object staying in place.
    image.palette = &picture.palette;
    image.indices.resize(std::size_t(width) * std::size_t(height));
    for (std::size_t i = 0; i < image.indices.size(); ++i)
        image.indices[i] = pixels.empty() ? 0 : std::uint8_t(pixels[i % pixels.size()] % colours);
    const std::array<std::uint32_t, 256> rgba = rgbaColours(picture.palette);
    picture.scaled.width = width;
    picture.scaled.height = height;
    picture.scaled.pixels.resize(image.indices.size());
    for (std::size_t i = 0; i < image.indices.size(); ++i) {
        // Only the low four bits of three bytes can change: i = 0 gives 0, and i = 1 gives
        // 0x070901.
        const std::uint32_t place = blended ? std::uint32_t(i * 2654435761u) & 0x0F0F0Fu : 0u;
        picture.scaled.pixels[i] = rgba[image.indices[i]] ^ place;
    }
}

}  // namespace molven::fuzz

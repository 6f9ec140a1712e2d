/*
 * Writes an RGB picture as a PNG file through libpng's simplified interface.
 */
#include "host/png_file.h"

#include <png.h>

namespace molven {

bool writePng(const RgbImage& image, const std::filesystem::path& path) {
    // The buffer must hold exactly three bytes a pixel, 12 for 2x2, because libpng reads by the
    // sizes it is told.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != std::size_t(image.width) * std::size_t(image.height) * 3)
        return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGB;
    const int written = png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), image.width * 3, nullptr);
    png_image_free(&png);
    return written != 0;
}

}  // namespace molven

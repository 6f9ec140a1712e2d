/*
 * Decodes a PNG through libpng's simplified interface, which converts the stored format to packed
 * 8-bit RGB.
 */
#include "support/png_pixels.h"

#include <png.h>

namespace molven::testing {

PngPixels readPngPixels(const std::filesystem::path& path) {
    PngPixels picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    image.format = PNG_FORMAT_RGB;
    picture.width = int(image.width);
    picture.height = int(image.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    // A decode that fails midway drops size and pixels together, leaving the same empty result as
    // an unopened file.
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) picture = {};
    return picture;
}

}  // namespace molven::testing

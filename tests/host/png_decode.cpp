#include "png_decode.h"

#include <png.h>
#include <unistd.h>
#include "support/scratch_folder.h"

namespace molven::testing {
namespace {

std::optional<DecodedPng> decodePng(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    DecodedPng decoded;
    decoded.width = int(image.width);
    decoded.height = int(image.height);
    decoded.eightBitRgb = image.format == PNG_FORMAT_RGB;
    image.format = PNG_FORMAT_RGB;
    decoded.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return decoded;
}

}  // namespace

std::filesystem::path scratchPngPath(const std::string& name) {
    return programScratch().path(name + ".png");
}

std::optional<DecodedPng> readBackPng(const std::filesystem::path& path) {
    auto decoded = decodePng(path);
    std::filesystem::remove(path);
    return decoded;
}

}  // namespace molven::testing

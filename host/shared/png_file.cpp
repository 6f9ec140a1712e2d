#include "host/shared/png_file.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>

namespace molven {
namespace {

// The screens are long runs of a few colours: run-length matching alone,
// on unfiltered rows, finds nearly all there is to find at a fraction of
// the time a full search takes (a few kilobytes for a chart, in about a
// millisecond).
void chooseFastCompression(png_structp png) {
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_compression_strategy(png, Z_RLE);
    png_set_compression_buffer_size(png, 1 << 17);
}

// libpng reports errors by jumping back here; nothing in this frame needs
// destroying on the way out.
bool writeRows(png_structp png, png_infop info, const RgbImage& image, std::FILE* file) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    chooseFastCompression(png);
    png_write_info(png, info);
    const std::size_t stride = std::size_t(image.width) * 3;
    for (int y = 0; y < image.height; ++y) png_write_row(png, image.rgb.data() + std::size_t(y) * stride);
    png_write_end(png, nullptr);
    return true;
}

bool writeToFile(const RgbImage& image, std::FILE* file) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    const bool written = info && writeRows(png, info, image, file);
    png_destroy_write_struct(&png, &info);
    return written;
}

}  // namespace

bool writePng(const RgbImage& image, const std::filesystem::path& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != std::size_t(image.width) * std::size_t(image.height) * 3)
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = writeToFile(image, file);
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) std::remove(path.c_str());
    return written && closed;
}

}  // namespace molven

#include "host/shared/png_file.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <fstream>

#include "host/shared/safe_file.h"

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

struct EncodeState {
    std::vector<std::uint8_t>* out;
    std::string* error;
};

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<EncodeState*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), data, data + length);
}

void flushNothing(png_structp) {}

// libpng's messages are kept as the reason, never printed by the library.
[[noreturn]] void keepError(png_structp png, png_const_charp message) {
    auto* state = static_cast<EncodeState*>(png_get_error_ptr(png));
    *state->error = message ? message : "PNG error";
    png_longjmp(png, 1);
}

void dropWarning(png_structp, png_const_charp) {}

// libpng reports errors by jumping back here; nothing in this frame needs
// destroying on the way out.
bool writeRows(png_structp png, png_infop info, const RgbImage& image, EncodeState& state) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &state, appendBytes, flushNothing);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    chooseFastCompression(png);
    png_write_info(png, info);
    const std::size_t stride = std::size_t(image.width) * 3;
    for (int y = 0; y < image.height; ++y) png_write_row(png, image.rgb.data() + std::size_t(y) * stride);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool encodeRgbPng(const RgbImage& image, std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != std::size_t(image.width) * std::size_t(image.height) * 3) {
        error = "the picture is empty";
        return false;
    }
    EncodeState state{&out, &error};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, keepError, dropWarning);
    if (!png) {
        error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    const bool written = info && writeRows(png, info, image, state);
    png_destroy_write_struct(&png, &info);
    return written;
}

bool encodeScreenPng(const Display& display, std::vector<std::uint8_t>& png, std::string& error) {
    return encodeRgbPng(renderScreen(display, true, true), png, error);
}

bool writeScreenPng(const Display& display, const std::filesystem::path& path, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!encodeScreenPng(display, bytes, error)) {
        error = "cannot make " + path.string() + ": " + error;
        return false;
    }
    return replaceFile(path, bytes, error);
}

bool writeScreenPng(const Display& display, const std::filesystem::path& path) {
    std::string error;
    return writeScreenPng(display, path, error);
}

bool writePng(const RgbImage& image, const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!encodeRgbPng(image, bytes, error)) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) std::remove(path.c_str());
    return written && closed;
}

}  // namespace molven

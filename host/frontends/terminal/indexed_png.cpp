/*
 * Encodes a picture of colour numbers as an 8-bit palette PNG with libpng, into a byte vector.
 * encodeIndexedPng checks the picture, creates the libpng structures and frees them, while
 * writeRows makes the calls that do the encoding in between. An error there goes through
 * keepError, which stores the message and jumps back to the setjmp in writeRows; `out` may then
 * hold part of a PNG, so use it only when the result is true.
 */
#include "host/frontends/terminal/indexed_png.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>

namespace molven {
namespace {

struct EncodeState {
    std::vector<std::uint8_t>* out;
    std::string* error;
};

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<EncodeState*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), data, data + length);
}

void flushNothing(png_structp) {}

// libpng requires that an error handler does not return, hence the jump.
[[noreturn]] void keepError(png_structp png, png_const_charp message) {
    auto* state = static_cast<EncodeState*>(png_get_error_ptr(png));
    *state->error = message ? message : "PNG error";
    png_longjmp(png, 1);
}

void dropWarning(png_structp, png_const_charp) {}

// As many palette entries as the highest colour number used needs.
int paletteLength(const IndexedImage& image) {
    const auto highest = std::max_element(image.indices.begin(), image.indices.end());
    return highest == image.indices.end() ? 1 : int(*highest) + 1;
}

// Screens are long runs of one colour number: run-length matching on
// unfiltered rows finds nearly all there is, fast.
bool writeRows(png_structp png, png_infop info, const IndexedImage& image, EncodeState& state) {
    // The jump target must be set before the calls below can fail. The locals here have no
    // destructors to run, and should stay so, since a jump past one is undefined behaviour.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &state, appendBytes, flushNothing);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_color colours[256];
    // Indices are bytes, so the length is at most 256 and fits `colours`; a highest number of 5
    // gives 6 entries.
    const int length = paletteLength(image);
    for (int i = 0; i < length; ++i) {
        const Rgb rgb = (*image.palette)[std::size_t(i)];
        colours[i] = {rgb.r, rgb.g, rgb.b};
    }
    png_set_PLTE(png, info, colours, length);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_compression_strategy(png, Z_RLE);
    png_set_compression_buffer_size(png, 1 << 17);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.indices.data() + std::size_t(y) * std::size_t(image.width));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool encodeIndexedPng(const IndexedImage& image, std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    if (image.width <= 0 || image.height <= 0 || !image.palette ||
        image.indices.size() != std::size_t(image.width) * std::size_t(image.height)) {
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
    // Reached on success and failure alike, because writeRows catches the jump and returns false.
    png_destroy_write_struct(&png, &info);
    return written;
}

}  // namespace molven

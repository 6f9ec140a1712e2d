/*
 * Reads a PNG back through libpng's simplified interface as packed 8-bit RGB, and walks the file's
 * chunks by hand for the depth, colour type and palette size, which that conversion hides.
 * Decoding comes before removal, so a path can be read back only once.
 */
#include "png_decode.h"

#include <png.h>
#include <unistd.h>
#include "support/scratch_folder.h"

#include <fstream>
#include <iterator>

namespace molven::testing {
namespace {

// The caller makes sure four bytes remain. The cast keeps bytes of 0x80 and above from being
// sign-extended: 00 00 02 80 gives 640.
std::uint32_t bigEndianAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The header's depth and colour type, and the size of the palette, read
// from the chunks themselves.
void readChunkFacts(const std::filesystem::path& path, DecodedPng& decoded) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Chunks start after the 8-byte signature. Each adds 12 bytes to its data: length, type and
    // checksum.
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::uint32_t length = bigEndianAt(bytes, at);
        const std::string type = bytes.substr(at + 4, 4);
        if (at + 12 + length > bytes.size()) return;
        if (type == "IHDR" && length >= 10) {
            // The header's data starts at offset 8 with four bytes each of width and height, so
            // depth is at 16.
            decoded.bitDepth = static_cast<unsigned char>(bytes[at + 16]);
            decoded.colourType = static_cast<unsigned char>(bytes[at + 17]);
        }
        if (type == "PLTE") decoded.paletteEntries = int(length / 3);
        at += 12 + length;
    }
}

std::optional<DecodedPng> decodePng(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    DecodedPng decoded;
    readChunkFacts(path, decoded);
    decoded.width = int(image.width);
    decoded.height = int(image.height);
    // Must be read before the next line replaces the file's own format with the one asked for.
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

std::filesystem::path scratchPngPath(const std::string& name) { return programScratch().path(name + ".png"); }

// The file goes even when decoding fails.
std::optional<DecodedPng> readBackPng(const std::filesystem::path& path) {
    auto decoded = decodePng(path);
    std::filesystem::remove(path);
    return decoded;
}

}  // namespace molven::testing

/*
 * Encodes a screen or an RGB picture in memory first, so a failed encoding touches no file. Error
 * texts are dropped; callers get only true or false.
 */
#include "support/png_writing.h"

#include <cstdio>
#include <string>
#include <vector>

#include "host/shared/png_file.h"
#include "host/shared/safe_file.h"

namespace molven {

bool writeScreenPng(const Display& display, const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    return encodeScreenPng(display, bytes, error) && replaceFile(path, bytes, error);
}

bool writePng(const RgbImage& image, const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!encodeRgbPng(image, bytes, error)) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered bytes, so a full disk may show only here; it runs even after a
    // short write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) std::remove(path.c_str());
    return written && closed;
}

}  // namespace molven

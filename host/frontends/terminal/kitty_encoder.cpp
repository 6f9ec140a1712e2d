#include "host/frontends/terminal/kitty_encoder.h"

#include <algorithm>

#include "host/shared/png_file.h"

namespace molven {
namespace {

constexpr std::size_t kChunkBytes = 3072;  // 4096 characters of base64

void appendBase64(std::string& out, const std::uint8_t* data, std::size_t size) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t v = std::uint32_t(data[i]) << 16 | std::uint32_t(data[i + 1]) << 8 | data[i + 2];
        const char quad[4] = {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], kDigits[v & 63]};
        out.append(quad, 4);
    }
    if (i < size) {
        const bool two = i + 1 < size;
        const std::uint32_t v = std::uint32_t(data[i]) << 16 | (two ? std::uint32_t(data[i + 1]) << 8 : 0u);
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += two ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
}

void appendNumber(std::string& out, int number) { out += std::to_string(number); }

}  // namespace

// The pixels go as a PNG of colour numbers with the palette's colours
// (exact, and a quarter of the RGB data to compress); raw RGB when that
// cannot be made.
void KittyEncoder::append(const IndexedImage& image, std::string& out) {
    std::string error;
    const bool png = encodeIndexedPng(image, payload_, error);
    if (!png) {
        payload_.resize(image.indices.size() * 3);
        for (std::size_t i = 0; i < image.indices.size(); ++i) {
            const Rgb colour = (*image.palette)[image.indices[i]];
            payload_[i * 3] = colour.r;
            payload_[i * 3 + 1] = colour.g;
            payload_[i * 3 + 2] = colour.b;
        }
    }
    for (std::size_t at = 0; at < payload_.size() || at == 0; at += kChunkBytes) {
        const std::size_t size = std::min(kChunkBytes, payload_.size() - at);
        const bool more = at + size < payload_.size();
        out += "\x1b_G";
        if (at == 0) {
            out += "a=T,q=2,i=1,p=1,C=1,";
            if (png) {
                out += "f=100,";
            } else {
                out += "f=24,s=";
                appendNumber(out, image.width);
                out += ",v=";
                appendNumber(out, image.height);
                out += ',';
            }
        }
        out += more ? "m=1;" : "m=0;";
        appendBase64(out, payload_.data() + at, size);
        out += "\x1b\\";
        if (payload_.empty()) break;
    }
}

}  // namespace molven

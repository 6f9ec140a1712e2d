/*
 * Sends a picture to the terminal in the kitty graphics protocol. append first tries encodePng,
 * which numbers the colours to choose between a palette and an RGB PNG, and falls back to raw
 * pixels; either way the bytes end up in payload_, which is then cut into base64 chunks, each in
 * its own escape sequence. The buffers are members, so their memory can serve again for the next
 * picture.
 */
#include "host/frontends/terminal/kitty_encoder.h"

#include <algorithm>

#include "host/shared/png_file.h"

namespace molven {
namespace {

// Must stay a multiple of 3, so that only the last chunk can end in '=' padding.
constexpr std::size_t kChunkBytes = 3072;  // 4096 characters of base64

void appendBase64(std::string& out, const std::uint8_t* data, std::size_t size) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t v = std::uint32_t(data[i]) << 16 | std::uint32_t(data[i + 1]) << 8 | data[i + 2];
        const char quad[4] = {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], kDigits[v & 63]};
        out.append(quad, 4);
    }
    // One byte left gives two digits and two '=', two bytes give three and one: a lone 0x4D
    // becomes TQ==.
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

void toRgb(const ScaledPicture& picture, std::vector<std::uint8_t>& rgb) {
    rgb.resize(picture.pixels.size() * 3);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint32_t pixel = picture.pixels[i];
        rgb[i * 3] = std::uint8_t(pixel);
        rgb[i * 3 + 1] = std::uint8_t(pixel >> 8);
        rgb[i * 3 + 2] = std::uint8_t(pixel >> 16);
    }
}

}  // namespace

// A picture of at most 256 colours goes as a palette PNG (exact, and a
// third of the RGB data to compress), any other as an RGB PNG.
bool KittyEncoder::encodePng(const ScaledPicture& picture) {
    std::string error;
    // With a limit of 256 each number fits the palette and the one-byte indices.
    numbering_.number(picture, 256, exactColour, numbered_);
    if (numbered_.exact) {
        for (std::size_t n = 0; n < numbered_.colours.size(); ++n) {
            const std::uint32_t colour = numbered_.colours[n];
            palette_[n] = {std::uint8_t(colour), std::uint8_t(colour >> 8), std::uint8_t(colour >> 16)};
        }
        indexed_.width = picture.width;
        indexed_.height = picture.height;
        indexed_.palette = &palette_;
        indexed_.indices.assign(numbered_.numbers.begin(), numbered_.numbers.end());
        return encodeIndexedPng(indexed_, payload_, error);
    }
    rgb_.width = picture.width;
    rgb_.height = picture.height;
    toRgb(picture, rgb_.rgb);
    return encodeRgbPng(rgb_, payload_, error);
}

// Raw RGB when no PNG can be made.
void KittyEncoder::append(const ScaledPicture& picture, std::string& out) {
    const bool png = encodePng(picture);
    // Overwrites whatever a failed encoder left in payload_.
    if (!png) toRgb(picture, payload_);
    for (std::size_t at = 0; at < payload_.size() || at == 0; at += kChunkBytes) {
        const std::size_t size = std::min(kChunkBytes, payload_.size() - at);
        const bool more = at + size < payload_.size();
        out += "\x1b_G";
        if (at == 0) {
            // The same image and placement numbers each time make a new picture replace the last
            // one; q=2 keeps the terminal's replies from arriving as input.
            out += "a=T,q=2,i=1,p=1,C=1,";
            if (png) {
                out += "f=100,";
            } else {
                out += "f=24,s=";
                appendNumber(out, picture.width);
                out += ",v=";
                appendNumber(out, picture.height);
                out += ',';
            }
        }
        // A payload of 7000 bytes goes as 3072, 3072 and 856, with m=1, m=1 and m=0.
        out += more ? "m=1;" : "m=0;";
        appendBase64(out, payload_.data() + at, size);
        out += "\x1b\\";
        if (payload_.empty()) break;
    }
}

}  // namespace molven

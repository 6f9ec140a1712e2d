#include "host/frontends/terminal/kitty_encoder.h"

#include <zlib.h>

#include <string_view>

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

// Deflate in zlib's format, tuned for speed: screens are long runs of one colour.
bool deflateInto(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& out) {
    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return false;
    out.resize(deflateBound(&stream, uLong(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = uInt(data.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

void appendNumber(std::string& out, int number) { out += std::to_string(number); }

}  // namespace

void KittyEncoder::append(const IndexedImage& image, std::string& out) {
    rgb_.resize(image.indices.size() * 3);
    for (std::size_t i = 0; i < image.indices.size(); ++i) {
        const Rgb colour = (*image.palette)[image.indices[i]];
        rgb_[i * 3] = colour.r;
        rgb_[i * 3 + 1] = colour.g;
        rgb_[i * 3 + 2] = colour.b;
    }
    const bool deflated = deflateInto(rgb_, deflated_);
    const std::vector<std::uint8_t>& payload = deflated ? deflated_ : rgb_;
    for (std::size_t at = 0; at < payload.size() || at == 0; at += kChunkBytes) {
        const std::size_t size = std::min(kChunkBytes, payload.size() - at);
        const bool more = at + size < payload.size();
        out += "\x1b_G";
        if (at == 0) {
            out += "a=T,f=24,q=2,i=1,p=1,C=1,s=";
            appendNumber(out, image.width);
            out += ",v=";
            appendNumber(out, image.height);
            if (deflated) out += ",o=z";
            out += ',';
        }
        out += more ? "m=1;" : "m=0;";
        appendBase64(out, payload.data() + at, size);
        out += "\x1b\\";
        if (payload.empty()) break;
    }
}

}  // namespace molven

#include "host/shared/png_file.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "screen/sharp_scale.h"

namespace molven {
namespace {

// The file is written chunk by chunk over zlib: the screen is already a
// grid of colour numbers, so a palette image needs only the rows packed and
// deflated, with no library in between.
constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kColourTypePalette = 3, kColourTypeRgb = 2;

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    const std::uint8_t bytes[] = {std::uint8_t(value >> 24), std::uint8_t(value >> 16), std::uint8_t(value >> 8),
                                  std::uint8_t(value)};
    out.insert(out.end(), bytes, bytes + 4);
}

void putBigEndian(std::uint8_t* at, std::uint32_t value) {
    at[0] = std::uint8_t(value >> 24);
    at[1] = std::uint8_t(value >> 16);
    at[2] = std::uint8_t(value >> 8);
    at[3] = std::uint8_t(value);
}

// A chunk is opened with its length left open and closed once its data is
// in place: then the length is filled in and the checksum appended.
std::size_t openChunk(std::vector<std::uint8_t>& out, const char (&type)[5]) {
    const std::size_t start = out.size();
    appendBigEndian(out, 0);
    out.insert(out.end(), type, type + 4);
    return start;
}

void closeChunk(std::vector<std::uint8_t>& out, std::size_t start) {
    const std::size_t dataLength = out.size() - start - 8;
    putBigEndian(out.data() + start, std::uint32_t(dataLength));
    const uLong crc = crc32_z(crc32(0, nullptr, 0), out.data() + start + 4, dataLength + 4);
    appendBigEndian(out, std::uint32_t(crc));
}

void appendHeader(std::vector<std::uint8_t>& out, int width, int height, int bitDepth, std::uint8_t colourType) {
    out.insert(out.end(), kSignature, kSignature + sizeof kSignature);
    const std::size_t chunk = openChunk(out, "IHDR");
    appendBigEndian(out, std::uint32_t(width));
    appendBigEndian(out, std::uint32_t(height));
    const std::uint8_t rest[] = {std::uint8_t(bitDepth), colourType, 0, 0, 0};  // deflate, no filter, no interlace
    out.insert(out.end(), rest, rest + sizeof rest);
    closeChunk(out, chunk);
}

void appendPalette(std::vector<std::uint8_t>& out, const std::array<Rgb, 256>& palette, int colours) {
    const std::size_t chunk = openChunk(out, "PLTE");
    for (int i = 0; i < colours; ++i) {
        const Rgb rgb = palette[std::size_t(i)];
        const std::uint8_t entry[] = {rgb.r, rgb.g, rgb.b};
        out.insert(out.end(), entry, entry + 3);
    }
    closeChunk(out, chunk);
}

void appendEnd(std::vector<std::uint8_t>& out) { closeChunk(out, openChunk(out, "IEND")); }

// The rows, each behind its filter byte, deflated into one IDAT chunk
// straight in the output. The screens are long runs of a few colours:
// run-length matching alone, on unfiltered rows, finds nearly all there is
// to find at a fraction of the time a full search takes.
class RowDeflater {
public:
    RowDeflater(std::vector<std::uint8_t>& out, std::size_t rowBytes, int rows) : out_(out) {
        ready_ = deflateInit2(&stream_, Z_BEST_SPEED, Z_DEFLATED, kWindowBits, kMemoryLevel, Z_RLE) == Z_OK;
        if (!ready_) return;
        chunk_ = openChunk(out_, "IDAT");
        used_ = out_.size();
        // Room for a good share of the worst case; more is added only if needed.
        const uLong bound = deflateBound(&stream_, uLong((rowBytes + 1) * std::size_t(rows)));
        out_.resize(used_ + bound / 8 + 1024);
    }
    RowDeflater(const RowDeflater&) = delete;
    RowDeflater& operator=(const RowDeflater&) = delete;
    // Unfinished: the stream is dropped and the output cut back to what it holds.
    ~RowDeflater() {
        if (!ready_) return;
        deflateEnd(&stream_);
        out_.resize(used_);
    }

    bool ready() const { return ready_; }

    // row[0] is the filter byte; the packed pixels follow.
    bool addRow(const std::uint8_t* row, std::size_t bytes) { return deflateSome(row, bytes, Z_NO_FLUSH); }

    bool finish() {
        if (!deflateSome(nullptr, 0, Z_FINISH)) return false;
        out_.resize(used_);
        closeChunk(out_, chunk_);
        deflateEnd(&stream_);
        ready_ = false;
        return true;
    }

private:
    // zlib's usual sizes: with a smaller window it slides the window far
    // more often (ten times the time), and a higher memory level makes
    // longer blocks, whose codes fit the picture less well.
    static constexpr int kWindowBits = 15, kMemoryLevel = 8;

    bool deflateSome(const std::uint8_t* data, std::size_t bytes, int flush) {
        stream_.next_in = const_cast<Bytef*>(data);
        stream_.avail_in = uInt(bytes);
        for (;;) {
            if (used_ == out_.size()) out_.resize(out_.size() * 2);
            stream_.next_out = out_.data() + used_;
            stream_.avail_out = uInt(out_.size() - used_);
            const int result = deflate(&stream_, flush);
            used_ = out_.size() - stream_.avail_out;
            if (result == Z_STREAM_END) return true;
            if (result != Z_OK && result != Z_BUF_ERROR) return false;
            if (flush == Z_NO_FLUSH && stream_.avail_in == 0) return true;
        }
    }

    std::vector<std::uint8_t>& out_;
    z_stream stream_{};
    std::size_t chunk_ = 0, used_ = 0;
    bool ready_ = false;
};

// Chooses each row's filter: none, or "Up" (each byte less the byte above
// it). Rows much like the one above become runs of zeros, which the
// run-length compressor takes almost for free; but the differences of rows
// that are not alike spread over many byte values, which cost more to code
// than the rows themselves. So "Up" is taken only where it leaves clearly
// fewer runs than the row as it is: at most two thirds as many, and 16
// fewer. Three rows of storage, kept on the stack for every screen width.
class RowFilter {
public:
    explicit RowFilter(std::size_t rowBytes) : bytes_(rowBytes) {
        if (rowBytes > kOnStack) heap_.resize(3 * rowBytes);
        std::uint8_t* base = heap_.empty() ? stack_ : heap_.data();
        current_ = base, above_ = base + rowBytes, up_ = base + 2 * rowBytes;
        std::memset(above_, 0, rowBytes);
    }
    RowFilter(const RowFilter&) = delete;
    RowFilter& operator=(const RowFilter&) = delete;

    // Where the next row is packed, behind its filter byte.
    std::uint8_t* packed() { return current_; }

    // The packed row behind the filter chosen for it; it becomes the row above.
    const std::uint8_t* filtered() {
        up_[0] = 2;
        differences(current_ + 1, above_ + 1, up_ + 1, bytes_ - 1);
        const unsigned plainCost = changes(current_ + 1, bytes_ - 1), upCost = changes(up_ + 1, bytes_ - 1);
        std::swap(current_, above_);
        return upCost * 3 < plainCost * 2 && upCost + 16 < plainCost ? up_ : above_;
    }

private:
    static constexpr std::size_t kOnStack = 1 + 1024;

    // Separate passes over rows that do not overlap, so that each is done
    // many bytes at a time.
    static void differences(const std::uint8_t* __restrict row, const std::uint8_t* __restrict above,
                            std::uint8_t* __restrict up, std::size_t bytes) {
        for (std::size_t i = 0; i < bytes; ++i) up[i] = std::uint8_t(row[i] - above[i]);
    }
    // The bytes that differ from the one before: one less than the row's runs.
    static unsigned changes(const std::uint8_t* row, std::size_t bytes) {
        unsigned count = 0;
        for (std::size_t i = 1; i < bytes; ++i) count += row[i] != row[i - 1];
        return count;
    }

    std::size_t bytes_;
    std::uint8_t stack_[3 * kOnStack];
    std::vector<std::uint8_t> heap_;
    std::uint8_t *current_, *above_, *up_;
};

// Bits per colour number: the fewest of 1, 2, 4 or 8 that hold every number
// the mode's pixels can take.
int bitDepthFor(int highestColour) {
    if (highestColour <= 1) return 1;
    if (highestColour <= 3) return 2;
    if (highestColour <= 15) return 4;
    return 8;
}

// Packs one row of colour numbers, high bits first, behind a zero filter
// byte; false when a number does not fit in the depth.
bool packRow(const std::uint8_t* indices, int width, int bitDepth, std::uint8_t* row) {
    row[0] = 0;
    std::uint8_t* out = row + 1;
    if (bitDepth == 8) {
        std::memcpy(out, indices, std::size_t(width));
        return true;
    }
    const unsigned limit = (1u << bitDepth) - 1;
    unsigned seen = 0;
    if (bitDepth == 4) {
        int x = 0;
        for (; x + 1 < width; x += 2) {
            seen |= indices[x] | indices[x + 1];
            *out++ = std::uint8_t((indices[x] << 4) | (indices[x + 1] & 0x0F));
        }
        if (x < width) {
            seen |= indices[x];
            *out = std::uint8_t(indices[x] << 4);
        }
        return seen <= limit;
    }
    const int perByte = 8 / bitDepth;
    for (int x = 0; x < width; x += perByte) {
        unsigned byte = 0;
        for (int k = 0; k < perByte; ++k) {
            const unsigned colour = x + k < width ? indices[x + k] : 0u;
            seen |= colour;
            byte = (byte << bitDepth) | (colour & limit);
        }
        *out++ = std::uint8_t(byte);
    }
    return seen <= limit;
}

std::size_t packedRowBytes(int width, int bitDepth) { return 1 + (std::size_t(width) * std::size_t(bitDepth) + 7) / 8; }

// The colour numbers of the screen as shown. A graphics screen without its
// cursor is its own pixel surface; anything else is painted into storage
// kept for the next call.
struct ScreenIndices {
    const std::uint8_t* indices = nullptr;
    int width = 0, height = 0;
};

ScreenIndices screenIndices(const Display& display) {
    const std::size_t width = std::size_t(std::max<int>(display.mode.width, 0));
    const std::size_t height = std::size_t(std::max<int>(display.mode.height, 0));
    if (!display.mode.isText() && !display.cursorVisible && display.pixels.size() >= width * height)
        return {display.pixels.data(), int(width), int(height)};
    static thread_local IndexedImage painted;
    renderIndexedInto(display, painted, true, true);
    return {painted.indices.data(), painted.width, painted.height};
}

int highestColourOf(const Display& display) {
    return display.mode.isText() ? 15 : std::clamp<int>(display.mode.highestAttribute, 0, 255);
}

// Each colour number taken `scale` times across, into `wide`.
const std::uint8_t* widened(const std::uint8_t* row, int width, int scale, std::vector<std::uint8_t>& wide) {
    if (scale == 1) return row;
    std::uint8_t* to = wide.data();
    for (int x = 0; x < width; ++x, to += scale) std::fill_n(to, scale, row[x]);
    return wide.data();
}

// The image data and the end of a PNG whose `rows` rows of `rowBytes` bytes
// (the filter byte first) `makeRow(y, packed)` writes, filtered and
// compressed one at a time; false with `error` set by makeRow or here.
template <typename MakeRow>
bool appendRows(std::vector<std::uint8_t>& out, std::size_t rowBytes, int rows, std::string& error, MakeRow makeRow) {
    RowDeflater deflater(out, rowBytes, rows);
    if (!deflater.ready()) {
        error = "cannot start the compressor";
        return false;
    }
    RowFilter filter(rowBytes);
    for (int y = 0; y < rows; ++y) {
        if (!makeRow(y, filter.packed())) return false;
        if (!deflater.addRow(filter.filtered(), rowBytes)) {
            error = "the compressor failed";
            return false;
        }
    }
    if (!deflater.finish()) {
        error = "the compressor failed";
        return false;
    }
    appendEnd(out);
    return true;
}

// The picture `scale` times across and down, each colour number a square;
// the enlarged picture is made one row at a time and never stored whole.
bool encodeIndexed(const ScreenIndices& screen, const std::array<Rgb, 256>& palette, int bitDepth, int scale,
                   std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    const int width = screen.width * scale, height = screen.height * scale;
    appendHeader(out, width, height, bitDepth, kColourTypePalette);
    appendPalette(out, palette, 1 << bitDepth);
    std::vector<std::uint8_t> wide(scale > 1 ? std::size_t(width) : 0);
    const std::uint8_t* row = nullptr;
    return appendRows(out, packedRowBytes(width, bitDepth), height, error, [&](int y, std::uint8_t* packed) {
        if (y % scale == 0)
            row =
                widened(screen.indices + std::size_t(y / scale) * std::size_t(screen.width), screen.width, scale, wide);
        if (packRow(row, width, bitDepth, packed)) return true;
        error = "a colour number does not fit the bit depth";
        return false;
    });
}

}  // namespace

bool encodeScreenPng(const Display& display, std::vector<std::uint8_t>& png, std::string& error) {
    const ScreenIndices screen = screenIndices(display);
    if (screen.width <= 0 || screen.height <= 0) {
        png.clear();
        error = "the screen is empty";
        return false;
    }
    const int bitDepth = bitDepthFor(highestColourOf(display));
    if (encodeIndexed(screen, display.palette, bitDepth, 1, png, error)) return true;
    // A colour number above the mode's highest: the full byte holds any.
    return bitDepth < 8 && encodeIndexed(screen, display.palette, 8, 1, png, error);
}

bool encodeIndexedPng(const IndexedImage& image, std::vector<std::uint8_t>& png, std::string& error) {
    return encodeIndexedPng(image, 1, png, error);
}

bool encodeIndexedPng(const IndexedImage& image, int scale, std::vector<std::uint8_t>& png, std::string& error) {
    if (image.width <= 0 || image.height <= 0 || !image.palette || scale < 1 ||
        image.indices.size() != std::size_t(image.width) * std::size_t(image.height)) {
        png.clear();
        error = "the picture is empty";
        return false;
    }
    const int highest = *std::max_element(image.indices.begin(), image.indices.end());
    return encodeIndexed({image.indices.data(), image.width, image.height}, *image.palette, bitDepthFor(highest), scale,
                         png, error);
}

namespace {

// An 8-bit RGB PNG whose rows `fillRow(y, rgb)` writes.
template <typename FillRow>
bool encodeRgbRows(int width, int height, std::vector<std::uint8_t>& out, std::string& error, FillRow fillRow) {
    out.clear();
    appendHeader(out, width, height, 8, kColourTypeRgb);
    return appendRows(out, std::size_t(width) * 3 + 1, height, error, [&](int y, std::uint8_t* row) {
        row[0] = 0;
        fillRow(y, row + 1);
        return true;
    });
}

}  // namespace

bool encodeRgbPng(const RgbImage& image, std::vector<std::uint8_t>& out, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != std::size_t(image.width) * std::size_t(image.height) * 3) {
        out.clear();
        error = "the picture is empty";
        return false;
    }
    const std::size_t stride = std::size_t(image.width) * 3;
    return encodeRgbRows(image.width, image.height, out, error, [&](int y, std::uint8_t* rgb) {
        std::memcpy(rgb, image.rgb.data() + std::size_t(y) * stride, stride);
    });
}

bool encodeScaledPng(const IndexedImage& screen, PictureSize size, std::vector<std::uint8_t>& out, std::string& error) {
    if (screen.width <= 0 || screen.height <= 0 || !screen.palette || size.width <= 0 || size.height <= 0 ||
        screen.indices.size() != std::size_t(screen.width) * std::size_t(screen.height)) {
        out.clear();
        error = "the picture is empty";
        return false;
    }
    constexpr int kBand = 16;
    SharpScaler scaler;
    const IndexedPicture picture{screen.indices.data(), screen.width, screen.height};
    const std::array<std::uint32_t, 256> colours = rgbaColours(*screen.palette);
    std::vector<std::uint32_t> band(std::size_t(size.width) * kBand);
    return encodeRgbRows(size.width, size.height, out, error, [&](int y, std::uint8_t* rgb) {
        if (y % kBand == 0) scaler.scaleRows(picture, colours, size, y, kBand, band.data());
        const std::uint32_t* pixel = &band[std::size_t(y % kBand) * std::size_t(size.width)];
        for (int x = 0; x < size.width; ++x, rgb += 3) {
            rgb[0] = std::uint8_t(pixel[x]);
            rgb[1] = std::uint8_t(pixel[x] >> 8);
            rgb[2] = std::uint8_t(pixel[x] >> 16);
        }
    });
}

}  // namespace molven

#include "host/frontends/terminal/sixel_encoder.h"

#include <array>
#include <charconv>
#include <vector>

#include "host/frontends/terminal/sixel_levels.h"

namespace molven {
namespace {

void appendNumber(std::string& out, int number) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

void appendRun(std::string& out, char sixel, int count) {
    if (count > 3) {
        out += '!';
        appendNumber(out, count);
        out += sixel;
    } else {
        out.append(std::size_t(count), sixel);
    }
}

// The register definitions of the colours used in rows [top, bottom).
void defineRegisters(const IndexedImage& image, int top, int bottom, const SixelRegisters& registers,
                     std::string& out) {
    std::array<bool, 256> used{};
    const auto first = image.indices.begin() + std::ptrdiff_t(top) * image.width;
    const auto last = image.indices.begin() + std::ptrdiff_t(bottom) * image.width;
    for (auto pixel = first; pixel != last; ++pixel) used[*pixel] = true;
    for (int colour = 0; colour < 256; ++colour) {
        if (!used[std::size_t(colour)]) continue;
        const Rgb rgb = (*image.palette)[std::size_t(colour)];
        out += '#';
        appendNumber(out, registers[std::size_t(colour)]);
        out += ";2;";
        appendNumber(out, sixelPercent(rgb.r));
        out += ';';
        appendNumber(out, sixelPercent(rgb.g));
        out += ';';
        appendNumber(out, sixelPercent(rgb.b));
    }
}

// One band of six rows: for each colour in it, a row of sixels.
class BandEncoder {
public:
    explicit BandEncoder(int width) : width_(width), masks_(256 * std::size_t(width)) {}

    void encode(const IndexedImage& image, int top, int bottom, const SixelRegisters& registers, std::string& out) {
        collect(image, top, std::min(6, bottom - top));
        bool first = true;
        for (int colour = 0; colour < 256; ++colour) {
            if (!present_[std::size_t(colour)]) continue;
            if (!first) out += '$';
            first = false;
            out += '#';
            appendNumber(out, registers[std::size_t(colour)]);
            appendRow(&masks_[std::size_t(colour) * std::size_t(width_)], out);
        }
        clear();
        out += '-';
    }

private:
    void collect(const IndexedImage& image, int top, int rows) {
        for (int row = 0; row < rows; ++row) {
            const std::uint8_t* pixels = &image.indices[std::size_t(top + row) * std::size_t(width_)];
            const auto bit = std::uint8_t(1u << row);
            for (int x = 0; x < width_; ++x) {
                masks_[std::size_t(pixels[x]) * std::size_t(width_) + std::size_t(x)] |= bit;
                present_[pixels[x]] = true;
            }
        }
    }

    void appendRow(const std::uint8_t* row, std::string& out) const {
        int x = 0;
        while (x < width_) {
            int end = x + 1;
            while (end < width_ && row[end] == row[x]) ++end;
            const bool trailingBlank = row[x] == 0 && end == width_;
            if (!trailingBlank) appendRun(out, char('?' + row[x]), end - x);
            x = end;
        }
    }

    void clear() {
        for (int colour = 0; colour < 256; ++colour) {
            if (!present_[std::size_t(colour)]) continue;
            std::fill_n(&masks_[std::size_t(colour) * std::size_t(width_)], width_, std::uint8_t(0));
            present_[std::size_t(colour)] = false;
        }
    }

    int width_;
    std::vector<std::uint8_t> masks_;
    std::array<bool, 256> present_{};
};

}  // namespace

int sixelPercent(std::uint8_t level) { return nearestSixelPercent(level); }

SixelRegisters sixelRegistersFor(const IndexedImage& image) {
    std::array<bool, 256> used{};
    for (const std::uint8_t index : image.indices) used[index] = true;
    SixelRegisters registers{};
    int next = 0;
    for (std::size_t colour = 0; colour < 256; ++colour) registers[colour] = used[colour] ? next++ : -1;
    return registers;
}

void appendSixelRows(const IndexedImage& image, int top, int bottom, const SixelRegisters& registers,
                     std::string& out) {
    out += "\x1bP0;1;0q\"1;1;";
    appendNumber(out, image.width);
    out += ';';
    appendNumber(out, bottom - top);
    defineRegisters(image, top, bottom, registers, out);
    BandEncoder band(image.width);
    for (int y = top; y < bottom; y += 6) band.encode(image, y, bottom, registers, out);
    out += "\x1b\\";
}

void appendSixel(const IndexedImage& image, std::string& out) {
    appendSixelRows(image, 0, image.height, sixelRegistersFor(image), out);
}

}  // namespace molven

#include "host/frontends/terminal/sixel_encoder.h"

#include <array>
#include <charconv>
#include <vector>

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

// The registers are numbered from 0 in the order of the colour numbers, so
// that a terminal with few registers still shows pictures of few colours.
std::array<int, 256> assignRegisters(const IndexedImage& image, std::string& out) {
    std::array<bool, 256> used{};
    for (const std::uint8_t index : image.indices) used[index] = true;
    std::array<int, 256> registers{};
    registers.fill(-1);
    int next = 0;
    for (int colour = 0; colour < 256; ++colour) {
        if (!used[std::size_t(colour)]) continue;
        registers[std::size_t(colour)] = next;
        const Rgb rgb = (*image.palette)[std::size_t(colour)];
        out += '#';
        appendNumber(out, next);
        out += ";2;";
        appendNumber(out, sixelPercent(rgb.r));
        out += ';';
        appendNumber(out, sixelPercent(rgb.g));
        out += ';';
        appendNumber(out, sixelPercent(rgb.b));
        ++next;
    }
    return registers;
}

// One band of six rows: for each colour in it, a row of sixels.
class BandEncoder {
public:
    explicit BandEncoder(int width) : width_(width), masks_(256 * std::size_t(width)) {}

    void encode(const IndexedImage& image, int top, const std::array<int, 256>& registers, std::string& out) {
        collect(image, top);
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
    void collect(const IndexedImage& image, int top) {
        const int rows = std::min(6, image.height - top);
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

int sixelPercent(std::uint8_t level) { return (int(level) * 100 + 127) / 255; }

void appendSixel(const IndexedImage& image, std::string& out) {
    out += "\x1bP0;1;0q\"1;1;";
    appendNumber(out, image.width);
    out += ';';
    appendNumber(out, image.height);
    const std::array<int, 256> registers = assignRegisters(image, out);
    BandEncoder band(image.width);
    for (int top = 0; top < image.height; top += 6) band.encode(image, top, registers, out);
    out += "\x1b\\";
}

}  // namespace molven

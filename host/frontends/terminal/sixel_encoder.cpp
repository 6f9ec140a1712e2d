#include "host/frontends/terminal/sixel_encoder.h"

#include <algorithm>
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

// The register definitions of the registers used in rows [top, bottom)
// (the whole picture uses every one).
void defineRegisters(const NumberedPicture& picture, int top, int bottom, std::string& out) {
    const bool whole = top == 0 && bottom == picture.height;
    std::vector<std::uint8_t> used(picture.colours.size(), whole ? 1 : 0);
    if (!whole) {
        const auto first = picture.numbers.begin() + std::ptrdiff_t(top) * picture.width;
        const auto last = picture.numbers.begin() + std::ptrdiff_t(bottom) * picture.width;
        for (auto pixel = first; pixel != last; ++pixel) used[*pixel] = 1;
    }
    for (std::size_t n = 0; n < used.size(); ++n) {
        if (!used[n]) continue;
        const std::uint32_t colour = picture.colours[n];
        out += '#';
        appendNumber(out, int(n));
        out += ";2;";
        appendNumber(out, sixelPercent(std::uint8_t(colour)));
        out += ';';
        appendNumber(out, sixelPercent(std::uint8_t(colour >> 8)));
        out += ';';
        appendNumber(out, sixelPercent(std::uint8_t(colour >> 16)));
    }
}

// One band of six rows: for each register in it, a row of sixels over the
// columns it covers.
class BandEncoder {
public:
    BandEncoder(int width, std::size_t registers)
        : width_(width), masks_(registers * std::size_t(width)), from_(registers), to_(registers) {
        present_.reserve(registers);
    }

    void encode(const NumberedPicture& picture, int top, int bottom, std::string& out) {
        collect(picture, top, std::min(6, bottom - top));
        std::sort(present_.begin(), present_.end());
        bool first = true;
        for (const std::uint16_t n : present_) {
            if (!first) out += '$';
            first = false;
            out += '#';
            appendNumber(out, n);
            appendRow(n, out);
        }
        clear();
        out += '-';
    }

private:
    void collect(const NumberedPicture& picture, int top, int rows) {
        for (int row = 0; row < rows; ++row) {
            const std::uint16_t* pixels = &picture.numbers[std::size_t(top + row) * std::size_t(width_)];
            const auto bit = std::uint8_t(1u << row);
            int x = 0;
            while (x < width_) {
                const std::uint16_t n = pixels[x];
                int end = x + 1;
                while (end < width_ && pixels[end] == n) ++end;
                std::uint8_t* mask = &masks_[std::size_t(n) * std::size_t(width_)];
                for (int i = x; i < end; ++i) mask[i] |= bit;
                if (to_[n] == 0) {
                    present_.push_back(n);
                    from_[n] = x;
                    to_[n] = end;
                } else {
                    from_[n] = std::min(from_[n], x);
                    to_[n] = std::max(to_[n], end);
                }
                x = end;
            }
        }
    }

    void appendRow(std::uint16_t n, std::string& out) const {
        const std::uint8_t* row = &masks_[std::size_t(n) * std::size_t(width_)];
        if (from_[n] > 0) appendRun(out, '?', from_[n]);
        int x = from_[n];
        while (x < to_[n]) {
            int end = x + 1;
            while (end < to_[n] && row[end] == row[x]) ++end;
            appendRun(out, char('?' + row[x]), end - x);
            x = end;
        }
    }

    void clear() {
        for (const std::uint16_t n : present_) {
            std::fill(&masks_[std::size_t(n) * std::size_t(width_) + std::size_t(from_[n])],
                      &masks_[std::size_t(n) * std::size_t(width_) + std::size_t(to_[n])], std::uint8_t(0));
            to_[n] = 0;
        }
        present_.clear();
    }

    int width_;
    std::vector<std::uint8_t> masks_;
    std::vector<int> from_, to_;  // the columns a register covers in the band; to_ 0: absent
    std::vector<std::uint16_t> present_;
};

}  // namespace

int sixelPercent(std::uint8_t level) { return nearestSixelPercent(level); }

std::uint32_t sixelColourKey(std::uint32_t colour) {
    return std::uint32_t(sixelPercent(std::uint8_t(colour))) |
           std::uint32_t(sixelPercent(std::uint8_t(colour >> 8))) << 8 |
           std::uint32_t(sixelPercent(std::uint8_t(colour >> 16))) << 16;
}

void numberSixelRegisters(ColourNumbering& numbering, const ScaledPicture& picture, int registers,
                          NumberedPicture& numbered) {
    numbering.number(picture, registers, sixelColourKey, numbered);
}

void appendSixelRows(const NumberedPicture& picture, int top, int bottom, std::string& out) {
    out += "\x1bP0;1;0q\"1;1;";
    appendNumber(out, picture.width);
    out += ';';
    appendNumber(out, bottom - top);
    defineRegisters(picture, top, bottom, out);
    BandEncoder band(picture.width, picture.colours.size());
    for (int y = top; y < bottom; y += 6) band.encode(picture, y, bottom, out);
    out += "\x1b\\";
}

void appendSixel(const NumberedPicture& picture, std::string& out) { appendSixelRows(picture, 0, picture.height, out); }

}  // namespace molven

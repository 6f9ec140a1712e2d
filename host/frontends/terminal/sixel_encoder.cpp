/*
 * Writes numbered pictures as sixel data. appendRows sends the header and the register
 * definitions, sizes the buffers with prepare and then goes through the picture in bands of six
 * rows. For each band, collect gathers a bit mask per register and column, appendRow sends them
 * run by run, and clearBand zeroes them again. The masks must be all zero between bands, because
 * the next band, or a picture of another width, reuses the same memory.
 */
#include "host/frontends/terminal/sixel_encoder.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "host/frontends/terminal/sixel_levels.h"

namespace molven {
namespace {

void appendNumber(std::string& out, int number) {
    // Room for the sign and ten digits of a 32-bit int; to_chars writes no terminator, so the end
    // pointer gives the length.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

void appendRun(std::string& out, char sixel, int count) {
    // A repeat takes at least three characters, as in !4~, so runs of up to three are no longer
    // when written out. The count must not be negative.
    if (count > 3) {
        out += '!';
        appendNumber(out, count);
        out += sixel;
    } else {
        out.append(std::size_t(count), sixel);
    }
}

// The register definitions of the registers used in rows [top, bottom) of
// the picture enlarged `factor` times (the whole picture uses every one).
void defineRegisters(const NumberedPicture& picture, int factor, int top, int bottom, std::string& out) {
    const bool whole = top == 0 && bottom == picture.height * factor;
    std::vector<std::uint8_t> used(picture.colours.size(), whole ? 1 : 0);
    if (!whole) {
        const auto first = picture.numbers.begin() + std::ptrdiff_t(top / factor) * picture.width;
        // The bottom is rounded up to take in a picture row that is only partly covered: at factor
        // 3, rows [6, 16) come from picture rows [2, 6).
        const auto last = picture.numbers.begin() + std::ptrdiff_t((bottom + factor - 1) / factor) * picture.width;
        for (auto pixel = first; pixel != last; ++pixel) used[*pixel] = 1;
    }
    for (std::size_t n = 0; n < used.size(); ++n) {
        if (!used[n]) continue;
        const std::uint32_t colour = picture.colours[n];
        out += '#';
        appendNumber(out, int(n));
        out += ";2;";
        // The levels go out from the lowest byte up, and the 2 before them selects RGB in percent.
        appendNumber(out, sixelPercent(std::uint8_t(colour)));
        out += ';';
        appendNumber(out, sixelPercent(std::uint8_t(colour >> 8)));
        out += ';';
        appendNumber(out, sixelPercent(std::uint8_t(colour >> 16)));
    }
}

}  // namespace

// One band of six rows of the enlarged picture: for each register in it, a
// row of sixels over the columns it covers. Every column of the enlarged
// picture repeats one of the picture's, so the masks are kept at the
// picture's width and each run is sent `factor` times as long; the rows of
// the band that repeat one picture row are collected at once.
void SixelEncoder::prepare(const NumberedPicture& picture) {
    const std::size_t registers = picture.colours.size();
    width_ = picture.width;
    const std::size_t size = registers * std::size_t(width_);
    // The buffers only grow, so a smaller picture allocates nothing; entries added here are zero,
    // as collect expects.
    if (masks_.size() < size) masks_.resize(size);
    if (from_.size() < registers) {
        from_.resize(registers);
        to_.resize(registers, 0);
    }
    present_.reserve(registers);
}

void SixelEncoder::encodeBand(const NumberedPicture& picture, int factor, int top, int rows, std::string& out) {
    int row = 0;
    while (row < rows) {
        const int source = (top + row) / factor;
        std::uint8_t bits = 0;
        // Bit 0 is the top row of the band. At factor 4 the first band collects picture row 0 with
        // bits 15 (rows 0 to 3) and picture row 1 with bits 48 (rows 4 and 5).
        for (; row < rows && (top + row) / factor == source; ++row) bits = std::uint8_t(bits | 1u << row);
        collect(&picture.numbers[std::size_t(source) * std::size_t(width_)], bits);
    }
    // collect adds registers in the order it meets them; sorting sends them in number order.
    std::sort(present_.begin(), present_.end());
    bool first = true;
    for (const std::uint16_t n : present_) {
        // The $ returns to the left edge of the same band, so that the next register is drawn over
        // the same six rows; the - after the loop moves down to the next band.
        if (!first) out += '$';
        first = false;
        out += '#';
        appendNumber(out, n);
        appendRow(n, factor, out);
    }
    clearBand();
    out += '-';
}

void SixelEncoder::collect(const std::uint16_t* pixels, std::uint8_t bits) {
    int x = 0;
    while (x < width_) {
        const std::uint16_t n = pixels[x];
        int end = x + 1;
        while (end < width_ && pixels[end] == n) ++end;
        std::uint8_t* mask = &masks_[std::size_t(n) * std::size_t(width_)];
        for (int i = x; i < end; ++i) mask[i] |= bits;
        // An end column is at least 1, so 0 is free to mean that the register is not yet in this
        // band; from_ is stale until it is set here.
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

void SixelEncoder::appendRow(std::uint16_t n, int factor, std::string& out) const {
    const std::uint8_t* row = &masks_[std::size_t(n) * std::size_t(width_)];
    // The ? is a sixel with no bit set and skips the columns left of the register: from column 5
    // at factor 2 it sends !10?. Columns past to_ are not sent at all.
    if (from_[n] > 0) appendRun(out, '?', from_[n] * factor);
    int x = from_[n];
    while (x < to_[n]) {
        int end = x + 1;
        while (end < to_[n] && row[end] == row[x]) ++end;
        // The six mask bits are added to ?, giving characters from ? to ~. Gaps between the
        // register's pixels have mask 0 and go out as ? too.
        appendRun(out, char('?' + row[x]), (end - x) * factor);
        x = end;
    }
}

void SixelEncoder::clearBand() {
    for (const std::uint16_t n : present_) {
        // Only the columns the register covered can be nonzero, so clearing them is enough. This
        // relies on width_ being the same as when they were collected.
        std::fill(&masks_[std::size_t(n) * std::size_t(width_) + std::size_t(from_[n])],
                  &masks_[std::size_t(n) * std::size_t(width_) + std::size_t(to_[n])], std::uint8_t(0));
        to_[n] = 0;
    }
    present_.clear();
}

void SixelEncoder::appendRows(const NumberedPicture& picture, int factor, int top, int bottom, std::string& out) {
    out += "\x1bP0;1;0q\"1;1;";
    appendNumber(out, picture.width * factor);
    out += ';';
    appendNumber(out, bottom - top);
    defineRegisters(picture, factor, top, bottom, out);
    prepare(picture);
    // Bands are counted from top, which need not be a multiple of 6 or of the factor; the last
    // band may have fewer than six rows.
    for (int y = top; y < bottom; y += 6) encodeBand(picture, factor, y, std::min(6, bottom - y), out);
    out += "\x1b\\";
}

void SixelEncoder::append(const NumberedPicture& picture, int factor, std::string& out) {
    appendRows(picture, factor, 0, picture.height * factor, out);
}

int sixelPercent(std::uint8_t level) { return nearestSixelPercent(level); }

std::uint32_t sixelColourKey(std::uint32_t colour) {
    // Each channel's percentage stays in its own byte, so two colours share a key exactly when all
    // three percentages match.
    return std::uint32_t(sixelPercent(std::uint8_t(colour))) |
           std::uint32_t(sixelPercent(std::uint8_t(colour >> 8))) << 8 |
           std::uint32_t(sixelPercent(std::uint8_t(colour >> 16))) << 16;
}

void numberSixelRegisters(ColourNumbering& numbering, const ScaledPicture& picture, int registers,
                          NumberedPicture& numbered) {
    numbering.number(picture, registers, sixelColourKey, numbered);
}

void appendSixelRows(const NumberedPicture& picture, int top, int bottom, std::string& out) {
    // A temporary encoder allocates its masks anew on each call; a SixelEncoder that is kept
    // reuses them.
    SixelEncoder().appendRows(picture, 1, top, bottom, out);
}

void appendSixel(const NumberedPicture& picture, std::string& out) { SixelEncoder().append(picture, 1, out); }

}  // namespace molven

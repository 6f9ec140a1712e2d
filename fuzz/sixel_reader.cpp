/*
 * Decodes a sixel string into the register painted at each pixel and the colour percentages of
 * each register. readSixel checks the fixed start and end, reads the raster size, then runs
 * through the body byte by byte, keeping a column, a band of six rows and a selected register.
 * number and expect share the position `at` and move it past what they accept. The first error
 * found ends the reading, with the results filled in only up to that point.
 */
#include "sixel_reader.h"

#include <cctype>

namespace molven::fuzz {
namespace {

constexpr std::string_view kStart = "\x1bP0;1;0q";
constexpr std::string_view kEnd = "\x1b\\";

// Reads a number at `at`; -1 when none is there.
int number(std::string_view bytes, std::size_t& at) {
    if (at >= bytes.size() || !std::isdigit(static_cast<unsigned char>(bytes[at]))) return -1;
    long value = 0;
    while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at]))) {
        value = value * 10 + (bytes[at++] - '0');
        // The limit keeps `value` from overflowing however many digits follow; a larger number is
        // reported like a missing one.
        if (value > 1000000) return -1;
    }
    return int(value);
}

bool expect(std::string_view bytes, std::size_t& at, char c) {
    if (at >= bytes.size() || bytes[at] != c) return false;
    ++at;
    return true;
}

}  // namespace

ReadSixel readSixel(std::string_view bytes) {
    ReadSixel sixel;
    for (auto& percent : sixel.percents) percent = {-1, -1, -1};
    if (!bytes.starts_with(kStart) || !bytes.ends_with(kEnd)) {
        sixel.error = "not one DCS q ... ST";
        return sixel;
    }
    // The start and end strings cannot overlap, so passing both checks means this length does not
    // wrap.
    const std::string_view body = bytes.substr(kStart.size(), bytes.size() - kStart.size() - kEnd.size());
    std::size_t at = 0;
    if (!expect(body, at, '"') || number(body, at) != 1 || !expect(body, at, ';') || number(body, at) != 1 ||
        !expect(body, at, ';')) {
        sixel.error = "no raster attributes with a 1:1 aspect";
        return sixel;
    }
    sixel.width = number(body, at);
    const bool sized = expect(body, at, ';');
    // Without the semicolon the height becomes -1, so the size check below rejects it.
    sixel.height = sized ? number(body, at) : -1;
    if (sixel.width <= 0 || sixel.height <= 0) {
        sixel.error = "no raster size";
        return sixel;
    }
    sixel.registers.assign(std::size_t(sixel.width) * std::size_t(sixel.height), -1);
    int x = 0, band = 0, selected = -1;
    while (at < body.size()) {
        const char c = body[at++];
        if (c == '#') {
            const int reg = number(body, at);
            if (reg < 0 || reg > 255) return sixel.error = "a register out of range", sixel;
            // Defining a colour also selects its register; the definition after the number is
            // optional.
            selected = reg;
            if (at < body.size() && body[at] == ';') {
                ++at;
                if (number(body, at) != 2) return sixel.error = "a colour not in RGB", sixel;
                for (int& part : sixel.percents[std::size_t(reg)]) {
                    if (!expect(body, at, ';')) return sixel.error = "a short colour", sixel;
                    part = number(body, at);
                    if (part < 0 || part > 100) return sixel.error = "a percent out of range", sixel;
                }
            }
        } else if (c == '$') {
            // Going back to the first column of the same band lets another register paint the
            // pixels left blank so far.
            x = 0;
        } else if (c == '-') {
            x = 0;
            ++band;
        } else if (c == '!' || (c >= '?' && c <= '~')) {
            int count = 1;
            char data = c;
            if (c == '!') {
                count = number(body, at);
                if (count <= 0 || at >= body.size()) return sixel.error = "a bad repeat", sixel;
                data = body[at++];
                if (data < '?' || data > '~') return sixel.error = "a repeat of no sixel", sixel;
            }
            if (selected < 0) return sixel.error = "pixels before a register", sixel;
            // Testing the first part is enough, since a definition either sets all three or ends
            // the reading with an error.
            if (sixel.percents[std::size_t(selected)][0] < 0) return sixel.error = "a register never defined", sixel;
            // Gives 0 to 63, one bit for each row of the band with bit 0 on top. '?' is 0, which
            // moves on a column and paints nothing.
            const int bits = data - '?';
            for (int i = 0; i < count; ++i, ++x) {
                for (int row = 0; row < 6; ++row) {
                    if (!(bits & (1 << row))) continue;
                    // Bit 3 in band 2 is row 15.
                    const int y = band * 6 + row;
                    // Only set bits are checked, so blank sixels may run past the right edge and
                    // the last band may reach below the raster.
                    if (x >= sixel.width || y >= sixel.height) return sixel.error = "a pixel outside the raster", sixel;
                    int& pixel = sixel.registers[std::size_t(y) * std::size_t(sixel.width) + std::size_t(x)];
                    if (pixel >= 0) return sixel.error = "a pixel painted twice", sixel;
                    pixel = selected;
                }
            }
        } else {
            return sixel.error = std::string("a stray byte ") + std::to_string(int(c)), sixel;
        }
    }
    return sixel;
}

}  // namespace molven::fuzz

#pragma once
// Sixel pictures of scaled screens: one colour register for each colour the
// picture shows, as the terminal is sent it, and the pixels in bands of six
// rows, each register's run-length coded.
#include <cstdint>
#include <string>
#include <vector>

#include "host/frontends/terminal/colour_numbering.h"

namespace molven {

// The registers most terminals offer.
inline constexpr int kSixelRegisters = 256;

// A colour level as a sixel register is given it: in percent.
int sixelPercent(std::uint8_t level);

// Colours that are sent as the same register colour share a register.
std::uint32_t sixelColourKey(std::uint32_t colour);

// The picture numbered by register (see ColourNumbering, with sixelColourKey).
void numberSixelRegisters(ColourNumbering&, const ScaledPicture&, int registers, NumberedPicture&);

// Sends numbered pictures enlarged by a whole factor (each pixel a square of
// factor x factor), keeping its band masks from one picture to the next.
class SixelEncoder {
public:
    // Appends the whole enlarged picture, from the opening DCS to the closing ST.
    void append(const NumberedPicture&, int factor, std::string& out);

    // Appends rows [top, bottom) of the enlarged picture as a picture of
    // their own, with the registers of the whole picture (a terminal whose
    // registers are shared by every picture keeps the colours of what it
    // shows already).
    void appendRows(const NumberedPicture&, int factor, int top, int bottom, std::string& out);

private:
    void prepare(const NumberedPicture&);
    void encodeBand(const NumberedPicture&, int factor, int top, int rows, std::string& out);
    // ORs `bits` into the masks of one picture row's colours.
    void collect(const std::uint16_t* pixels, std::uint8_t bits);
    void appendRow(std::uint16_t n, int factor, std::string& out) const;
    void clearBand();

    int width_ = 0;
    std::vector<std::uint8_t> masks_;     // per register, one band mask per picture column
    std::vector<int> from_, to_;          // the columns a register covers in the band; to_ 0: absent
    std::vector<std::uint16_t> present_;  // the registers in the band
};

// The picture at its own size, as one picture or rows [top, bottom) of it.
void appendSixel(const NumberedPicture&, std::string& out);
void appendSixelRows(const NumberedPicture&, int top, int bottom, std::string& out);

}  // namespace molven

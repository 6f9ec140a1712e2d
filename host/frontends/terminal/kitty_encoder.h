#pragma once
// kitty graphics pictures: the exact pixels of a scaled screen, in base64
// chunks; each new picture replaces the one placed before it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/frontends/terminal/colour_numbering.h"
#include "screen/render.h"

namespace molven {

class KittyEncoder {
public:
    // Appends the commands that transmit and place the picture at the
    // cursor, the cursor left where it was.
    void append(const ScaledPicture&, std::string& out);

private:
    bool encodePng(const ScaledPicture&);

    std::vector<std::uint8_t> payload_;
    ColourNumbering numbering_;
    NumberedPicture numbered_;
    IndexedImage indexed_;
    std::array<Rgb, 256> palette_{};
    RgbImage rgb_;
};

// The command that removes the picture again.
inline constexpr const char* kKittyDeletePicture = "\x1b_Ga=d,d=I,i=1,q=2\x1b\\";

}  // namespace molven

#pragma once
// kitty graphics pictures: the exact pixels, in base64 chunks; each new
// picture replaces the one placed before it.
#include <cstdint>
#include <string>
#include <vector>

#include "screen/render.h"

namespace molven {

class KittyEncoder {
public:
    // Appends the commands that transmit and place the picture at the
    // cursor, the cursor left where it was.
    void append(const IndexedImage&, std::string& out);

private:
    std::vector<std::uint8_t> payload_;
};

// The command that removes the picture again.
inline constexpr const char* kKittyDeletePicture = "\x1b_Ga=d,d=I,i=1,q=2\x1b\\";

}  // namespace molven

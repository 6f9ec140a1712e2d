#pragma once
// The value of a whole text, as the data file's reader makes it character
// by character.
#include <cstdint>
#include <string_view>

#include "app/number_syntax.h"

namespace molven {

inline std::int16_t numberFromText(std::string_view text) {
    NumberScan scan;
    for (char c : text) scanNumberChar(scan, c);
    return numberValue(scan);
}

}  // namespace molven

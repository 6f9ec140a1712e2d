#pragma once
// The keys of a shown chart, in the words that --help and the web page's
// start panel both use.
#include <span>
#include <string_view>

namespace molven {

struct ChartKeyLine {
    std::string_view keys;     // as the user presses them: "G", "E, Esc"
    std::string_view meaning;  // what they do
};

std::span<const ChartKeyLine> chartKeyLines();

}  // namespace molven

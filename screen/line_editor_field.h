#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace molven {

// The single text field of a typed line: leading blanks skipped; a field in
// double quotes is kept exactly (to the end of the line when the closing
// quote is missing); otherwise it runs to the first comma, trailing spaces
// removed. nullopt when anything but blanks follows the field.
std::optional<std::string> lineField(std::string_view line);

}  // namespace molven

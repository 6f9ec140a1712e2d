#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace molven {

// The code points of a UTF-8 text; nullopt when it is not well-formed
// (stray continuation bytes, truncated or overlong sequences, surrogates).
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text);

}  // namespace molven

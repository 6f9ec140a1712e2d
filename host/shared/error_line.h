#pragma once
// Every line the program writes on standard error starts with its name.
#include <ostream>
#include <string>
#include <string_view>

namespace molven {

inline constexpr std::string_view kErrorLinePrefix = "molven: ";

// Starts a line on `err`; the caller writes the rest and the line end.
inline std::ostream& errorLine(std::ostream& err) { return err << kErrorLinePrefix; }

// The whole line's text without its end.
inline std::string errorLineText(std::string_view text) { return std::string(kErrorLinePrefix) + std::string(text); }

}  // namespace molven

#pragma once
#include <string_view>

#include "font/string_registry.h"
#include "screen/display.h"

namespace molven {

// How deep X may run texts within texts; one more level is fault 5, so a
// text that reaches itself ends instead of running for ever.
inline constexpr int kMaxDrawNesting = 32;

// Runs a draw-command string from LastPoint. Fault 5 (or 13 for a string
// reference of the wrong kind) ends the call; earlier moves stay done.
// String references after X and = are looked up in the registry.
void drawCommands(Display&, std::string_view text, const StringRegistry& strings);
void drawCommands(Display&, std::string_view text);  // no variables to refer to

}  // namespace molven

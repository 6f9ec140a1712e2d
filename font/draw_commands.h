#pragma once
#include <string_view>

#include "screen/display.h"

namespace molven {

class StringRegistry;

// Runs a draw-command string from LastPoint. Fault 5 (or 13 for a string
// reference of the wrong kind) ends the call; earlier moves stay done.
// String references after X and = are looked up in the registry.
void drawCommands(Display&, std::string_view text, const StringRegistry& strings);
void drawCommands(Display&, std::string_view text);  // no variables to refer to

}  // namespace molven

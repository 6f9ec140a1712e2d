#pragma once
// A draw-command text read once into its steps, for texts that run again and
// again (the number glyphs and label prefixes). Only a text that refers to
// no variable (no X, no =) is read ahead: its steps, and the fault that ends
// it if any, then depend on nothing but the text itself.
#include <optional>
#include <string_view>
#include <vector>

#include "font/draw_step.h"
#include "screen/display.h"

namespace molven {

struct CompiledCommands {
    std::vector<DrawStep> steps;  // every step before the fault, if any
    int fault = 0;                // the fault raised after them; 0 for none
};

// nullopt for a text that may refer to a variable.
std::optional<CompiledCommands> compileCommands(std::string_view text);

// Runs the steps from LastPoint exactly as drawCommands runs their text.
void runCompiled(Display&, const CompiledCommands&);

}  // namespace molven

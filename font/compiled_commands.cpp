/*
 * Reads a text into steps once, so that later runs skip the parsing. A fault met while reading is
 * stored with the steps before it and raised again only after runCompiled has applied them, so the
 * drawing done up to that point is the same as when the text runs directly.
 */
#include "font/compiled_commands.h"

#include <algorithm>

#include "screen/fault.h"

namespace molven {

namespace {

// Conservative: any character that reads as X or = may start a reference.
bool mayReferToVariable(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char raw) {
        const char c = foldCommandChar(raw);
        return c == 'X' || c == '=';
    });
}

}  // namespace

std::optional<CompiledCommands> compileCommands(std::string_view text) {
    if (mayReferToVariable(text)) return std::nullopt;
    // Stays empty: texts with = were turned away above, so no number is looked up in it.
    static const StringRegistry none;
    CompiledCommands compiled;
    CommandText t{text};
    try {
        while (const std::optional<char> letter = t.take()) compiled.steps.push_back(readDrawStep(t, *letter, none));
    } catch (const Fault& fault) {
        compiled.fault = fault.number;
    }
    return compiled;
}

void runCompiled(Display& d, const CompiledCommands& compiled) {
    if (d.mode.isText()) raiseFault(fault::kIllegalFunctionCall);
    MovePrefixes prefixes;
    for (const DrawStep& step : compiled.steps) applyDrawStep(d, prefixes, step);
    if (compiled.fault != 0) raiseFault(compiled.fault);
}

}  // namespace molven

/*
 * Carries out each command before reading the next, so whatever was drawn or set before a fault
 * remains. X makes runText, runCommand and runReference call one another on the same Run: a B or N
 * left pending at the end of an inner text therefore acts on the outer text's next move.
 */
#include "font/draw_commands.h"

#include "font/command_text.h"
#include "font/draw_step.h"
#include "font/pen_move.h"
#include "screen/fault.h"

namespace molven {

namespace {

// What every level of a run shares: the screen, the variables, and the
// pending B and N.
struct Run {
    Display& d;
    const StringRegistry& strings;
    MovePrefixes prefixes;
};

void runText(Run&, std::string_view text, int depth);

[[noreturn]] void refuse() { raiseFault(fault::kIllegalFunctionCall); }

void runReference(Run& run, CommandText& t, int depth) {
    const VariableRef reference = t.takeReference();
    if (reference.kind != VariableKind::String) raiseFault(fault::kTypeMismatch);
    const std::optional<std::string_view> text = run.strings.findString(reference.handle);
    // The outermost text has depth 0, so 32 levels of X may run below it and the next is refused,
    // with the same fault as an unknown string.
    if (!text || depth + 1 > kMaxDrawNesting) refuse();
    runText(run, *text, depth + 1);
}

void runCommand(Run& run, CommandText& t, char letter, int depth) {
    if (letter == 'X') return runReference(run, t, depth);
    applyDrawStep(run.d, run.prefixes, readDrawStep(t, letter, run.strings));
}

void runText(Run& run, std::string_view text, int depth) {
    CommandText t{text};
    while (const std::optional<char> letter = t.take()) runCommand(run, t, *letter, depth);
}

}  // namespace

void drawCommands(Display& d, std::string_view text, const StringRegistry& strings) {
    if (d.mode.isText()) refuse();
    Run run{d, strings, {}};
    runText(run, text, 0);
}

void drawCommands(Display& d, std::string_view text) {
    static const StringRegistry none;
    drawCommands(d, text, none);
}

}  // namespace molven

#include "font/draw_commands.h"

#include <cstdint>

#include "font/command_text.h"
#include "font/flood_fill.h"
#include "font/pen_move.h"
#include "screen/colour_rule.h"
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

[[noreturn]] void refuse() { raiseFault(fault::IllegalFunctionCall); }

PenOffset moveDirection(char letter, std::int32_t n) {
    switch (letter) {
        case 'U': return {0, -n};
        case 'D': return {0, n};
        case 'L': return {-n, 0};
        case 'R': return {n, 0};
        case 'E': return {n, -n};
        case 'F': return {n, n};
        case 'G': return {-n, n};
        default: return {-n, -n};  // H
    }
}

void relativeMove(Run& run, PenOffset offset) {
    const PenOffset turned = scaledAndTurned(run.d.g, offset.dx, offset.dy, run.d.mode.aspect);
    const PixelPoint pen = run.d.g.lastPoint;
    movePen(run.d, run.prefixes, pen.x + turned.dx, pen.y + turned.dy);
}

void moveTo(Run& run, CommandText& t) {
    const std::optional<char> first = t.peek();
    const bool relative = first == '+' || first == '-';
    const std::int16_t x = readRequiredNumber(t, run.strings);
    takeComma(t);
    const std::int16_t y = readRequiredNumber(t, run.strings);
    if (relative) return relativeMove(run, {x, y});
    movePen(run.d, run.prefixes, x, y);
    run.d.g.carryX = run.d.g.carryY = 128;
}

void setScale(Run& run, std::int16_t n) {
    if (n < 1 || n > 255) refuse();
    run.d.g.drawScale = n;
}

void setQuarterAngle(Run& run, std::int16_t n) {
    const int quarters = n & 0xFF;
    if (quarters > 3) refuse();
    run.d.g.drawAngle = std::int16_t(90 * quarters);
}

void setTurnAngle(Run& run, CommandText& t) {
    if (t.take() != 'A') refuse();
    const std::int16_t n = readRequiredNumber(t, run.strings);
    if (n < -360 || n > 360) refuse();
    run.d.g.drawAngle = std::int16_t(n < 0 ? n + 360 : n);
}

void paint(Run& run, CommandText& t) {
    const std::int16_t fill = readRequiredNumber(t, run.strings);
    takeComma(t);
    const std::int16_t border = readRequiredNumber(t, run.strings);
    Display& d = run.d;
    d.g.drawingColour = applyColourRule(d, fill);
    floodFill(d, d.g.lastPoint, d.g.drawingColour, applyColourRule(d, border));
}

void runReference(Run& run, CommandText& t, int depth) {
    const std::string_view reference = t.takeReference();
    const auto kind = std::uint8_t(reference[0]);
    if (kind >= 9) refuse();
    if (kind != std::uint8_t(VariableKind::String)) raiseFault(fault::TypeMismatch);
    const auto handle = std::uint16_t(std::uint8_t(reference[1]) | std::uint8_t(reference[2]) << 8);
    const std::optional<std::string_view> text = run.strings.findString(handle);
    if (!text || depth + 1 > kMaxDrawNesting) refuse();
    runText(run, *text, depth + 1);
}

std::int16_t requiredCount(Run& run, CommandText& t) {
    const std::optional<std::int16_t> n = readNumber(t, run.strings);
    if (!n) refuse();
    return *n;
}

void runCommand(Run& run, CommandText& t, char letter, int depth) {
    switch (letter) {
        case 'U': case 'D': case 'L': case 'R': case 'E': case 'F': case 'G': case 'H':
            return relativeMove(run, moveDirection(letter, readNumber(t, run.strings).value_or(1)));
        case 'M': return moveTo(run, t);
        case 'B': run.prefixes.noPaint = true; return;
        case 'N': run.prefixes.keepPen = true; return;
        case 'C': run.d.g.drawingColour = applyColourRule(run.d, requiredCount(run, t)); return;
        case 'S': return setScale(run, requiredCount(run, t));
        case 'A': return setQuarterAngle(run, requiredCount(run, t));
        case 'T': return setTurnAngle(run, t);
        case 'P': return paint(run, t);
        case 'X': return runReference(run, t, depth);
        default: refuse();
    }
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

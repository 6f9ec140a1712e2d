/*
 * Handles a draw command in two halves: readDrawStep parses and checks its operands, and
 * applySettingStep later changes the display's colour, scale or angle, or paints. The DrawStep
 * between them holds values already brought to their final form, such as quarter turns in degrees,
 * so it can be replayed without the text.
 */
#include "font/draw_step.h"

#include "font/flood_fill.h"
#include "screen/colour_rule.h"
#include "screen/fault.h"

namespace molven {

namespace {

[[noreturn]] void refuse() { raiseFault(fault::kIllegalFunctionCall); }

// y grows downwards, so U subtracts. A negative count reverses the direction: U-5 moves as D5
// does. The 32-bit count lets -32768 be negated without overflow.
DrawStep moveInDirection(char letter, std::int32_t n) {
    switch (letter) {
    case 'U': return {DrawAction::MoveBy, 0, -n};
    case 'D': return {DrawAction::MoveBy, 0, n};
    case 'L': return {DrawAction::MoveBy, -n, 0};
    case 'R': return {DrawAction::MoveBy, n, 0};
    case 'E': return {DrawAction::MoveBy, n, -n};
    case 'F': return {DrawAction::MoveBy, n, n};
    case 'G': return {DrawAction::MoveBy, -n, n};
    default: return {DrawAction::MoveBy, -n, -n};  // H
    }
}

DrawStep readMoveTo(CommandText& t, const StringRegistry& strings) {
    const std::optional<char> first = t.peek();
    // The sign has to be seen before the number is read, as the value no longer shows it. Only x
    // decides: "M+10,5" moves by (10, 5), while "M10,-5" goes to the point (10, -5).
    const bool relative = first == '+' || first == '-';
    const std::int16_t x = readRequiredNumber(t, strings);
    takeComma(t);
    const std::int16_t y = readRequiredNumber(t, strings);
    return {relative ? DrawAction::MoveBy : DrawAction::MoveTo, x, y};
}

std::int16_t requiredCount(CommandText& t, const StringRegistry& strings) {
    const std::optional<std::int16_t> n = readNumber(t, strings);
    // Only a letter or the end of the text counts as missing; "C;" passes with 0.
    if (!n) refuse();
    return *n;
}

DrawStep readScale(CommandText& t, const StringRegistry& strings) {
    const std::int16_t n = requiredCount(t, strings);
    if (n < 1 || n > 255) refuse();
    return {DrawAction::Scale, n, 0};
}

DrawStep readQuarterAngle(CommandText& t, const StringRegistry& strings) {
    // Only the low byte counts: 257 acts as 1 and gives 90 degrees, while -1 becomes 255 and is
    // refused.
    const int quarters = requiredCount(t, strings) & 0xFF;
    if (quarters > 3) refuse();
    return {DrawAction::Angle, 90 * quarters, 0};
}

DrawStep readTurnAngle(CommandText& t, const StringRegistry& strings) {
    if (t.take() != 'A') refuse();
    const std::int16_t n = readRequiredNumber(t, strings);
    if (n < -360 || n > 360) refuse();
    // applyDrawStep takes a negative drawAngle to mean scaling without turning, so negative angles
    // are brought round first: -90 is stored as 270 and -360 as 0.
    return {DrawAction::Angle, n < 0 ? n + 360 : n, 0};
}

DrawStep readPaint(CommandText& t, const StringRegistry& strings) {
    const std::int16_t fill = readRequiredNumber(t, strings);
    takeComma(t);
    const std::int16_t border = readRequiredNumber(t, strings);
    return {DrawAction::Paint, fill, border};
}

}  // namespace

DrawStep readDrawStep(CommandText& t, char letter, const StringRegistry& strings) {
    switch (letter) {
    case 'U':
    case 'D':
    case 'L':
    case 'R':
    case 'E':
    case 'F':
    case 'G':
    // A missing count means 1, but a written zero stays zero: "U" moves one unit and "U0" none.
    case 'H': return moveInDirection(letter, readNumber(t, strings).value_or(1));
    case 'M': return readMoveTo(t, strings);
    case 'B': return {DrawAction::NoPaint, 0, 0};
    case 'N': return {DrawAction::KeepPen, 0, 0};
    case 'C': return {DrawAction::Colour, requiredCount(t, strings), 0};
    case 'S': return readScale(t, strings);
    case 'A': return readQuarterAngle(t, strings);
    case 'T': return readTurnAngle(t, strings);
    case 'P': return readPaint(t, strings);
    default: refuse();
    }
}

void applySettingStep(Display& d, const DrawStep& step) {
    GraphicsState& g = d.g;
    switch (step.action) {
    case DrawAction::Colour: g.drawingColour = applyColourRule(d, step.a); return;
    case DrawAction::Scale: g.drawScale = std::int16_t(step.a); return;
    case DrawAction::Angle: g.drawAngle = std::int16_t(step.a); return;
    case DrawAction::Paint:
        // The fill colour becomes the drawing colour for later commands too, and has to be set
        // before floodFill reads it.
        g.drawingColour = applyColourRule(d, step.a);
        floodFill(d, g.lastPoint, g.drawingColour, applyColourRule(d, step.b));
        return;
    default: return;  // the pen's steps, carried out by applyDrawStep
    }
}

}  // namespace molven

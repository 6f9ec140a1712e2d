/*
 * Turns the raw bytes of a draw-command text into letters, variable references and 16-bit numbers.
 * Blanks are skipped and case is folded in peek, on which take and the number readers build;
 * takeReference alone reads raw bytes at the current position. A fault leaves by exception, with
 * the position wherever reading had got to.
 */
#include "font/command_text.h"

#include <cmath>

#include "screen/fault.h"
#include "screen/world_mapping.h"

namespace molven {

namespace {

bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of the numeric variable a reference after = names.
std::int16_t referencedNumber(VariableRef reference, const StringRegistry& strings) {
    const VariableKind kind = reference.kind;
    if (kind != VariableKind::Integer && kind != VariableKind::Single && kind != VariableKind::Double) {
        raiseFault(fault::kTypeMismatch);
    }
    const std::optional<double> value = strings.findNumber(kind, reference.handle);
    if (!value) raiseFault(fault::kIllegalFunctionCall);
    const double rounded = roundHalfEven(*value);
    // The negated test also refuses NaN, which fails both comparisons. The range applies after
    // rounding, so 32767.4 still passes.
    if (!(rounded >= -32768 && rounded <= 32767)) raiseFault(fault::kIllegalFunctionCall);
    return std::int16_t(rounded);
}

std::uint16_t readDigits(CommandText& t) {
    std::uint16_t value = 0;
    // A sixth digit stays in the text for the next reader. Blanks between digits are passed over,
    // so "1 2" reads as 12. The value wraps as it grows: 65541 becomes 5.
    for (int count = 0; count < 5; ++count) {
        const std::optional<char> c = t.peek();
        if (!c || !isDigit(*c)) break;
        t.take();
        value = std::uint16_t(value * 10 + (*c - '0'));
    }
    return value;
}

}  // namespace

char foldCommandChar(char raw) {
    unsigned code = std::uint8_t(raw);
    // 'a' is 97 and becomes 65, 'A'; code 225 becomes 193 and, without its high bit, 65 too.
    if (code >= 96) code -= 32;
    return char(code & 0x7F);
}

std::optional<char> CommandText::peek() {
    while (position < text.size() && text[position] == ' ') ++position;
    // Blanks are recognised before folding, so a code such as 192, which folds to a blank, is
    // returned and not skipped.
    if (position == text.size()) return std::nullopt;
    return foldCommandChar(text[position]);
}

std::optional<char> CommandText::take() {
    const std::optional<char> c = peek();
    if (c) ++position;
    return c;
}

VariableRef CommandText::takeReference() {
    if (text.size() - position < 3) raiseFault(fault::kIllegalFunctionCall);
    const auto kindCode = std::uint8_t(text[position]);
    if (kindCode >= 9) raiseFault(fault::kIllegalFunctionCall);
    // The low byte comes first: 0x34 then 0x12 is handle 0x1234. No blank is skipped, since 32 is
    // a valid byte here.
    const auto handle = std::uint16_t(std::uint8_t(text[position + 1]) | std::uint8_t(text[position + 2]) << 8);
    position += 3;
    return {VariableKind(kindCode), handle};
}

std::optional<std::int16_t> readNumber(CommandText& t, const StringRegistry& strings) {
    std::optional<char> c = t.peek();
    // Other characters count as a number without digits: a comma here gives 0 and stays in the
    // text.
    if (!c || isLetter(*c)) return std::nullopt;

    bool negative = false;
    for (; c == '+' || c == '-'; c = t.peek()) {
        if (*c == '-') negative = !negative;
        t.take();
    }
    std::uint16_t value = 0;
    if (c == '=') {
        t.take();
        value = std::uint16_t(referencedNumber(t.takeReference(), strings));
    } else {
        value = readDigits(t);
    }
    if (t.peek() == ';') t.take();
    // Negation is done unsigned so that it wraps: -40000 gives 25536, and -32768 comes out
    // exactly.
    return std::int16_t(negative ? std::uint16_t(-value) : value);
}

std::int16_t readRequiredNumber(CommandText& t, const StringRegistry& strings) {
    if (!t.peek()) raiseFault(fault::kIllegalFunctionCall);
    return readNumber(t, strings).value_or(0);
}

void takeComma(CommandText& t) {
    if (t.peek() != ',') raiseFault(fault::kIllegalFunctionCall);
    t.take();
}

}  // namespace molven

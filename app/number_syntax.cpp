/*
 * Turns the characters of a number field into a 16-bit integer. scanNumberChar is fed one
 * character at a time and moves a NumberScan through its phases without raising a fault;
 * numberValue then rounds, checks the range and raises any fault, so a caller can consume the
 * whole field first. plainDecimalPrefix is a short cut for simple decimals and leaves whatever it
 * cannot settle to the scan.
 */
#include "app/number_syntax.h"

#include "screen/fault.h"

namespace molven {
namespace {

using Phase = NumberScan::Phase;

// Far beyond any exponent that still matters, far below int64 limits.
constexpr std::int64_t kExponentCeiling = std::int64_t(1) << 50;
// Well above 32767, so a clamped value is still refused, and low enough that one more digit, at
// most 0x100000 times 16 plus 15, cannot wrap 32 bits.
constexpr std::uint32_t kRadixCeiling = 0x100000;
// Magnitudes from here on cannot fit, whatever the sign.
constexpr std::int64_t kTooLarge = 100000;

char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
bool isIgnoredSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool isTypeMark(char c) { return c == '%' || c == '&' || c == '!' || c == '#'; }

// Both operands stay within the ceiling in size, so the sum cannot overflow before it is clamped.
std::int64_t saturatingStep(std::int64_t value, std::int64_t delta) {
    const std::int64_t next = value + delta;
    if (next > kExponentCeiling) return kExponentCeiling;
    if (next < -kExponentCeiling) return -kExponentCeiling;
    return next;
}

// Expects capitals, which scanNumberChar provides. A digit too large for the radix, such as 9 in
// octal, gives -1 just as a non-digit does.
int radixDigit(int radix, char c) {
    int value = -1;
    if (isDecimalDigit(c)) value = c - '0';
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < radix ? value : -1;
}

// Any character that cannot continue the number ends it, and the rest of the field is ignored:
// "12x7" reads as 12.
void endWithMark(NumberScan& s, char c) {
    if (isTypeMark(c)) s.typeMark = c;
    s.phase = Phase::Done;
}

// The digits stand for a fraction 0.ddd times ten to the power pointExponent. "12.5" keeps 1, 2, 5
// with pointExponent 2; "0.05" keeps only 5 with pointExponent -1. The first digit kept is thus
// not zero, which roundedMagnitude relies on.
void addMantissaDigit(NumberScan& s, char c) {
    const std::uint8_t digit = std::uint8_t(c - '0');
    s.anyDigit = true;
    if (s.digitCount == 0 && digit == 0) {
        // A leading zero: before the point it is nothing, after it a place.
        if (s.sawPoint) s.pointExponent = saturatingStep(s.pointExponent, -1);
        return;
    }
    // Digits beyond the kept ones still move the point below, but of their values only whether one
    // was not zero is remembered, for the rounding.
    if (s.digitCount < NumberScan::kKeptDigits) s.digits[std::size_t(s.digitCount++)] = digit;
    else if (digit != 0) s.droppedNonZero = true;
    if (!s.sawPoint) s.pointExponent = saturatingStep(s.pointExponent, 1);
}

void addRadixDigit(NumberScan& s, int digit) {
    s.anyDigit = true;
    const std::uint32_t next = s.radixValue * std::uint32_t(s.radix) + std::uint32_t(digit);
    s.radixValue = next > kRadixCeiling ? kRadixCeiling : next;
}

void scanStart(NumberScan& s, char c) {
    if (isIgnoredSpace(c)) return;
    s.phase = Phase::Mantissa;
    if (c == '&') s.phase = Phase::Ampersand;
    else if (c == '-') s.negative = true;
    else if (c == '.') s.sawPoint = true;
    else if (isDecimalDigit(c)) addMantissaDigit(s, c);
    else if (c != '+') s.phase = Phase::Done;
}

void scanAmpersand(NumberScan& s, char c) {
    s.phase = Phase::Radix;
    if (c == 'H') s.radix = 16;
    else if (c == 'O') s.radix = 8;
    else if (radixDigit(8, c) >= 0) {
        // An ampersand followed directly by a digit means octal, and that digit already counts:
        // "&17" is 15.
        s.radix = 8;
        addRadixDigit(s, radixDigit(8, c));
    } else {
        s.phase = Phase::Done;
    }
}

void scanRadix(NumberScan& s, char c) {
    const int digit = radixDigit(s.radix, c);
    if (digit >= 0) addRadixDigit(s, digit);
    else endWithMark(s, c);
}

void scanMantissa(NumberScan& s, char c) {
    if (isIgnoredSpace(c)) return;
    if (isDecimalDigit(c)) addMantissaDigit(s, c);
    else if (c == '.' && !s.sawPoint) s.sawPoint = true;
    else if (c == 'E' || c == 'D') {
        s.sawExponentMark = true;
        s.phase = Phase::ExponentStart;
    } else {
        endWithMark(s, c);
    }
}

// A sign is accepted only directly after the E or D; later it ends the number. An exponent mark
// without digits leaves the exponent at 0.
void scanExponent(NumberScan& s, char c) {
    if (isIgnoredSpace(c)) return;
    if (isDecimalDigit(c)) {
        s.phase = Phase::ExponentDigits;
        s.exponent = s.exponent >= kExponentCeiling / 10 ? kExponentCeiling : s.exponent * 10 + (c - '0');
    } else if (s.phase == Phase::ExponentStart && (c == '+' || c == '-')) {
        s.negativeExponent = c == '-';
        s.phase = Phase::ExponentDigits;
    } else {
        endWithMark(s, c);
    }
}

// The magnitude rounded half to even, or kTooLarge and above.
std::int64_t roundedMagnitude(const NumberScan& s) {
    if (s.digitCount == 0) return 0;
    const std::int64_t shift = saturatingStep(s.pointExponent, s.negativeExponent ? -s.exponent : s.exponent);
    // The first digit is not zero, so a shift of 6 means at least 100000.
    if (shift > 5) return kTooLarge;
    if (shift < 0) return 0;  // below 0.1
    const int whole = int(shift);
    std::int64_t magnitude = 0;
    // Places past the last digit are filled with zeros: "1.5E2" has shift 3 and digits 1, 5, which
    // gives 150.
    for (int i = 0; i < whole; ++i) magnitude = magnitude * 10 + (i < s.digitCount ? s.digits[std::size_t(i)] : 0);
    const int firstFraction = whole < s.digitCount ? s.digits[std::size_t(whole)] : 0;
    bool restNonZero = s.droppedNonZero;
    for (int i = whole + 1; i < s.digitCount; ++i) restNonZero = restNonZero || s.digits[std::size_t(i)] != 0;
    const bool aboveHalf = firstFraction > 5 || (firstFraction == 5 && restNonZero);
    const bool exactlyHalf = firstFraction == 5 && !restNonZero;
    // 2.5 gives 2 and 3.5 gives 4, while 2.51 gives 3 because a later digit lifts it above the
    // half.
    if (aboveHalf || (exactlyHalf && magnitude % 2 == 1)) ++magnitude;
    return magnitude;
}

bool fitsSixteenBits(std::int64_t value) { return value >= -32768 && value <= 32767; }

// No sign is considered here, because after a sign the scan is in the Mantissa phase, where an
// ampersand ends the number instead of starting a radix.
std::int16_t radixNumberValue(const NumberScan& s) {
    const std::int64_t value = s.radixValue;
    if (s.typeMark == '%' && !fitsSixteenBits(value)) raiseFault(fault::kTypeMismatch);
    if (!fitsSixteenBits(value)) raiseFault(fault::kOverflow);
    return std::int16_t(value);
}

// The type mark decides which fault is raised: "40000%" is a type mismatch, "40000" and "40000&"
// overflow. Both marks also refuse a point or an exponent, so "12.0%" is a type mismatch although
// its value fits.
std::int16_t decimalNumberValue(const NumberScan& s) {
    const bool writtenWhole = !s.sawPoint && !s.sawExponentMark;
    if (s.typeMark == '&' && !writtenWhole) raiseFault(fault::kTypeMismatch);
    const std::int64_t magnitude = roundedMagnitude(s);
    const std::int64_t value = s.negative ? -magnitude : magnitude;
    if (s.typeMark == '%' && !(writtenWhole && fitsSixteenBits(value))) raiseFault(fault::kTypeMismatch);
    // Tested after rounding and with the sign applied, so -32768 passes while 32767.5 rounds to
    // 32768 and overflows.
    if (!fitsSixteenBits(value)) raiseFault(fault::kOverflow);
    return std::int16_t(value);
}

}  // namespace

void scanNumberChar(NumberScan& s, char c) {
    c = upper(c);
    switch (s.phase) {
    case Phase::Start: scanStart(s, c); break;
    case Phase::Ampersand: scanAmpersand(s, c); break;
    case Phase::Radix: scanRadix(s, c); break;
    case Phase::Mantissa: scanMantissa(s, c); break;
    case Phase::ExponentStart:
    case Phase::ExponentDigits: scanExponent(s, c); break;
    case Phase::Done: break;
    }
}

// A field without any digit, such as an empty one, a lone minus sign or plain letters, is 0 and
// not a fault.
std::int16_t numberValue(const NumberScan& s) {
    if (!s.anyDigit) return 0;
    return s.radix != 0 ? radixNumberValue(s) : decimalNumberValue(s);
}

// Returns the length of the number, or 0 with value untouched when there is none or it does not
// fit. The caller must look at the byte after it: for "123456" the scan stops after five digits
// and returns 5, and the 6 that follows shows that the number is not complete.
std::size_t plainDecimalPrefix(std::string_view text, std::int16_t& value) {
    const bool negative = !text.empty() && text.front() == '-';
    std::size_t at = negative ? 1 : 0;
    const std::size_t firstDigit = at;
    std::int32_t magnitude = 0;
    while (at < text.size() && at - firstDigit < 5 && isDecimalDigit(text[at]))
        magnitude = magnitude * 10 + (text[at++] - '0');
    // "40000" is turned down here, so that the full scan raises the Overflow; the limits differ by
    // one to let -32768 through.
    if (at == firstDigit || magnitude > (negative ? 32768 : 32767)) return 0;
    value = std::int16_t(negative ? -magnitude : magnitude);
    return at;
}

}  // namespace molven

#pragma once
// The syntax of a number field, scanned one character at a time, and its
// conversion into a 16-bit field. Only a bounded part of the digits is
// kept: enough to round exactly and to tell any overflow.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace molven {

struct NumberScan {
    enum class Phase : std::uint8_t { Start, Ampersand, Radix, Mantissa, ExponentStart, ExponentDigits, Done };
    static constexpr int kKeptDigits = 16;

    Phase phase = Phase::Start;
    char typeMark = 0;  // '%', '&', '!', '#' or 0
    bool anyDigit = false;

    // "&H" and "&O" forms: the digits' value, held at RadixCeiling once above it.
    int radix = 0;
    std::uint32_t radixValue = 0;

    // Decimal forms: the value is 0.d1d2d3... x 10^(pointExponent +/- exponent),
    // d1 being the first significant digit.
    bool negative = false;
    bool sawPoint = false;
    bool sawExponentMark = false;
    bool negativeExponent = false;
    std::array<std::uint8_t, kKeptDigits> digits{};
    int digitCount = 0;
    bool droppedNonZero = false;  // a non-zero digit past the kept ones
    std::int64_t pointExponent = 0;
    std::int64_t exponent = 0;
};

// Feeds the next character of the field's text.
void scanNumberChar(NumberScan&, char c);

// The 16-bit value of the scanned number: whole numbers in range as they
// are, others rounded to nearest with a half going to the even neighbour.
// Faults: "Type mismatch" for a type mark that does not suit the number,
// "Overflow" for a result outside -32768..32767. No digits at all give 0.
std::int16_t numberValue(const NumberScan&);

// A plain decimal number at the start of the text: an optional minus sign
// and one to five digits, nothing else, whose value fits 16 bits. Gives the
// number of characters it takes, or 0 (the text is left to the full
// syntax, which gives the same value for every text this takes).
std::size_t plainDecimalPrefix(std::string_view text, std::int16_t& value);

}  // namespace molven

// Number texts of the data file and their 16-bit values.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/number_syntax.h"
#include "support/number_text.h"
#include "screen/fault.h"

namespace molven {
namespace {

// The value, or the fault as a negative number.
int outcome(const std::string& text) {
    try {
        return numberFromText(text);
    } catch (const Fault& f) {
        // Fault numbers are taken below -100000, clear of the 16-bit values, so one int can carry
        // either result.
        return -100000 - f.number;
    }
}

constexpr int kOverflow = -100000 - fault::kOverflow;
constexpr int kMismatch = -100000 - fault::kTypeMismatch;

struct Case {
    std::string text;
    int expected;
};

void expectAll(std::initializer_list<Case> cases) {
    // EXPECT lets the remaining cases run after a failure, and the quotes make empty texts and
    // blanks visible in the message.
    for (const Case& c : cases) EXPECT_EQ(outcome(c.text), c.expected) << '"' << c.text << '"';
}

// Only an exact half goes to the even neighbour: 2.5 gives 2, but 2.51 gives 3. The exponent is
// applied before rounding, so 25E-1 is also 2.
TEST(NumberSyntax, RoundsHalfToEven) {
    // clang-format off
    expectAll({
        {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"0.5", 0}, {"1.5", 2}, {"-0.5", 0}, {"-1.5", -2},
        {"2.51", 3}, {"2.4999", 2}, {".51", 1}, {"-.51", -1}, {"0.05", 0}, {"15E-1", 2}, {"25E-1", 2},
        {"123E-2", 1}, {"0.000", 0},
    });
    // clang-format on
}

// An exponent without digits counts as zero, and a second mark ends the number, so 1E3E4 is 1000.
// A zero stays 0 under a huge exponent instead of overflowing.
TEST(NumberSyntax, ExponentsAndTheirMarks) {
    // clang-format off
    expectAll({
        {"1E3", 1000}, {"1D2", 100}, {"1e3", 1000}, {"1d2", 100}, {"1E+2", 100}, {"5E-1", 0},
        {"1E", 1}, {"1E+", 1}, {"1E3E4", 1000}, {"0E99999999999999999999", 0},
        {"1E-99999999999999999999", 0}, {"1E99999999999999999999", kOverflow},
    });
    // clang-format on
}

TEST(NumberSyntax, WholeNumbersAndTheSixteenBitRange) {
    // clang-format off
    expectAll({
        {"32767", 32767}, {"-32768", -32768}, {"32768", kOverflow}, {"-32769", kOverflow}, {"40000", kOverflow},
        {"32767.5", kOverflow}, {"32767.4", 32767}, {"-32768.5", -32768}, {"-32768.6", kOverflow},
        {"+5", 5}, {"007", 7}, {"-0", 0}, {"99999", kOverflow}, {"100000", kOverflow},
    });
    // clang-format on
}

// Hex values above 7FFF overflow and do not wrap to negatives. A digit outside the base ends the
// number, so &18 is octal 1, and a sign before the & gives 0.
TEST(NumberSyntax, HexAndOctalForms) {
    // clang-format off
    expectAll({
        {"&H7FFF", 32767}, {"&h7fff", 32767}, {"&HFFFF", kOverflow}, {"&H8000", kOverflow}, {"&HFFFFFFFFFFFF", kOverflow},
        {"&O17", 15}, {"&o17", 15}, {"&17", 15}, {"&18", 1}, {"&O8", 0}, {"&H", 0}, {"&", 0}, {"&X1", 0},
        {"&H1G", 1}, {"&H1\t2", 1}, {"\t&H10", 16}, {"-&H10", 0},
    });
    // clang-format on
}

// A % accepts only whole-number forms in range, so even 1.0% is a mismatch. 40000& passes its mark
// and then overflows the 16-bit result. Text after a mark is ignored.
TEST(NumberSyntax, TypeMarks) {
    // clang-format off
    expectAll({
        {"1%", 1}, {"-32768%", -32768}, {"1.5%", kMismatch}, {"1.0%", kMismatch}, {"1E3%", kMismatch},
        {"40000%", kMismatch}, {"&H10%", 16}, {"&HFFFF%", kMismatch},
        {"12&", 12}, {"1.5&", kMismatch}, {"1E3&", kMismatch}, {"40000&", kOverflow}, {"&H10&", 16},
        {"1.5!", 2}, {"2.5#", 2}, {"40000!", kOverflow}, {"1%5", 1}, {"1\t%", 1},
    });
    // clang-format on
}

// A text without leading digits is 0 and not a fault. Tabs and line feeds between decimal digits
// are skipped, so 1, tab, 2 reads as 12.
TEST(NumberSyntax, JunkSpacesAndMissingDigits) {
    // clang-format off
    expectAll({
        {"12abc", 12}, {"abc", 0}, {"", 0}, {"-", 0}, {".", 0}, {"+-5", 0}, {"1.2.3", 1},
        {"1\t2", 12}, {"1\n2", 12}, {"- 1", -1}, {"%", 0}, {".%", 0}, {"\"12\"", 0},
    });
    // clang-format on
}

// A digit 100000 places down must still break a tie: 0.5 followed by zeros is 0, but with a final
// 1 it is 1. A double would turn the last case into 32767.5 and overflow.
TEST(NumberSyntax, LongDigitStringsKeepTheirExactValue) {
    const std::string zeros(100000, '0');
    expectAll({
        {std::string(100000, '9'), kOverflow},
        {"1" + zeros, kOverflow},
        {"-1" + zeros, kOverflow},
        {zeros + "1", 1},
        {"0." + zeros + "1", 0},
        {"0.5" + zeros, 0},
        {"0.5" + zeros + "1", 1},
        {"2.5" + zeros, 2},
        {"1" + zeros + "E-100000", 1},
        {"1" + zeros + "E-100004", 0},
        {"25" + zeros + "E-100001", 2},
        {"35" + zeros + "E-100001", 4},
        {"0.50000000000000000000001", 1},
        {"1.00000000000000000000001", 1},
        {"32767.49999999999999999999", 32767},
    });
}

}  // namespace
}  // namespace molven

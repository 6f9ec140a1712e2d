/*
 * Runs roundHalfEven and std::nearbyint over chosen edge values and a large seeded random set, and
 * compares both value and sign.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "screen/world_mapping.h"

namespace molven::testing {
namespace {

// The rounding is done by hand; it must agree bit for bit (the sign of a
// zero included) with the library's rounding in the default mode.
TEST(RoundHalfEven, AgreesWithTheLibraryRoundingEverywhere) {
    std::mt19937_64 random(7);
    // From 2^52 on, doubles have no fraction. 2^52 - 0.5 is the largest tie and rounds up to the
    // even 2^52.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.25,
                                  -0.25,
                                  0x1p52,
                                  -0x1p52,
                                  0x1p52 - 0.5,
                                  -(0x1p52 - 0.5),
                                  0x1p52 + 1,
                                  0x1p53 + 2,
                                  1e300,
                                  -1e300,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::denorm_min()};
    for (int i = 0; i < 200000; ++i) {
        const double whole = double(std::int64_t(random() % 4000000) - 2000000);
        // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
        values.push_back(whole + 0.5);                             // exact halves
        values.push_back(whole + double(random() % 1024) / 1024);  // binary fractions
        // The shift leaves 53 bits, which a double holds exactly; the exponent then spreads them
        // from tiny to huge.
        values.push_back(std::ldexp(double(random() >> 11), int(random() % 120) - 60) * (i % 2 ? 1 : -1));
    }
    for (double v : values) {
        const double expected = std::nearbyint(v);
        const double got = roundHalfEven(v);
        EXPECT_EQ(got, expected) << v;
        // Zero and minus zero compare equal, so only the sign bit tells that -0.25 must give -0.
        EXPECT_EQ(std::signbit(got), std::signbit(expected)) << v;
    }
    // NaN equals nothing, itself included, so it cannot go through the loop above.
    EXPECT_TRUE(std::isnan(roundHalfEven(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
}  // namespace molven::testing

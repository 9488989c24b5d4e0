// RoundTo18Digits in 128-bit integers must give exactly the digits of the C library's exact
// conversion (RoundTo18DigitsByLibrary): compared on named cases and on sweeps around powers of
// ten, ties and wide ranges.
#include "core/decimal_digits.h"
#include "core/failure.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

using clubdeco::Extended;
using clubdeco::RoundTo18Digits;
using clubdeco::RoundTo18DigitsByLibrary;
using clubdeco::TDecimalDigits;

// The expected digits are an 18-digit integer followed by the power of ten of its first digit:
// 11.0662460567823 is 110662460567823000 with exponent 1, and 0.1 has exponent -1.
struct TCase {
    const char* name;
    Extended value;
    TDecimalDigits expected;
};

void PrintTo(const TCase& c, std::ostream* out) {
    *out << c.name;
}

class RoundTo18DigitsCase : public testing::TestWithParam<TCase> {};

TEST_P(RoundTo18DigitsCase, GivesTheExpectedDigits) {
    const TCase& c = GetParam();
    EXPECT_EQ(RoundTo18Digits(c.value), c.expected);
    EXPECT_EQ(RoundTo18Digits(-c.value), c.expected) << "the sign is ignored";
    // Checking the reference against the same table matters because the sweeps below only compare
    // the two functions with each other and would miss an error they share.
    EXPECT_EQ(RoundTo18DigitsByLibrary(c.value), c.expected) << "the reference agrees";
}

// The case below 10^19 is nineteen nines: rounding to 18 digits carries through all of them, so
// the digits become 1 followed by zeros and the exponent rises from 18 to 19.
INSTANTIATE_TEST_SUITE_P(
    Named, RoundTo18DigitsCase,
    testing::Values(
        TCase{"one", 1.0L, {100000000000000000ULL, 0}},
        TCase{"result", 11.0662460567823L, {110662460567823000ULL, 1}},
        TCase{"tenth", 0.1L, {100000000000000000ULL, -1}},
        TCase{"below_ten_to_the_19", 9999999999999999999.0L, {100000000000000000ULL, 19}},
        // 10^18 + 5 · 10^0 is exact: a tie at the 19th digit goes to the even neighbour.
        TCase{"tie_to_even_down", 1000000000000000005.0L * 10, {100000000000000000ULL, 19}},
        TCase{"tie_to_even_up", 1000000000000000015.0L * 10, {100000000000000002ULL, 19}},
        TCase{"largest", std::numeric_limits<Extended>::max(), {118973149535723177ULL, 4932}},
        TCase{"smallest_normal",
              std::numeric_limits<Extended>::min(),
              {336210314311209351ULL, -4932}},
        TCase{"tiny_double", 1e-300L, {100000000000000000ULL, -300}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoundTo18Digits, AgreesWithTheLibraryAroundPowersOfTen) {
    for (int k = -40; k <= 60; ++k) {
        // The power need not be exact, since it is only a starting point for both functions.
        // Neighbours just below it test the carry: under 1 they are about 5.4e-20 apart, so the
        // first nine round up to 1 and later ones to 0.999999999999999999, with the exponent
        // changing from 0 to -1.
        Extended up = std::pow(10.0L, static_cast<Extended>(k));
        Extended down = up;
        for (int step = 0; step < 40; ++step) {
            ASSERT_EQ(RoundTo18Digits(up), RoundTo18DigitsByLibrary(up))
                << "10^" << k << " + " << step;
            ASSERT_EQ(RoundTo18Digits(down), RoundTo18DigitsByLibrary(down))
                << "10^" << k << " - " << step;
            up = std::nextafter(up, std::numeric_limits<Extended>::infinity());
            down = std::nextafter(down, Extended{0});
        }
    }
}

TEST(RoundTo18Digits, AgreesWithTheLibraryOnTiesAndWideRanges) {
    // The fixed seed gives the same values on every run, so a reported mismatch can be reproduced.
    std::mt19937_64 random(2026);
    for (int i = 0; i < 200000; ++i) {
        // Exact integers whose 19th digit is a 5 followed by zeros: ties.
        const std::uint64_t base = 100000000000000000ULL + random() % 900000000000000000ULL;
        // The base has 18 digits, so the result is below 10^19 and thus below 2^64. It fits a
        // 64-bit significand exactly, which keeps the final 5 a true tie.
        const Extended tie = static_cast<Extended>(base) * 10 + 5;
        ASSERT_EQ(RoundTo18Digits(tie), RoundTo18DigitsByLibrary(tie)) << base << "5";
        // Any significand, binary exponents across the exact path's range and beyond.
        const Extended wide = std::ldexp(static_cast<Extended>(random() | (1ULL << 63)),
                                         static_cast<int>(random() % 400) - 250);
        ASSERT_EQ(RoundTo18Digits(wide), RoundTo18DigitsByLibrary(wide))
            << static_cast<double>(wide);
        // Setting the top bit makes the significand use all 64 bits. The exponent runs from -16000
        // to 15999, so values lie between 2^-15937 and 2^16063, which reaches far out yet stays
        // among the finite, normal numbers.
        const Extended any = std::ldexp(static_cast<Extended>(random() | (1ULL << 63)),
                                        static_cast<int>(random() % 32000) - 16000);
        ASSERT_EQ(RoundTo18Digits(any), RoundTo18DigitsByLibrary(any)) << static_cast<double>(any);
    }
}

TEST(RoundTo18Digits, RefusesWhatHasNoDigits) {
    for (const Extended value : {Extended{0}, std::numeric_limits<Extended>::infinity(),
                                 std::numeric_limits<Extended>::quiet_NaN()}) {
        // Zero has no first nonzero digit to take an exponent from, and infinity and NaN have no
        // decimal digits, so each must throw instead of returning a made-up result.
        EXPECT_THROW(RoundTo18Digits(value), clubdeco::TFailure) << static_cast<double>(value);
    }
}

} // namespace

#include "core/decimal_text.h"
#include "core/failure.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace clubdeco {
namespace {

struct TFixedCase {
    double value;
    int decimals;
    const char* text;
};

// Messages and labels: exact decimals, and a number too long for plain digits still reads as
// itself instead of the bytes a failed conversion leaves in the buffer ("The overlap of
// 190.0" for 1e308).
TEST(FixedText, CLocaleDigitsEvenForHugeNumbers) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const TFixedCase& c : {TFixedCase{200, 1, "200.0"}, TFixedCase{39.96, 1, "40.0"},
                                TFixedCase{0.994037, 5, "0.99404"}, TFixedCase{-0.04, 1, "-0.0"},
                                TFixedCase{123456789012345.6, 1, "123456789012345.6"},
                                TFixedCase{1e15, 1, "1e+15"}, TFixedCase{1e308, 1, "1e+308"},
                                TFixedCase{-1e308, 80, "-1e+308"}, TFixedCase{inf, 1, "inf"},
                                TFixedCase{-inf, 1, "-inf"}}) {
        EXPECT_EQ(FixedText(c.value, c.decimals), c.text) << c.value;
    }
}

TEST(ShortestText, ReadsBackExactly) {
    EXPECT_EQ(ShortestText(4.385), "4.385");
    EXPECT_EQ(ShortestText(1e308), "1e+308");
    EXPECT_EQ(ShortestText(0.1 + 0.2), "0.30000000000000004");
}

TEST(TrimmedText, RefusesWhatDoesNotFit) {
    EXPECT_EQ(TrimmedText(-1e-9), "0");
    EXPECT_EQ(TrimmedText(12.5, 12), "12.5");
    EXPECT_THROW(TrimmedText(1e308, 100), TFailure);
}

struct TLengthCase {
    const char* text;
    const char* separator;
    std::optional<double> value;
};

// Options in mm take the point and the entries' separator alike.
TEST(ReadMillimetres, PointAndTheEntriesSeparator) {
    for (const TLengthCase& c : {
             TLengthCase{"7.5", ".", 7.5},
             TLengthCase{"7.5", ",", 7.5},
             TLengthCase{"7,5", ",", 7.5},
             TLengthCase{"7,5", ".", std::nullopt},
             TLengthCase{"7,5.1", ",", std::nullopt},
             TLengthCase{"1e2", ",", 100},
             TLengthCase{"-3", ".", -3},
             TLengthCase{"", ".", std::nullopt},
             TLengthCase{" 7", ".", std::nullopt},
             TLengthCase{"7mm", ".", std::nullopt},
             TLengthCase{"1e999", ".", std::nullopt},
             TLengthCase{"inf", ".", std::nullopt},
             TLengthCase{"nan", ".", std::nullopt},
             TLengthCase{"7٫5", "٫", 7.5},
         }) {
        EXPECT_EQ(ReadMillimetres(c.text, c.separator), c.value)
            << "'" << c.text << "' with '" << c.separator << "'";
    }
}

} // namespace
} // namespace clubdeco

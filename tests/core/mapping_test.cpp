// The mappings from centimetres to device pixels: rounding, extended products, range.
#include "core/decoration.h"
#include "core/failure.h"
#include "core/mapping.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace clubdeco {
namespace {

// The value is held in extended precision so that a case reaches the function exactly as written,
// without a rounding to double on the way.
struct TRoundCase {
    std::string name;
    Extended value;
    std::int32_t expected;
};

class RoundToDeviceTest : public ::testing::TestWithParam<TRoundCase> {};

TEST_P(RoundToDeviceTest, NearestTiesToEven) {
    EXPECT_EQ(RoundToDevice(GetParam().value), GetParam().expected);
}

// Ties go to the even neighbour, so 1.5 and 2.5 both give 2. At the lower end −2147483648.5 is a
// tie that lands on the smallest 32-bit value and is accepted. That value is written as
// −2147483647 − 1 because the literal 2147483648 does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundToDeviceTest,
    ::testing::Values(TRoundCase{"HalfToZero", 0.5L, 0}, TRoundCase{"OneAndHalfToTwo", 1.5L, 2},
                      TRoundCase{"TwoAndHalfToTwo", 2.5L, 2},
                      TRoundCase{"MinusHalfToZero", -0.5L, 0},
                      TRoundCase{"MinusTwoAndHalfToMinusTwo", -2.5L, -2},
                      TRoundCase{"JustAboveHalf", 2.5L + 1e-15L, 3},
                      TRoundCase{"Largest", 2147483647.4L, 2147483647},
                      TRoundCase{"SmallestByTieToEven", -2147483648.5L, -2147483647 - 1}),
    [](const auto& info) { return info.param.name; });

// The range is judged after rounding, which makes its ends asymmetric: 2147483647.5 ties upwards
// to 2147483648 and is refused, while −2147483648.5 is still accepted and only a value 1e-9 below
// it is not. That small step survives in the extended type but would vanish in a double of this
// size. NaN compares false with every bound, so it needs a case of its own.
TEST(RoundToDevice, RefusesWhatDoesNotFitInt32) {
    const Extended inf = std::numeric_limits<Extended>::infinity();
    for (Extended v : {2147483647.5L, 2147483648.0L, -2147483649.0L, -2147483648.5L - 1e-9L, inf,
                       -inf, std::numeric_limits<Extended>::quiet_NaN(), 1e300L}) {
        try {
            RoundToDevice(v);
            // Records the failure without leaving the test, so the remaining values are still
            // tried.
            ADD_FAILURE() << "accepted " << static_cast<double>(v);
        } catch (const TFailure& failure) {
            EXPECT_STREQ(failure.what(), OutOfRangeMessage);
        }
    }
}

// 15 × v formed in double would land exactly on a half and round to even; at extended
// precision the product lies just off the half and rounds the other way.
struct TScreenCase {
    double v;
    std::int32_t expected;
};

class ScreenCoordTest : public ::testing::TestWithParam<TScreenCase> {};

// For 0.36666666666666664 the extended product is just under 5.5 and gives 5, where a product
// rounded to double would be 5.5 and give 6. For 0.43333333333333335 it is just over 6.5 and gives
// 7 instead of 6.
TEST_P(ScreenCoordTest, ProductAtExtendedPrecision) {
    EXPECT_EQ(ScreenCoord(GetParam().v), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, ScreenCoordTest,
                         ::testing::Values(TScreenCase{0.36666666666666664, 5},  // 5.4999…
                                           TScreenCase{0.43333333333333335, 7},  // 6.5000…2
                                           TScreenCase{0.6333333333333333, 9},   // 9.4999…
                                           TScreenCase{15.066246056782335, 226}, // 225.99
                                           TScreenCase{-0.1, -2}, TScreenCase{0, 0}));

// Centimetres are scaled by 10 and then by the pixels per millimetre, here 10 × 0.25 = 2.5. The
// chosen numbers are exact in binary, so 2.5 and 7.5 are true ties and not values close to one.
TEST(PrintMapping, TiesGoToTheEvenPixel) {
    TDecoration d{};
    d.BigR = 10.5; // the offset 10.5 − BigR vanishes
    d.PixPerMmX = 0.25;
    d.PixPerMmY = 0.25;
    const TMapping x = PrintMappingX(d);
    EXPECT_EQ(x(1), 2);   // 2.5
    EXPECT_EQ(x(3), 8);   // 7.5
    EXPECT_EQ(x(-1), -2); // −2.5
    d.Shift = 0.5;        // y: ((v − 10.5) + 0.5) × 2.5
    const TMapping y = PrintMappingY(d);
    EXPECT_EQ(y(10.5), 1); // 1.25
    EXPECT_EQ(y(11), 2);   // 2.5
    EXPECT_EQ(y(13), 8);   // 7.5
}

// For v = BigR the large terms cancel: x is left with 10.5 cm, or 105 mm, and y with Shift alone.
// The results are 4961 and −3780 pixels. A negative Shift gives a negative coordinate, which is a
// valid result.
TEST(PrintMapping, EvaluatesInTheOrderWritten) {
    TDecoration d{};
    d.BigR = 15.066246056782335;
    d.Shift = -8;
    d.PixPerMmX = 47.244094488188978;
    d.PixPerMmY = 47.244094488188978;
    // The apex lands 105 mm from the left and Shift × 10 mm below the top.
    EXPECT_EQ(PrintMappingX(d)(d.BigR),
              static_cast<std::int32_t>(std::nearbyint(105 * d.PixPerMmX)));
    EXPECT_EQ(PrintMappingY(d)(d.BigR),
              static_cast<std::int32_t>(std::nearbyint(-80 * d.PixPerMmY)));
}

// Raising PixPerMmX from 2 to 4 doubles the next result from 20 to 40, so nothing may be cached
// between calls.
TEST(PrintCoord, ReadsTheModuleRecordAtTheCall) {
    // There is no fixture here, so the shared record is saved and put back by hand. The
    // expectations are non-fatal, so the restore at the end also runs after a mismatch.
    const TDecoration saved = Decoration;
    Decoration = {};
    Decoration.BigR = 10.5;
    Decoration.PixPerMmX = 2;
    Decoration.PixPerMmY = 3;
    EXPECT_EQ(PrintCoordX(1), 20);
    EXPECT_EQ(PrintCoordY(11.5), 30);
    Decoration.PixPerMmX = 4;
    EXPECT_EQ(PrintCoordX(1), 40);
    Decoration = saved;
}

} // namespace
} // namespace clubdeco

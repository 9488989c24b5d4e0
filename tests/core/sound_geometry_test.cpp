// The record for every club entry: sectors wider than a half turn, either end typed first,
// negative lengths refused at their step, and valid records that stay exactly as they were.
#include "core/decoration.h"
#include "core/failure.h"
#include "core/number_text.h"

#include <array>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>
#include <ostream>
#include <string>

namespace clubdeco {
namespace {

using Field = double TDecoration::*;

// The fields in the order the steps store them; TStep numbers them from 1.
constexpr std::array<Field, 15> StepFields{
    &TDecoration::R1,       &TDecoration::R2,        &TDecoration::Dist,  &TDecoration::Shift,
    &TDecoration::RDiff,    &TDecoration::UpDist,    &TDecoration::BigR,  &TDecoration::Height,
    &TDecoration::Alpha,    &TDecoration::SideA,     &TDecoration::SideB, &TDecoration::SideDiff,
    &TDecoration::EdgeRise, &TDecoration::InnerRise, &TDecoration::W};

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TDecoration computed(const char* d1, const char* d2, const char* dist, const char* shift = "0") {
    Decoration = TDecoration{};
    ComputeDecoration(d1, d2, dist, shift);
    return Decoration;
}

class SoundGeometryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDecimalSeparator(".");
        Decoration = TDecoration{};
    }
};

// Sectors of every width: the outer arc is as long as the wide circle and the inner arc as
// the narrow one, whatever the angle; past 90° the arcs' ends lie above the apex.
struct TSectorCase {
    const char* name;
    const char* d1;
    const char* d2;
    const char* dist;
    double halfAngleDegrees;
    double w; ///< Draw Vertical.: inner arc's ends down to the outer arc's lowest point
};
void PrintTo(const TSectorCase& c, std::ostream* os) {
    *os << c.name;
}

class SectorTest : public SoundGeometryTest, public ::testing::WithParamInterface<TSectorCase> {};

TEST_P(SectorTest, ArcsAsLongAsTheCirclesAndRisesSignedByTheAngle) {
    const TSectorCase& c = GetParam();
    const TDecoration d = computed(c.d1, c.d2, c.dist);
    EXPECT_NEAR(d.Alpha * 180 / std::numbers::pi, c.halfAngleDegrees, 1e-9);
    EXPECT_NEAR(d.W, c.w, 1e-12);
    // Outer arc = π × the wide diameter, inner arc = π × the narrow one.
    EXPECT_NEAR(2 * d.Alpha * d.BigR, std::numbers::pi * 2 * d.R2, 1e-12);
    EXPECT_NEAR(2 * d.Alpha * d.UpDist, std::numbers::pi * 2 * d.R1, 1e-12);
    EXPECT_GE(d.UpDist, 0);
    EXPECT_GT(d.BigR, 0);
    // The rises are the cosine's share of each length, with its sign: the inner arc's ends lie
    // InnerRise below the apex, the outer arc's EdgeRise further down (above, when negative).
    const double cosine = std::cos(d.Alpha);
    EXPECT_NEAR(d.InnerRise, cosine * d.UpDist, 1e-12);
    EXPECT_NEAR(d.EdgeRise, cosine * d.Dist, 1e-12);
    EXPECT_EQ(std::signbit(d.EdgeRise), d.Alpha > std::numbers::pi / 2);
    EXPECT_EQ(d.W, d.BigR - d.InnerRise);
    // W is the true height from the inner arc's ends to the outer arc's lowest point.
    EXPECT_NEAR(d.W, d.BigR - d.UpDist * cosine, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SectorTest,
    ::testing::Values(
        // 4.5 cm wider over 3 cm: 240° in all, outer arc π × 9 cm.
        TSectorCase{"SteepShortTaper", "5", "9", "3", 120, 8.625},
        TSectorCase{"JustPastAHalfTurn", "5", "9", "3.98", 90.45226130653266, 8.994269500375824},
        TSectorCase{"HalfTurnExactly", "5", "9", "4", 90, 9},
        TSectorCase{"NarrowTaper", "4.385", "5.97", "4", 35.6625, 6.075305358378204},
        // A whole cone: the inner arc shrinks to the apex, W = Dist.
        TSectorCase{"WholeCone", "0", "6", "4", 135, 4},
        TSectorCase{"WholeDefaultCone", "0", "5.97", "4", 134.325, 4},
        // Lying flat: a full disc, and a full ring.
        TSectorCase{"FullDisc", "0", "8", "4", 180, 4},
        TSectorCase{"FullRing", "4", "12", "4", 180, 8},
        TSectorCase{"EitherEndFirst", "9", "5", "20", 18, 21.223587092621162}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundGeometryTest, WorkedExampleOfASteepShortTaper) {
    const TDecoration d = computed("5", "9", "3");
    EXPECT_EQ(d.UpDist, 3.75);
    EXPECT_EQ(d.BigR, 6.75);
    EXPECT_NEAR(d.InnerRise, -1.875, 1e-15);
    EXPECT_NEAR(d.EdgeRise, -1.5, 1e-15);
    EXPECT_EQ(FormatNumber(d.W), "8.625");
    // 282.7 mm of outer arc, not the 141.4 mm of the short arc below the apex.
    EXPECT_NEAR(2 * d.Alpha * d.BigR * 10, 282.743338823081, 1e-9);
}

TEST_F(SoundGeometryTest, FullDiscClosesOnItself) {
    const TDecoration d = computed("0", "8", "4");
    EXPECT_EQ(d.Alpha, std::numbers::pi);
    // sin of the double nearest π is 1.2e-16: the arcs' ends meet at the top, where the cut
    // runs from the rim to the centre.
    EXPECT_LT(std::fabs(d.SideB), 1e-15);
    EXPECT_EQ(d.EdgeRise, -4);
    EXPECT_EQ(d.InnerRise, 0);
    EXPECT_EQ(d.W, 4);
}

TEST_F(SoundGeometryTest, HalfTurnExactlyKeepsTheRisesAsTheyWere) {
    // Pi × 2 / 4 is exactly π/2 of the extended type; stored as a double it lies below it.
    const TDecoration d = computed("5", "9", "4");
    EXPECT_FALSE(std::signbit(d.EdgeRise));
    EXPECT_FALSE(std::signbit(d.InnerRise));
    EXPECT_EQ(d.W, d.BigR);
}

// Records with a half angle of at most 90° and the narrow end first, as every Compute has
// always stored them, bit for bit.
struct TKeptCase {
    const char* d1;
    const char* d2;
    const char* dist;
    const char* shift;
    std::array<double, 15> fields; ///< in the order of StepFields
};

class KeptRecordTest : public SoundGeometryTest, public ::testing::WithParamInterface<TKeptCase> {};

TEST_P(KeptRecordTest, EveryFieldBitForBit) {
    const TKeptCase& c = GetParam();
    const TDecoration d = computed(c.d1, c.d2, c.dist, c.shift);
    for (std::size_t i = 0; i < StepFields.size(); ++i) {
        EXPECT_TRUE(sameBits(d.*StepFields[i], c.fields[i]))
            << "step " << i + 1 << ": " << std::hexfloat << d.*StepFields[i] << " instead of "
            << c.fields[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, KeptRecordTest,
    ::testing::Values(
        TKeptCase{"4.385",
                  "5.97",
                  "4",
                  "0",
                  {0x1.18a3d70a3d70ap+1, 0x1.7e147ae147ae1p+1, 0x1p+2, 0x0.0p+0,
                   0x1.95c28f5c28f5cp-1, 0x1.621eb00cebcf9p+3, 0x1.e21eb00cebcf9p+3,
                   0x1.f5d9ba8078653p+1, 0x1.3eaee37e6ab6bp-1, 0x1.9ce91a44ef950p+2,
                   0x1.19149bf3f6489p+3, 0x1.2a803b45f9f84p+1, 0x1.9ffb72fb664ffp+1,
                   0x1.1fb5c9447d7a0p+3, 0x1.84d1cd90dcab2p+2}},
        TKeptCase{"5",
                  "9",
                  "4",
                  "0",
                  {0x1.4p+1, 0x1.2p+2, 0x1p+2, 0x0.0p+0, 0x1p+1, 0x1.4p+2, 0x1.2p+3,
                   0x1.bb67ae8584caap+1, 0x1.921fb54442d18p+0, 0x1.4p+2, 0x1.2p+3, 0x1p+2, 0x0.0p+0,
                   0x0.0p+0, 0x1.2p+3}},
        TKeptCase{"4",
                  "4.001",
                  "4",
                  "0",
                  {0x1p+1, 0x1.0010624dd2f1bp+1, 0x1p+2, 0x0.0p+0, 0x1.0624dd2f1b000p-11,
                   0x1.f3ffffffff486p+13, 0x1.f41fffffff486p+13, 0x1.ffffffbce4218p+1,
                   0x1.9bc65b68b7b36p-12, 0x1.921fb496dc810p+2, 0x1.923970fc87f38p+2,
                   0x1.9bc65ab728000p-10, 0x1.fffffd69a97d6p+1, 0x1.f3fffd792eccdp+13,
                   0x1.00143683dc800p+2}},
        TKeptCase{"2.5",
                  "3",
                  "0.5",
                  "1.5",
                  {0x1.4p+0, 0x1.8p+0, 0x1p-1, 0x1.8p+0, 0x1p-2, 0x1.4p+1, 0x1.8p+1,
                   0x1.bb67ae8584caap-2, 0x1.921fb54442d18p+0, 0x1.4p+1, 0x1.8p+1, 0x1p-1, 0x0.0p+0,
                   0x0.0p+0, 0x1.8p+1}},
        TKeptCase{"3.2",
                  "7.9",
                  "9.4",
                  "2",
                  {0x1.999999999999ap+0, 0x1.f99999999999ap+1, 0x1.2cccccccccccdp+3, 0x1p+1,
                   0x1.2cccccccccccdp+1, 0x1.999999999999ap+2, 0x1.f99999999999ap+3,
                   0x1.233f93b5e97edp+3, 0x1.921fb54442d18p-1, 0x1.21a1851ff630ap+2,
                   0x1.6583605373e40p+3, 0x1.a9653b86f1976p+2, 0x1.a9653b86f1978p+2,
                   0x1.21a1851ff630bp+2, 0x1.68c8d7099e814p+3}},
        TKeptCase{"2",
                  "8",
                  "6.5",
                  "0",
                  {0x1p+0, 0x1p+2, 0x1.ap+2, 0x0.0p+0, 0x1.8p+1, 0x1.1555555555555p+1,
                   0x1.1555555555555p+3, 0x1.710ac0b5e5e32p+2, 0x1.7330f617a023ep+0,
                   0x1.134faece6cd59p+1, 0x1.134faece6cd59p+3, 0x1.9cf78635a3406p+2,
                   0x1.912564f7a52ecp-1, 0x1.0b6e434fc3748p-2, 0x1.0cf9e33ad739bp+3}},
        TKeptCase{"1e300",
                  "2e300",
                  "4e300",
                  "0",
                  {0x1.7e43c8800759cp+995, 0x1.7e43c8800759cp+996, 0x1.7e43c8800759cp+998, 0x0.0p+0,
                   0x1.7e43c8800759cp+995, 0x1.7e43c8800759cp+998, 0x1.7e43c8800759cp+999,
                   0x1.7b443e5f4e34cp+998, 0x1.921fb54442d18p-2, 0x1.2492a2ad17c05p+997,
                   0x1.2492a2ad17c05p+998, 0x1.2492a2ad17c05p+997, 0x1.612aa6980f911p+998,
                   0x1.612aa6980f911p+998, 0x1.9b5cea67ff227p+998}},
        TKeptCase{"0",
                  "4",
                  "4.0000000001",
                  "0",
                  {0x0.0p+0, 0x1p+1, 0x1.000000001b7cep+2, 0x0.0p+0, 0x1p+1, 0x0.0p+0,
                   0x1.000000001b7cep+2, 0x1.bb67ae85c445ap+1, 0x1.921fb54417a40p+0, 0x0.0p+0,
                   0x1.000000001b7cep+2, 0x1.000000001b7cep+2, 0x0.0p+0, 0x0.0p+0,
                   0x1.000000001b7cep+2}}));

// Either end typed first gives one record: the radii are exchanged right after R2 is stored.
struct TEndsCase {
    const char* narrow;
    const char* wide;
    const char* dist;
};

class EitherEndFirstTest : public SoundGeometryTest,
                           public ::testing::WithParamInterface<TEndsCase> {};

TEST_P(EitherEndFirstTest, SameRecordWhicheverEndComesFirst) {
    const TEndsCase& c = GetParam();
    const TDecoration inOrder = computed(c.narrow, c.wide, c.dist);
    const TDecoration reversed = computed(c.wide, c.narrow, c.dist);
    for (std::size_t i = 0; i < StepFields.size(); ++i) {
        EXPECT_TRUE(sameBits(inOrder.*StepFields[i], reversed.*StepFields[i])) << "step " << i + 1;
    }
    EXPECT_LE(reversed.R1, reversed.R2);
    EXPECT_GE(reversed.UpDist, 0);
    EXPECT_GT(reversed.BigR, reversed.UpDist);
    EXPECT_GT(reversed.W, 0);
}

INSTANTIATE_TEST_SUITE_P(Entries, EitherEndFirstTest,
                         ::testing::Values(TEndsCase{"4.385", "5.97", "4"},
                                           TEndsCase{"6", "9", "6"}, TEndsCase{"5", "9", "20"},
                                           TEndsCase{"5", "9", "3"}, TEndsCase{"0", "6", "4"},
                                           TEndsCase{"-0", "6", "4"}));

TEST_F(SoundGeometryTest, FailureReadingTheSecondEndExchangesNothing) {
    Decoration.R2 = 1;
    EXPECT_THROW(ComputeDecoration("9", "", "4", "0"), TFailure);
    EXPECT_EQ(Decoration.R1, 4.5);
    EXPECT_EQ(Decoration.R2, 1);
}

// Failures name their step, whatever their message; negative lengths fail at their own step
// like a refused entry, and "-0" is zero.
struct TStepCase {
    const char* name;
    const char* d1;
    const char* d2;
    const char* dist;
    const char* shift;
    std::string message;
    TStep step;
    bool refused; ///< the entry's text could not be read
};
void PrintTo(const TStepCase& c, std::ostream* os) {
    *os << c.name;
}

class FailingStepTest : public SoundGeometryTest,
                        public ::testing::WithParamInterface<TStepCase> {};

TEST_P(FailingStepTest, StopsAtItsStepAndSaysWhich) {
    const TStepCase& c = GetParam();
    constexpr double untouched = -12345.678;
    for (Field f : StepFields) {
        Decoration.*f = untouched;
    }
    try {
        ComputeDecoration(c.d1, c.d2, c.dist, c.shift);
        FAIL() << "no failure";
    } catch (const TFailure& failure) {
        EXPECT_EQ(failure.what(), c.message);
        EXPECT_EQ(failure.step(), c.step);
        EXPECT_EQ(failure.refusedText().has_value(), c.refused);
    }
    const auto failing = static_cast<std::size_t>(c.step) - 1;
    for (std::size_t i = 0; i < StepFields.size(); ++i) {
        EXPECT_EQ(Decoration.*StepFields[i] == untouched, i >= failing) << "step " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FailingStepTest,
    ::testing::Values(TStepCase{"NegativeDiameter1", "-4", "6", "4", "0",
                                "Diameter 1 must not be negative", TStep::R1, false},
                      TStepCase{"NegativeDiameter2", "4", "-6", "4", "0",
                                "Diameter 2 must not be negative", TStep::R2, false},
                      TStepCase{"NegativeDistance", "4", "6", "-4", "0",
                                "Distance must not be negative", TStep::Dist, false},
                      TStepCase{"NegativeTiny", "4", "6", "-1E-400", "0",
                                "Distance must not be negative", TStep::Dist, false},
                      TStepCase{"NegativeHuge", "-1E500", "6", "4", "0",
                                "Diameter 1 must not be negative", TStep::R1, false},
                      // Refused before its sign is looked at.
                      TStepCase{"RefusedNegative", "4", "- 6", "4", "0",
                                "'- 6' is not a valid floating point value", TStep::R2, true},
                      TStepCase{"RefusedShift", "4", "6", "4", "x",
                                "'x' is not a valid floating point value", TStep::Shift, true},
                      TStepCase{"NegativeZeroDistanceIsZero", "4", "6", "-0", "0",
                                "Invalid floating point operation", TStep::Height, false},
                      TStepCase{"EqualDiameters", "5", "5", "4", "0",
                                "Floating point division by zero", TStep::UpDist, false},
                      TStepCase{"OverflowingDiameter", "1E500", "5", "4", "0",
                                "Floating point overflow", TStep::R1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundGeometryTest, NegativeZeroEntriesAreZeroAndShiftMayBeNegative) {
    EXPECT_NO_THROW(ComputeDecoration("-0", "6", "4", "-8"));
    EXPECT_EQ(Decoration.R1, 0);
    EXPECT_EQ(Decoration.UpDist, 0);
    EXPECT_EQ(Decoration.Shift, -8);
    EXPECT_NO_THROW(ComputeDecoration("4", "-0", "4", "0"));
    EXPECT_EQ(Decoration.R1, 0);
    EXPECT_EQ(Decoration.R2, 2);
}

} // namespace
} // namespace clubdeco

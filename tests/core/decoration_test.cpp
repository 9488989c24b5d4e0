// The fifteen steps: results for valid clubs, faults at the step where they occur, and the
// record left partly updated by a failure.
#include "core/decoration.h"
#include "core/failure.h"
#include "core/number_text.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace clubdeco {
namespace {

using Field = double TDecoration::*;

// The fields in the order the steps store them.
constexpr std::array<Field, 15> StepFields{
    &TDecoration::R1,       &TDecoration::R2,        &TDecoration::Dist,  &TDecoration::Shift,
    &TDecoration::RDiff,    &TDecoration::UpDist,    &TDecoration::BigR,  &TDecoration::Height,
    &TDecoration::Alpha,    &TDecoration::SideA,     &TDecoration::SideB, &TDecoration::SideDiff,
    &TDecoration::EdgeRise, &TDecoration::InnerRise, &TDecoration::W};

// The calculation writes to the module-wide Decoration and reads the module-wide decimal
// separator, so both are put into a known state around each test. Without the reset, a field left
// by an earlier test could satisfy an expectation. Without the restore, a test that chose the
// comma would make later entries such as "4.385" unreadable.
class DecorationTest : public ::testing::Test {
  protected:
    void SetUp() override { Decoration = TDecoration{}; }
    void TearDown() override { SetDecimalSeparator("."); }
};

// The entries halve to 2.1925 and 2.985, whose difference is 0.7925. The distance from the apex to
// the narrow end follows as 2.1925 × 4 / 0.7925 ≈ 11.066246, and adding Dist gives 15.066246.
TEST_F(DecorationTest, DefaultEntriesWithACommaGiveTheWorkedExample) {
    SetDecimalSeparator(",");
    ComputeDecoration("4,385", "5,97", "4", "0");
    const TDecoration& d = Decoration;
    EXPECT_EQ(d.R1, 2.1925);
    EXPECT_EQ(d.R2, 2.985);
    EXPECT_EQ(d.Dist, 4);
    EXPECT_EQ(d.Shift, 0);
    EXPECT_EQ(d.RDiff, 0.7925);
    // These figures are quoted to six decimals, so the tolerance is half a unit in the sixth
    // place.
    EXPECT_NEAR(d.UpDist, 11.066246, 5e-7);
    EXPECT_NEAR(d.BigR, 15.066246, 5e-7);
    EXPECT_NEAR(d.Height, 3.920707, 5e-7);
    EXPECT_NEAR(d.Alpha, 0.622428, 5e-7);
    EXPECT_NEAR(d.SideA, 6.451727, 5e-7);
    EXPECT_NEAR(d.SideB, 8.783766, 5e-7);
    EXPECT_NEAR(d.EdgeRise, 3.249861, 5e-7);
    EXPECT_NEAR(d.InnerRise, 8.990941, 5e-7);
    EXPECT_NEAR(d.W, 6.075305, 5e-7);
    // Compared exactly, because the stored difference must agree with the stored sides and not
    // merely come close to them.
    EXPECT_EQ(d.SideDiff, d.SideB - d.SideA);
    // The outer arc is as long as circle 2, the inner one as circle 1.
    EXPECT_NEAR(2 * d.Alpha * d.BigR, 2 * M_PI * d.R2, 1e-12);
    // Alpha is π × RDiff / Dist and UpDist is R1 × Dist / RDiff, so RDiff and Dist cancel in the
    // product and leave π × R1. The tolerance only absorbs the rounding of the stored values.
    EXPECT_NEAR(2 * d.Alpha * d.UpDist, 2 * M_PI * d.R1, 1e-12);

    // Fifteen significant digits with the chosen comma. Trailing zeros are dropped, which is why
    // the last text below ends one digit earlier than the others.
    EXPECT_EQ(FormatNumber(d.UpDist), "11,0662460567823");
    EXPECT_EQ(FormatNumber(d.BigR), "15,0662460567823");
    EXPECT_EQ(FormatNumber(d.SideA), "6,45172745449084");
    EXPECT_EQ(FormatNumber(d.SideB), "8,78376577042424");
    EXPECT_EQ(FormatNumber(d.W), "6,0753053583782");
}

TEST_F(DecorationTest, EachStepRoundsItsExtendedResultOnce) {
    // UpDist from the stored doubles at extended precision, rounded once to double; a double
    // evaluation of (R1 × Dist) / RDiff can differ in the last bit.
    ComputeDecoration("4.385", "5.97", "4", "0");
    const TDecoration& d = Decoration;
    // Each operand is widened before the arithmetic, because a product of two doubles would
    // already be rounded to double. Only the outer cast may round, and that is the single rounding
    // under test.
    const auto x = [](double v) { return static_cast<long double>(v); };
    EXPECT_EQ(d.UpDist, static_cast<double>(x(d.R1) * x(d.Dist) / x(d.RDiff)));
    EXPECT_EQ(d.Alpha, static_cast<double>(3.141592653589793238462643383279502884L * x(d.RDiff) /
                                           x(d.Dist)));
    // The sine is taken of the stored Alpha, already rounded to double, and not of an extended
    // intermediate. A step that carried its predecessor's unrounded result forward could miss this
    // exact comparison.
    EXPECT_EQ(d.SideB, static_cast<double>(std::sin(x(d.Alpha)) * x(d.BigR)));
    EXPECT_EQ(d.InnerRise,
              static_cast<double>(std::sqrt(x(d.UpDist) * x(d.UpDist) - x(d.SideA) * x(d.SideA))));
}

// With a first radius of 0 the quotient 0 × 4 / 2.985 is exactly 0, so BigR is exactly Dist. No
// rounding enters, hence the exact comparisons. A zero diameter is a valid entry as long as the
// other one differs.
TEST_F(DecorationTest, NarrowEndOfZeroUnrollsAWholeCone) {
    ComputeDecoration("0", "5.97", "4", "0");
    const TDecoration& d = Decoration;
    EXPECT_EQ(d.UpDist, 0);
    EXPECT_EQ(d.BigR, d.Dist);
    EXPECT_EQ(d.SideA, 0);
    EXPECT_EQ(d.InnerRise, 0);
    EXPECT_EQ(d.W, d.Dist);
}

// Without the exchange RDiff would be −0.7925 and UpDist 2.985 × 4 / −0.7925 ≈ −15.07, and the
// negative sign would spread to the lengths derived from it.
TEST_F(DecorationTest, WiderFirstDiameterIsTakenAsTheWideEnd) {
    ComputeDecoration("5.97", "4.385", "4", "0");
    const TDecoration& d = Decoration;
    // The radii are exchanged once both are stored: the same frustum, narrow end first.
    EXPECT_EQ(d.R1, 2.1925);
    EXPECT_EQ(d.R2, 2.985);
    EXPECT_GT(d.UpDist, 0);
    EXPECT_GT(d.BigR, 0);
    EXPECT_GT(d.W, 0);
    EXPECT_GT(d.SideA, 0);
    EXPECT_GT(d.SideB, 0);
}

// Radii 2 and 5 give UpDist = 2 × 5 / 3 ≈ 3.33 and InnerRise = 3.33 × cos 108° ≈ −1.03. A square
// root alone gives only the magnitude, so the sign has to follow the angle.
TEST_F(DecorationTest, HalfAngleAboveNinetyDegreesPutsTheEndsAboveTheApex) {
    // RDiff = 3 is more than half of Dist = 5: Alpha = 3π/5 = 108°.
    ComputeDecoration("4", "10", "5", "0");
    const TDecoration& d = Decoration;
    EXPECT_GT(d.Alpha, M_PI / 2);
    EXPECT_LT(d.InnerRise, 0);
    EXPECT_LT(d.EdgeRise, 0);
    EXPECT_NEAR(d.InnerRise, -std::fabs(std::cos(d.Alpha)) * d.UpDist, 1e-12);
}

// 1E-400 is representable in the extended type that entries are read into, but lies below the
// smallest double, so storing it yields 0. Overflow in the same place is a failure, underflow is
// not.
TEST_F(DecorationTest, UnderflowIsSilent) {
    ComputeDecoration("4.385", "5.97", "4", "1E-400");
    EXPECT_EQ(Decoration.Shift, 0);
}

// One set of entries that must fail, with the exact message and the place where the calculation
// stops. The names become test names, so they may hold only letters, digits and underscores.
struct FaultCase {
    const char* name;
    const char* d1;
    const char* d2;
    const char* dist;
    const char* shift;
    std::string message;
    // Zero-based, while the messages of the test count steps from one. Fields before this index
    // must hold new values, and the field at it and those after it must be as they were.
    std::size_t failingStep; ///< index into StepFields
};
// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class DecorationFault : public DecorationTest, public ::testing::WithParamInterface<FaultCase> {};

// Relies on StepFields being in the order in which the calculation stores its results. If the
// steps are reordered, that array and the failing indices below have to change with them.
TEST_P(DecorationFault, StopsAtItsStepWithNothingRolledBack) {
    const FaultCase& c = GetParam();
    // Values no step can produce, so that every field shows whether it was written.
    constexpr double untouched = -12345.678;
    for (Field f : StepFields) {
        Decoration.*f = untouched;
    }
    // The resolutions are no result of the calculation, so they are absent from StepFields and get
    // marker values of their own. They must survive a failed calculation unchanged.
    Decoration.PixPerMmX = 3;
    Decoration.PixPerMmY = 4;

    try {
        ComputeDecoration(c.d1, c.d2, c.dist, c.shift);
        // Reached only when nothing was thrown. It ends the test there, so the field checks do not
        // add misleading errors.
        FAIL() << "no failure";
    } catch (const TFailure& failure) {
        // The expected side is a std::string, so this compares characters and not addresses.
        EXPECT_EQ(failure.what(), c.message);
    }
    for (std::size_t step = 0; step < StepFields.size(); ++step) {
        const double value = Decoration.*StepFields[step];
        if (step < c.failingStep) {
            EXPECT_NE(value, untouched) << "step " << step + 1 << " was not stored";
        } else {
            EXPECT_EQ(value, untouched) << "step " << step + 1 << " was written";
        }
    }
    EXPECT_EQ(Decoration.PixPerMmX, 3);
    EXPECT_EQ(Decoration.PixPerMmY, 4);
}

// The same arithmetic fault can arise at different steps. "1E500" can be read, but its half does
// not fit a double and fails at index 0. For 2E300 and its close neighbour the radii differ by
// roughly 5E284, so the quotient near 2E315 overflows at index 5. Radii 2 and 5 with distance 2
// get past UpDist and BigR and fail at index 7, where Height would need the square root of 4 − 9.
INSTANTIATE_TEST_SUITE_P(
    Faults, DecorationFault,
    ::testing::Values(
        FaultCase{"RefusedDiameter1", "x", "5.97", "4", "0",
                  "'x' is not a valid floating point value", 0},
        FaultCase{"EmptyDiameter2", "4.385", "", "4", "0", "'' is not a valid floating point value",
                  1},
        FaultCase{"RefusedDistance", "4.385", "5.97", " 4 cm", "0",
                  "' 4 cm' is not a valid floating point value", 2},
        FaultCase{"RefusedShift", "4.385", "5.97", "4", "-",
                  "'-' is not a valid floating point value", 3},
        FaultCase{"HalfOfHugeDiameterOverflows", "1E500", "5.97", "4", "0",
                  "Floating point overflow", 0},
        FaultCase{"HugeDistanceOverflows", "4", "5", "1E309", "0", "Floating point overflow", 2},
        FaultCase{"EqualDiameters", "5", "5", "4", "0", "Floating point division by zero", 5},
        FaultCase{"EqualDiametersZeroDistance", "5", "5", "0", "0",
                  "Invalid floating point operation", 5},
        FaultCase{"BothDiametersZero", "0", "0", "4", "0", "Invalid floating point operation", 5},
        FaultCase{"UpperDistanceOverflows", "2E300", "2.000000000000001E300", "1E300", "0",
                  "Floating point overflow", 5},
        FaultCase{"DistanceShorterThanRadiusDifference", "4", "10", "2", "0",
                  "Invalid floating point operation", 7},
        FaultCase{"ZeroDistanceUnequalDiameters", "4", "6", "0", "0",
                  "Invalid floating point operation", 7}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace clubdeco

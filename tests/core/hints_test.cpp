// The hints beside the failures of the calculation: which entry, and what to type instead.
#include "core/decoration.h"
#include "core/failure.h"
#include "core/hints.h"
#include "core/number_text.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace clubdeco {
namespace {

// One failing calculation with the two texts it must produce. The separator serves twice: it
// decides how the entries are read, and it is the one the hint recommends and uses in its sample
// numbers.
struct THintCase {
    const char* name;
    const char* separator;
    const char* d1;
    const char* d2;
    const char* dist;
    const char* shift;
    std::string message; ///< unchanged by the hint
    std::string hint;
};
// Keeps the output of a failed case to its name instead of a dump of the struct's bytes.
void PrintTo(const THintCase& c, std::ostream* os) {
    *os << c.name;
}

// The tests set the module-wide separator, so it is put back to the point afterwards. Otherwise
// the order of the cases would decide how later entries are read.
class HintTest : public ::testing::TestWithParam<THintCase> {
  protected:
    void TearDown() override { SetDecimalSeparator("."); }
};

// The hint is derived from the failure that was thrown, together with the entry names and
// separator passed in. The failure's own message is checked as well, since it has to stay the same
// whether or not a hint is shown beside it.
TEST_P(HintTest, NamesTheEntryAndWhatToType) {
    const THintCase& c = GetParam();
    // The calculation takes no separator argument in this form and uses the module's current one,
    // so it must be set before the call and match the one passed to FailureHint.
    SetDecimalSeparator(c.separator);
    // Starts from an empty record, so nothing computed by an earlier case can influence the
    // failure or its hint.
    Decoration = TDecoration{};
    try {
        ComputeDecoration(c.d1, c.d2, c.dist, c.shift);
        // Without this a case whose entries were accepted would pass without having checked either
        // text.
        FAIL() << "no failure";
    } catch (const TFailure& failure) {
        EXPECT_EQ(failure.what(), c.message);
        EXPECT_EQ(FailureHint(failure, WindowEntryNames, c.separator), c.hint);
    }
}

// Equal messages can need different hints. "Invalid floating point operation" points to a cylinder
// for diameters 0 and 0, but to the distance for 4, 10 and 2, where the radii differ by 3.
// "Floating point overflow" blames one entry for 1E500 and both diameters when they are nearly
// equal. A corrected number is offered only where exchanging the separator makes the entry
// readable: "3.2" becomes "3,2", whereas "1,000.5" holds both characters and gets the general
// advice. The sample number fits the entry: 4.385, 5.97 or 0.
INSTANTIATE_TEST_SUITE_P(
    Failures, HintTest,
    ::testing::Values(
        THintCase{"PointInACommaLocale", ",", "4,385", "3.2", "4", "0",
                  "'3.2' is not a valid floating point value",
                  "Diameter 2: Decimals are written with a comma here: 3,2"},
        THintCase{"CommaInAPointLocale", ".", "4,385", "5,97", "4", "0",
                  "'4,385' is not a valid floating point value",
                  "Diameter 1: Decimals are written with a point here: 4.385"},
        THintCase{"OtherSeparator", "\u00b7", "4.385", "5", "4", "0",
                  "'4.385' is not a valid floating point value",
                  "Diameter 1: Decimals are written with '\u00b7' here: 4\u00b7385"},
        THintCase{"EmptyEntry", ",", "4,385", "  ", "4", "0",
                  "'  ' is not a valid floating point value",
                  "Diameter 2: The entry is empty: type a number such as 5,97"},
        THintCase{"Unit", ",", "4,385", "5,97", " 4 cm", "0",
                  "' 4 cm' is not a valid floating point value",
                  "Distance: Type the number alone, without a unit: lengths are in centimetres"},
        THintCase{"NotANumber", ",", "abc", "5,97", "4", "0",
                  "'abc' is not a valid floating point value",
                  "Diameter 1: Type a number in centimetres, such as 4,385, with a comma for "
                  "decimals"},
        THintCase{"GroupedThousands", ".", "4", "1,000.5", "4", "0",
                  "'1,000.5' is not a valid floating point value",
                  "Diameter 2: Type a number in centimetres, such as 5.97, with a point for "
                  "decimals"},
        THintCase{"RefusedShift", ".", "4", "5", "4", "up",
                  "'up' is not a valid floating point value",
                  "Vertical shift for print: Type a number in centimetres, such as 0, with a "
                  "point for decimals"},
        THintCase{"NegativeDiameter1", ".", "-4", "5", "4", "0", "Diameter 1 must not be negative",
                  "Diameter 1: A diameter is a length: type it without a minus sign"},
        THintCase{"NegativeDiameter2", ".", "4", "-5", "4", "0", "Diameter 2 must not be negative",
                  "Diameter 2: A diameter is a length: type it without a minus sign"},
        THintCase{"NegativeDistance", ".", "4", "5", "-4", "0", "Distance must not be negative",
                  "Distance: Measure along the surface from one circle to the other: a length, "
                  "without a minus sign"},
        THintCase{"HugeDiameter", ".", "1E500", "5", "4", "0", "Floating point overflow",
                  "Diameter 1: The number is far too large: lengths are in centimetres"},
        THintCase{"EqualDiameters", ".", "5", "5", "4", "0", "Floating point division by zero",
                  "Diameter 1 and Diameter 2: Equal diameters describe a cylinder, not a cone"},
        THintCase{"BothDiametersZero", ".", "0", "0", "4", "0", "Invalid floating point operation",
                  "Diameter 1 and Diameter 2: Equal diameters describe a cylinder, not a cone"},
        THintCase{"TipTooFarAway", ".", "2E300", "2.000000000000001E300", "1E300", "0",
                  "Floating point overflow",
                  "Diameter 1 and Diameter 2: The diameters are so close that the cone's tip "
                  "lies too far away to compute: make them differ more"},
        THintCase{"DistanceTooShort", ".", "4", "10", "2", "0", "Invalid floating point operation",
                  "Distance: The distance along the surface must be at least half the "
                  "difference of the diameters"}),
    [](const auto& info) { return std::string(info.param.name); });

// A message alone is not enough for a hint. The second failure has the same type and wording as a
// refused entry in the calculation, but it comes straight from ReadNumber, so there is no entry to
// name. The result is then an empty string, not a guess or another exception.
TEST(Hint, NoneForFailuresOutsideTheCalculation) {
    EXPECT_EQ(FailureHint(TFailure("Printer selected is not valid"), WindowEntryNames, "."), "");
    try {
        ReadNumber("x");
        // Makes the test fail if the text is accepted, since the expectation in the handler would
        // then never run.
        FAIL();
    } catch (const TFailure& failure) {
        EXPECT_EQ(FailureHint(failure, WindowEntryNames, "."), "");
    }
}

// The wording of a hint is shared between front ends, and only the names in front of it are
// supplied by the caller. Equal diameters are used because that hint has to join two names.
TEST(Hint, EntriesAsTheFrontEndNamesThem) {
    // The names stand in the same order as the entries in the call of ComputeDecoration.
    // Exchanging two of them would still compile but point the user to the wrong entry.
    constexpr TEntryNames options{"--diameter1", "--diameter2", "--distance", "--shift"};
    // A plain TEST has no fixture to set or restore the separator, so the state it needs is stated
    // here.
    SetDecimalSeparator(".");
    try {
        ComputeDecoration("5", "5", "4", "0");
        FAIL();
    } catch (const TFailure& failure) {
        EXPECT_EQ(FailureHint(failure, options, "."),
                  "--diameter1 and --diameter2: Equal diameters describe a cylinder, not a cone");
    }
}

} // namespace
} // namespace clubdeco

// Reading and writing numbers: the entry grammar, the value it yields, and the general format.
#include "core/failure.h"
#include "core/number_text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

namespace clubdeco {
namespace {

// Restores the point separator after each test.
class NumberTextTest : public ::testing::Test {
  protected:
    void TearDown() override { SetDecimalSeparator("."); }
};

// The expected value is extended, because comparing with a double would hide any digits lost in
// reading.
struct ReadCase {
    const char* name;
    const char* separator;
    std::string text;
    Extended expected;
};
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadAccepted : public NumberTextTest, public ::testing::WithParamInterface<ReadCase> {};

// The sign is compared separately because −0 equals 0 in an ordinary comparison, and "-0" has to
// keep its sign.
TEST_P(ReadAccepted, YieldsTheValue) {
    const ReadCase& c = GetParam();
    SetDecimalSeparator(c.separator);
    const Extended value = ReadNumber(c.text);
    EXPECT_EQ(value, c.expected) << '"' << c.text << '"';
    EXPECT_EQ(std::signbit(value), std::signbit(c.expected)) << '"' << c.text << '"';
}

// Expected fractions are written as quotients such as 4385.0L / 1000, whose operands are exact, so
// only one rounding takes place. The grammar is lenient in places: a lone separator reads as 0,
// and an exponent without digits counts as 0, so "2e-" is 2. A zero mantissa stays zero under an
// exponent that would be out of range for any other digit.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ReadAccepted,
    ::testing::Values(
        ReadCase{"CommaWithSpaces", ",", "  4,385  ", 4385.0L / 1000},
        ReadCase{"Point", ".", "4.385", 4385.0L / 1000}, ReadCase{"Integer", ".", "5", 5},
        ReadCase{"LowerExponent", ".", "1e3", 1000}, ReadCase{"EmptyExponentIsZero", ".", "1E", 1},
        ReadCase{"EmptyExponentAfterSign", ".", "2e-", 2}, ReadCase{"PlusSign", ".", "+7", 7},
        ReadCase{"LoneSeparator", ",", ",", 0}, ReadCase{"SeparatorFirst", ".", ".5", 0.5L},
        ReadCase{"SeparatorLast", ".", "5.", 5}, ReadCase{"NegativeFraction", ",", "-,25", -0.25L},
        ReadCase{"NegativeZero", ".", "-0", -0.0L},
        ReadCase{"NegativeExponent", ".", "25e-3", 25.0L / 1000},
        ReadCase{"FractionAndExponent", ".", "1.5E2", 150},
        ReadCase{"ExponentStopsAt500", ".", "1E500", 1e500L},
        ReadCase{"ExponentLeadingZeros", ".", "1E0500", 1e500L},
        ReadCase{"ZeroWithHugeExponent", ".", "0E4999", 0},
        ReadCase{"UnderflowToZero", ".", "0." + std::string(5000, '0') + "1", 0},
        ReadCase{"ArabicSeparator", "\u066B", "4\u066B385", 4385.0L / 1000},
        ReadCase{"TrailingSpacesOnly", ".", "3   ", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A text that must be refused under the given separator. It is a std::string because it is joined
// into the expected message.
struct RefuseCase {
    const char* name;
    const char* separator;
    std::string text;
};
void PrintTo(const RefuseCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadRefused : public NumberTextTest, public ::testing::WithParamInterface<RefuseCase> {};

// The message quotes the entry exactly as passed, including spaces, tabs and incomplete
// characters, so nothing may be trimmed or replaced before it is built.
TEST_P(ReadRefused, FailsWithTheTextInTheMessage) {
    const RefuseCase& c = GetParam();
    SetDecimalSeparator(c.separator);
    try {
        ReadNumber(c.text);
        FAIL() << '"' << c.text << "\" was accepted";
    } catch (const TFailure& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "'" + c.text + "' is not a valid floating point value");
    }
}

// Several of these would pass through strtold: a leading tab, "0x10", "inf" and "nan". Only plain
// spaces may surround a number, and none may stand inside it. "1E4999" lies beyond the extended
// range, which ends near 1.19E4932, and is reported as an invalid text, not as an overflow.
// "4\xD9" ends with only the first byte of the two-byte Arabic separator, which must not match as
// a whole one.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ReadRefused,
    ::testing::Values(
        RefuseCase{"Empty", ".", ""}, RefuseCase{"OnlySpaces", ".", "   "},
        RefuseCase{"LoneMinus", ".", "-"}, RefuseCase{"LonePlus", ".", "+"},
        RefuseCase{"ExponentWithoutMantissa", ".", "E5"}, RefuseCase{"InnerSpace", ".", "1 000"},
        RefuseCase{"PointWhereCommaIsSeparator", ",", "4.385"},
        RefuseCase{"CommaWhereChosenIsPoint", ".", "4,385"}, RefuseCase{"LeadingTab", ".", "\t1"},
        RefuseCase{"TrailingTab", ".", "1\t"}, RefuseCase{"NoBreakSpace", ".", "\u00A01"},
        RefuseCase{"DoubleSign", ".", "--1"}, RefuseCase{"SpaceAfterSign", ".", "- 1"},
        RefuseCase{"TwoSeparators", ".", "1.2.3"}, RefuseCase{"ExponentDoubleSign", ".", "1e+-3"},
        RefuseCase{"ExponentDigitsLeftOver", ".", "1E5000"},
        RefuseCase{"BeyondExtendedRange", ".", "1E4999"}, RefuseCase{"Hexadecimal", ".", "0x10"},
        RefuseCase{"Infinity", ".", "inf"}, RefuseCase{"NotANumber", ".", "nan"},
        RefuseCase{"HalfOfArabicSeparator", "\u066B", "4\xD9"},
        RefuseCase{"PointWhereArabic", "\u066B", "4.385"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumberTextTest, AMegabyteEntryIsReadOrRefusedWithoutRecursion) {
    // Linear, iterative reading: a 1 MB entry neither overflows the stack nor hangs.
    const std::string tinyFraction = "0." + std::string(1 << 20, '0') + "1";
    // The digit stands more than a million places after the separator, far below the smallest
    // extended value, so the result is 0 and not a failure.
    EXPECT_EQ(ReadNumber(tinyFraction), 0);

    // The opposite extreme: over a million digits before any separator exceed the extended range,
    // so the text is refused.
    const std::string manyDigits(1 << 20, '7');
    EXPECT_THROW(ReadNumber(manyDigits), TFailure);

    // Spaces are skipped at both ends, so both loops are exercised at full length.
    const std::string manySpaces = std::string(1 << 20, ' ') + "2" + std::string(1 << 20, ' ');
    EXPECT_EQ(ReadNumber(manySpaces), 2);
}

// 1E-4940 is below the smallest normal extended value, about 3.4E-4932, but still representable as
// a subnormal. It must come back as a small positive number, neither flushed to zero nor refused.
TEST_F(NumberTextTest, UnderflowIsSilent) {
    const Extended tiny = ReadNumber("1E-4940");
    EXPECT_GT(tiny, 0);
    EXPECT_LT(tiny, std::numeric_limits<Extended>::min());
}

TEST_F(NumberTextTest, TheLongestDecimalsKeepExtendedAccuracy) {
    // Nineteen significant digits still fit the 64-bit significand exactly.
    EXPECT_EQ(ReadNumber("1234567890123456789"), 1234567890123456789.0L);
    // The quotient is formed in extended precision. Reading by way of a double would already
    // differ from it around the seventeenth digit.
    EXPECT_EQ(ReadNumber("0.1"), 1.0L / 10);
}

// The value is extended, yet many cases start from a double literal. Their representation error
// lies beyond the fifteen digits written and must not show in the text.
struct FormatCase {
    const char* name;
    Extended value;
    const char* expected;
};
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class Format : public NumberTextTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(Format, WritesTheGeneralForm) {
    EXPECT_EQ(FormatNumber(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    GeneralForm, Format,
    ::testing::Values(FormatCase{"Zero", 0, "0"}, FormatCase{"NegativeZero", -0.0L, "0"},
                      FormatCase{"SmallestFixed", 0.0001, "0.0001"},
                      FormatCase{"FirstScientific", 0.00001, "1E-5"},
                      FormatCase{"FifteenDigitsFixed", 123456789012345.0, "123456789012345"},
                      FormatCase{"PowerOfFifteen", 1e15, "1E15"},
                      FormatCase{"SixteenDigitsRoundUp", 1234567890123456.0, "1.23456789012346E15"},
                      FormatCase{"Negative", -2.5, "-2.5"}, FormatCase{"Halves", 2.1925, "2.1925"},
                      FormatCase{"Integer", 4, "4"},
                      FormatCase{"ZerosFillTheWholePart", 1e14, "100000000000000"},
                      FormatCase{"FixedWithFraction", 0.000123, "0.000123"},
                      FormatCase{"NegativeScientific", -1.5e-300, "-1.5E-300"},
                      FormatCase{"LargeScientific", 2.5e300, "2.5E300"},
                      FormatCase{"ExtendedRange", 1e500L, "1E500"},
                      FormatCase{"CarryOutOfFirstDigit", 0.9999999999999996L, "1"},
                      FormatCase{"CarryRaisesToScientific", 999999999999999.9, "1E15"},
                      FormatCase{"CarryThroughNines", 0.0999999999999999999L, "0.1"},
                      // 18-digit rounding first (…4999999 → …500), then the cut rounds the 5 up.
                      FormatCase{"RoundsTwice", 1.000000000000004999999L, "1.00000000000001"},
                      FormatCase{"SixteenthDigitBelowFive", 1.000000000000004, "1"},
                      FormatCase{"Default UpDist", 11.066246056782335, "11.0662460567823"},
                      FormatCase{"Default W", 6.075305358378204, "6.0753053583782"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in test names, and some names
        // above contain spaces.
        std::string name = info.param.name;
        std::erase(name, ' ');
        return name;
    });

// The separator replaces the point in both forms and leaves the exponent alone. It may take more
// than one byte, so it has to be inserted as a string and not as a single char.
TEST_F(NumberTextTest, FormatUsesTheCurrentSeparator) {
    SetDecimalSeparator(",");
    EXPECT_EQ(FormatNumber(2.1925), "2,1925");
    EXPECT_EQ(FormatNumber(-1.25e-7), "-1,25E-7");
    SetDecimalSeparator("\u066B");
    EXPECT_EQ(FormatNumber(0.5), "0\u066B5");
}

// Fifteen digits do not always identify a double, so the way back is approximate. Half a unit in
// the last digit is at most about 5e-15 of the value, which 1e-14 covers. The tolerance is
// relative because the values run from 1e-9 to 1e200.
TEST_F(NumberTextTest, FormattedValuesReadBackInEverySeparator) {
    for (const char* separator : {".", ",", "\u066B"}) {
        SetDecimalSeparator(separator);
        for (const double value : {6.45172745449084, -3.5e-9, 1.25e200, 0.000125}) {
            const double back = static_cast<double>(ReadNumber(FormatNumber(value)));
            EXPECT_NEAR(back, value, std::fabs(value) * 1e-14) << separator;
        }
    }
}

// A digit, sign, exponent letter or space would make entries ambiguous, since the grammar already
// gives these a meaning. The byte strings are not valid UTF-8: half of a two-byte character, an
// overlong form of the point, and a byte that never occurs.
TEST_F(NumberTextTest, SeparatorMustBeOneCharacterThatIsNoPartOfANumber) {
    for (const char* bad : {"", "..", "5", "-", "+", "e", "E", " ", "\xD9", "\xC0\xAE", "\xFF"}) {
        EXPECT_THROW(SetDecimalSeparator(bad), TFailure) << '"' << bad << '"';
    }
    // A refused separator must leave the previous one in force.
    EXPECT_EQ(DecimalSeparator(), ".");
    // One character is counted, not one byte: this one takes two bytes and is accepted.
    SetDecimalSeparator("\u066B");
    EXPECT_EQ(DecimalSeparator(), "\u066B");
}

} // namespace
} // namespace clubdeco

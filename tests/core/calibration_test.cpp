// The calibration page's rulers and scale box, and the correction from measured rulers.
#include "core/calibration.h"
#include "core/failure.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

using namespace clubdeco;

namespace {

// Records what a page surface is given.
struct TRecordingSurface : TPageSurface {
    // The path and the pen are copied into the record, so the tests can examine them after the
    // drawing call has returned.
    struct TStroke {
        TPathMm path;
        TPenMm pen;
    };
    std::vector<std::pair<double, double>> pages;
    std::vector<TStroke> strokes;
    std::vector<TTextMm> texts;
    int ended = 0;

    void BeginPage(double w, double h) override { pages.emplace_back(w, h); }
    void Stroke(const TPathMm& path, const TPenMm& pen) override { strokes.push_back({path, pen}); }
    // The page is expected to consist of strokes and texts. A fill fails the test, but the failure
    // is non-fatal, so drawing goes on and the later checks still report.
    void Fill(const TPathMm&, Color, TRole) override { ADD_FAILURE() << "no fills expected"; }
    void Text(const TTextMm& text) override { texts.push_back(text); }
    void EndPage() override { ++ended; }

    // Flattens the strokes into one list in drawing order. std::get throws std::bad_variant_access
    // on a segment that is not a straight line, so a curve on the page would fail the test here
    // instead of being skipped.
    std::vector<TLineMm> lines() const {
        std::vector<TLineMm> all;
        for (const TStroke& stroke : strokes) {
            for (const TSegmentMm& segment : stroke.path.segments) {
                all.push_back(std::get<TLineMm>(segment));
            }
        }
        return all;
    }
};

double length(const TLineMm& l) {
    return std::hypot(l.to.x - l.from.x, l.to.y - l.from.y);
}

// x and y are the lengths read off the two printed rulers, in millimetres, and accepted says
// whether the pair gives a correction or a TFailure.
struct TMeasuredCase {
    const char* name;
    double x, y;
    bool accepted;
};

// Named in the test's listing instead of its bytes.
void PrintTo(const TMeasuredCase& c, std::ostream* out) {
    *out << c.name;
}

class CorrectionFromMeasuredTest : public testing::TestWithParam<TMeasuredCase> {};

} // namespace

TEST_P(CorrectionFromMeasuredTest, FactorIs150OverMeasuredWithin095To105) {
    const TMeasuredCase& c = GetParam();
    if (c.accepted) {
        // The factor scales later output the opposite way to the error: a ruler that came out at
        // 150.9 mm gives 150 / 150.9 = 0.99404, which shrinks, and 149.1 mm gives 1.00604, which
        // enlarges.
        const TScaleCorrection k = CorrectionFromMeasured(c.x, c.y);
        EXPECT_DOUBLE_EQ(k.x, 150 / c.x);
        EXPECT_DOUBLE_EQ(k.y, 150 / c.y);
    } else {
        EXPECT_THROW(CorrectionFromMeasured(c.x, c.y), TFailure);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CorrectionFromMeasuredTest,
    testing::Values(TMeasuredCase{"drifting", 150.9, 149.1, true},
                    TMeasuredCase{"true", 150, 150, true},
                    TMeasuredCase{"largest", 150 / 1.05, 150, true},
                    TMeasuredCase{"smallest", 150, 150 / 0.95, true},
                    TMeasuredCase{"fitToPageX", 140, 150, false},
                    TMeasuredCase{"fitToPageY", 150, 141, false},
                    TMeasuredCase{"tooLong", 160, 150, false}, TMeasuredCase{"zero", 0, 150, false},
                    TMeasuredCase{"negative", 150, -150, false},
                    TMeasuredCase{"infinite", std::numeric_limits<double>::infinity(), 150, false},
                    TMeasuredCase{"notANumber", 150, std::nan(""), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CorrectionFromMeasured, RefusalSuggestsFitToPage) {
    try {
        // Only the first length is out of range, 150 / 140 = 1.071, so the message must name that
        // one, written with two decimals. The exception is caught by hand because EXPECT_THROW
        // would not give access to its text.
        CorrectionFromMeasured(140, 150.2);
        FAIL() << "accepted";
    } catch (const TFailure& failure) {
        const std::string message = failure.what();
        EXPECT_NE(message.find("140.00 mm"), std::string::npos) << message;
        EXPECT_NE(message.find("\"fit to page\""), std::string::npos) << message;
        EXPECT_NE(message.find("outside 0.95-1.05"), std::string::npos) << message;
    }
}

TEST(CorrectionFromMeasuredText, ReadsTwoLengthsWithThePointOrTheEntriesSeparator) {
    for (const char* separator : {".", ","}) {
        // With a decimal comma this text could be split at the wrong place, but the points already
        // mark the decimals, so the comma must be taken as the divider between the two lengths
        // under either separator.
        const TScaleCorrection k = CorrectionFromMeasuredText("150.9,149.1", separator);
        EXPECT_DOUBLE_EQ(k.x, 150 / 150.9);
        EXPECT_DOUBLE_EQ(k.y, 150 / 149.1);
        EXPECT_DOUBLE_EQ(CorrectionFromMeasuredText("150.9;149.1", separator).y, 150 / 149.1);
    }
    // Where the entries take a comma, so do the rulers.
    for (const char* text : {"150,9;149,1", "150,9,149,1", "150,9;149.1"}) {
        // In "150,9,149,1" the middle one of three commas divides the lengths and the outer two
        // are decimal. The last text shows that the two lengths may even use different decimal
        // marks.
        const TScaleCorrection k = CorrectionFromMeasuredText(text, ",");
        EXPECT_DOUBLE_EQ(k.x, 150 / 150.9) << text;
        EXPECT_DOUBLE_EQ(k.y, 150 / 149.1) << text;
    }
    // With a point as separator, "150,9;149,1" is refused because its commas cannot be decimal.
    // Blanks around a length are refused here too, although ReadMeasuredLength accepts them, and
    // 1e999 must not slip through as infinity.
    for (const char* bad : {"", "150.9", "150.9,", ",149.1", "150,9;149,1", "150.9,149.1,1", "a,b",
                            " 150.9,149.1", "150.9 ,149.1", "inf,150", "1e999,150", "1;2;3"}) {
        EXPECT_THROW(CorrectionFromMeasuredText(bad, "."), TFailure) << bad;
    }
    // "150,9,149" is ambiguous: it could mean 150.9 and 149, or 150 and 9.149, so it is refused
    // rather than guessed. "150,9.1" has two decimal marks in one number.
    for (const char* bad : {"150,9,149", "150,9;149,1;1", "150,9.1;149"}) {
        EXPECT_THROW(CorrectionFromMeasuredText(bad, ","), TFailure) << bad;
    }
}

TEST(ReadMeasuredLength, TheSeparatorOrAPointAndNothingElse) {
    const struct {
        const char* text;
        const char* separator;
        double value; // 0: refused
    } cases[] = {
        {"150.9", ".", 150.9},
        {"150,9", ",", 150.9},
        {"150.9", ",", 150.9}, // a point is read wherever the separator is a comma
        {" 149 ", ",", 149},
        {"150\xd9\xab"
         "25",
         "\xd9\xab", 150.25}, // a separator of two bytes
        {"150,9", ".", 0},
        {"150,9.1", ",", 0},
        {"1.500,2", ",", 0},
        {"150.", ".", 0},
        {",9", ",", 0},
        {"", ".", 0},
        {"  ", ".", 0},
        {"-150", ".", 0},
        {"+150", ".", 0},
        {"1.5e2", ".", 0},
        {"150 mm", ".", 0},
        {"15 0", ".", 0},
        {"inf", ".", 0},
        {"nan", ".", 0},
        {"0x96", ".", 0},
        {"\xd9\xa1\xd9\xa5\xd9\xa0", ".", 0}, // Arabic-Indic digits
    };
    for (const auto& c : cases) {
        if (c.value != 0) {
            // The comparison is exact: the text must be read as the same double as the literal in
            // the table, without a rounding error from assembling the digits.
            EXPECT_EQ(ReadMeasuredLength(c.text, c.separator), c.value) << c.text;
            continue;
        }
        try {
            ReadMeasuredLength(c.text, c.separator);
            ADD_FAILURE() << "accepted '" << c.text << "'";
        } catch (const TFailure& failure) {
            // The whole message is compared. It quotes the input as typed, blanks included, and
            // its example follows the separator: "150.9" alone for a point, "150,9 or 150.9" for a
            // comma.
            EXPECT_EQ(std::string(failure.what()),
                      "'" + std::string(c.text) + "' is not a length in millimetres: write it as " +
                          (std::string(c.separator) == "."
                               ? "150.9"
                               : "150" + std::string(c.separator) + "9 or 150.9"));
        }
    }
}

TEST(DescribeCorrection, FiveDecimalsWithAPoint) {
    EXPECT_EQ(DescribeCorrection({150 / 150.9, 150 / 149.1}), "x 0.99404 × y 1.00604");
}

// The parameter is the paper's width and height in millimetres.
class CalibrationPageTest : public testing::TestWithParam<std::pair<double, double>> {};

TEST_P(CalibrationPageTest, RulersScaleBoxAndInstructionInsideThePaper) {
    const auto [w, h] = GetParam();
    TRecordingSurface page;
    DrawCalibrationPage(page, w, h);
    ASSERT_EQ(page.pages.size(), 1u);
    EXPECT_EQ(page.pages[0], std::make_pair(w, h));
    EXPECT_EQ(page.ended, 1);

    std::vector<TLineMm> across, down;
    for (const TLineMm& l : page.lines()) {
        // Exact comparison is intended: a ruler or tick that is off by even a rounding error
        // counts as slanted and fails.
        if (l.from.y == l.to.y) {
            across.push_back(l);
        } else if (l.from.x == l.to.x) {
            down.push_back(l);
        } else {
            ADD_FAILURE() << "a slanted line";
        }
        // Well inside the paper, whatever a printer's hardware margins.
        for (const TPointMm p : {l.from, l.to}) {
            EXPECT_GE(p.x, 20);
            EXPECT_LE(p.x, w - 20);
            EXPECT_GE(p.y, 20);
            EXPECT_LE(p.y, h - 20);
        }
    }
    // Takes its argument by value and returns the sorted copy, longest first, so that index 0 is
    // the ruler's base line.
    auto longest = [](std::vector<TLineMm> lines) {
        std::sort(lines.begin(), lines.end(),
                  [](const TLineMm& a, const TLineMm& b) { return length(a) > length(b); });
        return lines;
    };
    across = longest(across);
    down = longest(down);
    // One 150 mm base line each; the next longest are the scale box's outside (4 in).
    EXPECT_DOUBLE_EQ(length(across[0]), 150);
    EXPECT_DOUBLE_EQ(length(down[0]), 150);
    EXPECT_NEAR(length(across[1]), 101.6, 1e-9);
    // The box's upright sides are 50.8 mm, so below the 150 mm ruler nothing vertical may reach
    // the box's width.
    EXPECT_LT(length(down[1]), 101.6);

    // Millimetre ticks: 151 on each ruler, 16 of them long with a number.
    const TLineMm base = across[0];
    int ticks = 0;
    for (const TLineMm& l : down) {
        // A tick of the horizontal ruler is a vertical line that starts exactly on the base line,
        // between its ends. This relies on the base being drawn from left to right and on ticks
        // being drawn from the base outwards. Both ends count, 0 and 150, hence 151.
        if (l.from.y == base.from.y && l.from.x >= base.from.x && l.from.x <= base.to.x) {
            ++ticks;
        }
    }
    EXPECT_EQ(ticks, 151);
    int numbers = 0;
    for (const TTextMm& t : page.texts) {
        // The last number, 150, appears once on each ruler, so two of them show that both rulers
        // are numbered to the end.
        numbers += t.text == "150" ? 1 : 0;
    }
    EXPECT_EQ(numbers, 2);

    // The scale box: an outer 101.6 × 50.8 mm and an inner 100 × 50 mm rectangle.
    std::vector<std::pair<double, double>> boxes;
    for (const auto& stroke : page.strokes) {
        // A rectangle is recognised as a single path of four segments. The checks below also fix
        // the order, the outer box before the inner one.
        if (stroke.path.segments.size() == 4) {
            const TBoxMm b = Bounds(stroke.path);
            boxes.emplace_back(b.width(), b.height());
        }
    }
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NEAR(boxes[0].first, 101.6, 1e-9);
    EXPECT_NEAR(boxes[0].second, 50.8, 1e-9);
    EXPECT_NEAR(boxes[1].first, 100, 1e-9);
    EXPECT_NEAR(boxes[1].second, 50, 1e-9);

    // No cut lines: nothing black, every stroke a mark.
    for (const auto& stroke : page.strokes) {
        EXPECT_NE(stroke.pen.color, Black);
        EXPECT_EQ(stroke.pen.role, TRole::Mark);
    }
    const bool instructed = std::any_of(page.texts.begin(), page.texts.end(), [](const TTextMm& t) {
        // The instruction must arrive as one text; split over several lines it would not be found.
        return t.text == CalibrationInstruction;
    });
    EXPECT_TRUE(instructed);
}

INSTANTIATE_TEST_SUITE_P(Papers, CalibrationPageTest,
                         testing::Values(std::make_pair(210.0, 297.0),
                                         std::make_pair(215.9, 279.4)),
                         [](const auto& info) {
                             // The width is passed through unchanged, so comparing it exactly
                             // works. Another paper size would also be named Letter, and test
                             // names within a suite must be unique, so it needs its own branch
                             // here.
                             return info.param.first == 210.0 ? std::string("A4")
                                                              : std::string("Letter");
                         });

// The one-page placement: overruns per edge and the message that refuses the page.
#include "layout/front_end_words.h"
#include "layout/page_fit.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace clubdeco {
namespace {

// Checks how a sector outline sits on one page: how far it runs past the edges, the message built
// from that, and the warning about very large templates. PageOverrun takes the sector, a downward
// shift and the page size, and its result is handed to PageOverrunMessage. The wording also
// depends on the front end set with SetFrontEnd, which outlives a single test, so a test that
// changes it must put it back. Lengths are in mm and angles in radians, counted from the sector's
// middle line to one side.
constexpr double Deg = std::numbers::pi / 180;
const TSectorMm Default{110.662460567823, 150.662460567823, 0.622428};
// Rolled up, an end has the diameter radius × full angle / π: 250 × 36/180 = 50 mm and 450 ×
// 36/180 = 90 mm.
const TSectorMm Body{250, 450, 18 * Deg}; // 5 → 9 cm over 20 cm

TEST(PageOverrunTest, DefaultFitsAnA4Page) {
    const TPageOverrun overrun = PageOverrun(Default, 0, 210, 297);
    EXPECT_TRUE(overrun.fits());
}

TEST(PageOverrunTest, ShiftUpRunsPastTheTop) {
    // The inner arc's ends lie 89.9 mm below the apex: 80 mm up still fits, 90 mm does not.
    EXPECT_TRUE(PageOverrun(Default, -80, 210, 297).fits());
    const TPageOverrun up = PageOverrun(Default, -90, 210, 297);
    // The ends of the inner arc are the highest points, at 110.66 × cos(0.622428) = 89.909 mm
    // below the apex. Moved up by 90 mm they stand 0.091 mm above the page.
    EXPECT_NEAR(up.top, 90 - 89.90941, 1e-4);
    EXPECT_EQ(up.left + up.right + up.bottom, 0);
}

TEST(PageOverrunTest, BodyRunsPastThreeEdges) {
    const TPageOverrun body = PageOverrun(Body, 0, 210, 297);
    const double halfWidth = 450 * std::sin(18 * Deg); // 139.06
    // The apex is centred across the page, 105 mm from either side, so 139.06 mm of half width
    // leaves 34.06 mm outside.
    EXPECT_NEAR(body.left, halfWidth - 105, 1e-9);
    EXPECT_NEAR(body.right, halfWidth - 105, 1e-9);
    EXPECT_EQ(body.top, 0);
    EXPECT_NEAR(body.bottom, 450 - 297, 1e-9);
    EXPECT_EQ(PageOverrunMessage(body),
              "The outline does not fit the page: it runs 34.1 mm past the left edge, 34.1 mm "
              "past the right edge and 153.0 mm past the bottom edge. Print it over several pages "
              "with --layout tiles, in pieces with --layout pieces, or on larger paper.");
}

// The window's users have no options to type: the same message names its menus.
TEST(PageFitTest, WindowMessagesNameTheWindowsWay) {
    SetFrontEnd(TFrontEnd::Window);
    const std::string message = PageOverrunMessage(PageOverrun(Body, 0, 210, 297));
    // Set back before the checks: the other message tests expect the command line's options and
    // would fail if Window stayed set.
    SetFrontEnd(TFrontEnd::CommandLine);
    EXPECT_NE(message.find("Print it over several pages with Template options → Tiles, in "
                           "pieces with Template options → Pieces, or on larger paper."),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("--"), std::string::npos) << message;
}

struct TSizeCase {
    double widthMm, heightMm;
    // Empty where no warning is due.
    std::optional<std::string> warning;
};

// Larger than any club in either direction: most likely entries typed in mm.
TEST(TemplateSizeWarning, OverAMetreInEitherDirection) {
    // Exactly 1000 mm gives no warning. Above that, just the direction that is too large is named,
    // in metres with two decimals: 2755.4 mm reads 2.76 m.
    for (const TSizeCase& c :
         {TSizeCase{278, 450, std::nullopt}, TSizeCase{1000, 1000, std::nullopt},
          TSizeCase{3620, 200,
                    "this template is 3.62 m wide; the entries are in cm — were they typed in mm?"},
          TSizeCase{300, 1200.4,
                    "this template is 1.20 m tall; the entries are in cm — were "
                    "they typed in mm?"},
          TSizeCase{2755.4, 2122,
                    "this template is 2.76 m wide and 2.12 m tall; the entries "
                    "are in cm — were they typed in mm?"}}) {
        EXPECT_EQ(TemplateSizeWarning(c.widthMm, c.heightMm), c.warning) << c.widthMm;
    }
}

struct TMessageCase {
    std::string name;
    // In the order left, right, top, bottom, which is also the order of the edges in the message.
    TPageOverrun overrun;
    std::string runs;
    friend void PrintTo(const TMessageCase& c, std::ostream* os) { *os << c.name; }
};

class OverrunMessageTest : public ::testing::TestWithParam<TMessageCase> {};

TEST_P(OverrunMessageTest, EdgesInOrderWithOneDecimal) {
    const TMessageCase& c = GetParam();
    EXPECT_EQ(PageOverrunMessage(c.overrun),
              "The outline does not fit the page: it runs " + c.runs +
                  ". Print it over several pages with --layout tiles, in pieces with --layout "
                  "pieces, or on larger paper.");
}

INSTANTIATE_TEST_SUITE_P(
    Edges, OverrunMessageTest,
    ::testing::Values(TMessageCase{"RightAndBottom",
                                   {0, 34.06, 0, 11.96},
                                   "34.1 mm past the right edge and 12.0 mm past the bottom edge"},
                      TMessageCase{"OneEdge", {0, 0, 2.5, 0}, "2.5 mm past the top edge"},
                      TMessageCase{"AllFour",
                                   {1, 2, 3, 4},
                                   "1.0 mm past the left edge, 2.0 mm past the right edge, 3.0 mm "
                                   "past the top edge and 4.0 mm past the bottom edge"},
                      // A sliver is never reported as 0.0 mm.
                      TMessageCase{
                          "SliverRoundsUp", {0.003, 0, 0, 0}, "0.1 mm past the left edge"}),
    [](const auto& info) { return info.param.name; });

TEST(OverrunDecimalTest, CLocaleDigits) {
    EXPECT_EQ(OverrunDecimal(12.0), "12.0");
    // Rounded to the nearest tenth, not upwards: 160.02 gives 160.0. A small overrun such as 0.04
    // is the exception, raised to 0.1.
    EXPECT_EQ(OverrunDecimal(160.02), "160.0");
    EXPECT_EQ(OverrunDecimal(0.04), "0.1");
}

} // namespace
} // namespace clubdeco

// The outline's six operations: their order, their device coordinates and what they draw.
#include "calc/decoration.h"
#include "calc/failure.h"
#include "calc/number_text.h"
#include "drawing/arc_geometry.h"
#include "drawing/outline.h"
#include "drawing/recording_canvas.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace clubdeco {
namespace {

using K = TCanvasOp::Kind;

// The separator is set first because the entries are texts written with a point. The result lands
// in the shared Decoration that the tests read, so a test calls this before mapping, and a second
// call replaces the first one's result.
void compute(const char* d1, const char* d2, const char* dist) {
    SetDecimalSeparator(".");
    ComputeDecoration(d1, d2, dist, "0");
}

// Holds only for an Arc operation, whose eight arguments are the bounding rectangle's two corners,
// then the start point, then the end point. MoveTo and LineTo fill just the first two.
TArcGeometry arcOf(const TCanvasOp& op) {
    const auto& a = op.args;
    return ArcFromGdi(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
}

TEST(Outline, DefaultEntriesOnScreen) {
    compute("4.385", "5.97", "4");
    // Similar triangles put the apex 4 × 5.97 / (5.97 − 4.385) ≈ 15.066 from the outer arc, times
    // 15 is 226 device units: half of 452, and the centre of both rectangles. The inner one is
    // inset by 15 × 4 = 60, leaving a radius of 166.
    const TOutline expected{{
        {K::Arc, {0, 0, 452, 452, 94, 410, 358, 410}},
        {K::Arc, {60, 60, 392, 392, 129, 361, 323, 361}},
        {K::MoveTo, {94, 410}},
        {K::LineTo, {129, 361}},
        {K::MoveTo, {358, 410}},
        {K::LineTo, {323, 361}},
    }};
    EXPECT_EQ(MapOutline(Decoration, ScreenMapping(), ScreenMapping()), expected);

    TRecordingCanvas canvas;
    DrawOutline(canvas, ScreenMapping(), ScreenMapping());
    // Ends the test on a wrong count, since the loop below indexes all six operations.
    ASSERT_EQ(canvas.ops.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(canvas.ops[i], expected[i]) << "operation " << i;
    }
}

TEST(Outline, XGoesThroughMapXAndYThroughMapY) {
    compute("4.385", "5.97", "4");
    // Different scales for the two axes expose a swapped mapping, which equal ones would hide.
    const TOutline out = MapOutline(Decoration, TMapping{0, 0, 15, 1}, TMapping{0, 0, 15, 2});
    const TOutline screen = MapOutline(Decoration, ScreenMapping(), ScreenMapping());
    for (std::size_t i = 0; i < out.size(); ++i) {
        for (int k = 0; k < out[i].argCount(); ++k) {
            const auto j = static_cast<std::size_t>(k);
            // y values are mapped at twice the scale: 2 × round(15y) differs by at most 1.
            if (k % 2 == 0) {
                EXPECT_EQ(out[i].args[j], screen[i].args[j]);
            } else {
                // For example, 409.6 rounds to 410 and doubles to 820, while 819.2 rounds to 819.
                EXPECT_LE(std::abs(out[i].args[j] - 2 * screen[i].args[j]), 1);
            }
        }
    }
}

// Entries that stress the shape; every one must still give two arcs about one apex, each
// through its lowest point, and edges joining their ends.
struct TShapeCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    const char* d1;
    const char* d2;
    const char* dist;
};

class OutlineShapeTest : public ::testing::TestWithParam<TShapeCase> {};

TEST_P(OutlineShapeTest, ArcsAboutTheApexThroughTheirLowestPoints) {
    compute(GetParam().d1, GetParam().d2, GetParam().dist);
    const TOutline out = MapOutline(Decoration, ScreenMapping(), ScreenMapping());
    ASSERT_EQ(out[0].kind, K::Arc);
    ASSERT_EQ(out[1].kind, K::Arc);
    const TArcGeometry outer = arcOf(out[0]);
    const TArcGeometry inner = arcOf(out[1]);
    // The apex has this same value in x and y, because the outer arc's bounding square starts at
    // device 0. The tolerance of 1 below absorbs the rounding of the corners to whole units.
    const double apex = 15 * Decoration.BigR;

    for (const TArcGeometry* arc : {&outer, &inner}) {
        EXPECT_NEAR(arc->centre.x, apex, 1);
        EXPECT_NEAR(arc->centre.y, apex, 1);
        // Counter-clockwise as seen from the lower left to the lower right: through the
        // lowest point, and no further up than the ends.
        const TBounds box = ArcBounds(*arc);
        // Device y grows downwards, so the lowest point is the box's bottom. An arc running the
        // other way round between the same ends would pass over the top and fail the next check.
        EXPECT_NEAR(box.bottom, arc->centre.y + arc->ry, 1e-9);
        EXPECT_NEAR(box.top, std::min(arc->start().y, arc->end().y), 1e-9);
        EXPECT_LT(arc->sweep, 2 * std::numbers::pi);
    }
    EXPECT_NEAR(outer.rx, std::abs(15 * Decoration.BigR), 1);
    EXPECT_NEAR(inner.rx, std::abs(15 * Decoration.UpDist), 1);

    // The edges run from the outer arc's end points to the inner arc's.
    const TOutline expectedEdges{{out[0],
                                  out[1],
                                  {K::MoveTo, {out[0].args[4], out[0].args[5]}},
                                  {K::LineTo, {out[1].args[4], out[1].args[5]}},
                                  {K::MoveTo, {out[0].args[6], out[0].args[7]}},
                                  {K::LineTo, {out[1].args[6], out[1].args[7]}}}};
    // The edges reuse the arcs' own rounded end points exactly, with no tolerance, so no gap can
    // open at a corner.
    EXPECT_EQ(out, expectedEdges);
}

INSTANTIATE_TEST_SUITE_P(Entries, OutlineShapeTest,
                         ::testing::Values(TShapeCase{"Default", "4.385", "5.97", "4"},
                                           // Half angle 135°: the ends lie above the apex, the arcs
                                           // still pass through their lowest points.
                                           TShapeCase{"AlphaAbove90", "2", "8", "4"},
                                           // Taken as the other end first.
                                           TShapeCase{"Diameter1AboveDiameter2", "5.97", "4.385",
                                                      "4"},
                                           TShapeCase{"NearlyFlat", "4", "4.001", "4"}),
                         [](const auto& info) { return info.param.name; });

TEST(Outline, AlphaAbove90PutsTheArcEndsAboveTheApex) {
    compute("2", "8", "4");
    EXPECT_GT(Decoration.Alpha, std::numbers::pi / 2);
    const TOutline out = MapOutline(Decoration, ScreenMapping(), ScreenMapping());
    const int apex = ScreenCoord(Decoration.BigR);
    // A smaller y is higher up. Here the apex is at 15 × 5.333 = 80 and the outer ends at 80 + 80
    // × cos 135° ≈ 23.
    EXPECT_LT(out[0].args[5], apex);
    EXPECT_LT(out[1].args[5], apex);
}

TEST(Outline, Diameter1AboveDiameter2DrawsTheSameOutline) {
    compute("4.385", "5.97", "4");
    // Kept as a value before the next compute overwrites Decoration.
    const TOutline inOrder = MapOutline(Decoration, ScreenMapping(), ScreenMapping());
    compute("5.97", "4.385", "4");
    // With the diameters taken as entered, 5.97 before 4.385, their difference and so this radius
    // would be negative.
    EXPECT_GT(Decoration.BigR, 0);
    const TOutline out = MapOutline(Decoration, ScreenMapping(), ScreenMapping());
    EXPECT_LT(out[0].args[0], out[0].args[2]);
    EXPECT_LT(out[1].args[0], out[1].args[2]);
    EXPECT_EQ(out, inOrder);
}

TEST(Outline, Diameter1ZeroShrinksTheInnerArcToTheApex) {
    compute("0", "5.97", "4");
    const TOutline out = MapOutline(Decoration, ScreenMapping(), ScreenMapping());
    const int apex = ScreenCoord(Decoration.BigR);
    // With a first diameter of zero the apex distance is the entered distance itself, 15 × 4 = 60.
    // The inner radius is then 0, so its rectangle, its ends and both edges meet in that one
    // point.
    EXPECT_EQ(apex, 60);
    EXPECT_EQ(out[1], (TCanvasOp{K::Arc, {60, 60, 60, 60, 60, 60, 60, 60}}));
    EXPECT_EQ(out[3], (TCanvasOp{K::LineTo, {60, 60}}));
    EXPECT_EQ(out[5], (TCanvasOp{K::LineTo, {60, 60}}));
}

TEST(Outline, OutOfRangeRefusesBeforeAnyOperation) {
    compute("4.385", "5.97", "4");
    TRecordingCanvas canvas;
    // Every coordinate fits but the outer rectangle's far corner.
    const TMapping justTooLarge{0, 0, 1, 2147483647.0L / (2 * Decoration.BigR) * 1.0000001L};
    try {
        // Only x is too large: twice BigR maps to 2147483647 × 1.0000001, some 215 beyond the
        // largest 32-bit int. The canvas can stay empty only if all coordinates are mapped before
        // the first one is drawn.
        DrawOutline(canvas, justTooLarge, ScreenMapping());
        ADD_FAILURE() << "drew an outline that does not fit";
    } catch (const TFailure& failure) {
        EXPECT_STREQ(failure.what(), OutOfRangeMessage);
    }
    EXPECT_TRUE(canvas.ops.empty());

    // The apex distance is now 1e9, and 15 times that is already past the int range under the
    // ordinary screen mapping.
    compute("0", "1e9", "1e9");
    EXPECT_THROW(DrawOutline(canvas, ScreenMapping(), ScreenMapping()), TFailure);
    // The same canvas served both attempts, so this covers the second refusal too.
    EXPECT_TRUE(canvas.ops.empty());
}

} // namespace
} // namespace clubdeco

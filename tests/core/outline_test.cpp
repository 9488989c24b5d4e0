// The outline's six operations: their order, their device coordinates and what they draw.
#include "core/arc_geometry.h"
#include "core/decoration.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "core/outline.h"
#include "core/recording_canvas.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <variant>

namespace clubdeco {
namespace {

using K = TCanvasOp::Kind;

void compute(const char* d1, const char* d2, const char* dist) {
    SetDecimalSeparator(".");
    ComputeDecoration(d1, d2, dist, "0");
}

TArcGeometry arcOf(const TCanvasOp& op) {
    const auto& a = op.args;
    return ArcFromGdi(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
}

TEST(Outline, DefaultEntriesOnScreen) {
    compute("4.385", "5.97", "4");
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
    ASSERT_EQ(canvas.ops.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(canvas.ops[i], expected[i]) << "operation " << i;
    }
}

TEST(Outline, XGoesThroughMapXAndYThroughMapY) {
    compute("4.385", "5.97", "4");
    const TOutline out = MapOutline(Decoration, TMapping{0, 0, 15, 1}, TMapping{0, 0, 15, 2});
    const TOutline screen = MapOutline(Decoration, ScreenMapping(), ScreenMapping());
    for (std::size_t i = 0; i < out.size(); ++i) {
        for (int k = 0; k < out[i].argCount(); ++k) {
            const auto j = static_cast<std::size_t>(k);
            // y values are mapped at twice the scale: 2 × round(15y) differs by at most 1.
            if (k % 2 == 0) {
                EXPECT_EQ(out[i].args[j], screen[i].args[j]);
            } else {
                EXPECT_LE(std::abs(out[i].args[j] - 2 * screen[i].args[j]), 1);
            }
        }
    }
}

// Entries that stress the shape; every one must still give two arcs about one apex, each
// through its lowest point, and edges joining their ends.
struct TShapeCase {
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
    const double apex = 15 * Decoration.BigR;

    for (const TArcGeometry* arc : {&outer, &inner}) {
        EXPECT_NEAR(arc->centre.x, apex, 1);
        EXPECT_NEAR(arc->centre.y, apex, 1);
        // Counter-clockwise as seen from the lower left to the lower right: through the
        // lowest point, and no further up than the ends.
        const TBounds box = ArcBounds(*arc);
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
    EXPECT_LT(out[0].args[5], apex);
    EXPECT_LT(out[1].args[5], apex);
}

TEST(Outline, Diameter1AboveDiameter2DrawsTheSameOutline) {
    compute("4.385", "5.97", "4");
    const TOutline inOrder = MapOutline(Decoration, ScreenMapping(), ScreenMapping());
    compute("5.97", "4.385", "4");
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
        DrawOutline(canvas, justTooLarge, ScreenMapping());
        ADD_FAILURE() << "drew an outline that does not fit";
    } catch (const TFailure& failure) {
        EXPECT_STREQ(failure.what(), OutOfRangeMessage);
    }
    EXPECT_TRUE(canvas.ops.empty());

    compute("0", "1e9", "1e9");
    EXPECT_THROW(DrawOutline(canvas, ScreenMapping(), ScreenMapping()), TFailure);
    EXPECT_TRUE(canvas.ops.empty());
}

// The outline in template millimetres: arcs about the apex at (0, 0), edges between the corner
// points, as the device operations draw them.
TEST(OutlinePathMm, DefaultEntriesAgreeWithTheScreenOperations) {
    compute("4.385", "5.97", "4");
    const TPathMm path = OutlinePathMm(Decoration);
    ASSERT_EQ(path.segments.size(), 4u);
    const auto& outer = std::get<TArcMm>(path.segments[0]);
    const auto& inner = std::get<TArcMm>(path.segments[1]);
    EXPECT_EQ(outer.centre, (TPointMm{0, 0}));
    EXPECT_EQ(inner.centre, (TPointMm{0, 0}));
    EXPECT_DOUBLE_EQ(outer.radius, 10 * Decoration.BigR);
    EXPECT_DOUBLE_EQ(inner.radius, 10 * Decoration.UpDist);
    // Through the lowest point, about 71.3° in all.
    EXPECT_NEAR(Bounds(path.segments[0]).bottom, outer.radius, 1e-9);
    EXPECT_NEAR(outer.sweep, 2 * Decoration.Alpha, 1e-6);
    EXPECT_NEAR(inner.sweep, 2 * Decoration.Alpha, 1e-6);

    // 15 pixels per cm are 1.5 per mm: each end lands within a pixel of the screen's rays'
    // points, and the edges join the corner points.
    const TOutline screen = MapOutline(Decoration, ScreenMapping(), ScreenMapping());
    const double apex = 15 * Decoration.BigR;
    auto pixel = [&](TPointMm p) { return TPointMm{apex + 1.5 * p.x, apex + 1.5 * p.y}; };
    auto near = [](TPointMm p, int x, int y) {
        return std::abs(p.x - x) <= 1 && std::abs(p.y - y) <= 1;
    };
    EXPECT_TRUE(near(pixel(outer.start()), screen[0].args[4], screen[0].args[5]));
    EXPECT_TRUE(near(pixel(outer.end()), screen[0].args[6], screen[0].args[7]));
    EXPECT_TRUE(near(pixel(inner.start()), screen[1].args[4], screen[1].args[5]));
    EXPECT_TRUE(near(pixel(inner.end()), screen[1].args[6], screen[1].args[7]));
    const auto& left = std::get<TLineMm>(path.segments[2]);
    const auto& right = std::get<TLineMm>(path.segments[3]);
    EXPECT_NEAR(left.from.x, -10 * Decoration.SideB, 1e-9);
    EXPECT_NEAR(left.from.y, 10 * (Decoration.InnerRise + Decoration.EdgeRise), 1e-9);
    EXPECT_NEAR(left.to.x, -10 * Decoration.SideA, 1e-9);
    EXPECT_NEAR(left.to.y, 10 * Decoration.InnerRise, 1e-9);
    EXPECT_NEAR(right.from.x, 10 * Decoration.SideB, 1e-9);
    EXPECT_NEAR(right.to.x, 10 * Decoration.SideA, 1e-9);
}

TEST(OutlinePathMm, WholeConeHasNoInnerArc) {
    compute("0", "5.97", "4");
    const TPathMm path = OutlinePathMm(Decoration);
    ASSERT_EQ(path.segments.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<TArcMm>(path.segments[0]));
    // Both edges end at the apex.
    EXPECT_EQ(std::get<TLineMm>(path.segments[1]).to, (TPointMm{0, 0}));
    EXPECT_EQ(std::get<TLineMm>(path.segments[2]).to, (TPointMm{0, 0}));
}

// An inner radius too small for the files' six decimals would be written as an ARC of radius
// 0, which CAD programs refuse: it is left out as for a whole cone.
TEST(OutlinePathMm, InnerArcTooSmallToWriteIsLeftOut) {
    compute("1E-8", "5.97", "4");
    ASSERT_GT(Decoration.UpDist, 0.0);
    ASSERT_LT(Decoration.UpDist * 10, 0.5e-6);
    const TPathMm path = OutlinePathMm(Decoration);
    ASSERT_EQ(path.segments.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<TArcMm>(path.segments[0]));
}

// Rises taken with their sign for a half angle above 90°: the ends lie above the apex and the
// arcs sweep more than half a turn, still through their lowest points.
TEST(OutlinePathMm, EndsAboveTheApexSweepMoreThanHalfATurn) {
    compute("2", "8", "4");
    TDecoration d = Decoration;
    d.InnerRise = std::cos(d.Alpha) * d.UpDist;
    d.EdgeRise = std::cos(d.Alpha) * (d.BigR - d.UpDist);
    ASSERT_LT(d.InnerRise, 0);
    const TPathMm path = OutlinePathMm(d);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& arc = std::get<TArcMm>(path.segments[i]);
        EXPECT_NEAR(arc.sweep, 2 * d.Alpha, 1e-6);
        EXPECT_GT(arc.sweep, std::numbers::pi);
        EXPECT_LT(arc.start().y, 0);
        EXPECT_NEAR(Bounds(path.segments[i]).bottom, arc.radius, 1e-9);
        EXPECT_NEAR(arc.start().x, -arc.end().x, 1e-9);
    }
}

TEST(OutlinePathMm, Diameter1AboveDiameter2KeepsPositiveRadii) {
    // The ends are exchanged: the record, and so the radii, are those of the narrow end first.
    compute("5.97", "4.385", "4");
    const TPathMm path = OutlinePathMm(Decoration);
    ASSERT_EQ(path.segments.size(), 4u);
    EXPECT_GT(Decoration.BigR, 0);
    EXPECT_DOUBLE_EQ(std::get<TArcMm>(path.segments[0]).radius, 10 * Decoration.BigR);
    EXPECT_DOUBLE_EQ(std::get<TArcMm>(path.segments[1]).radius, 10 * Decoration.UpDist);
}

} // namespace
} // namespace clubdeco

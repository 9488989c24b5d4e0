// Exact path queries: boxes met by lines and arcs, insides, crossings and clipping.
#include "layout/path_queries.h"
#include "layout/sector.h"
#include "layout_test_support.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace clubdeco {
namespace {

using namespace testing_support;
constexpr double Pi = std::numbers::pi;
constexpr double Deg = Pi / 180;

struct TTouchCase {
    std::string name;
    TSegmentMm segment;
    TBoxMm box;
    bool touches;
    friend void PrintTo(const TTouchCase& c, std::ostream* os) { *os << c.name; }
};

class TouchesTest : public ::testing::TestWithParam<TTouchCase> {};

TEST_P(TouchesTest, ExactAnswer) {
    const TTouchCase& c = GetParam();
    EXPECT_EQ(Touches(c.segment, c.box), c.touches);
    EXPECT_EQ(Touches(TPathMm{{c.segment}}, c.box), c.touches);
    // The parts inside the box are what Touches saw.
    EXPECT_EQ(!Clipped(TPathMm{{c.segment}}, c.box).segments.empty(), c.touches);
}

const TBoxMm Unit{0, 0, 10, 10, false};

// Arcs about (5, 5) of radius 7 pass through the box's corners' neighbourhood without
// ending in it; the box's corners are 7.07 from the centre.
INSTANTIATE_TEST_SUITE_P(
    LinesAndArcs, TouchesTest,
    ::testing::Values(
        TTouchCase{"LineThrough", TLineMm{{-5, 5}, {15, 5}}, Unit, true},
        TTouchCase{"LineInside", TLineMm{{2, 2}, {3, 3}}, Unit, true},
        TTouchCase{"LinePastCorner", TLineMm{{-1, 9}, {9, 21}}, Unit, false},
        TTouchCase{"LineAlongEdge", TLineMm{{-5, 10}, {15, 10}}, Unit, true},
        TTouchCase{"LineStopsShort", TLineMm{{-5, 5}, {-0.001, 5}}, Unit, false},
        // Radius 7 about the centre dips into the box only near its corners (7.07 away).
        TTouchCase{"ArcCrossesWithoutEndingInside", TArcMm{{5, 5}, 7, Pi / 4 - 0.05, 0.1}, Unit,
                   true},
        TTouchCase{"ArcAroundCornerOutside", TArcMm{{5, 5}, 7.5, Pi / 4 - 0.05, 0.1}, Unit, false},
        TTouchCase{"ArcWhoseCircleMeetsTheBoxElsewhere", TArcMm{{5, 5}, 6, Pi / 2 - 0.3, 0.6},
                   TBoxMm{9, 0, 12, 10, false}, false},
        TTouchCase{"ArcInside", TArcMm{{5, 5}, 2, 0, Pi}, Unit, true},
        TTouchCase{"CircleAroundTheBox", TArcMm{{5, 5}, 20, 0, 2 * Pi}, Unit, false},
        TTouchCase{"ArcBackwardsThroughBottomEdge", TArcMm{{5, 20}, 12, -Pi / 4, -Pi / 2}, Unit,
                   false},
        TTouchCase{"ArcForwardsThroughBottomEdge", TArcMm{{5, 20}, 12, Pi / 4, Pi / 2}, Unit, true},
        // Wider than half a turn: the circle dips into the box round -90° (downwards on the
        // page), where the gap between the ends may lie.
        TTouchCase{"WideArcWhoseGapFacesTheBox", TArcMm{{5, -3}, 6, -Pi / 2 + 1.2, 2 * Pi - 2.4},
                   Unit, false},
        TTouchCase{"WideArcBackwardsWhoseGapFacesTheBox",
                   TArcMm{{5, -3}, 6, -Pi / 2 - 1.2, -(2 * Pi - 2.4)}, Unit, false},
        TTouchCase{"WideArcThroughTheBox", TArcMm{{5, -3}, 6, Pi / 2 + 0.6, 2 * Pi - 1.2}, Unit,
                   true},
        TTouchCase{"HalfTurnThroughTheBox", TArcMm{{5, -3}, 6, 0, -Pi}, Unit, true},
        TTouchCase{"HalfTurnAwayFromTheBox", TArcMm{{5, -3}, 6, 0, Pi}, Unit, false},
        TTouchCase{"HalfTurnBackwardsAwayFromTheBox", TArcMm{{5, -3}, 6, Pi, -Pi}, Unit, false},
        TTouchCase{"HalfTurnBackwardsThroughTheBox", TArcMm{{5, -3}, 6, Pi, Pi}, Unit, true}),
    [](const auto& info) { return info.param.name; });

TEST(ContainsTest, SectorInsideAndOutside) {
    const TPathMm outline = SectorOutline({100, 200, 30 * Deg});
    EXPECT_TRUE(Contains(outline, {0, 150}));
    EXPECT_TRUE(Contains(outline, PolarPoint(150, 29 * Deg)));
    EXPECT_FALSE(Contains(outline, PolarPoint(150, 31 * Deg)));
    EXPECT_FALSE(Contains(outline, {0, 99}));  // inside the inner circle
    EXPECT_FALSE(Contains(outline, {0, 201})); // past the outer arc
    EXPECT_FALSE(Contains(outline, {0, -150}));
    // On the rows of the arcs' ends the ray passes through the ends of segments, which the
    // half-open rule counts once.
    const TPointMm inner = PolarPoint(100, 30 * Deg), outer = PolarPoint(200, 30 * Deg);
    EXPECT_FALSE(Contains(outline, {0, inner.y}));
    EXPECT_FALSE(Contains(outline, {inner.x - 1, inner.y}));
    EXPECT_TRUE(Contains(outline, {outer.x - 1, outer.y}));
    EXPECT_TRUE(Contains(outline, {-outer.x + 1, outer.y}));
    EXPECT_FALSE(Contains(outline, {outer.x + 1, outer.y}));
}

TEST(ContainsTest, WideSectorAndWholeCircle) {
    const TPathMm wide = SectorOutline({20, 60, 150 * Deg});
    EXPECT_FALSE(Contains(wide, {0, -40})); // the gap above the apex
    EXPECT_TRUE(Contains(wide, {40, 0}));
    EXPECT_TRUE(Contains(wide, PolarPoint(40, 140 * Deg)));
    const TPathMm circle{{TArcMm{{0, 0}, 10, 0, 2 * Pi}}};
    EXPECT_TRUE(Contains(circle, {3, 4}));
    EXPECT_FALSE(Contains(circle, {8, 8}));
}

TEST(RegionMeetsTest, BoxWhollyInsideCounts) {
    const TPathMm outline = SectorOutline({100, 200, 30 * Deg});
    EXPECT_TRUE(RegionMeets(outline, {-5, 140, 5, 160, false})); // inside, no line in it
    EXPECT_FALSE(Touches(outline, {-5, 140, 5, 160, false}));
    EXPECT_FALSE(RegionMeets(outline, {-5, 40, 5, 60, false}));  // inside the inner circle
    EXPECT_TRUE(RegionMeets(outline, {-5, 195, 5, 205, false})); // across the outer arc
}

TEST(CrossingsTest, AxisCrossesBothArcs) {
    const TPathMm outline = SectorOutline({100, 200, 30 * Deg});
    const auto points = Crossings(outline, {{0, -300}, {0, 300}});
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].y, 200, 1e-9); // the outer arc comes first in the path
    EXPECT_NEAR(points[1].y, 100, 1e-9);
    // A horizontal line at 150 crosses the two straight edges.
    const auto edges = Crossings(outline, {{-300, 150}, {300, 150}});
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_NEAR(edges[0].x, -150 * std::tan(30 * Deg), 1e-9);
    EXPECT_NEAR(edges[1].x, 150 * std::tan(30 * Deg), 1e-9);
    // A line that stops short of the outline crosses nothing.
    EXPECT_TRUE(Crossings(outline, {{0, 0}, {0, 99}}).empty());
}

TEST(ClippedTest, PartsLieInTheBoxAndOnThePath) {
    const TPathMm outline = SectorOutline({100, 200, 30 * Deg});
    const TBoxMm box{-60, 90, 20, 180, false};
    const TPathMm parts = Clipped(outline, box);
    ASSERT_FALSE(parts.segments.empty());
    for (TPointMm p : Samples(parts)) {
        EXPECT_GE(p.x, box.left - 1e-9);
        EXPECT_LE(p.x, box.right + 1e-9);
        EXPECT_GE(p.y, box.top - 1e-9);
        EXPECT_LE(p.y, box.bottom + 1e-9);
        EXPECT_LT(Distance(p, outline), 1e-9);
    }
    // Every point of the outline in the box is kept.
    for (TPointMm p : Samples(outline, 200)) {
        if (p.x > box.left + 1e-6 && p.x < box.right - 1e-6 && p.y > box.top + 1e-6 &&
            p.y < box.bottom - 1e-6) {
            EXPECT_LT(Distance(p, parts), 1e-9);
        }
    }
}

TEST(RotatedBoundsTest, QuarterTurnSwapsTheBox) {
    const TPathMm outline = SectorOutline({250, 450, 18 * Deg});
    const TBoxMm upright = RotatedBounds(outline, 0);
    const TBoxMm turned = RotatedBounds(outline, Pi / 2);
    EXPECT_NEAR(turned.width(), upright.height(), 1e-9);
    EXPECT_NEAR(turned.height(), upright.width(), 1e-9);
    EXPECT_NEAR(upright.width(), 900 * std::sin(18 * Deg), 1e-9);        // 278.1 mm
    EXPECT_NEAR(upright.height(), 450 - 250 * std::cos(18 * Deg), 1e-9); // 212.2 mm
}

} // namespace
} // namespace clubdeco

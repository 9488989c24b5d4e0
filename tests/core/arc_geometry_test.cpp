// The geometry of a Windows-style Arc: rays, direction, whole ellipses and the Bézier segments.
#include "core/arc_geometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace clubdeco {
namespace {

constexpr double Pi = std::numbers::pi;

struct TArcCase {
    std::string name;
    int a[8];
    TPointF start, end;
    double sweep;
};

class ArcFromGdiTest : public ::testing::TestWithParam<TArcCase> {};

TEST_P(ArcFromGdiTest, EndsAndSweep) {
    const TArcCase& c = GetParam();
    const auto& a = c.a;
    const TArcGeometry arc = ArcFromGdi(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    EXPECT_NEAR(arc.start().x, c.start.x, 1e-9);
    EXPECT_NEAR(arc.start().y, c.start.y, 1e-9);
    EXPECT_NEAR(arc.end().x, c.end.x, 1e-9);
    EXPECT_NEAR(arc.end().y, c.end.y, 1e-9);
    EXPECT_NEAR(arc.sweep, c.sweep, 1e-12);
}

// Circle about (0, 0) of radius 10 unless said otherwise; y is down, so "up" is negative y.
INSTANTIATE_TEST_SUITE_P(
    Rays, ArcFromGdiTest,
    ::testing::Values(
        TArcCase{"RightToUpIsAQuarter", {-10, -10, 10, 10, 5, 0, 0, -5}, {10, 0}, {0, -10}, Pi / 2},
        TArcCase{"UpToRightIsThreeQuarters",
                 {-10, -10, 10, 10, 0, -5, 5, 0},
                 {0, -10},
                 {10, 0},
                 3 * Pi / 2},
        // The outline's case: lower left to lower right passes through the lowest point.
        TArcCase{"LowerLeftToLowerRight",
                 {-10, -10, 10, 10, -3, 4, 3, 4},
                 {-6, 8},
                 {6, 8},
                 2 * std::atan2(3.0, 4.0)},
        TArcCase{"CornersInAnyOrder", {10, 10, -10, -10, 5, 0, 0, -5}, {10, 0}, {0, -10}, Pi / 2},
        TArcCase{
            "PointsFarOutOnTheRays", {-10, -10, 10, 10, 1000, 0, 0, -7}, {10, 0}, {0, -10}, Pi / 2},
        TArcCase{"SameRayIsWholeEllipse", {-10, -10, 10, 10, 3, 4, 6, 8}, {6, 8}, {6, 8}, 2 * Pi},
        // On an ellipse 40 wide and 20 high, the ray at 45° meets it at (2/√5)·(10, −10)·…:
        // the ray's own angle, not the parametric one.
        TArcCase{"EllipseUsesTheRayNotTheParameter",
                 {-20, -10, 20, 10, 7, -7, -20, 0},
                 {20 / std::sqrt(5.0), -20 / std::sqrt(5.0)},
                 {-20, 0},
                 Pi - std::atan(2.0)}),
    [](const auto& info) { return info.param.name; });

TEST(ArcGeometry, PointRectangleGivesThePointWithoutNaN) {
    const TArcGeometry arc = ArcFromGdi(5, 5, 5, 5, 0, 9, 9, 9);
    EXPECT_TRUE(arc.isDegenerate());
    EXPECT_EQ(arc.start(), (TPointF{5, 5}));
    EXPECT_EQ(arc.end(), (TPointF{5, 5}));
    for (const TCubic& c : ArcToCubics(arc)) {
        EXPECT_FALSE(std::isnan(c.c1.x) || std::isnan(c.c2.y));
    }
}

TEST(ArcGeometry, RayIntersectionLiesOnTheRay) {
    const TArcGeometry arc = ArcFromGdi(0, 0, 400, 100, 350, 20, 350, 20);
    const TPointF s = arc.start();
    // Collinear with the centre (200, 50) and the ray point (350, 20).
    EXPECT_NEAR((s.x - 200) * (20 - 50) - (s.y - 50) * (350 - 200), 0, 1e-9);
    EXPECT_NEAR(std::pow((s.x - 200) / 200, 2) + std::pow((s.y - 50) / 50, 2), 1, 1e-12);
}

TEST(ArcGeometry, CubicsKeepExactEndsAndStayOnTheArc) {
    // A large circle at printer-like scale: half the outline, radius 1.5e6 units.
    const int r = 1'500'000;
    const TArcGeometry arc = ArcFromGdi(-r, -r, r, r, -3, 4, 3, 4);
    const auto cubics = ArcToCubics(arc);
    ASSERT_EQ(cubics.size(), 2u); // 73.7° needs two segments of at most 45°
    EXPECT_EQ(cubics.front().p0, arc.start());
    EXPECT_EQ(cubics.back().p1, arc.end());
    for (std::size_t i = 1; i < cubics.size(); ++i) {
        EXPECT_EQ(cubics[i].p0, cubics[i - 1].p1);
    }
    double worst = 0;
    for (const TCubic& c : cubics) {
        for (int k = 0; k <= 64; ++k) {
            const double t = k / 64.0;
            const double u = 1 - t;
            const double x = u * u * u * c.p0.x + 3 * u * u * t * c.c1.x + 3 * u * t * t * c.c2.x +
                             t * t * t * c.p1.x;
            const double y = u * u * u * c.p0.y + 3 * u * u * t * c.c1.y + 3 * u * t * t * c.c2.y +
                             t * t * t * c.p1.y;
            worst = std::max(worst, std::abs(std::hypot(x, y) - r));
        }
    }
    EXPECT_LT(worst / r, 5e-6);
}

TEST(ArcGeometry, WholeEllipseUsesEightSegments) {
    const TArcGeometry arc = ArcFromGdi(0, 0, 100, 100, 100, 50, 100, 50);
    EXPECT_TRUE(arc.isWholeEllipse());
    EXPECT_EQ(ArcToCubics(arc).size(), 8u);
}

TEST(ArcGeometry, BoundsIncludeTheExtremesPassed) {
    // Lower left to lower right through the bottom of a radius-10 circle about (0, 0).
    const TBounds box = ArcBounds(ArcFromGdi(-10, -10, 10, 10, -3, 4, 3, 4));
    EXPECT_NEAR(box.left, -6, 1e-9);
    EXPECT_NEAR(box.right, 6, 1e-9);
    EXPECT_NEAR(box.top, 8, 1e-9);
    EXPECT_NEAR(box.bottom, 10, 1e-9);
    // The complementary arc passes left, top and right.
    const TBounds upper = ArcBounds(ArcFromGdi(-10, -10, 10, 10, 3, 4, -3, 4));
    EXPECT_NEAR(upper.left, -10, 1e-9);
    EXPECT_NEAR(upper.right, 10, 1e-9);
    EXPECT_NEAR(upper.top, -10, 1e-9);
    EXPECT_NEAR(upper.bottom, 8, 1e-9);
}

} // namespace
} // namespace clubdeco

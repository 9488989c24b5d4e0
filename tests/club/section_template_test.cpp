// Sections' templates: outlines, guides and pieces, each checked against what defines it:
// equal angles, equal bands along the surface, notches at quarters of the way round.
#include "club/section.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "layout/template.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace clubdeco::club {
namespace {

constexpr double Pi = std::numbers::pi;

TTemplate sector(const char* d1, const char* d2, const char* dist) {
    return TemplateOf(ComputeEntries({d1, d2, dist, "0"}, ".", true));
}

// The angle of a point about the apex, measured from the sector's left edge towards its right.
double fromLeftEdge(TPointMm p, const TTemplate& s) {
    return std::atan2(p.x, p.y) + s.sector.halfAngle;
}

double radius(TPointMm p) {
    return std::hypot(p.x, p.y);
}

TEST(SectionTemplate, SectorOutlineIsClosedAndHangsBelowTheApex) {
    const TTemplate s = sector("4.385", "5.97", "4");
    EXPECT_NEAR(s.sector.innerRadius, 110.662460567823, 1e-9);
    EXPECT_NEAR(s.sector.outerRadius, 150.662460567823, 1e-9);
    const TPathMm path = s.outline();
    ASSERT_EQ(path.segments.size(), 4u);
    // Each segment starts where the one before it ended, and the last ends at the first.
    auto endOf = [](const TSegmentMm& g) {
        return std::visit(
            [](const auto& x) -> TPointMm {
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, TLineMm>)
                    return x.to;
                else
                    return x.end();
            },
            g);
    };
    auto startOf = [](const TSegmentMm& g) {
        return std::visit(
            [](const auto& x) -> TPointMm {
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, TLineMm>)
                    return x.from;
                else
                    return x.start();
            },
            g);
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const TPointMm a = endOf(path.segments[i]), b = startOf(path.segments[(i + 1) % 4]);
        EXPECT_NEAR(a.x, b.x, 1e-9);
        EXPECT_NEAR(a.y, b.y, 1e-9);
    }
    // The lowest point is the outer arc's, BigR below the apex; the inner arc's ends are
    // SideA to either side, as the window draws them.
    const TBoxMm box = Bounds(path);
    EXPECT_NEAR(box.bottom, 150.662460567823, 1e-9);
    EXPECT_NEAR(box.right, 87.8376577042424, 1e-9);
    EXPECT_NEAR(box.left, -87.8376577042424, 1e-9);
    EXPECT_NEAR(box.top, 89.90941, 1e-4);
}

TEST(SectionTemplate, WideEndFirstGivesTheSameSector) {
    const TTemplate a = sector("4", "8.6", "17"), b = sector("8.6", "4", "17");
    EXPECT_DOUBLE_EQ(a.sector.innerRadius, b.sector.innerRadius);
    EXPECT_DOUBLE_EQ(a.sector.outerRadius, b.sector.outerRadius);
    EXPECT_DOUBLE_EQ(a.sector.halfAngle, b.sector.halfAngle);
}

TEST(Guides, StripesCutEqualWidthsOnEveryCircle) {
    const TTemplate s = sector("4", "8.6", "17");
    for (int n : {2, 3, 7}) {
        const TGuides g = GuidePaths(s, n, 0, false);
        ASSERT_EQ(g.stripes.segments.size(), static_cast<std::size_t>(n - 1));
        for (int k = 1; k < n; ++k) {
            const auto& line = std::get<TLineMm>(g.stripes.segments[k - 1]);
            EXPECT_NEAR(radius(line.from), s.sector.innerRadius, 1e-9);
            EXPECT_NEAR(radius(line.to), s.sector.outerRadius, 1e-9);
            // The arc to the stripe is k/n of the whole arc, on the inner circle (the club's
            // narrow end) and on the outer (its wide end).
            EXPECT_NEAR(fromLeftEdge(line.from, s) * s.sector.innerRadius,
                        2 * s.sector.halfAngle * s.sector.innerRadius * k / n, 1e-9);
            EXPECT_NEAR(fromLeftEdge(line.to, s) * s.sector.outerRadius,
                        2 * s.sector.halfAngle * s.sector.outerRadius * k / n, 1e-9);
        }
    }
}

TEST(Guides, BandsDivideTheDistanceEqually) {
    const TTemplate s = sector("4", "8.6", "17");
    const TGuides g = GuidePaths(s, 0, 4, false);
    ASSERT_EQ(g.bands.segments.size(), 3u);
    for (int k = 1; k < 4; ++k) {
        const auto& arc = std::get<TArcMm>(g.bands.segments[k - 1]);
        EXPECT_NEAR(arc.radius - s.sector.innerRadius, 170.0 * k / 4, 1e-9); // along the surface
        EXPECT_EQ(arc.centre, (TPointMm{0, 0}));
        EXPECT_NEAR(fromLeftEdge(arc.start(), s), 0, 1e-12);
        EXPECT_NEAR(arc.sweep, 2 * s.sector.halfAngle, 1e-12);
    }
}

TEST(Guides, NotchesAtQuartersOnBothArcsPointingIn) {
    const TTemplate s = sector("4", "8.6", "17");
    const TGuides g = GuidePaths(s, 0, 0, true);
    ASSERT_EQ(g.notches.segments.size(), 6u);
    const double quarters[] = {0.25, 0.5, 0.75};
    for (int q = 0; q < 3; ++q) {
        const auto& inner = std::get<TLineMm>(g.notches.segments[2 * q]);
        const auto& outer = std::get<TLineMm>(g.notches.segments[2 * q + 1]);
        EXPECT_NEAR(fromLeftEdge(inner.from, s), 2 * s.sector.halfAngle * quarters[q], 1e-12);
        EXPECT_NEAR(fromLeftEdge(outer.from, s), 2 * s.sector.halfAngle * quarters[q], 1e-12);
        EXPECT_NEAR(radius(inner.from), s.sector.innerRadius, 1e-9);
        EXPECT_NEAR(radius(inner.to), s.sector.innerRadius + 3, 1e-9);
        EXPECT_NEAR(radius(outer.from), s.sector.outerRadius, 1e-9);
        EXPECT_NEAR(radius(outer.to), s.sector.outerRadius - 3, 1e-9);
    }
}

TEST(Guides, OnARectangleTheSameIdeas) {
    const TTemplate s = TemplateOf(ComputeEntries({"2.6", "2.6", "14", "0"}, ".", true));
    ASSERT_EQ(s.kind, TTemplateKind::Rectangle);
    EXPECT_NEAR(s.widthMm, 26 * Pi, 1e-9);
    EXPECT_EQ(s.heightMm, 140);
    const TGuides g = GuidePaths(s, 4, 2, true);
    ASSERT_EQ(g.stripes.segments.size(), 3u);
    EXPECT_NEAR(std::get<TLineMm>(g.stripes.segments[0]).from.x, s.widthMm / 4, 1e-12);
    EXPECT_EQ(std::get<TLineMm>(g.stripes.segments[0]).to.y, 140);
    ASSERT_EQ(g.bands.segments.size(), 1u);
    EXPECT_EQ(std::get<TLineMm>(g.bands.segments[0]).from.y, 70);
    ASSERT_EQ(g.notches.segments.size(), 6u);
    EXPECT_NEAR(std::get<TLineMm>(g.notches.segments[2]).from.x, s.widthMm / 2, 1e-12);
    const TBoxMm box = Bounds(s.outline());
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_NEAR(box.right, 26 * Pi, 1e-9);
    EXPECT_EQ(box.bottom, 140);
}

TEST(Guides, OneStripeOrBandDrawsNothing) {
    const TGuides g = GuidePaths(sector("4", "8.6", "17"), 1, 1, false);
    EXPECT_TRUE(g.stripes.segments.empty());
    EXPECT_TRUE(g.bands.segments.empty());
    EXPECT_TRUE(g.notches.segments.empty());
}

TEST(Tab, StripOfConstantWidthAlongTheRightEdge) {
    TTemplate s = sector("4", "8.6", "17");
    s.tabMm = 10;
    const TPathMm path = s.outline();
    // left edge, outer arc, the tab's far edge, inner arc
    ASSERT_EQ(path.segments.size(), 4u);
    const auto& far = std::get<TLineMm>(path.segments[2]);
    const TPathMm fold = s.fold();
    const auto& edge = std::get<TLineMm>(fold.segments.at(0));
    // Both ends of the far edge lie 10 mm from the fold line's line, on the two circles.
    auto distanceToEdge = [&](TPointMm p) {
        const double dx = edge.to.x - edge.from.x, dy = edge.to.y - edge.from.y;
        return std::fabs(dx * (p.y - edge.from.y) - dy * (p.x - edge.from.x)) / std::hypot(dx, dy);
    };
    EXPECT_NEAR(distanceToEdge(far.from), 10, 1e-9);
    EXPECT_NEAR(distanceToEdge(far.to), 10, 1e-9);
    EXPECT_NEAR(radius(far.to), s.sector.innerRadius, 1e-9);
    EXPECT_NEAR(radius(far.from), s.sector.outerRadius, 1e-9);
    EXPECT_GT(far.from.x, edge.from.x); // outwards, on the right
    s.tabMm = s.sector.outerRadius + 1;
    EXPECT_THROW(s.outline(), TFailure);
}

} // namespace
} // namespace clubdeco::club

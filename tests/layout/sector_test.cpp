// The sector and its pieces as shapes: taken from a computed record, closed, and enclosing
// exactly the area their definition gives (the tab a strip of constant width).
#include "core/failure.h"
#include "core/number_text.h"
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

class SectorOfTest : public ::testing::Test {
  protected:
    TDecoration Decoration{};
    void ComputeDecoration(const char* d1, const char* d2, const char* dist, const char* shift) {
        ComputeInto(Decoration, {d1, d2, dist, shift}, ".");
    }
};

TEST_F(SectorOfTest, DefaultEntriesInMillimetres) {
    ComputeDecoration("4.385", "5.97", "4", "0");
    const TSectorMm s = SectorOf(Decoration);
    EXPECT_DOUBLE_EQ(s.innerRadius, Decoration.UpDist * 10);
    EXPECT_DOUBLE_EQ(s.outerRadius, Decoration.BigR * 10);
    EXPECT_DOUBLE_EQ(s.halfAngle, Decoration.Alpha);
    EXPECT_NEAR(s.edgeLength(), 40, 1e-12);
    // The outline's box is the one the record's fields describe.
    const TBoxMm box = Bounds(SectorOutline(s));
    EXPECT_NEAR(box.left, -Decoration.SideB * 10, 1e-9);
    EXPECT_NEAR(box.right, Decoration.SideB * 10, 1e-9);
    EXPECT_NEAR(box.top, Decoration.InnerRise * 10, 1e-9);
    EXPECT_NEAR(box.bottom, Decoration.BigR * 10, 1e-9);
}

TEST_F(SectorOfTest, WiderEndFirstGivesTheSameShape) {
    ComputeDecoration("5.97", "4.385", "4", "0");
    const TSectorMm reversed = SectorOf(Decoration);
    ComputeDecoration("4.385", "5.97", "4", "0");
    const TSectorMm forward = SectorOf(Decoration);
    EXPECT_NEAR(reversed.innerRadius, forward.innerRadius, 1e-9);
    EXPECT_NEAR(reversed.outerRadius, forward.outerRadius, 1e-9);
    EXPECT_NEAR(reversed.halfAngle, forward.halfAngle, 1e-12);
}

TEST_F(SectorOfTest, WholeConeAndWideAngle) {
    ComputeDecoration("0", "5.97", "4", "0");
    EXPECT_EQ(SectorOf(Decoration).innerRadius, 0);
    // Diameters 2 and 8 over a distance of 4: the half angle is 3π/4, beyond a right angle.
    ComputeDecoration("2", "8", "4", "0");
    EXPECT_NEAR(SectorOf(Decoration).halfAngle, 3 * Pi / 4, 1e-12);
}

TEST_F(SectorOfTest, RecordWithoutASectorIsRefused) {
    TDecoration empty{};
    EXPECT_THROW(SectorOf(empty), TFailure);
    TDecoration infinite{};
    infinite.UpDist = std::numeric_limits<double>::infinity();
    infinite.BigR = 1;
    infinite.Alpha = 1;
    EXPECT_THROW(SectorOf(infinite), TFailure);
}

/// Whether p lies in the piece or its tab, with the area grown (slack > 0) or shrunk.
bool InPieceWithTab(const TPieceMm& piece, TPointMm p, double slack) {
    const double r = std::hypot(p.x, p.y);
    if (r < piece.sector.innerRadius - slack || r > piece.sector.outerRadius + slack) {
        return false;
    }
    // The piece itself: its angles, widened by `slack` at the radius of p.
    const double angle = std::atan2(p.x, p.y);
    const double angularSlack = r > 0 ? slack / r : 0;
    if (r > 0 && angle >= piece.fromAngle - angularSlack && angle <= piece.toAngle + angularSlack) {
        return true;
    }
    const TPointMm uTo = Direction(piece.toAngle), nTo = Direction(piece.toAngle + Pi / 2);
    const double before = p.x * nTo.x + p.y * nTo.y; // distance beyond the fold edge
    // The tab: along the edge (s ≥ 0), at most its width beyond it.
    const double s = p.x * uTo.x + p.y * uTo.y;
    return s >= -slack && before >= -slack && before <= piece.tabMm + slack;
}

struct TPieceCase {
    std::string name;
    TSectorMm sector;
    double fromDeg, toDeg, tab;
    friend void PrintTo(const TPieceCase& c, std::ostream* os) { *os << c.name; }
};

class PieceOutlineTest : public ::testing::TestWithParam<TPieceCase> {};

TEST_P(PieceOutlineTest, ClosedAndEnclosingThePieceWithItsTab) {
    const TPieceCase& c = GetParam();
    const TPieceMm piece{c.sector, c.fromDeg * Deg, c.toDeg * Deg, c.tab};
    const TPathMm outline = PieceOutline(piece);
    EXPECT_LT(LargestGap(outline), 1e-9);
    // Compare the path's inside with the definition on a lattice, away from the boundary.
    const double ro = c.sector.outerRadius;
    int inside = 0, compared = 0;
    for (double x = -ro - 1; x <= ro + 1; x += ro / 40) {
        for (double y = -ro - 1; y <= ro + 1; y += ro / 40) {
            const TPointMm p{x + 0.0123, y + 0.0456};
            const bool grown = InPieceWithTab(piece, p, 0.02);
            if (grown != InPieceWithTab(piece, p, -0.02)) {
                continue; // on the boundary
            }
            ++compared;
            inside += grown;
            EXPECT_EQ(Contains(outline, p), grown) << "at " << p.x << ", " << p.y;
        }
    }
    EXPECT_GT(inside, 20);
    EXPECT_GT(compared, 1000);
    // The fold line is the radial edge at the larger angle.
    const TLineMm fold = PieceFoldLine(piece);
    EXPECT_NEAR(std::hypot(fold.from.x, fold.from.y), c.sector.innerRadius, 1e-9);
    EXPECT_NEAR(std::hypot(fold.to.x, fold.to.y), c.sector.outerRadius, 1e-9);
    EXPECT_NEAR(std::atan2(fold.to.x, fold.to.y), piece.toAngle, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Tabs, PieceOutlineTest,
    ::testing::Values(TPieceCase{"BodyHalf", {250, 450, 18 * Deg}, -18, 0, 10},
                      TPieceCase{"DefaultWhole", {110.66, 150.66, 35.66 * Deg}, -35.66, 35.66, 10},
                      TPieceCase{"TabWiderThanInnerRadius", {6, 50, 60 * Deg}, -60, -20, 10},
                      TPieceCase{"WholeCone", {0, 40, 45 * Deg}, 0, 45, 8},
                      TPieceCase{"TabWiderThanOuterRadius", {5, 12, 30 * Deg}, -30, 10, 15},
                      TPieceCase{"NoTab", {100, 150, 30 * Deg}, -30, 30, 0},
                      TPieceCase{"WideAngle", {20, 60, 150 * Deg}, -150, 20, 10}),
    [](const auto& info) { return info.param.name; });

TEST(SectorOutlineTest, ClosedForEveryKind) {
    for (const TSectorMm s : {TSectorMm{110, 150, 0.6}, TSectorMm{0, 40, 1.0},
                              TSectorMm{20, 60, 2.5}, TSectorMm{20, 60, Pi}}) {
        const TPathMm outline = SectorOutline(s);
        EXPECT_LT(LargestGap(outline), 1e-9);
        EXPECT_EQ(outline.segments.size(), s.innerRadius > 0 ? 4u : 3u);
        // Its inside is the annulus between the edges: the middle of the ring on the axis.
        EXPECT_TRUE(Contains(outline, {0, (s.innerRadius + s.outerRadius) / 2}));
        EXPECT_FALSE(Contains(outline, {0, -(s.innerRadius + s.outerRadius) / 2}) &&
                     s.halfAngle < Pi / 2);
    }
    // Beyond a right angle the outer arc reaches its full width and rises above the apex.
    const TBoxMm wide = Bounds(SectorOutline({20, 60, 2.5}));
    EXPECT_NEAR(wide.left, -60, 1e-9);
    EXPECT_NEAR(wide.right, 60, 1e-9);
    EXPECT_NEAR(wide.top, 60 * std::cos(2.5), 1e-9);
}

} // namespace
} // namespace clubdeco

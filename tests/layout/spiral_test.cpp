// Spiral stripes unrolled: their chords rolled back onto the cone follow the helix asked for,
// close across the seam, keep within the chord tolerance and are cut cleanly into pieces.
#include "core/failure.h"
#include "layout/sector.h"
#include "layout/spiral.h"
#include "layout/template.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace clubdeco {
namespace {

constexpr double Pi = std::numbers::pi;

// A sector whose cone has sin a = 0.2: ρ from 150 to 300 mm.
TTemplate TestSector() {
    return SectorTemplate({150, 300, 0.2 * Pi});
}

std::vector<TLineMm> Lines(const TPathMm& path) {
    std::vector<TLineMm> out;
    for (const TSegmentMm& segment : path.segments) {
        out.push_back(std::get<TLineMm>(segment));
    }
    return out;
}

double Rho(TPointMm p) {
    return std::hypot(p.x, p.y);
}

// The angle from the left edge, 0 … Θ.
double FromLeft(const TTemplate& t, TPointMm p) {
    return std::atan2(p.x, p.y) + t.sector.halfAngle;
}

// The distance of `a` from b modulo `period`.
double Apart(double a, double b, double period) {
    const double d = std::fmod(std::fabs(a - b), period);
    return std::min(d, period - d);
}

struct TSpiralCase {
    const char* name;
    TSpiral spiral;
};

class SpiralOnSectorTest : public ::testing::TestWithParam<TSpiralCase> {};

// Every chord's ends lie on the curve (the curve's parameter is affine in ρ for a pitch, in
// ln ρ for an angle), and each curve between them keeps within the tolerance of its chord.
TEST_P(SpiralOnSectorTest, ChordsFollowTheHelix) {
    const TTemplate t = TestSector();
    const TSpiral& spiral = GetParam().spiral;
    const double theta = 2 * t.sector.halfAngle;
    const double sinA = 0.2, cosA = std::sqrt(1 - sinA * sinA);
    const double hand = spiral.leftHand ? 1 : -1;
    // The curve's angle as it would be without wrapping, from ρ.
    auto advance = [&](double rho) {
        return spiral.pitchMm > 0 ? theta * (rho - 150) * cosA / spiral.pitchMm
                                  : std::tan(spiral.angleDeg * Pi / 180) * std::log(rho / 150);
    };
    const std::vector<TLineMm> lines = Lines(SpiralPaths(t, spiral, false));
    ASSERT_FALSE(lines.empty());
    double worst = 0;
    for (const TLineMm& line : lines) {
        for (TPointMm p : {line.from, line.to}) {
            // Rolled back: the angle round the club less the helix's turn is one of the starts.
            const double start = FromLeft(t, p) - hand * advance(Rho(p));
            const double off = Apart(start * spiral.starts, 0, theta);
            if (spiral.pitchMm > 0) {
                // As an advance along the axis: within 0.01 mm of the pitch's helix.
                EXPECT_LT(off / theta * spiral.pitchMm / spiral.starts, 0.01);
            } else {
                EXPECT_LT(off, 1e-6);
            }
        }
        // The exact curve between the chord's ends, sampled.
        const double ra = Rho(line.from), rb = Rho(line.to);
        const double ua = FromLeft(t, line.from), ub = FromLeft(t, line.to);
        const double ga = advance(ra), gb = advance(rb);
        for (int i = 1; i < 40; ++i) {
            const double rho = ra + (rb - ra) * i / 40;
            const double u = gb == ga ? ua : ua + (ub - ua) * (advance(rho) - ga) / (gb - ga);
            const TPointMm p = PolarPoint(rho, u - t.sector.halfAngle);
            const double dx = line.to.x - line.from.x, dy = line.to.y - line.from.y;
            const double d =
                std::fabs((p.x - line.from.x) * dy - (p.y - line.from.y) * dx) / std::hypot(dx, dy);
            worst = std::max(worst, d);
        }
        if (spiral.angleDeg > 0) {
            // The chord's angle to the radius through its middle is the spiral's angle.
            const TPointMm mid{(line.from.x + line.to.x) / 2, (line.from.y + line.to.y) / 2};
            const double dx = line.to.x - line.from.x, dy = line.to.y - line.from.y;
            const double cosine =
                std::fabs(dx * mid.x + dy * mid.y) / (std::hypot(dx, dy) * Rho(mid));
            EXPECT_NEAR(std::acos(std::min(1.0, cosine)) * 180 / Pi, spiral.angleDeg, 0.05);
        }
    }
    EXPECT_LE(worst, SpiralToleranceMm);
}

// A curve that leaves through the right edge at ρ comes back through the left one at ρ, and
// the starts cross the inner arc Θ/N apart.
TEST_P(SpiralOnSectorTest, ClosesAcrossTheSeamAndSpacesItsStarts) {
    const TTemplate t = TestSector();
    TSpiral spiral = GetParam().spiral;
    spiral.phaseTurns = 0.13; // no start on the seam itself
    const double theta = 2 * t.sector.halfAngle;
    std::vector<double> left, right, inner;
    for (const TLineMm& line : Lines(SpiralPaths(t, spiral, false))) {
        for (TPointMm p : {line.from, line.to}) {
            const double u = FromLeft(t, p);
            if (std::fabs(u) < 1e-9) {
                left.push_back(Rho(p));
            } else if (std::fabs(u - theta) < 1e-9) {
                right.push_back(Rho(p));
            }
            if (std::fabs(Rho(p) - 150) < 1e-9) {
                inner.push_back(u);
            }
        }
    }
    // Every wrap leaves through one edge and comes back through the other.
    const int wraps = static_cast<int>(left.size());
    EXPECT_EQ(wraps > 0, spiral.pitchMm > 0 || spiral.angleDeg > 30) << "the cases that wrap";
    ASSERT_EQ(left.size(), right.size());
    std::sort(left.begin(), left.end());
    std::sort(right.begin(), right.end());
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_NEAR(left[i], right[i], 1e-6);
    }
    std::sort(inner.begin(), inner.end());
    inner.erase(std::unique(inner.begin(), inner.end(),
                            [](double a, double b) { return std::fabs(a - b) < 1e-9; }),
                inner.end());
    ASSERT_EQ(inner.size(), static_cast<std::size_t>(spiral.starts));
    for (std::size_t i = 1; i < inner.size(); ++i) {
        EXPECT_NEAR(inner[i] - inner[i - 1], theta / spiral.starts, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Spirals, SpiralOnSectorTest,
                         ::testing::Values(TSpiralCase{"OnePitchRight", {1, 60, 0, false}},
                                           TSpiralCase{"ThreePitchLeft", {3, 25, 0, true}},
                                           TSpiralCase{"TwoAngleRight", {2, 0, 35, false}},
                                           TSpiralCase{"FourSteepAngleLeft", {4, 0, 80, true}},
                                           TSpiralCase{"FlatAngle", {1, 0, 5, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpiralTest, CylinderGivesStraightLinesAtTheSlope) {
    const TTemplate t = RectangleTemplate(180, 120);
    for (const TSpiral& spiral : {TSpiral{2, 50, 0, false}, TSpiral{1, 0, 30, true}}) {
        const double slope =
            spiral.pitchMm > 0 ? 180 / spiral.pitchMm : std::tan(spiral.angleDeg * Pi / 180);
        double height = 0;
        for (const TLineMm& line : Lines(SpiralPaths(t, spiral, false))) {
            const double dx = line.to.x - line.from.x, dy = line.to.y - line.from.y;
            EXPECT_NEAR(dx / dy, spiral.leftHand ? slope : -slope, 1e-9);
            EXPECT_GE(std::min(line.from.x, line.to.x), -1e-9);
            EXPECT_LE(std::max(line.from.x, line.to.x), 180 + 1e-9);
            height += std::fabs(dy);
        }
        // Each start crosses the whole distance once, in as many pieces as it wraps.
        EXPECT_NEAR(height, 120.0 * spiral.starts, 1e-6);
    }
}

TEST(SpiralTest, TooManyTurnsAreRefused) {
    const TTemplate t = TestSector();
    EXPECT_THROW(SpiralPaths(t, {1, 0.1, 0, false}, false), TFailure);
    // 480 turns each is drawn for one curve, not for 24 together.
    const double pitch = 150 * std::sqrt(1 - 0.04) / 480;
    EXPECT_NO_THROW(SpiralPaths(t, {1, pitch, 0, false}, false));
    EXPECT_THROW(SpiralPaths(t, {24, pitch, 0, false}, false), TFailure);
    // An angle spiral round a point turns without end.
    EXPECT_THROW(SpiralPaths(SectorTemplate({0, 300, 0.2 * Pi}), {1, 0, 30, false}, false),
                 TFailure);
    // The same pitch on a point's cone is drawn.
    EXPECT_FALSE(
        SpiralPaths(SectorTemplate({0, 300, 0.2 * Pi}), {1, 60, 0, false}, false).segments.empty());
}

// The phase carried to the next section is where the curve left this one: a section typed
// wide end first is the same cone turned round, and its curve meets its first end at the phase.
TEST(SpiralTest, PhaseMeetsAtTheFirstEnd) {
    const TTemplate t = TestSector();
    for (const bool wide : {false, true}) {
        TSpiral spiral{1, 40, 0, false, 0.3};
        const double theta = 2 * t.sector.halfAngle;
        const double endRho = wide ? 300 : 150;
        bool found = false;
        for (const TLineMm& line : Lines(SpiralPaths(t, spiral, wide))) {
            for (TPointMm p : {line.from, line.to}) {
                if (std::fabs(Rho(p) - endRho) < 1e-9) {
                    // Round the club the way the club's first section runs.
                    const double u = FromLeft(t, p) / theta;
                    const double turns = wide ? 1 - u : u;
                    EXPECT_LT(Apart(turns, 0.3, 1), 1e-9);
                    found = true;
                }
            }
        }
        EXPECT_TRUE(found);
    }
    // Over a cone from r 30 to 60 along 150 mm (sin a = 0.2), a 40 mm pitch turns
    // √(150² − 30²)/40 times, the other way for the right hand.
    EXPECT_NEAR(SpiralPhaseChange({1, 40, 0, false}, 30, 60, 150),
                -std::sqrt(150.0 * 150 - 30 * 30) / 40, 1e-12);
}

TEST(SpiralTest, PiecesShareTheCurvesWithoutLoss) {
    TTemplate t = TestSector();
    t.guides.spirals = SpiralPaths(t, {3, 0, 40, false}, false);
    auto length = [](const TPathMm& path) {
        double sum = 0;
        for (const TLineMm& line : Lines(path)) {
            sum += std::hypot(line.to.x - line.from.x, line.to.y - line.from.y);
        }
        return sum;
    };
    for (int count : {2, 3, 5}) {
        double sum = 0;
        for (const TTemplatePiece& piece : CutInPieces(t, count, 10)) {
            sum += length(piece.shape.guides.spirals);
            // Each piece's chords lie on the piece: between its straight edges.
            for (const TLineMm& line : Lines(piece.shape.guides.spirals)) {
                for (TPointMm p : {line.from, line.to}) {
                    EXPECT_LE(std::fabs(std::atan2(p.x, p.y)), piece.shape.sector.halfAngle + 1e-9);
                }
            }
        }
        EXPECT_NEAR(sum, length(t.guides.spirals), 1e-6) << count << " pieces";
    }
}

// The area a closed path of lines and arcs encloses (Green's theorem, either way round).
double Area(const TPathMm& path) {
    double twice = 0;
    for (const TSegmentMm& segment : path.segments) {
        if (const auto* line = std::get_if<TLineMm>(&segment)) {
            twice += line->from.x * line->to.y - line->to.x * line->from.y;
            continue;
        }
        const TArcMm& arc = std::get<TArcMm>(segment);
        const double s = arc.startAngle, e = arc.startAngle + arc.sweep, r = arc.radius;
        twice += -r * r * arc.sweep - arc.centre.x * r * (std::sin(e) - std::sin(s)) +
                 arc.centre.y * r * (std::cos(s) - std::cos(e));
    }
    return std::fabs(twice / 2);
}

// The outline's segments join end to start all the way round.
void ExpectClosed(const TPathMm& path) {
    auto ends = [](const TSegmentMm& segment) {
        if (const auto* line = std::get_if<TLineMm>(&segment)) {
            return std::pair(line->from, line->to);
        }
        const TArcMm& arc = std::get<TArcMm>(segment);
        return std::pair(arc.start(), arc.end());
    };
    for (std::size_t i = 0; i < path.segments.size(); ++i) {
        const TPointMm end = ends(path.segments[i]).second;
        const TPointMm next = ends(path.segments[(i + 1) % path.segments.size()]).first;
        EXPECT_NEAR(end.x, next.x, 1e-6);
        EXPECT_NEAR(end.y, next.y, 1e-6);
    }
}

TEST(StripePiecesTest, TheStripesTileTheTemplate) {
    struct TCase {
        TTemplate whole;
        TSpiral spiral;
        int stripes;
        double area;
    };
    const TTemplate sector = TestSector();
    const double sectorArea = sector.sector.halfAngle * (300.0 * 300 - 150.0 * 150);
    const TCase cases[] = {
        {sector, {3, 60, 0, false, 0.1}, 0, sectorArea},
        {sector, {2, 0, 35, true}, 0, sectorArea},
        {sector, {}, 5, sectorArea},
        {SectorTemplate({0, 300, 0.2 * Pi}), {1, 90, 0, false}, 0, 0.2 * Pi * 300 * 300},
        {RectangleTemplate(180, 120), {2, 0, 30, false, 0.3}, 0, 180.0 * 120},
        {RectangleTemplate(180, 120), {}, 4, 180.0 * 120},
    };
    for (const TCase& c : cases) {
        const std::vector<TStripePiece> pieces = StripePieces(c.whole, c.spiral, c.stripes, false);
        ASSERT_EQ(pieces.size(),
                  static_cast<std::size_t>(c.spiral.empty() ? c.stripes : c.spiral.starts));
        double sum = 0;
        for (const TStripePiece& piece : pieces) {
            EXPECT_EQ(piece.shape.kind, TTemplateKind::Stripe);
            ExpectClosed(piece.shape.outline());
            const double area = Area(piece.shape.outline());
            // Equal stripes round the club.
            EXPECT_NEAR(area, c.area / pieces.size(), 1e-6 * c.area);
            sum += area;
            const TBoxMm box = Bounds(piece.shape.outline());
            EXPECT_NEAR(box.left, 0, 1e-9);
            EXPECT_NEAR(box.top, 0, 1e-9);
            EXPECT_LE(piece.narrowestMm, piece.widestMm);
        }
        // Cut along chords within 0.02 mm of the curves: the areas add up to the template's.
        EXPECT_NEAR(sum, c.area, 1e-5 * c.area);
    }
}

TEST(StripePiecesTest, LengthsAndWidths) {
    // Straight stripes of a sector: radial, as wide as their arcs.
    const TTemplate sector = TestSector();
    const double step = 2 * sector.sector.halfAngle / 5;
    for (const TStripePiece& piece : StripePieces(sector, {}, 5, false)) {
        EXPECT_NEAR(piece.lengthMm, 150, 1e-9);
        EXPECT_NEAR(piece.narrowestMm, 150 * step, 1e-9);
        EXPECT_NEAR(piece.widestMm, 300 * step, 1e-9);
    }
    // At a constant angle on a cylinder: as long as the distance over cos ψ, and as wide all
    // along as the circumference's share times cos ψ.
    const double cosPsi = std::cos(30 * Pi / 180);
    for (const TStripePiece& piece :
         StripePieces(RectangleTemplate(180, 120), {3, 0, 30, false}, 0, false)) {
        EXPECT_NEAR(piece.lengthMm, 120 / cosPsi, 1e-9);
        EXPECT_NEAR(piece.narrowestMm, 60 * cosPsi, 1e-9);
        EXPECT_NEAR(piece.widestMm, 60 * cosPsi, 1e-9);
    }
    // A logarithmic spiral's stripe widens with the radius, its edges at the same angle.
    const double cos35 = std::cos(35 * Pi / 180);
    for (const TStripePiece& piece : StripePieces(sector, {2, 0, 35, false}, 0, false)) {
        EXPECT_NEAR(piece.narrowestMm, 150 * 2 * sector.sector.halfAngle / 2 * cos35, 1e-9);
        EXPECT_NEAR(piece.widestMm, 300 * 2 * sector.sector.halfAngle / 2 * cos35, 1e-9);
        // Along a logarithmic spiral from ρ1 to ρ2: (ρ2 − ρ1) / cos ψ.
        EXPECT_NEAR(piece.lengthMm, 150 / cos35, 0.01);
    }
}

TEST(StripePiecesTest, RefusesWhatCannotLieFlat) {
    // One start of a tight pitch winds round the apex more than once.
    EXPECT_THROW(StripePieces(TestSector(), {1, 5, 0, false}, 0, false), TFailure);
    EXPECT_THROW(StripePieces(TestSector(), {}, 0, false), TFailure);
    EXPECT_THROW(StripePieces(GoreTemplate({}, 10, 10), {2, 60, 0, false}, 0, false), TFailure);
}

} // namespace
} // namespace clubdeco

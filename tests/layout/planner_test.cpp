// The tiles and pieces planners as tables of cases: template, paper, margin, overlap or tab →
// pages; and what every plan keeps to (pages cover the outline, each page printed is met).
#include "core/failure.h"
#include "layout/path_queries.h"
#include "layout/pieces.h"
#include "layout/sector.h"
#include "layout/tiles.h"
#include "layout_test_support.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <set>
#include <string>

namespace clubdeco {
namespace {

using namespace testing_support;
// Runs the planners that spread a sector over several sheets, either as a grid of overlapping
// tiles or as equal pieces cut by angle. Tables of cases fix the number of pages, and the test
// bodies check properties of the plan: labels, windows, transforms and coverage. A page's
// transform takes template points to that page, where they are compared with its printable window.
// Separate searches over turns, made without the planners, check that fewer pages would not do.
// Requests that leave no room, or need too many pages, must end in TFailure.
constexpr double Deg = std::numbers::pi / 180;

const TSectorMm Default{110.662460567823, 150.662460567823, 0.622428}; // 4.385 / 5.97 / 4
const TSectorMm Body{250, 450, 18 * Deg}; // 5 → 9 over 20: 278 × 213
// The width is 2 × 800 × sin 40° = 1028 mm. The height runs from the inner arc's ends, 300 × cos
// 40° = 230 mm below the apex, down to 800 mm.
const TSectorMm Big{300, 800, 40 * Deg};  // 1028 × 570 mm
const TSectorMm Wide{200, 450, 60 * Deg};

// The lookup's result is dereferenced without a check, so the name must be one that PaperByName
// knows.
TPaperSize Paper(const char* name) {
    return *PaperByName(name);
}

struct TTilesCase {
    std::string name;
    TSectorMm sector;
    std::string paper;
    double margin, hardwareMargin, overlap;
    // Empty leaves the choice between portrait and landscape to the planner.
    std::optional<TOrientation> fixedOrientation;
    bool rotate;
    int pages;
    std::optional<TOrientation> orientation; // expected, where only one is right
    friend void PrintTo(const TTilesCase& c, std::ostream* os) { *os << c.name; }
};

class TilesPlanTest : public ::testing::TestWithParam<TTilesCase> {};

TEST_P(TilesPlanTest, PagesAndWhatEveryPlanKeepsTo) {
    const TTilesCase& c = GetParam();
    TTilesRequest request{{Paper(c.paper.c_str()), c.margin, c.hardwareMargin},
                          c.overlap,
                          c.fixedOrientation,
                          c.rotate};
    const TPathMm outline = SectorOutline(c.sector);
    const TTilesPlan plan = PlanTiles(outline, request);
    EXPECT_EQ(static_cast<int>(plan.pages.size()), c.pages);
    if (c.orientation) {
        EXPECT_EQ(plan.orientation, *c.orientation);
    }
    // The larger margin replaces the smaller and is not added to it: 5 and 40 give 40 mm.
    EXPECT_DOUBLE_EQ(plan.marginMm, std::max(c.margin, c.hardwareMargin));
    // There may be fewer pages than grid cells, because cells the template does not meet are left
    // out.
    EXPECT_LE(static_cast<int>(plan.pages.size()), plan.columns * plan.rows);

    std::set<std::string> labels;
    for (std::size_t i = 0; i < plan.pages.size(); ++i) {
        const TTilePage& page = plan.pages[i];
        // Numbers follow the printed pages from 1, so a cell left out of the grid leaves no gap.
        EXPECT_EQ(page.number, static_cast<int>(i) + 1);
        // insert reports false in `second` when the label was there already, which catches two
        // pages with the same label.
        EXPECT_TRUE(labels.insert(page.label).second) << page.label;
        // A page is printed only when the template meets it.
        const TPathMm onPage = Transformed(outline, page.transform);
        EXPECT_TRUE(RegionMeets(onPage, page.window)) << page.label;
        // The transform only turns and moves: lengths stay true.
        EXPECT_NEAR(page.transform.a * page.transform.d - page.transform.b * page.transform.c, 1,
                    1e-12);
        EXPECT_NEAR(page.window.left, plan.marginMm, 1e-12);
        EXPECT_NEAR(page.window.right, plan.pageWidthMm - plan.marginMm, 1e-12);
    }
    // Together the pages' windows hold every point of the outline.
    for (TPointMm p : Samples(outline, 64)) {
        // One page is enough to hold a point; points in an overlap are held by two or more. The
        // 1e-9 lets points on a window's edge pass despite rounding.
        bool held = false;
        for (const TTilePage& page : plan.pages) {
            const TPointMm q = page.transform(p);
            held = held || (q.x >= page.window.left - 1e-9 && q.x <= page.window.right + 1e-9 &&
                            q.y >= page.window.top - 1e-9 && q.y <= page.window.bottom + 1e-9);
        }
        EXPECT_TRUE(held) << p.x << ", " << p.y;
    }
}

// Body measures 278.1 × 212.2 mm. Portrait A4 leaves windows of 190 × 277 mm and steps of 180 mm
// across, so two columns reach 370 mm and one row is enough: 2 pages. Landscape leaves 277 × 190
// mm, too small both ways, hence 2 × 2 = 4. A wider overlap shortens the steps, which takes Big
// from 13 pages to 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, TilesPlanTest,
    ::testing::Values(
        TTilesCase{"BodyOnA4", Body, "a4", 10, 0, 10, {}, true, 2, TOrientation::Portrait},
        TTilesCase{"BodyOnA4FixedLandscape", Body, "a4", 10, 0, 10, TOrientation::Landscape, false,
                   4, TOrientation::Landscape},
        TTilesCase{"BodyOnA4UprightPortrait", Body, "a4", 10, 0, 10, TOrientation::Portrait, false,
                   2, TOrientation::Portrait},
        TTilesCase{"BodyOnLetter", Body, "letter", 10, 0, 10, {}, true, 2, {}},
        TTilesCase{"BodyOnA3", Body, "a3", 10, 0, 10, {}, true, 1, {}},
        TTilesCase{"DefaultOnA4", Default, "a4", 10, 0, 10, {}, true, 1, {}},
        TTilesCase{"DefaultOnA4NoMargin", Default, "a4", 0, 0, 0, {}, true, 1, {}},
        // A printer that cannot print within 40 mm of the edge leaves 130 × 217 mm: three
        // columns of 278 mm, one row of 213 mm.
        TTilesCase{"HardwareMarginWins", Body, "a4", 5, 40, 10, {}, true, 3, {}},
        TTilesCase{"BigOnA4", Big, "a4", 10, 0, 10, {}, true, 13, {}},
        TTilesCase{"BigOnA4WideOverlap", Big, "a4", 10, 0, 40, {}, true, 15, {}},
        TTilesCase{"BigOnLegal", Big, "legal", 10, 0, 10, {}, true, 11, {}}),
    [](const auto& info) { return info.param.name; });

TEST(TilesPlanTest, BodyTwoPortraitPagesUprightSideBySide) {
    // Two windows of 190 mm sharing 10 mm span 370 mm. The apex of the centred template is 185 mm
    // in, or 195 mm from the paper's edge with the 10 mm margin.
    const TTilesPlan plan = PlanTiles(SectorOutline(Body), TilesOn(Paper("a4")));
    ASSERT_EQ(plan.pages.size(), 2u);
    EXPECT_EQ(plan.rotationDeg, 0);
    // The letter gives the column and the digit the row, so pages side by side share the 1.
    EXPECT_EQ(plan.pages[0].label, "A1");
    EXPECT_EQ(plan.pages[1].label, "B1");
    // The outline crosses the one seam twice: the inner and the outer arc.
    EXPECT_EQ(plan.seamCrossings, 2);
    // Centred: the apex lies on the seam's middle line, 5 mm into the overlap of page A1.
    EXPECT_NEAR(plan.pages[0].transform({0, 0}).x, 10 + 190 - 5, 1e-9);
}

/// Pages of a centred grid met by points sampled in the template's area and along its
/// outline: a count made without the planner's exact queries, never above the exact one.
int SampledPages(const TSectorMm& sector, const TTilesRequest& request, TOrientation orientation,
                 double degrees) {
    const TPathMm outline = SectorOutline(sector);
    const double m = request.rules.effectiveMargin(), o = request.overlapMm;
    const auto [pw, ph] = PageSize(request.rules.paper, orientation);
    const double w = pw - 2 * m, h = ph - 2 * m;
    const TTransformMm turn = TTransformMm::Rotation(degrees * Deg);
    const TBoxMm box = Bounds(Transformed(outline, turn));
    // The smallest number of windows that covers a length. For 278.1 with window 190 and step 180,
    // one reaches 190 and two reach 370, so the answer is 2. The step must be positive, or the
    // loop would not end for a length above the window; the 1e-9 keeps rounding from adding a
    // window.
    auto count = [](double length, double window, double step) {
        int n = 1;
        while (window + (n - 1) * step < length - 1e-9) {
            ++n;
        }
        return n;
    };
    const int columns = count(box.width(), w, w - o), rows = count(box.height(), h, h - o);
    const double gridW = (columns - 1) * (w - o) + w, gridH = (rows - 1) * (h - o) + h;
    std::vector<TPointMm> points = Samples(outline, 400);
    // Points inside the area are needed as well, since a cell wholly within the template meets no
    // outline. They lie 5 mm apart along the radius and at most 2 mm apart along an arc, as the
    // angle step is 2 / outer radius.
    for (double r = sector.innerRadius; r <= sector.outerRadius; r += 5) {
        for (double a = -sector.halfAngle; a <= sector.halfAngle; a += 2.0 / sector.outerRadius) {
            points.push_back(PolarPoint(r, a));
        }
    }
    // A set, because many points fall in the same cell and must count it once.
    std::set<std::pair<int, int>> met;
    for (TPointMm p : points) {
        const TPointMm q = turn(p);
        // Measured from the grid's left edge, with the spare width split evenly: Body upright on
        // portrait A4 starts (370 − 278.1) / 2 = 46 mm in.
        const double x = q.x - box.left + (gridW - box.width()) / 2;
        const double y = q.y - box.top + (gridH - box.height()) / 2;
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                // Both edges count, so a point in an overlap meets both neighbours: with windows 0
                // to 190 and 180 to 370, x = 185 belongs to columns 0 and 1.
                if (x >= c * (w - o) && x <= c * (w - o) + w && y >= r * (h - o) &&
                    y <= r * (h - o) + h) {
                    met.insert({c, r});
                }
            }
        }
    }
    return static_cast<int>(met.size());
}

TEST(TilesPlanTest, NoTurnNorOrientationNeedsFewerPages) {
    for (const TSectorMm& sector : {Body, Big}) {
        const TTilesRequest request = TilesOn(Paper("a4"));
        const int planned =
            static_cast<int>(PlanTiles(SectorOutline(sector), request).pages.size());
        for (TOrientation orientation : {TOrientation::Portrait, TOrientation::Landscape}) {
            // Half a turn covers all directions, as a centred grid looks the same after 180°.
            for (int degrees = 0; degrees < 180; degrees += 3) {
                // Sampling can miss a cell but not invent one, so a sampled count that reaches the
                // plan's shows that the true count does too.
                EXPECT_GE(SampledPages(sector, request, orientation, degrees), planned)
                    << OrientationName(orientation) << " at " << degrees << "°";
            }
        }
    }
}

TEST(TilesPlanTest, RoomlessRequestsAreRefused) {
    const TPathMm outline = SectorOutline(Body);
    // Margins of 105 mm use up the 210 mm side of A4 in either orientation.
    EXPECT_THROW(PlanTiles(outline, TilesOn(Paper("a4"), 105, 0, 10)), TFailure);
    // An overlap equal to the 190 mm window leaves a step of zero, and no number of pages would
    // get any further.
    EXPECT_THROW(PlanTiles(outline, TilesOn(Paper("a4"), 10, 0, 190)), TFailure);
    EXPECT_THROW(PlanTiles(outline, TilesOn(Paper("a4"), 10, 0, -1)), TFailure);
    // Comparisons with NaN are false, so a range check written the wrong way round would let it
    // through.
    EXPECT_THROW(PlanTiles(outline, TilesOn(Paper("a4"), std::nan(""), 0, 10)), TFailure);
    // A template of hundreds of pages is refused rather than planned.
    EXPECT_THROW(PlanTiles(SectorOutline({1000, 9000, 3}), TilesOn(Paper("a4"), 10, 0, 10)),
                 TFailure);
}

TEST(ColumnLettersTest, LettersThenPairs) {
    EXPECT_EQ(ColumnLetters(0), "A");
    EXPECT_EQ(ColumnLetters(25), "Z");
    // There is no letter for zero, so AA follows Z directly. One letter gives 26 names and two
    // give 676, which puts ZZ at 701 and AAA at 702.
    EXPECT_EQ(ColumnLetters(26), "AA");
    EXPECT_EQ(ColumnLetters(27), "AB");
    EXPECT_EQ(ColumnLetters(701), "ZZ");
    EXPECT_EQ(ColumnLetters(702), "AAA");
}

struct TPiecesCase {
    std::string name;
    TSectorMm sector;
    std::string paper;
    double margin, tab;
    int pieces;
    friend void PrintTo(const TPiecesCase& c, std::ostream* os) { *os << c.name; }
};

class PiecesPlanTest : public ::testing::TestWithParam<TPiecesCase> {};

TEST_P(PiecesPlanTest, FewestEqualPiecesEachOnOnePage) {
    const TPiecesCase& c = GetParam();
    const TPiecesPlan plan = PlanPieces(c.sector, {{Paper(c.paper.c_str()), c.margin, 0}, c.tab});
    EXPECT_EQ(plan.count, c.pieces);
    ASSERT_EQ(static_cast<int>(plan.pages.size()), c.pieces);
    // The full angle shared equally: Body's 36° in two pieces gives 18° for one.
    const double span = 2 * c.sector.halfAngle / c.pieces;
    for (std::size_t k = 0; k < plan.pages.size(); ++k) {
        const TPiecePage& page = plan.pages[k];
        EXPECT_EQ(page.index, static_cast<int>(k) + 1);
        // Equal pieces side by side from one straight edge to the other.
        EXPECT_NEAR(page.piece.fromAngle, -c.sector.halfAngle + static_cast<double>(k) * span,
                    1e-12);
        EXPECT_NEAR(page.piece.toAngle - page.piece.fromAngle, span, 1e-12);
        EXPECT_EQ(page.piece.tabMm, c.tab);
        // The piece with its tab lies inside the margins.
        const TBoxMm box = Bounds(Transformed(PieceOutline(page.piece), page.transform));
        EXPECT_GE(box.left, page.window.left - 1e-6);
        EXPECT_LE(box.right, page.window.right + 1e-6);
        EXPECT_GE(box.top, page.window.top - 1e-6);
        EXPECT_LE(box.bottom, page.window.bottom + 1e-6);
    }
    // The last piece must end on the far straight edge, so the pieces leave nothing of the sector
    // uncovered.
    EXPECT_NEAR(plan.pages.back().piece.toAngle, c.sector.halfAngle, 1e-12);
    // One piece fewer does not fit in any turn: checked at a finer step than the planner's.
    if (c.pieces > 1) {
        const int fewer = c.pieces - 1;
        const double wider = 2 * c.sector.halfAngle / fewer;
        // Equal pieces differ by a turn about the apex, so trying the first one stands for the
        // rest.
        const TPathMm outline =
            PieceOutline({c.sector, -c.sector.halfAngle, -c.sector.halfAngle + wider, c.tab});
        const auto [w, h] = PageSize(Paper(c.paper.c_str()), TOrientation::Portrait);
        for (double degrees = 0; degrees < 180; degrees += 0.1) {
            const TBoxMm box = RotatedBounds(outline, degrees * Deg);
            // Both ways of holding the paper are tried at each turn. Body in one piece is 278.1 mm
            // wide when upright, already more than the 277 mm that A4 leaves on its long side.
            const bool fits =
                (box.width() <= w - 2 * c.margin && box.height() <= h - 2 * c.margin) ||
                (box.width() <= h - 2 * c.margin && box.height() <= w - 2 * c.margin);
            EXPECT_FALSE(fits) << fewer << " pieces fit at " << degrees << "°";
        }
    }
}

// The tab takes room on the page: widening it from 10 to 40 mm takes Wide from 6 pieces to 7. The
// last case has an inner radius of 0, so its pieces run to the apex.
INSTANTIATE_TEST_SUITE_P(
    Cases, PiecesPlanTest,
    ::testing::Values(TPiecesCase{"BodyOnA4", Body, "a4", 10, 10, 2},
                      TPiecesCase{"BodyOnA3", Body, "a3", 10, 10, 1},
                      TPiecesCase{"DefaultOnA4", Default, "a4", 10, 10, 1},
                      TPiecesCase{"WideOnA4", Wide, "a4", 10, 10, 6},
                      TPiecesCase{"WideOnA4WideTab", Wide, "a4", 10, 40, 7},
                      TPiecesCase{"WholeConeOnLetter", {0, 250, 60 * Deg}, "letter", 10, 10, 3}),
    [](const auto& info) { return info.param.name; });

TEST(PiecesPlanTest, TooBigForTwelvePiecesIsRefused) {
    // Cutting by angle does not shorten the straight edges. They are 500 mm long here, while the
    // 190 × 277 mm window has a diagonal of 336 mm.
    EXPECT_THROW(PlanPieces({1500, 2000, 10 * Deg}, {{Paper("a4"), 10, 0}, 10}), TFailure);
    EXPECT_THROW(PlanPieces(Body, {{Paper("a4"), 10, 0}, -2}), TFailure);
}

TEST(PiecesPlanTest, EachPageTurnsItsPieceOntoTheSamePlace) {
    const TPiecesPlan plan = PlanPieces(Body, {{Paper("a4"), 10, 0}, 10});
    ASSERT_EQ(plan.pages.size(), 2u);
    const TPathMm first = Transformed(PieceOutline(plan.pages[0].piece), plan.pages[0].transform);
    const TPathMm second = Transformed(PieceOutline(plan.pages[1].piece), plan.pages[1].transform);
    // The two transforms differ by one piece's angle, so the second outline, tab included, must
    // fall on the first.
    for (TPointMm p : Samples(second)) {
        EXPECT_LT(Distance(p, first), 1e-9);
    }
}

} // namespace
} // namespace clubdeco

// Pages of tiles and pieces drawn on a recording surface and read back: cut lines lie on the
// template, the pages together hold all of it, registration marks coincide, and only cut
// lines are black.
#include "core/decimal_text.h"
#include "core/failure.h"
#include "layout/compose.h"
#include "layout/page_fit.h"
#include "layout/path_queries.h"
#include "layout/template.h"
#include "layout_test_support.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace clubdeco {
namespace {

using namespace testing_support;
constexpr double Pi = std::numbers::pi;
constexpr double Deg = Pi / 180;
constexpr double OnLine = 1e-6; // mm

const std::string Entries = "clubdeco 5 / 9 / 20";

struct TComposeCase {
    std::string name;
    TSectorMm sector;
    std::string paper;
    bool labelsOutside = true; // false where some page lies wholly inside the template
    friend void PrintTo(const TComposeCase& c, std::ostream* os) { *os << c.name; }
};

bool InWindow(const TBoxMm& box, const TBoxMm& window) {
    return box.left >= window.left - OnLine && box.right <= window.right + OnLine &&
           box.top >= window.top - OnLine && box.bottom <= window.bottom + OnLine;
}

bool IsRegistrationMark(const TPathMm& path) {
    return !path.segments.empty() && std::holds_alternative<TArcMm>(path.segments[0]) &&
           std::abs(std::get<TArcMm>(path.segments[0]).sweep) >= 2 * Pi;
}

bool HasText(const TRecordedPage& page, const std::string& text) {
    return std::any_of(page.texts.begin(), page.texts.end(),
                       [&](const TTextMm& t) { return t.text == text; });
}

/// Only cut lines are black, solid and 0.2 mm wide; nothing else is black.
void ExpectColoursKeptApart(const TRecordedPage& page) {
    for (const auto& [path, pen] : page.strokes) {
        if (pen.role == TRole::Cut) {
            EXPECT_EQ(pen.color, Black);
            EXPECT_TRUE(pen.dashMm.empty());
            EXPECT_DOUBLE_EQ(pen.widthMm, 0.2);
        } else {
            EXPECT_NE(pen.color, Black);
        }
    }
    for (const auto& fill : page.fills) {
        EXPECT_NE(fill.second, Black);
    }
    for (const TTextMm& text : page.texts) {
        EXPECT_NE(text.color, Black) << text.text;
        EXPECT_NE(text.role, TRole::Cut);
    }
}

/// A 100 mm ruler with 101 ticks along x and another along y.
void ExpectRulers(const TRecordedPage& page) {
    int alongX = 0, alongY = 0;
    for (const auto& [path, pen] : page.strokes) {
        if (pen.role != TRole::Mark || path.segments.size() != 102) {
            continue;
        }
        const auto& base = std::get<TLineMm>(path.segments[0]);
        if (std::abs(base.to.x - base.from.x - 100) < 1e-9 && base.to.y == base.from.y) {
            ++alongX;
        }
        if (std::abs(base.to.y - base.from.y - 100) < 1e-9 && base.to.x == base.from.x) {
            ++alongY;
        }
    }
    EXPECT_EQ(alongX, 1);
    EXPECT_EQ(alongY, 1);
}

class TilesPagesTest : public ::testing::TestWithParam<TComposeCase> {};

TEST_P(TilesPagesTest, ReadBack) {
    const TComposeCase& c = GetParam();
    const TTemplate shape = SectorTemplate(c.sector);
    const TPathMm outline = shape.outline();
    const TTilesPlan plan = PlanTiles(outline, TilesOn(*PaperByName(c.paper), 10, 0, 10));
    TRecordingSurface surface;
    DrawTiles(surface, plan, shape, Entries);
    ASSERT_EQ(surface.pages.size(), plan.pages.size());

    std::vector<TPathMm> cutsInTemplate;
    std::vector<std::vector<TPointMm>> marksInTemplate(plan.pages.size());
    int ticks = 0;
    for (std::size_t i = 0; i < plan.pages.size(); ++i) {
        const TTilePage& planned = plan.pages[i];
        const TRecordedPage& page = surface.pages[i];
        SCOPED_TRACE(planned.label);
        EXPECT_TRUE(page.ended);
        EXPECT_DOUBLE_EQ(page.width, plan.pageWidthMm);
        EXPECT_DOUBLE_EQ(page.height, plan.pageHeightMm);
        ExpectColoursKeptApart(page);
        ExpectRulers(page);
        const TTransformMm back = Inverse(planned.transform);
        for (const auto& [path, pen] : page.strokes) {
            EXPECT_FALSE(path.segments.empty());
            EXPECT_TRUE(InWindow(Bounds(path), planned.window));
            if (pen.role == TRole::Cut) {
                const TPathMm inTemplate = Transformed(path, back);
                for (TPointMm p : Samples(inTemplate)) {
                    EXPECT_LT(Distance(p, outline), OnLine);
                }
                cutsInTemplate.push_back(inTemplate);
            } else if (IsRegistrationMark(path)) {
                marksInTemplate[i].push_back(back(std::get<TArcMm>(path.segments[0]).centre));
            } else if (pen.role == TRole::Mark) {
                for (const TSegmentMm& s : path.segments) {
                    const auto* line = std::get_if<TLineMm>(&s);
                    ticks += line && std::abs(Distance(line->from, line->to) - 6) < 1e-9;
                }
            }
        }
        const std::string label = planned.label + "  page " + std::to_string(planned.number) +
                                  " of " + std::to_string(plan.pages.size());
        EXPECT_TRUE(HasText(page, label));
        EXPECT_TRUE(HasText(page, Entries));
        for (const TTextMm& text : page.texts) {
            if (text.text == label && c.labelsOutside) {
                EXPECT_FALSE(Contains(outline, back(text.at)));
            }
        }
        EXPECT_EQ(HasText(page, ScaleBoxInstruction), planned.number == 1);
    }
    // Each crossing of a seam is ticked on the pages either side of it.
    EXPECT_EQ(ticks, 2 * plan.seamCrossings);

    // The pages together hold every point of the outline.
    for (TPointMm p : Samples(outline, 200)) {
        double nearest = 1e9;
        for (const TPathMm& cut : cutsInTemplate) {
            nearest = std::min(nearest, Distance(p, cut));
        }
        EXPECT_LT(nearest, OnLine) << p.x << ", " << p.y;
    }
    // Every registration mark has its twin at the same template point on another page.
    for (std::size_t i = 0; i < marksInTemplate.size(); ++i) {
        if (plan.pages.size() > 1) {
            EXPECT_FALSE(marksInTemplate[i].empty());
        }
        for (TPointMm mark : marksInTemplate[i]) {
            int twins = 0;
            for (std::size_t j = 0; j < marksInTemplate.size(); ++j) {
                for (TPointMm other : marksInTemplate[j]) {
                    twins += j != i && Distance(mark, other) < 1e-9;
                }
            }
            EXPECT_EQ(twins, 1);
        }
    }
    // The straight edge's length, written once along it (twice where it lies in an overlap),
    // just off the template: the marks keep off the decoration.
    int checkLengths = 0;
    for (std::size_t i = 0; i < plan.pages.size(); ++i) {
        for (const TTextMm& text : surface.pages[i].texts) {
            if (text.text == FixedText(c.sector.edgeLength(), 1) + " mm") {
                ++checkLengths;
                const TPointMm at = Inverse(plan.pages[i].transform)(text.at);
                EXPECT_FALSE(Contains(outline, at));
                EXPECT_LT(Distance(at, TPathMm{{shape.straightEdge()}}), 6);
            }
        }
    }
    EXPECT_GE(checkLengths, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TilesPagesTest,
    ::testing::Values(TComposeCase{"BodyOnA4", {250, 450, 18 * Deg}, "a4"},
                      TComposeCase{"BigOnA4", {300, 800, 40 * Deg}, "a4", false},
                      TComposeCase{"DefaultOnLetter", {110.66246, 150.66246, 0.622428}, "letter"}),
    [](const auto& info) { return info.param.name; });

/// Where a tile page's label, rulers and scale box went, to 0.001 mm: "label x y; x-ruler
/// x y; y-ruler x y; scale x y", each at its first text or the start of its base line.
std::string Placements(const TRecordedPage& page, const TTilePage& planned) {
    auto at = [](TPointMm p) { return FixedText(p.x, 3) + " " + FixedText(p.y, 3); };
    std::string out;
    for (const TTextMm& text : page.texts) {
        if (text.text.rfind(planned.label + "  page ", 0) == 0) {
            out += "label " + at(text.at);
        }
    }
    for (bool alongX : {true, false}) {
        for (const auto& [path, pen] : page.strokes) {
            if (pen.role != TRole::Mark || path.segments.size() != 102) {
                continue;
            }
            const auto& base = std::get<TLineMm>(path.segments[0]);
            if ((base.to.y == base.from.y) == alongX) {
                out += std::string(alongX ? "; x-ruler " : "; y-ruler ") + at(base.from);
            }
        }
    }
    for (const TTextMm& text : page.texts) {
        if (text.text == ScaleBoxInstruction) {
            out += "; scale " + at(text.at);
        }
    }
    return out;
}

struct TPlacementCase {
    std::string name;
    TSectorMm sector;
    std::string paper;
    double overlapMm;
    TPageMarks marks;
    std::vector<std::pair<int, std::string>> pages; // page number (1 on), its placements
    friend void PrintTo(const TPlacementCase& c, std::ostream* os) { *os << c.name; }
};

class TilePlacementTest : public ::testing::TestWithParam<TPlacementCase> {};

// Placements recorded from the lattice search as it was before the outline queries were
// prepared once per page: the faster search must find the very same spots.
TEST_P(TilePlacementTest, LabelsRulersAndScaleBoxWhereTheyWere) {
    const TPlacementCase& c = GetParam();
    const TTemplate shape = SectorTemplate(c.sector);
    const TTilesPlan plan =
        PlanTiles(shape.outline(), TilesOn(*PaperByName(c.paper), 10, 0, c.overlapMm));
    TRecordingSurface surface;
    DrawTiles(surface, plan, shape, Entries, c.marks);
    ASSERT_EQ(surface.pages.size(), plan.pages.size());
    for (const auto& [number, expected] : c.pages) {
        const std::size_t i = number > 0 ? number - 1 : plan.pages.size() - 1;
        ASSERT_LT(i, plan.pages.size());
        EXPECT_EQ(Placements(surface.pages[i], plan.pages[i]), expected) << "page " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TilePlacementTest,
    ::testing::Values(
        // A page wholly inside the template, pages the outline crosses, the last page.
        TPlacementCase{
            "BigOnA4",
            {300, 800, 40 * Deg},
            "a4",
            10,
            {},
            {{1, "label 190.000 13.500; x-ruler 167.000 33.000; y-ruler 10.000 82.000; "
                 "scale 10.000 64.320"},
             {7, "label 20.000 23.500; x-ruler 167.000 28.000; y-ruler 20.000 82.000"},
             {0, "label 200.375 189.850; x-ruler 177.000 28.000; y-ruler 20.000 94.000"}}},
        TPlacementCase{"BodyOnLetterInside",
                       {250, 450, 18 * Deg},
                       "letter",
                       5,
                       {.placement = TMarksPlacement::Inside},
                       {{1, "label 10.000 259.250; x-ruler 12.000 255.500; y-ruler 10.000 "
                            "139.500; scale 10.000 64.320"},
                        {2, "label 123.125 13.500; x-ruler 95.900 269.400; y-ruler 195.900 "
                            "154.500"}}},
        TPlacementCase{"WideNoRulersNoOverlap",
                       {20, 300, 120 * Deg},
                       "a4",
                       0,
                       {.rulers = false},
                       {{1, "label 117.225 13.500; scale 10.000 64.320"},
                        {3, "label 10.000 13.500"},
                        {0, "label 117.225 13.500"}}},
        TPlacementCase{"MarksNone",
                       {200, 600, 0.622428},
                       "a4",
                       20,
                       {.placement = TMarksPlacement::None},
                       {{1, "label 10.000 13.500"}, {0, "label 117.225 276.850"}}}),
    [](const auto& info) { return info.param.name; });

TEST(TilesPagesTest, ScaleBoxMeasuresTrue) {
    const TTemplate shape = SectorTemplate({250, 450, 18 * Deg});
    const TTilesPlan plan = PlanTiles(shape.outline(), TilesOn(*PaperByName("a4"), 10, 0, 10));
    TRecordingSurface surface;
    DrawTiles(surface, plan, shape, Entries);
    bool inner = false, outer = false;
    for (const auto& [path, pen] : surface.pages.at(0).strokes) {
        if (path.segments.size() == 4 && pen.role == TRole::Mark) {
            const TBoxMm box = Bounds(path);
            inner =
                inner || (std::abs(box.width() - 100) < 1e-9 && std::abs(box.height() - 50) < 1e-9);
            outer = outer ||
                    (std::abs(box.width() - 101.6) < 1e-9 && std::abs(box.height() - 50.8) < 1e-9);
        }
    }
    EXPECT_TRUE(inner);
    EXPECT_TRUE(outer);
}

class PiecesPagesTest : public ::testing::TestWithParam<TComposeCase> {};

TEST_P(PiecesPagesTest, ReadBack) {
    const TComposeCase& c = GetParam();
    const TPiecesPlan plan = PlanPieces(c.sector, {{*PaperByName(c.paper), 10, 0}, 10});
    TRecordingSurface surface;
    // Labels on their pieces; off the decoration (the default) they go where there is room.
    DrawPieces(surface, plan, SectorTemplate(c.sector), Entries,
               {.placement = TMarksPlacement::Inside});
    ASSERT_EQ(surface.pages.size(), plan.pages.size());
    std::vector<TPathMm> edgesInTemplate; // cut lines and folds of every piece
    for (std::size_t i = 0; i < plan.pages.size(); ++i) {
        const TPiecePage& planned = plan.pages[i];
        const TRecordedPage& page = surface.pages[i];
        SCOPED_TRACE(planned.index);
        ExpectColoursKeptApart(page);
        ExpectRulers(page);
        const TTransformMm back = Inverse(planned.transform);
        const TPathMm piece = PieceOutline(planned.piece);
        int folds = 0;
        for (const auto& [path, pen] : page.strokes) {
            EXPECT_TRUE(InWindow(Bounds(path), planned.window));
            const TPathMm inTemplate = Transformed(path, back);
            if (pen.role == TRole::Cut) {
                for (TPointMm p : Samples(inTemplate)) {
                    EXPECT_LT(Distance(p, piece), OnLine);
                }
                edgesInTemplate.push_back(inTemplate);
            }
            if (pen.role == TRole::Fold) {
                ++folds;
                EXPECT_FALSE(pen.dashMm.empty());
                for (TPointMm p : Samples(inTemplate)) {
                    EXPECT_LT(Distance(p, TPathMm{{PieceFoldLine(planned.piece)}}), OnLine);
                }
                edgesInTemplate.push_back(inTemplate);
            }
        }
        EXPECT_EQ(folds, 1);
        const std::string label =
            "piece " + std::to_string(planned.index) + " of " + std::to_string(plan.count);
        ASSERT_TRUE(HasText(page, label));
        EXPECT_TRUE(HasText(page, Entries));
        EXPECT_TRUE(HasText(page, "sheet " + std::to_string(i + 1) + " of " +
                                      std::to_string(plan.pages.size()) +
                                      " \xC2\xB7 print at 100 % (actual size)"));
        for (const TTextMm& text : page.texts) {
            if (text.text == label) {
                EXPECT_TRUE(Contains(piece, back(text.at)));
            }
        }
    }
    // Side by side the pieces rebuild the sector: its outline lies on their edges.
    for (TPointMm p : Samples(SectorOutline(c.sector), 200)) {
        double nearest = 1e9;
        for (const TPathMm& edge : edgesInTemplate) {
            nearest = std::min(nearest, Distance(p, edge));
        }
        EXPECT_LT(nearest, OnLine) << p.x << ", " << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PiecesPagesTest,
                         ::testing::Values(TComposeCase{"BodyOnA4", {250, 450, 18 * Deg}, "a4"},
                                           TComposeCase{"WideOnA4", {200, 450, 60 * Deg}, "a4"},
                                           TComposeCase{
                                               "WholeConeOnLetter", {0, 250, 60 * Deg}, "letter"}),
                         [](const auto& info) { return info.param.name; });

// ---- Rulers left out, and decoration guides on tiles and pieces.

/// Whether the page carries a ruler: a mark of 102 strokes (the line and 101 ticks), or its
/// numbers and unit.
bool HasRulerParts(const TRecordedPage& page) {
    for (const auto& [path, pen] : page.strokes) {
        if (pen.role == TRole::Mark && path.segments.size() == 102) {
            return true;
        }
    }
    return std::any_of(page.texts.begin(), page.texts.end(), [](const TTextMm& t) {
        return t.role == TRole::Mark && (t.text == "mm" || t.text == "50" || t.text == "100");
    });
}

bool HasScaleBox(const TRecordedPage& page) {
    int boxes = 0;
    for (const auto& [path, pen] : page.strokes) {
        if (path.segments.size() == 4 && pen.role == TRole::Mark) {
            const TBoxMm box = Bounds(path);
            boxes += (std::abs(box.width() - 100) < 1e-9 && std::abs(box.height() - 50) < 1e-9) ||
                     (std::abs(box.width() - 101.6) < 1e-9 && std::abs(box.height() - 50.8) < 1e-9);
        }
    }
    return boxes == 2 && HasText(page, ScaleBoxInstruction);
}

TEST(PageMarksTest, RulersOnlyWhenAskedTheScaleBoxAlways) {
    const TSectorMm body{250, 450, 18 * Deg};
    const TTemplate shape = SectorTemplate(body);
    const TTilesPlan tiles = PlanTiles(shape.outline(), TilesOn(*PaperByName("a4")));
    const TPiecesPlan pieces = PlanPieces(body, {{*PaperByName("a4"), 10, 0}, 10});
    for (const bool rulers : {true, false}) {
        SCOPED_TRACE(rulers ? "rulers" : "no rulers");
        TRecordingSurface tilePages, piecePages;
        DrawTiles(tilePages, tiles, shape, Entries, TPageMarks{rulers});
        DrawPieces(piecePages, pieces, shape, Entries, TPageMarks{rulers});
        ASSERT_EQ(tilePages.pages.size(), 2u);
        ASSERT_EQ(piecePages.pages.size(), 2u);
        for (const TRecordedPage* page : {&tilePages.pages[0], &tilePages.pages[1],
                                          &piecePages.pages[0], &piecePages.pages[1]}) {
            EXPECT_EQ(HasRulerParts(*page), rulers);
            if (rulers) {
                ExpectRulers(*page);
            }
            // Cut lines and labels are there either way.
            EXPECT_TRUE(std::any_of(page->strokes.begin(), page->strokes.end(),
                                    [](const auto& s) { return s.second.role == TRole::Cut; }));
            EXPECT_TRUE(HasText(*page, Entries));
        }
        EXPECT_TRUE(HasScaleBox(tilePages.pages[0]));
        EXPECT_FALSE(HasScaleBox(tilePages.pages[1]));
    }
}

/// Guides of the body: 8 stripes (radial lines), 3 bands (arcs) and notches a quarter, a half
/// and three quarters round.
TTemplate BodyWithGuides(const TSectorMm& s) {
    TTemplate shape = SectorTemplate(s);
    shape.guides = GuidePaths(shape, 8, 3, true);
    return shape;
}

/// Every guide of the template in one path.
TPathMm AllGuides(const TGuides& guides) {
    TPathMm all;
    for (const TPathMm* path : {&guides.stripes, &guides.bands, &guides.notches}) {
        all.segments.insert(all.segments.end(), path->segments.begin(), path->segments.end());
    }
    return all;
}

void ExpectGuidePen(const TPenMm& pen) {
    EXPECT_EQ(pen.color, layout_style::GuideColor);
    EXPECT_EQ(pen.dashMm, (std::vector<double>{2, 1.5}));
    EXPECT_DOUBLE_EQ(pen.widthMm, layout_style::GuideWidthMm);
}

/// Every guide point lies within some page's part: `parts` are the guides the pages drew, in
/// template millimetres.
void ExpectGuidesCovered(const TPathMm& guides, const std::vector<TPathMm>& parts) {
    for (TPointMm p : Samples(guides, 100)) {
        double nearest = 1e9;
        for (const TPathMm& part : parts) {
            nearest = std::min(nearest, Distance(p, part));
        }
        EXPECT_LT(nearest, OnLine) << p.x << ", " << p.y;
    }
}

TEST(GuidesOnPagesTest, TilesShowTheGuidesThatLieOnThem) {
    const TSectorMm body{250, 450, 18 * Deg};
    const TTemplate shape = BodyWithGuides(body);
    const TPathMm guides = AllGuides(shape.guides);
    const TTilesPlan plan = PlanTiles(shape.outline(), TilesOn(*PaperByName("a4")));
    TRecordingSurface surface;
    DrawTiles(surface, plan, shape, Entries);
    std::vector<TPathMm> parts;
    TPathMm onFirst; // the guides the first page shows, in page millimetres
    for (std::size_t i = 0; i < plan.pages.size(); ++i) {
        const TTilePage& planned = plan.pages[i];
        const TTransformMm back = Inverse(planned.transform);
        int guideStrokes = 0;
        for (const auto& [path, pen] : surface.pages[i].strokes) {
            if (pen.role != TRole::Guide) {
                continue;
            }
            ++guideStrokes;
            ExpectGuidePen(pen);
            // Cut at the page's margins as the cut line is.
            EXPECT_TRUE(InWindow(Bounds(path), planned.window));
            const TPathMm inTemplate = Transformed(path, back);
            for (TPointMm p : Samples(inTemplate)) {
                EXPECT_LT(Distance(p, guides), OnLine);
            }
            parts.push_back(inTemplate);
            if (i == 0) {
                onFirst.segments.insert(onFirst.segments.end(), path.segments.begin(),
                                        path.segments.end());
            }
        }
        // Stripes, bands and notches each a path of their own, where they lie on the page.
        EXPECT_GE(guideStrokes, 1) << planned.label;
        EXPECT_LE(guideStrokes, 3) << planned.label;
        ExpectColoursKeptApart(surface.pages[i]);
    }
    ExpectGuidesCovered(guides, parts);
    // Where the page has room, the scale box and the rulers keep clear of the guides.
    int clear = 0;
    for (const auto& [path, pen] : surface.pages[0].strokes) {
        if (pen.role == TRole::Mark && (path.segments.size() == 4 || path.segments.size() == 102)) {
            EXPECT_FALSE(Touches(onFirst, Bounds(path)));
            ++clear;
        }
    }
    EXPECT_EQ(clear, 4); // two boxes, two rulers
}

TEST(GuidesOnPagesTest, APieceShowsOnlyItsOwnPart) {
    for (const TSectorMm& sector : {TSectorMm{250, 450, 18 * Deg}, TSectorMm{200, 450, 60 * Deg}}) {
        const TTemplate whole = BodyWithGuides(sector);
        const TPathMm guides = AllGuides(whole.guides);
        const TPiecesPlan plan = PlanPieces(sector, {{*PaperByName("a4"), 10, 0}, 10});
        ASSERT_GE(plan.count, 2);
        TRecordingSurface surface;
        DrawPieces(surface, plan, whole, Entries);
        std::vector<TPathMm> parts;
        for (std::size_t i = 0; i < plan.pages.size(); ++i) {
            const TPiecePage& planned = plan.pages[i];
            SCOPED_TRACE(planned.index);
            const TTransformMm back = Inverse(planned.transform);
            for (const auto& [path, pen] : surface.pages[i].strokes) {
                if (pen.role != TRole::Guide) {
                    continue;
                }
                ExpectGuidePen(pen);
                const TPathMm inTemplate = Transformed(path, back);
                for (TPointMm p : Samples(inTemplate)) {
                    EXPECT_LT(Distance(p, guides), OnLine);
                    // Within the piece's own angles: nothing on its tab.
                    const double angle = std::atan2(p.x, p.y);
                    EXPECT_GE(angle, planned.piece.fromAngle - 1e-9);
                    EXPECT_LE(angle, planned.piece.toAngle + 1e-9);
                }
                parts.push_back(inTemplate);
            }
        }
        // Every guide is on some piece but the stripes a cut runs along: the cut is the line.
        TPathMm expected = AllGuides({{}, whole.guides.bands, whole.guides.notches, {}});
        for (const TSegmentMm& stripe : whole.guides.stripes.segments) {
            const TLineMm& line = std::get<TLineMm>(stripe);
            const double angle = std::atan2(line.to.x, line.to.y);
            const bool onCut =
                std::any_of(plan.pages.begin() + 1, plan.pages.end(), [&](const TPiecePage& page) {
                    return std::abs(page.piece.fromAngle - angle) < 1e-9;
                });
            if (!onCut) {
                expected.segments.push_back(stripe);
            }
        }
        ExpectGuidesCovered(expected, parts);
    }
}

// The one rule for guides on a piece: a stripe on a cut belongs to neither piece, a notch on
// it to the piece after it, a band is cut with the pieces; in its own millimetres each piece
// hangs symmetric about the axis with its guides inside it.
TEST(CutInPiecesTest, GuidesGoWithThePieceTheyLieOn) {
    const TTemplate whole = BodyWithGuides({200, 450, 60 * Deg});
    // Eight stripes in four pieces: the stripes at a quarter, a half and three quarters are
    // the cuts, and so are the notches.
    const std::vector<TTemplatePiece> pieces = CutInPieces(whole, 4, 10);
    ASSERT_EQ(pieces.size(), 4u);
    double bandSweep = 0;
    for (const TTemplatePiece& piece : pieces) {
        SCOPED_TRACE(piece.index);
        EXPECT_EQ(piece.count, 4);
        EXPECT_NEAR(piece.shape.sector.halfAngle, 15 * Deg, 1e-12);
        EXPECT_EQ(piece.shape.tabMm, 10);
        EXPECT_EQ(piece.shape.guides.stripes.segments.size(), 1u);
        // Notches at the cuts: three, one on each of the pieces after them, both arcs.
        EXPECT_EQ(piece.shape.guides.notches.segments.size(), piece.index == 1 ? 0u : 2u);
        ASSERT_EQ(piece.shape.guides.bands.segments.size(), 2u);
        for (const TSegmentMm& band : piece.shape.guides.bands.segments) {
            const auto& arc = std::get<TArcMm>(band);
            bandSweep += std::abs(arc.sweep);
            // Symmetric about the axis: from −15° to 15° in the arc's angles (axis at −90°).
            EXPECT_NEAR(arc.startAngle, -Pi / 2 - 15 * Deg, 1e-9);
        }
        for (TPointMm p : Samples(AllGuides(piece.shape.guides))) {
            EXPECT_LE(std::abs(std::atan2(p.x, p.y)), 15 * Deg + 1e-9);
        }
        // Back in the whole template's millimetres the piece's guides are the whole's.
        for (TPointMm p : Samples(Transformed(AllGuides(piece.shape.guides), piece.toWhole))) {
            EXPECT_LT(Distance(p, AllGuides(whole.guides)), OnLine);
        }
        EXPECT_FALSE(piece.shape.fold().segments.empty());
    }
    EXPECT_NEAR(bandSweep, 2 * 2 * whole.sector.halfAngle, 1e-9);
}

TEST(CutInPiecesTest, TheLastPieceKeepsTheTemplatesOwnTab) {
    TTemplate whole = RectangleTemplate(300, 100);
    whole.tabMm = 5;
    whole.guides = GuidePaths(whole, 3, 2, false);
    const std::vector<TTemplatePiece> strips = CutInPieces(whole, 3, 10);
    ASSERT_EQ(strips.size(), 3u);
    for (const TTemplatePiece& strip : strips) {
        SCOPED_TRACE(strip.index);
        EXPECT_EQ(strip.shape.kind, TTemplateKind::Rectangle);
        EXPECT_DOUBLE_EQ(strip.shape.widthMm, 100);
        EXPECT_EQ(strip.shape.tabMm, strip.index == 3 ? 5 : 10);
        // The stripes are the cuts; the band is cut with the strips, at the origin.
        EXPECT_TRUE(strip.shape.guides.stripes.segments.empty());
        ASSERT_EQ(strip.shape.guides.bands.segments.size(), 1u);
        const auto& band = std::get<TLineMm>(strip.shape.guides.bands.segments[0]);
        EXPECT_NEAR(band.from.x, 0, 1e-9);
        EXPECT_NEAR(band.to.x, 100, 1e-9);
        EXPECT_EQ(Bounds(strip.shape.outline()).right, 100 + strip.shape.tabMm);
    }
    TTemplate tooWide = SectorTemplate({20, 40, 30 * Deg});
    EXPECT_THROW(CutInPieces(tooWide, 2, 50), TFailure);
}

// ---- Where the marks go: off the decoration, anywhere, or left out.

// A sector that fits one A4 page as tiles, with room beside it: outside, no ruler, scale box
// or label touches the template, so nothing printed on sticker paper is cut out with it;
// left out, only the page's label stays.
TEST(MarksPlacement, OutsideKeepsMarksOffTheTemplateAndNoneLeavesThemOut) {
    const TTemplate shape = SectorTemplate({60, 130, 30 * Deg});
    const TPathMm outline = shape.outline();
    const TTilesPlan plan = PlanTiles(outline, TilesOn(*PaperByName("a4"), 10, 0, 10));
    ASSERT_EQ(plan.pages.size(), 1u);
    const TPathMm onPage = Transformed(outline, plan.pages[0].transform);
    for (TMarksPlacement placement :
         {TMarksPlacement::Outside, TMarksPlacement::Inside, TMarksPlacement::None}) {
        SCOPED_TRACE(MarksPlacementName(placement));
        TRecordingSurface surface;
        DrawTiles(surface, plan, shape, Entries, {.placement = placement});
        ASSERT_EQ(surface.pages.size(), 1u);
        const TRecordedPage& page = surface.pages[0];
        int marks = 0, inside = 0;
        for (const auto& [path, pen] : page.strokes) {
            if (pen.role != TRole::Mark) {
                continue;
            }
            ++marks;
            for (TPointMm p : Samples(path)) {
                inside += Contains(onPage, p) ? 1 : 0;
            }
        }
        for (const TTextMm& text : page.texts) {
            inside += Contains(onPage, text.at) ? 1 : 0;
        }
        EXPECT_TRUE(HasText(page, "sheet 1 of 1 \xC2\xB7 print at 100 % (actual size)"));
        switch (placement) {
        case TMarksPlacement::Outside:
            EXPECT_GE(marks, 4); // two rulers, the scale box's two rectangles
            EXPECT_EQ(inside, 0);
            break;
        case TMarksPlacement::Inside:
            EXPECT_GE(marks, 4);
            break;
        case TMarksPlacement::None:
            EXPECT_EQ(marks, 0);
            EXPECT_FALSE(HasRulerParts(page));
            EXPECT_EQ(page.texts.size(), 3u); // the page's label: three lines
            break;
        }
    }
    EXPECT_EQ(MarksPlacementByName("outside"), TMarksPlacement::Outside);
    EXPECT_EQ(MarksPlacementByName("Outside"), std::nullopt);
}

// ---- Putting tiles together.

// Each registration mark names the two pages it joins, left or top first; a page with a
// neighbour to its left or above is trimmed along that seam (a dash-dot line and "trim
// here"); page 1 carries a map of the pages with their labels.
TEST(TileAssembly, MarksNameTheirPagesTrimLinesAndAMap) {
    const TTemplate shape = SectorTemplate({300, 800, 40 * Deg}); // pages in rows and columns
    const TTilesPlan plan = PlanTiles(shape.outline(), TilesOn(*PaperByName("a4"), 10, 0, 10));
    ASSERT_GT(plan.columns, 1);
    ASSERT_GT(plan.rows, 1);
    TRecordingSurface surface;
    DrawTiles(surface, plan, shape, Entries);
    const std::string trim = "\xE2\x9C\x82 trim here";
    for (std::size_t i = 0; i < plan.pages.size(); ++i) {
        const TTilePage& page = plan.pages[i];
        SCOPED_TRACE(page.label);
        const TRecordedPage& drawn = surface.pages[i];
        int joins = 0;
        for (const TTextMm& text : drawn.texts) {
            const auto bar = text.text.find(" | ");
            if (bar == std::string::npos) {
                continue;
            }
            ++joins;
            const std::string first = text.text.substr(0, bar), second = text.text.substr(bar + 3);
            EXPECT_TRUE(first == page.label || second == page.label) << text.text;
            const TTilePage* a = nullptr;
            const TTilePage* b = nullptr;
            for (const TTilePage& p : plan.pages) {
                a = p.label == first ? &p : a;
                b = p.label == second ? &p : b;
            }
            ASSERT_TRUE(a && b) << text.text;
            // Neighbours, the left or upper one first.
            EXPECT_EQ(std::abs(b->column - a->column) + std::abs(b->row - a->row), 1);
            EXPECT_TRUE(b->column > a->column || b->row > a->row) << text.text;
        }
        int neighbours = 0, before = 0;
        for (auto [dc, dr] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const bool there = plan.pageAt(page.column + dc, page.row + dr) != nullptr;
            neighbours += there;
            before += there && (dc < 0 || dr < 0);
        }
        EXPECT_EQ(joins, 2 * neighbours); // two marks on every shared seam
        int trims = 0;
        for (const auto& [path, pen] : drawn.strokes) {
            if (pen.role == TRole::Mark && pen.dashMm.size() == 4) {
                trims += static_cast<int>(path.segments.size());
            }
        }
        EXPECT_EQ(trims, before);
        EXPECT_EQ(HasText(drawn, trim), before > 0);
        // The map: on page 1 only, every page's label in it.
        EXPECT_EQ(HasText(drawn, "pages as they go together"), page.number == 1);
        if (page.number == 1) {
            for (const TTilePage& p : plan.pages) {
                EXPECT_TRUE(HasText(drawn, p.label)) << p.label;
            }
        }
    }
}

} // namespace
} // namespace clubdeco

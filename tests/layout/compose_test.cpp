// Pages of tiles and pieces drawn on a recording surface and read back: cut lines lie on the
// template, the pages together hold all of it, registration marks coincide, and only cut
// lines are black.
#include "layout/compose.h"
#include "layout/page_fit.h"
#include "layout/path_queries.h"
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
    const TTemplateMm shape = SectorTemplate(c.sector, Entries);
    const TTilesPlan plan = PlanTiles(shape.outline, TilesOn(*PaperByName(c.paper), 10, 0, 10));
    TRecordingSurface surface;
    DrawTiles(surface, plan, shape);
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
                    EXPECT_LT(Distance(p, shape.outline), OnLine);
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
                EXPECT_FALSE(Contains(shape.outline, back(text.at)));
            }
        }
        EXPECT_EQ(HasText(page, ScaleBoxInstruction), planned.number == 1);
    }
    // Each crossing of a seam is ticked on the pages either side of it.
    EXPECT_EQ(ticks, 2 * plan.seamCrossings);

    // The pages together hold every point of the outline.
    for (TPointMm p : Samples(shape.outline, 200)) {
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
    // The straight edge's length, written once along it (twice where it lies in an overlap).
    int checkLengths = 0;
    for (std::size_t i = 0; i < plan.pages.size(); ++i) {
        for (const TTextMm& text : surface.pages[i].texts) {
            if (text.text == OneDecimal(c.sector.edgeLength()) + " mm") {
                ++checkLengths;
                const TPointMm at = Inverse(plan.pages[i].transform)(text.at);
                EXPECT_TRUE(Contains(shape.outline, at));
                EXPECT_LT(Distance(at, TPathMm{{*shape.checkEdge}}), 6);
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

TEST(TilesPagesTest, ScaleBoxMeasuresTrue) {
    const TTemplateMm shape = SectorTemplate({250, 450, 18 * Deg}, Entries);
    const TTilesPlan plan = PlanTiles(shape.outline, TilesOn(*PaperByName("a4"), 10, 0, 10));
    TRecordingSurface surface;
    DrawTiles(surface, plan, shape);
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
    DrawPieces(surface, plan, Entries);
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

} // namespace
} // namespace clubdeco

// One entry point for the three layouts: what each reports per page.
#include "core/failure.h"
#include "layout/template_layout.h"
#include "layout_test_support.h"

#include <gtest/gtest.h>
#include <numbers>

namespace clubdeco {
namespace {

using namespace testing_support;
constexpr double Deg = std::numbers::pi / 180;
const TSectorMm Body{250, 450, 18 * Deg};
const TSectorMm Default{110.662460567823, 150.662460567823, 0.622428};

TEST(TemplateLayoutTest, NamesReadBack) {
    for (TLayoutKind kind : {TLayoutKind::Page, TLayoutKind::Tiles, TLayoutKind::Pieces}) {
        EXPECT_EQ(LayoutKindByName(LayoutKindName(kind)), kind);
    }
    EXPECT_FALSE(LayoutKindByName("poster"));
}

TEST(TemplateLayoutTest, TitleNamesThePatternAsTyped) {
    EXPECT_EQ(PatternTitle({"4.385", "5.97", "4", "0"}), "clubdeco 4.385 / 5.97 / 4");
    EXPECT_EQ(PatternTitle({" 4,385 ", "5,97", "\t4", "-8"}), "clubdeco 4,385 / 5,97 / 4");
}

TEST(TemplateLayoutTest, JobNameIsAFileNameWithoutSlashes) {
    // The name a "Print to File" dialog proposes: never a slash in it.
    const struct {
        TEntries entries;
        const char* separator;
        const char* name;
    } cases[] = {
        {{"4.385", "5.97", "4", "0"}, ".", "club-4.385-5.97-4"},
        {{" 4,385 ", "5,97", "\t4", "-8"}, ",", "club-4.385-5.97-4"},
        {{"4/3", "5", "a/b", "0"}, ".", "club-4_3-5-a_b"},
        // An Arabic decimal separator of two bytes; a character of two bytes is one "_".
        {{"4\xd9\xab"
          "385",
          "\xd9\xa5", "6", "0"},
         "\xd9\xab",
         "club-4.385-_-6"},
        {{"", "  ", "6", "0"}, ".", "club-_-_-6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PatternName(c.entries, c.separator), c.name) << c.entries.d1;
    }
}

TEST(TemplateLayoutTest, PagePlacesTheApexAsTheDesignDoes) {
    TLayoutRequest request;
    request.rules.paper = *PaperByName("a4");
    request.shiftMm = -20;
    request.printableArea = {3.5, 4, 206.5, 293, false};
    const TLayout layout = PlanLayout(Default, request);
    ASSERT_EQ(layout.pages.size(), 1u);
    const TPointMm apex = layout.pages[0].transform({0, 0});
    EXPECT_DOUBLE_EQ(apex.x, 3.5 + 105);
    EXPECT_DOUBLE_EQ(apex.y, 4 - 20);
    EXPECT_TRUE(layout.overrun.fits());
    EXPECT_FALSE(PlanLayout(Body, request).overrun.fits());
}

TEST(TemplateLayoutTest, PiecesReportTheirAnglesInDegrees) {
    TLayoutRequest request;
    request.kind = TLayoutKind::Pieces;
    request.rules.paper = *PaperByName("a4");
    const TLayout layout = PlanLayout(Body, request);
    ASSERT_EQ(layout.pages.size(), 2u);
    ASSERT_TRUE(layout.pages[0].piece);
    EXPECT_NEAR(layout.pages[0].piece->fromDeg, -18, 1e-9);
    EXPECT_NEAR(layout.pages[0].piece->toDeg, 0, 1e-9);
    EXPECT_NEAR(layout.pages[1].piece->fromDeg, 0, 1e-9);
    EXPECT_NEAR(layout.pages[1].piece->toDeg, 18, 1e-9);
    EXPECT_EQ(layout.pages[1].piece->count, 2);
    EXPECT_EQ(layout.pages[1].label, "piece 2");
}

TEST(TemplateLayoutTest, TilesDrawTheirPages) {
    TLayoutRequest request;
    request.kind = TLayoutKind::Tiles;
    request.rules.paper = *PaperByName("a4");
    const TLayout layout = PlanLayout(Body, request);
    ASSERT_EQ(layout.pages.size(), 2u);
    EXPECT_EQ(layout.pages[0].label, "A1");
    EXPECT_EQ(layout.pages[1].orientation, TOrientation::Portrait);
    TRecordingSurface surface;
    DrawLayout(surface, layout, Body, "clubdeco 5 / 9 / 20");
    EXPECT_EQ(surface.pages.size(), 2u);
}

// A printer that prints 3 % too small is drawn 3 % larger: an outline that just fits must be
// measured as it will be drawn.
TEST(TemplateLayoutTest, PageFitIsThatOfTheOutlineAsDrawn) {
    TLayoutRequest request;
    request.rules.paper = *PaperByName("a4");
    request.printableArea = {3.5, 4, 3.5 + 200, 4 + 290, false};
    // The default outline reaches 150.66 mm below its apex, 285.66 mm down the 290 mm page,
    // and 192.8 mm across the 200 mm page.
    request.shiftMm = 135;
    const TBoxMm placed = Bounds(Transformed(SectorOutline(Default), PagePlacement(135)));
    ASSERT_NEAR(placed.bottom, 285.66, 0.01);
    ASSERT_NEAR(placed.right, 192.8, 0.1);
    struct TCase {
        TScaleCorrection correction;
        bool fits;
    };
    for (const TCase& c : {TCase{{1, 1}, true}, TCase{{1, 1.03}, false}, TCase{{1.05, 1}, false},
                           TCase{{0.97, 0.96}, true}, TCase{{1.03, 1.01}, true}}) {
        SCOPED_TRACE(DescribeCorrection(c.correction));
        request.correction = c.correction;
        const TLayout layout = PlanLayout(Default, request);
        EXPECT_EQ(layout.overrun.fits(), c.fits);
        EXPECT_NEAR(layout.overrun.right, std::max(0.0, placed.right * c.correction.x - 200), 1e-9);
        EXPECT_NEAR(layout.overrun.bottom, std::max(0.0, placed.bottom * c.correction.y - 290),
                    1e-9);
        EXPECT_EQ(layout.overrun.left, 0);
        EXPECT_EQ(layout.overrun.top, 0);
        // Drawn about the printable area's corner, as the printer's own scale is.
        EXPECT_EQ(layout.correctionOrigin, (TPointMm{3.5, 4}));
    }
}

TEST(TemplateLayoutTest, RectangleStandsWhereTheSectorWould) {
    TTemplate handle = RectangleTemplate(81.68, 140);
    handle.guides.stripes.segments.push_back(TLineMm{{40.84, 0}, {40.84, 140}});
    TLayoutRequest request;
    request.rules.paper = *PaperByName("a4");
    request.shiftMm = 12;
    request.printableArea = {3.5, 4, 206.5, 293, false};
    const TLayout page = PlanLayout(handle, request);
    ASSERT_EQ(page.pages.size(), 1u);
    // Centred on the line 105 mm from the printable area's left edge, its top edge Shift down.
    const TPointMm corner = page.pages[0].transform({0, 0});
    EXPECT_DOUBLE_EQ(corner.x, 3.5 + 105 - 81.68 / 2);
    EXPECT_DOUBLE_EQ(corner.y, 4 + 12);
    EXPECT_TRUE(page.overrun.fits());
    TRecordingSurface surface;
    DrawLayout(surface, page, handle, "clubdeco 2.6 / 2.6 / 14");
    ASSERT_EQ(surface.pages.size(), 1u);
    ASSERT_EQ(surface.pages[0].strokes.size(), 2u);
    EXPECT_EQ(Bounds(surface.pages[0].strokes[0].first).width(), 81.68);
    EXPECT_EQ(surface.pages[0].strokes[1].second.role, TRole::Guide);
    EXPECT_DOUBLE_EQ(Bounds(surface.pages[0].strokes[1].first).left, 3.5 + 105);

    // Too wide for the page: it runs off both sides alike.
    handle.widthMm = 250;
    const TLayout wide = PlanLayout(handle, request);
    EXPECT_NEAR(wide.overrun.left, 20, 1e-9);
    EXPECT_NEAR(wide.overrun.right, 105 + 125 - 203, 1e-9);

    // Tiles take it, over two pages when it is longer than A4; pieces are for sectors.
    handle.widthMm = 300;
    request.kind = TLayoutKind::Tiles;
    EXPECT_EQ(PlanLayout(handle, request).pages.size(), 2u);
    request.kind = TLayoutKind::Pieces;
    try {
        PlanLayout(handle, request);
        FAIL() << "pieces of a rectangle";
    } catch (const TFailure& failure) {
        EXPECT_NE(std::string(failure.what()).find("--layout tiles"), std::string::npos);
    }
}

TEST(TemplateLayoutTest, JobWithoutRulersDrawsPagesWithoutThem) {
    TLayoutRequest request;
    request.kind = TLayoutKind::Tiles;
    request.rules.paper = *PaperByName("a4");
    request.rulers = false;
    const TLayout layout = PlanLayout(Body, request);
    EXPECT_FALSE(layout.rulers);
    TRecordingSurface surface;
    DrawLayout(surface, layout, Body, "clubdeco 5 / 9 / 20");
    for (const TRecordedPage& page : surface.pages) {
        for (const auto& [path, pen] : page.strokes) {
            EXPECT_NE(path.segments.size(), 102u); // a ruler's line and ticks
        }
    }
}

} // namespace
} // namespace clubdeco

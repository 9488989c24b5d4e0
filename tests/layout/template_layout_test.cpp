// One entry point for the three layouts: what each reports per page.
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

} // namespace
} // namespace clubdeco

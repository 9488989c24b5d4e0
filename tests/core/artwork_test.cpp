// The artwork's mapping onto a sector and a rectangle, the mapped edges, the resampled raster
// and the limits.
#include "core/artwork.h"
#include "core/failure.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace clubdeco {
namespace {

constexpr double Pi = std::numbers::pi;

TArtworkTarget Sector() {
    TArtworkTarget t;
    t.innerRadius = 110;
    t.outerRadius = 150;
    t.halfAngle = 0.6;
    return t;
}

struct TMappingCase {
    const char* name;
    bool rectangle;
    TWrap wrap;
};

class MappingTest : public testing::TestWithParam<TMappingCase> {};

// Every point comes back where it started: the report and the raster both rely on the inverse.
TEST_P(MappingTest, InverseUndoesTheMapping) {
    TArtworkTarget target = Sector();
    if (GetParam().rectangle) {
        target = {};
        target.rectangle = true;
        target.widthMm = 90;
        target.heightMm = 40;
    }
    const TArtworkMapping m(target, GetParam().wrap, 120, 60);
    for (double x : {0.0, 17.5, 60.0, 119.0}) {
        for (double y : {0.0, 12.0, 59.0}) {
            const TPointMm back = m.toArtwork(m.toTemplate({x, y}));
            EXPECT_NEAR(back.x, x, 1e-9);
            EXPECT_NEAR(back.y, y, 1e-9);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, MappingTest,
                         testing::Values(TMappingCase{"SectorFit", false, TWrap::Fit},
                                         TMappingCase{"SectorConformal", false, TWrap::Conformal},
                                         TMappingCase{"RectangleFit", true, TWrap::Fit},
                                         TMappingCase{"RectangleConformal", true,
                                                      TWrap::Conformal}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArtworkMapping, FitSpansTheSectorEdgeToEdgeAndArcToArc) {
    const TArtworkMapping m(Sector(), TWrap::Fit, 100, 50);
    const TPointMm topLeft = m.toTemplate({0, 0});
    EXPECT_NEAR(std::hypot(topLeft.x, topLeft.y), 110, 1e-12);
    EXPECT_NEAR(std::atan2(topLeft.x, topLeft.y), -0.6, 1e-12);
    const TPointMm bottomRight = m.toTemplate({100, 50});
    EXPECT_NEAR(std::hypot(bottomRight.x, bottomRight.y), 150, 1e-12);
    EXPECT_NEAR(std::atan2(bottomRight.x, bottomRight.y), 0.6, 1e-12);
}

TEST(ArtworkMapping, ConformalReportsTheAspectThatNeedsNoCrop) {
    const TArtworkTarget t = Sector();
    const double aspect = 2 * t.halfAngle / std::log(t.outerRadius / t.innerRadius);
    // Exactly that aspect shows the whole height; a taller artwork is cropped.
    const TArtworkReport whole =
        ReportWrap(TArtworkMapping(t, TWrap::Conformal, 100, 100 / aspect), false);
    EXPECT_NEAR(whole.uncroppedAspect, aspect, 1e-12);
    EXPECT_NEAR(whole.shownShare, 1, 1e-12);
    EXPECT_TRUE(whole.warnings.empty());
    const TArtworkReport tall =
        ReportWrap(TArtworkMapping(t, TWrap::Conformal, 100, 200 / aspect), false);
    EXPECT_NEAR(tall.shownShare, 0.5, 1e-12);
    EXPECT_EQ(tall.warnings.size(), 1u);
    EXPECT_NEAR(tall.distortionMin, 1, 1e-12);
    EXPECT_NEAR(tall.distortionMax, 1, 1e-12);
}

TEST(ArtworkMapping, RasterResolutionAtTheEndsAndItsWarning) {
    // 2000 pixels round: across the inner arc 110·1.2 mm, across the outer 150·1.2 mm; 800
    // along 40 mm are denser than either.
    const TArtworkReport r = ReportWrap(TArtworkMapping(Sector(), TWrap::Fit, 2000, 800), true);
    EXPECT_NEAR(*r.narrowDpi, 25.4 * 2000 / (110 * 1.2), 1e-9);
    EXPECT_NEAR(*r.wideDpi, 25.4 * 2000 / (150 * 1.2), 1e-9);
    EXPECT_EQ(r.warnings.size(), 0u);
    const TArtworkReport low = ReportWrap(TArtworkMapping(Sector(), TWrap::Fit, 500, 200), true);
    ASSERT_EQ(low.warnings.size(), 1u);
    EXPECT_NE(low.warnings[0].find("below 150 dpi"), std::string::npos);
}

TEST(ArtworkMapping, MappedEdgesFollowTheArcs) {
    // One long horizontal edge, the artwork's full width: an arc of 1.2 rad at 130 mm.
    TArtwork art;
    art.width = 100;
    art.height = 50;
    TArtworkPath path;
    path.rings = {{{0, 25}, {100, 25}, {100, 26}, {0, 26}}};
    art.paths = {path};
    const TMappedArtwork mapped = MapArtwork(art, Sector(), TWrap::Fit, 0, 300);
    ASSERT_FALSE(mapped.paths.empty());
    // The path itself, not the slivers of its copies at the seam.
    const auto& ring = std::max_element(mapped.paths.begin(), mapped.paths.end(),
                                        [](const auto& a, const auto& b) {
                                            return a.rings.at(0).size() < b.rings.at(0).size();
                                        })
                           ->rings.at(0);
    EXPECT_GT(ring.size(), 20u);
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        const TPointMm a = ring[i], b = ring[i + 1];
        const double ra = std::hypot(a.x, a.y), rb = std::hypot(b.x, b.y);
        if (std::abs(ra - 130) < 1e-9 && std::abs(rb - 130) < 1e-9) {
            const double mid = std::hypot((a.x + b.x) / 2, (a.y + b.y) / 2);
            EXPECT_LT(130 - mid, MappedToleranceMm + 1e-12);
        }
    }
}

TEST(ArtworkMapping, TooManyPointsAreRefused) {
    TArtwork art;
    art.width = 100;
    art.height = 50;
    TArtworkPath path;
    // Long edges across the whole width, each split into many points on its arc.
    for (int i = 0; i < 400000; ++i) {
        path.rings.push_back({{0, 10}, {100, 10}, {100, 11}});
    }
    art.paths = {path};
    EXPECT_THROW(MapArtwork(art, Sector(), TWrap::Fit, 0, 300), TFailure);
}

TEST(ArtworkRaster, BicubicWrapsColumnsAndClampsRows) {
    TRgbaImage image;
    image.width = 4;
    image.height = 2;
    image.pixels.assign(4 * 2 * 4, 0);
    // Column 0 red, column 3 blue, all opaque; top row and bottom row alike.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = &image.pixels[(y * 4 + x) * 4];
            p[0] = x == 0 ? 255 : 0;
            p[2] = x == 3 ? 255 : 0;
            p[3] = 255;
        }
    }
    // At a pixel's centre the sample is the pixel.
    EXPECT_EQ(SampleBicubic(image, 0.5, 0.5)[0], 255);
    // Halfway across the seam, between column 3 and column 0: both colours, equally.
    const auto seam = SampleBicubic(image, 0.0, 1.0);
    EXPECT_NEAR(seam[0], seam[2], 1);
    EXPECT_GT(seam[0], 100);
    // Far above and below the rows: the edge rows extended.
    EXPECT_EQ(SampleBicubic(image, 0.5, -40)[0], 255);
    EXPECT_EQ(SampleBicubic(image, 3.5, 90)[2], 255);
}

TEST(ArtworkRaster, TooManyPixelsAreRefused) {
    TArtwork art;
    art.width = art.height = 2;
    art.raster = TRgbaImage{2, 2, std::vector<std::uint8_t>(16, 255)};
    TArtworkTarget huge;
    huge.rectangle = true;
    huge.widthMm = huge.heightMm = 5000; // 5 m square at 1200 dpi: 55 000 pixels across
    EXPECT_THROW(MapArtwork(art, huge, TWrap::Fit, 0, 1200), TFailure);
}

TEST(ArtworkRaster, ResampledPixelsOutsideTheClipAreClear) {
    TArtwork art;
    art.width = art.height = 2;
    art.raster = TRgbaImage{2, 2, std::vector<std::uint8_t>(16, 255)};
    const TMappedArtwork mapped = MapArtwork(art, Sector(), TWrap::Fit, 2, 50);
    ASSERT_TRUE(mapped.raster);
    const TRgbaImage& r = *mapped.raster;
    // The apex side's middle lies inside the inner arc: clear. The middle of the sector: ink.
    auto alphaAt = [&](double x, double y) {
        const int i = static_cast<int>((x - mapped.origin.x) / mapped.pixelMm);
        const int j = static_cast<int>((y - mapped.origin.y) / mapped.pixelMm);
        return r.pixels[(std::size_t(j) * std::size_t(r.width) + std::size_t(i)) * 4 + 3];
    };
    EXPECT_EQ(alphaAt(0, 100), 0);
    EXPECT_EQ(alphaAt(0, 130), 255);
    (void)Pi;
}

} // namespace
} // namespace clubdeco

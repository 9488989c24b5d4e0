// The QPainter canvas on an offscreen image: pixels where the device coordinates put them.
#include "core/decoration.h"
#include "core/number_text.h"
#include "core/outline.h"
#include "qt/painter_canvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace clubdeco {
namespace {

class PainterCanvasTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char name[] = "drawing_tests";
            static char* argv[] = {name, nullptr};
            app_ = std::make_unique<QGuiApplication>(argc, argv);
        }
    }

    // Before static destruction, which would come after Qt's own statics are gone.
    static void TearDownTestSuite() { app_.reset(); }

    void SetUp() override { image_.fill(Qt::white); }

    bool ink(int x, int y) const {
        return image_.rect().contains(x, y) && image_.pixel(x, y) != qRgb(255, 255, 255);
    }

    bool inkNear(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (ink(x + dx, y + dy)) {
                    return true;
                }
            }
        }
        return false;
    }

    // Draws through a fresh painter with Qt's defaults (no antialiasing), as the window does.
    template <typename Draw> void paint(Draw draw) {
        QPainter painter(&image_);
        TPainterCanvas canvas(painter);
        draw(canvas);
    }

    static inline std::unique_ptr<QGuiApplication> app_;
    QImage image_{480, 480, QImage::Format_RGB32};
};

TEST_F(PainterCanvasTest, DefaultOutlineLandsOnItsDeviceCoordinates) {
    SetDecimalSeparator(",");
    ComputeDecoration("4,385", "5,97", "4", "0");
    paint([](TCanvas& canvas) { DrawOutline(canvas, ScreenMapping(), ScreenMapping()); });

    // Lowest points of both arcs, straight below the apex (226, 226).
    EXPECT_TRUE(ink(226, 452));
    EXPECT_TRUE(ink(226, 226 + 166)); // inner radius 11.066 cm = 166 px
    EXPECT_FALSE(ink(226, 453));
    EXPECT_FALSE(ink(226, 391));
    EXPECT_FALSE(ink(226, 393));
    // The edges start on the outer arc's ends: first pixels drawn.
    EXPECT_TRUE(ink(94, 410));
    EXPECT_TRUE(ink(358, 410));
    // The edges stop short of (129, 361) and (323, 361); the inner arc's ends are where the
    // rays through those points meet the circle, (129.13, 360.81) and (322.87, 360.81).
    EXPECT_TRUE(inkNear(129, 361));
    EXPECT_TRUE(inkNear(323, 361));
    // Midpoints of the two edges.
    EXPECT_TRUE(inkNear(111, 385));
    EXPECT_TRUE(inkNear(341, 385));
    // The arcs hang below the apex: nothing at all above their ends.
    for (int y = 0; y < 361; ++y) {
        for (int x = 0; x < image_.width(); ++x) {
            ASSERT_FALSE(ink(x, y)) << "ink at " << x << "," << y;
        }
    }
    // Nothing outside the outer arc's box either.
    for (int y = 0; y < image_.height(); ++y) {
        ASSERT_FALSE(ink(453, y));
    }
}

TEST_F(PainterCanvasTest, LineLeavesOutItsEndPixelAndMovesThePosition) {
    paint([](TCanvas& canvas) {
        canvas.MoveTo(10, 10);
        canvas.LineTo(20, 10);
        canvas.LineTo(20, 30);
    });
    EXPECT_TRUE(ink(10, 10));
    EXPECT_TRUE(ink(19, 10));
    // (20, 10) is drawn only as the first pixel of the second line.
    EXPECT_TRUE(ink(20, 10));
    EXPECT_TRUE(ink(20, 29));
    EXPECT_FALSE(ink(20, 30));
    EXPECT_FALSE(ink(21, 10));
    EXPECT_FALSE(ink(9, 10));
}

// Qt scans every line in one direction of its own; whichever way a line runs, its first pixel
// is drawn, its last left out, one pixel per step, and no pixel a whole pixel off the ideal
// line (Qt's own stepping strays up to 0.95 pixel on near-diagonals, so nearer is not ours to
// promise). Every direction to the border of a 41×41 square.
TEST_F(PainterCanvasTest, EveryDirectionDrawsItsStartAndLeavesOutItsEnd) {
    QImage image(64, 64, QImage::Format_RGB32);
    for (int dy = -20; dy <= 20; ++dy) {
        for (int dx = -20; dx <= 20; ++dx) {
            if (std::abs(dx) != 20 && std::abs(dy) != 20) {
                continue;
            }
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                TPainterCanvas canvas(painter);
                canvas.MoveTo(32, 32);
                canvas.LineTo(32 + dx, 32 + dy);
            }
            SCOPED_TRACE(testing::Message() << "direction " << dx << "," << dy);
            const QRgb white = qRgb(255, 255, 255);
            EXPECT_NE(image.pixel(32, 32), white);
            EXPECT_EQ(image.pixel(32 + dx, 32 + dy), white);
            int count = 0;
            double farthest = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (image.pixel(x, y) != white) {
                        ++count;
                        farthest =
                            std::max(farthest, std::abs((x - 32) * dy - (y - 32) * dx) /
                                                   double(std::max(std::abs(dx), std::abs(dy))));
                    }
                }
            }
            EXPECT_EQ(count, 20);
            EXPECT_LT(farthest, 1.0);
        }
    }
}

TEST_F(PainterCanvasTest, ArcRunsCounterClockwiseAsSeenAndLeavesThePositionAlone) {
    // Circle of radius 100 about (200, 200); from the ray to the right to the ray upward:
    // counter-clockwise as seen, that is the upper right quarter only.
    paint([](TCanvas& canvas) {
        canvas.MoveTo(5, 5);
        canvas.Arc(100, 100, 300, 300, 400, 200, 200, 0);
        canvas.LineTo(5, 20);
    });
    EXPECT_TRUE(ink(300, 200));
    EXPECT_TRUE(ink(200, 100)); // both end pixels of an arc are drawn
    EXPECT_TRUE(ink(270, 129)); // 45° on the circle: (270.7, 129.3)
    EXPECT_FALSE(ink(129, 129));
    EXPECT_FALSE(ink(129, 271));
    EXPECT_FALSE(ink(271, 271));
    EXPECT_FALSE(ink(200, 300));
    EXPECT_TRUE(ink(5, 5)); // the line started where MoveTo left it
    EXPECT_TRUE(ink(5, 19));
}

TEST_F(PainterCanvasTest, CoincidingRaysDrawTheWholeEllipse) {
    paint([](TCanvas& canvas) { canvas.Arc(100, 150, 300, 250, 400, 200, 350, 200); });
    for (auto [x, y] : {std::pair{300, 200}, {200, 150}, {100, 200}, {200, 250}}) {
        EXPECT_TRUE(ink(x, y)) << x << "," << y;
    }
}

// Coordinates at the ends of the int32 range: the parts crossing the image are drawn.
TEST_F(PainterCanvasTest, ExtremeCoordinatesDrawWhatCrossesTheImage) {
    constexpr int Min = std::numeric_limits<int>::min();
    constexpr int Max = std::numeric_limits<int>::max();
    paint([](TCanvas& canvas) {
        canvas.MoveTo(Min, 10);
        canvas.LineTo(Max, 10);
        // The bottom of a circle of radius 10^9 whose lowest point is (240, 300).
        constexpr int R = 1'000'000'000;
        canvas.Arc(240 - R, 300 - 2 * R, 240 + R, 300, 240 - R, Max, 240 + R, Max);
    });
    EXPECT_TRUE(ink(0, 10));
    EXPECT_TRUE(ink(479, 10));
    EXPECT_TRUE(inkNear(240, 300));
    EXPECT_FALSE(inkNear(240, 250));
}

TEST_F(PainterCanvasTest, PenColourAndWidthReachThePainter) {
    paint([](TCanvas& canvas) {
        canvas.SetPenColor(0xFF0000);
        canvas.SetPenWidth(5);
        canvas.MoveTo(50, 50);
        canvas.LineTo(150, 50);
    });
    EXPECT_EQ(image_.pixel(100, 50), qRgb(255, 0, 0));
    EXPECT_TRUE(ink(100, 48) && ink(100, 52));
    EXPECT_FALSE(ink(100, 45) || ink(100, 55));
}

} // namespace
} // namespace clubdeco

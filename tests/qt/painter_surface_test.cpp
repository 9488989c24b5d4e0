// The page surface on a QPainter: millimetres land on the device's pixels at its scale, arcs
// run the way their sweep says, and dashes leave gaps.
#include "qt/painter_surface.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>

namespace clubdeco {
namespace {

constexpr double Pi = std::numbers::pi;

class PainterSurfaceTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char name[] = "qt_tests";
            static char* argv[] = {name, nullptr};
            app_ = std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    static void TearDownTestSuite() { app_.reset(); }

    void SetUp() override { image_.fill(Qt::white); }

    // Any ink within a pixel of (x, y) mm at 10 pixels per mm.
    bool inkAt(double xMm, double yMm) const {
        const int x = static_cast<int>(xMm * 10), y = static_cast<int>(yMm * 10);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (image_.rect().contains(x + dx, y + dy) &&
                    image_.pixel(x + dx, y + dy) != qRgb(255, 255, 255)) {
                    return true;
                }
            }
        }
        return false;
    }

    void stroke(const TPathMm& path, const TPenMm& pen) {
        QPainter painter(&image_);
        TPainterSurface surface(painter, 10);
        surface.BeginPage(40, 40);
        surface.Stroke(path, pen);
        surface.EndPage();
    }

    static inline std::unique_ptr<QGuiApplication> app_;
    QImage image_{400, 400, QImage::Format_RGB32};
};

TEST_F(PainterSurfaceTest, ArcsRunTheWayTheirSweepSays) {
    TPenMm pen;
    pen.widthMm = 0.2;
    // About (20, 20), radius 10: counter-clockwise from the right over the top to the left,
    // then clockwise from the right over the bottom to the left, on another circle.
    stroke({{TArcMm{{20, 20}, 10, 0, Pi}, TArcMm{{20, 20}, 15, 0, -Pi}}}, pen);
    EXPECT_TRUE(inkAt(20, 10));  // top of the first
    EXPECT_FALSE(inkAt(20, 30)); // not its bottom
    EXPECT_TRUE(inkAt(20, 35));  // bottom of the second
    EXPECT_FALSE(inkAt(20, 5));  // not its top
}

TEST_F(PainterSurfaceTest, DashesLeaveGaps) {
    TPenMm pen;
    pen.widthMm = 0.2;
    pen.dashMm = {2, 2};
    stroke({{TLineMm{{0, 20}, {40, 20}}}}, pen);
    EXPECT_TRUE(inkAt(1, 20));
    EXPECT_FALSE(inkAt(3, 20));
    EXPECT_TRUE(inkAt(5, 20));
}

// A pen thinner than a device pixel (a 0.2 mm cut line on a coarse device) is drawn one pixel
// wide, not as a faint hairline: at 10 pixels per mm, 0.02 mm would cover a fifth of a pixel.
TEST_F(PainterSurfaceTest, NoStrokeIsThinnerThanOnePixel) {
    {
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing);
        TPainterSurface surface(painter, 10);
        surface.BeginPage(40, 40);
        TPenMm pen;
        pen.widthMm = 0.02;
        surface.Stroke({{TLineMm{{0, 20.05}, {40, 20.05}}}}, pen);
        surface.EndPage();
    }
    int darkest = 255;
    for (int y = 195; y <= 205; ++y) {
        darkest = std::min(darkest, qGray(image_.pixel(200, y)));
    }
    EXPECT_LT(darkest, 64);
}

} // namespace
} // namespace clubdeco

#include "core/arc_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace clubdeco {

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

// The parameter t at which the ray from the centre in direction (dx, dy) meets the ellipse.
// This is the ray's own angle only on a circle: on an ellipse the parameter is found from
// (rx·cos t, −ry·sin t) ∥ (dx, dy), i.e. t = atan2(−dy/ry, dx/rx), written without division so
// that a zero radius gives 0 or π instead of a NaN.
double rayParameter(double dx, double dy, double rx, double ry) {
    if (dx == 0 && dy == 0) {
        return 0;
    }
    return std::atan2(-dy * rx, dx * ry);
}

} // namespace

TPointF TArcGeometry::pointAt(double t) const {
    return {centre.x + rx * std::cos(t), centre.y - ry * std::sin(t)};
}

bool TArcGeometry::isWholeEllipse() const {
    return sweep >= TwoPi;
}

TArcGeometry ArcFromGdi(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    // Sums in double: ints are exact there, and the halves of their sums too.
    TArcGeometry arc;
    arc.centre = {(double(x1) + double(x2)) / 2, (double(y1) + double(y2)) / 2};
    arc.rx = std::abs(double(x2) - double(x1)) / 2;
    arc.ry = std::abs(double(y2) - double(y1)) / 2;
    // The rays' direction is what matters; a corner order that yields negative radii does not
    // change it, and y grows downward on the device.
    const double start = rayParameter(x3 - arc.centre.x, y3 - arc.centre.y, arc.rx, arc.ry);
    const double end = rayParameter(x4 - arc.centre.x, y4 - arc.centre.y, arc.rx, arc.ry);
    double sweep = end - start;
    if (sweep <= 0) {
        sweep += TwoPi; // equal parameters: the same point, so the whole ellipse
    }
    arc.startAngle = start;
    arc.sweep = sweep;
    return arc;
}

std::vector<TCubic> ArcToCubics(const TArcGeometry& arc) {
    const int count = std::max(1, static_cast<int>(std::ceil(arc.sweep / (std::numbers::pi / 4))));
    const double step = arc.sweep / count;
    // Control arm of a cubic matching a circular arc of angle `step` at both ends; the affine
    // image of that circle is the ellipse, so the same factor serves both radii.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    auto tangent = [&](double t) { return TPointF{-arc.rx * std::sin(t), -arc.ry * std::cos(t)}; };

    std::vector<TCubic> cubics;
    cubics.reserve(static_cast<std::size_t>(count));
    TPointF from = arc.start();
    const TPointF last = arc.end();
    for (int i = 0; i < count; ++i) {
        const double t0 = arc.startAngle + step * i;
        const double t1 = i + 1 == count ? arc.startAngle + arc.sweep : t0 + step;
        const TPointF to = i + 1 == count ? last : arc.pointAt(t1);
        const TPointF d0 = tangent(t0);
        const TPointF d1 = tangent(t1);
        cubics.push_back(
            {from, {from.x + k * d0.x, from.y + k * d0.y}, {to.x - k * d1.x, to.y - k * d1.y}, to});
        from = to;
    }
    return cubics;
}

void TBounds::include(TPointF p) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
}

void TBounds::include(const TBounds& other) {
    include(TPointF{other.left, other.top});
    include(TPointF{other.right, other.bottom});
}

TBounds ArcBounds(const TArcGeometry& arc) {
    const TPointF s = arc.start();
    TBounds box{s.x, s.y, s.x, s.y};
    box.include(arc.end());
    // The extremes of x and y sit at parameters that are multiples of π/2; include each one
    // the arc passes.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double t = quarter * std::numbers::pi / 2;
        double offset = std::fmod(t - arc.startAngle, TwoPi);
        if (offset < 0) {
            offset += TwoPi;
        }
        if (offset <= arc.sweep) {
            box.include(arc.pointAt(t));
        }
    }
    return box;
}

} // namespace clubdeco

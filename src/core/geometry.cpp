/*
 * Measures lines and arcs by their bounding boxes and carries them through affine transforms, with
 * y pointing down. The versions for a path hand its segments one by one to the version for a
 * segment, which asks the variant whether it holds a line or an arc. Points on an arc come from
 * pointAt, and the minus sign on its sine fixes the angle convention that Bounds and Transformed
 * rely on: change one and the others must follow.
 */
#include "core/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace clubdeco {

namespace {
constexpr double TwoPi = 2 * std::numbers::pi;
} // namespace

TPointMm TArcMm::pointAt(double t) const {
    return {centre.x + radius * std::cos(t), centre.y - radius * std::sin(t)};
}

void TBoxMm::include(TPointMm p) {
    // The first point replaces the default zeros; otherwise a box of distant points would stretch
    // to the origin.
    if (isEmpty) {
        *this = {p.x, p.y, p.x, p.y, false};
        return;
    }
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
}

void TBoxMm::include(const TBoxMm& other) {
    // An empty box has zeros for corners, which must not count as points.
    if (other.isEmpty) {
        return;
    }
    include(TPointMm{other.left, other.top});
    include(TPointMm{other.right, other.bottom});
}

TBoxMm Bounds(const TSegmentMm& segment) {
    TBoxMm box;
    if (const auto* line = std::get_if<TLineMm>(&segment)) {
        box.include(line->from);
        box.include(line->to);
        return box;
    }
    const auto& arc = std::get<TArcMm>(segment);
    box.include(arc.start());
    box.include(arc.end());
    // The extremes sit at multiples of π/2; include each one the arc passes, whichever way
    // it runs.
    const double from = arc.sweep >= 0 ? arc.startAngle : arc.startAngle + arc.sweep;
    const double span = std::abs(arc.sweep);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double t = quarter * std::numbers::pi / 2;
        // How far counter-clockwise from the arc's lower end t lies. For an arc from 315° sweeping
        // 90°, t = 0 gives −315°, lifted to 45°, which is within the sweep, so the rightmost point
        // counts; t = 90° gives 135° and is passed over.
        double offset = std::fmod(t - from, TwoPi);
        if (offset < 0) {
            offset += TwoPi;
        }
        if (offset <= span) {
            box.include(arc.pointAt(t));
        }
    }
    return box;
}

TBoxMm Bounds(const TPathMm& path) {
    TBoxMm box;
    for (const TSegmentMm& segment : path.segments) {
        box.include(Bounds(segment));
    }
    return box;
}

// The matrix product with this transform on the left, so a point meets inner first; swapping the
// two generally gives a different placement.
TTransformMm TTransformMm::after(const TTransformMm& inner) const {
    return {a * inner.a + c * inner.b,     b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,     b * inner.c + d * inner.d,
            a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
}

TTransformMm TTransformMm::Rotation(double radians) {
    // Counter-clockwise as seen with y down: (1, 0) turns towards (0, −1).
    const double cs = std::cos(radians), sn = std::sin(radians);
    return {cs, -sn, sn, cs, 0, 0};
}

TTransformMm TTransformMm::Translation(double dx, double dy) {
    return {1, 0, 0, 1, dx, dy};
}

TSegmentMm Transformed(const TSegmentMm& segment, const TTransformMm& t) {
    if (const auto* line = std::get_if<TLineMm>(&segment)) {
        return TLineMm{t(line->from), t(line->to)};
    }
    const auto& arc = std::get<TArcMm>(segment);
    // The image of the direction of angle θ, (cos θ, −sin θ), gives the new angle; a mirror
    // (negative determinant) turns the sweep round.
    auto angleOf = [&](double theta) {
        // Only a to d take part: e and f move points but leave directions alone.
        const double dx = t.a * std::cos(theta) - t.c * std::sin(theta);
        const double dy = t.b * std::cos(theta) - t.d * std::sin(theta);
        return std::atan2(-dy, dx);
    };
    const double determinant = t.a * t.d - t.b * t.c;
    // The radius is carried over unchanged, which holds only while t keeps lengths.
    TArcMm out = arc;
    out.centre = t(arc.centre);
    out.startAngle = angleOf(arc.startAngle);
    out.sweep = determinant < 0 ? -arc.sweep : arc.sweep;
    return out;
}

TPathMm Transformed(const TPathMm& path, const TTransformMm& t) {
    TPathMm out;
    out.segments.reserve(path.segments.size());
    for (const TSegmentMm& segment : path.segments) {
        out.segments.push_back(Transformed(segment, t));
    }
    return out;
}

} // namespace clubdeco

namespace clubdeco {

TTransformMm Inverse(const TTransformMm& t) {
    const double det = t.a * t.d - t.b * t.c;
    const double a = t.d / det, b = -t.b / det, c = -t.c / det, d = t.a / det;
    // The offset is turned back by the inverted matrix and negated: a translation by (3, 4) gives
    // (−3, −4).
    return {a, b, c, d, -(a * t.e + c * t.f), -(b * t.e + d * t.f)};
}

} // namespace clubdeco

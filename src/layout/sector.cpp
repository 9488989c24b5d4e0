#include "layout/sector.h"

#include "core/failure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace clubdeco {

namespace {
constexpr double Pi = std::numbers::pi;
} // namespace

TSectorMm SectorOf(const TDecoration& decoration) {
    const double a = std::abs(decoration.UpDist) * 10;
    const double b = std::abs(decoration.BigR) * 10;
    const double half = std::abs(decoration.Alpha);
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(half) || a == b || half == 0 ||
        half > Pi) {
        throw TFailure("The entries describe no template: compute a pattern first.");
    }
    return {std::min(a, b), std::max(a, b), half};
}

TPointMm Direction(double angle) {
    return {std::sin(angle), std::cos(angle)};
}

TPointMm PolarPoint(double radius, double angle) {
    return {radius * std::sin(angle), radius * std::cos(angle)};
}

TArcMm ApexArc(double radius, double from, double to) {
    // An arc's angle t runs counter-clockwise as seen from +x; the axis (straight down) is
    // t = −π/2, and growing sector angles turn the same way as growing t.
    return TArcMm{{0, 0}, radius, from - Pi / 2, to - from};
}

TPathMm SectorOutline(const TSectorMm& s) {
    const double ri = s.innerRadius, ro = s.outerRadius, h = s.halfAngle;
    TPathMm path;
    path.segments.push_back(TLineMm{PolarPoint(ri, -h), PolarPoint(ro, -h)});
    path.segments.push_back(ApexArc(ro, -h, h));
    path.segments.push_back(TLineMm{PolarPoint(ro, h), PolarPoint(ri, h)});
    if (ri > 0) {
        path.segments.push_back(ApexArc(ri, h, -h));
    }
    return path;
}

TPathMm PieceOutline(const TPieceMm& piece) {
    const double ri = piece.sector.innerRadius, ro = piece.sector.outerRadius;
    const double from = piece.fromAngle, to = piece.toAngle, t = piece.tabMm;
    // The tab's points are s·u + w·n with u along the fold edge, n at right angles to it
    // towards larger angles, 0 ≤ w ≤ t. A circle of radius r meets the line w = t at the
    // angle to + asin(t / r); a circle smaller than the tab's width never meets it, and then
    // the tab is closed by the line at right angles to the edge through the apex (s = 0).
    const TPointMm n = Direction(to + Pi / 2);
    const double outerReach = t < ro ? std::asin(t / ro) : Pi / 2;
    const double innerReach = t < ri ? std::asin(t / ri) : Pi / 2;
    TPathMm path;
    path.segments.push_back(TLineMm{PolarPoint(ri, from), PolarPoint(ro, from)});
    path.segments.push_back(ApexArc(ro, from, to + outerReach));
    TPointMm corner = PolarPoint(ro, to + outerReach); // where the outer circle leaves the tab
    if (t < ro) {
        const TPointMm u = Direction(to);
        const double s = t < ri ? std::sqrt(ri * ri - t * t) : 0.0;
        const TPointMm inner{s * u.x + t * n.x, s * u.y + t * n.y};
        path.segments.push_back(TLineMm{corner, inner});
        corner = inner;
    }
    if (t >= ri) {
        path.segments.push_back(TLineMm{corner, {ri * n.x, ri * n.y}});
    }
    if (ri > 0) {
        path.segments.push_back(ApexArc(ri, to + innerReach, from));
    }
    return path;
}

TLineMm PieceFoldLine(const TPieceMm& piece) {
    return {PolarPoint(piece.sector.innerRadius, piece.toAngle),
            PolarPoint(piece.sector.outerRadius, piece.toAngle)};
}

} // namespace clubdeco

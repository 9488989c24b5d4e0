// The template's cut line, tab, fold line and guides in millimetres.
#include "club/template_shape.h"

#include "core/failure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace clubdeco::club {

namespace {

constexpr double Pi = std::numbers::pi;
// With y down, the angle −π/2 of a TArcMm points straight down from the apex: the sector's
// axis. A sector spans the angles Down − alpha (its left edge) to Down + alpha (its right).
constexpr double Down = -Pi / 2;

TPointMm polar(double radius, double angle) {
    return TArcMm{{0, 0}, radius, angle, 0}.pointAt(angle);
}

void arc(TPathMm& path, double radius, double from, double sweep) {
    if (radius > 0) {
        path.segments.push_back(TArcMm{{0, 0}, radius, from, sweep});
    }
}

void line(TPathMm& path, TPointMm from, TPointMm to) {
    path.segments.push_back(TLineMm{from, to});
}

} // namespace

TTemplateShape ShapeOf(const TSectionResult& section) {
    TTemplateShape shape;
    shape.shape = section.shape;
    const TDecoration& d = section.record;
    if (section.shape == TShape::Rectangle) {
        shape.widthMm = section.widthCm * 10;
        shape.heightMm = d.Dist * 10;
        return shape;
    }
    // Typed wide end first, the radii and the angle come out negative: the same sector, with
    // the roles of the two arcs exchanged.
    const double a = std::fabs(d.UpDist) * 10, b = std::fabs(d.BigR) * 10;
    shape.innerMm = std::min(a, b);
    shape.outerMm = std::max(a, b);
    shape.alpha = std::fabs(d.Alpha);
    return shape;
}

TPathMm OutlinePath(const TTemplateShape& s, double tabMm) {
    TPathMm path;
    if (s.shape == TShape::Rectangle) {
        const double right = s.widthMm + tabMm;
        line(path, {0, 0}, {right, 0});
        line(path, {right, 0}, {right, s.heightMm});
        line(path, {right, s.heightMm}, {0, s.heightMm});
        line(path, {0, s.heightMm}, {0, 0});
        return path;
    }
    const double left = Down - s.alpha, right = Down + s.alpha;
    if (tabMm <= 0) {
        arc(path, s.innerMm, left, 2 * s.alpha);
        line(path, polar(s.innerMm, right), polar(s.outerMm, right));
        arc(path, s.outerMm, right, -2 * s.alpha);
        line(path, polar(s.outerMm, left), polar(s.innerMm, left));
        return path;
    }
    if (tabMm >= s.outerMm) {
        throw TFailure("The tab is wider than the template's outer radius");
    }
    // The tab's far edge is the right edge moved tabMm outwards (towards larger angles); it
    // meets a circle of radius r at the angle right + asin(tab / r).
    const TPointMm along = polar(1, right);
    const TPointMm outwards{along.y, -along.x}; // the edge's direction turned towards larger t
    auto onFarEdge = [&](double distance) {
        return TPointMm{along.x * distance + outwards.x * tabMm,
                        along.y * distance + outwards.y * tabMm};
    };
    const double outerEnd = right + std::asin(tabMm / s.outerMm);
    if (outerEnd - left >= 2 * Pi) {
        throw TFailure("The tab overlaps the template's other edge");
    }
    if (s.innerMm >= tabMm) {
        const double innerEnd = right + std::asin(tabMm / s.innerMm);
        arc(path, s.innerMm, left, innerEnd - left);
        line(path, polar(s.innerMm, innerEnd), polar(s.outerMm, outerEnd));
    } else {
        // The far edge passes inside the inner circle: the tab ends square at the inner arc.
        arc(path, s.innerMm, left, 2 * s.alpha);
        line(path, polar(s.innerMm, right), onFarEdge(s.innerMm));
        line(path, onFarEdge(s.innerMm), polar(s.outerMm, outerEnd));
    }
    arc(path, s.outerMm, outerEnd, left - outerEnd);
    line(path, polar(s.outerMm, left), polar(s.innerMm, left));
    return path;
}

TPathMm FoldPath(const TTemplateShape& s, double tabMm) {
    TPathMm path;
    if (tabMm <= 0) {
        return path;
    }
    if (s.shape == TShape::Rectangle) {
        line(path, {s.widthMm, 0}, {s.widthMm, s.heightMm});
    } else {
        line(path, polar(s.innerMm, Down + s.alpha), polar(s.outerMm, Down + s.alpha));
    }
    return path;
}

double NotchLengthMm(const TTemplateShape& s) {
    const double depth = s.shape == TShape::Rectangle ? s.heightMm : s.outerMm - s.innerMm;
    return std::min(3.0, depth / 4);
}

TGuides GuidePaths(const TTemplateShape& s, int stripes, int bands, bool notches) {
    TGuides guides;
    const double notch = NotchLengthMm(s);
    constexpr double fractions[] = {0.25, 0.5, 0.75};
    if (s.shape == TShape::Rectangle) {
        for (int k = 1; k < stripes; ++k) {
            const double x = s.widthMm * k / stripes;
            line(guides.stripes, {x, 0}, {x, s.heightMm});
        }
        for (int k = 1; k < bands; ++k) {
            const double y = s.heightMm * k / bands;
            line(guides.bands, {0, y}, {s.widthMm, y});
        }
        if (notches) {
            for (double f : fractions) {
                const double x = s.widthMm * f;
                line(guides.notches, {x, 0}, {x, notch});
                line(guides.notches, {x, s.heightMm}, {x, s.heightMm - notch});
            }
        }
        return guides;
    }
    const double left = Down - s.alpha;
    // Equal angles cut both arcs, and every circle between, into equal lengths: each stripe
    // is as wide as the next all along the club.
    for (int k = 1; k < stripes; ++k) {
        const double t = left + 2 * s.alpha * k / stripes;
        line(guides.stripes, polar(s.innerMm, t), polar(s.outerMm, t));
    }
    for (int k = 1; k < bands; ++k) {
        arc(guides.bands, s.innerMm + (s.outerMm - s.innerMm) * k / bands, left, 2 * s.alpha);
    }
    if (notches) {
        for (double f : fractions) {
            const double t = left + 2 * s.alpha * f;
            line(guides.notches, polar(s.innerMm, t), polar(s.innerMm + notch, t));
            line(guides.notches, polar(s.outerMm, t), polar(s.outerMm - notch, t));
        }
    }
    return guides;
}

} // namespace clubdeco::club

// The template's cut line, tab, fold line and guides in millimetres.
#include "club/template_shape.h"

#include "core/failure.h"
#include "layout/sector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace clubdeco::club {

namespace {

void line(TPathMm& path, TPointMm from, TPointMm to) {
    path.segments.push_back(TLineMm{from, to});
}

TSectorMm sectorOf(const TTemplateShape& s) {
    return {s.innerMm, s.outerMm, s.alpha};
}

// The whole sector as one piece, its tab beyond the right edge.
TPieceMm wholePiece(const TTemplateShape& s, double tabMm) {
    return {sectorOf(s), -s.alpha, s.alpha, tabMm};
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
    if (tabMm <= 0) {
        return SectorOutline(sectorOf(s));
    }
    if (tabMm >= s.outerMm) {
        throw TFailure("The tab is wider than the template's outer radius");
    }
    // The tab's far edge meets the outer circle at asin(tab / outer) beyond the right edge.
    if (2 * s.alpha + std::asin(tabMm / s.outerMm) >= 2 * std::numbers::pi) {
        throw TFailure("The tab overlaps the template's other edge");
    }
    return PieceOutline(wholePiece(s, tabMm));
}

TPathMm FoldPath(const TTemplateShape& s, double tabMm) {
    TPathMm path;
    if (tabMm <= 0) {
        return path;
    }
    if (s.shape == TShape::Rectangle) {
        line(path, {s.widthMm, 0}, {s.widthMm, s.heightMm});
    } else {
        path.segments.push_back(PieceFoldLine(wholePiece(s, tabMm)));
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
    // Equal angles cut both arcs, and every circle between, into equal lengths: each stripe
    // is as wide as the next all along the club.
    for (int k = 1; k < stripes; ++k) {
        const double t = -s.alpha + 2 * s.alpha * k / stripes;
        line(guides.stripes, PolarPoint(s.innerMm, t), PolarPoint(s.outerMm, t));
    }
    for (int k = 1; k < bands; ++k) {
        guides.bands.segments.push_back(
            ApexArc(s.innerMm + (s.outerMm - s.innerMm) * k / bands, -s.alpha, s.alpha));
    }
    if (notches) {
        for (double f : fractions) {
            const double t = -s.alpha + 2 * s.alpha * f;
            line(guides.notches, PolarPoint(s.innerMm, t), PolarPoint(s.innerMm + notch, t));
            line(guides.notches, PolarPoint(s.outerMm, t), PolarPoint(s.outerMm - notch, t));
        }
    }
    return guides;
}

} // namespace clubdeco::club

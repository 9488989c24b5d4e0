// A section's template in its own millimetres, with its glue tab and its decoration guides.
// A sector has its apex at the origin, x to the right, y down, and hangs below the apex,
// symmetric about the y axis. A rectangle has its top-left corner at the origin, the
// circumference along x and the distance along y.
#pragma once

#include "club/section.h"
#include "core/geometry.h"

namespace clubdeco::club {

struct TTemplateShape {
    TShape shape = TShape::Sector;
    double innerMm = 0;  ///< sector: the inner arc's radius
    double outerMm = 0;  ///< sector: the outer arc's radius
    double alpha = 0;    ///< sector: half the opening angle, radians, 0 < alpha ≤ π
    double widthMm = 0;  ///< rectangle: the circumference
    double heightMm = 0; ///< rectangle: the distance
};

/// The template of a computed section. A section typed wide end first gives the same sector
/// as typed narrow end first.
TTemplateShape ShapeOf(const TSectionResult& section);

/// The cut line as one closed outline, the tab included. A sector: its left edge outwards,
/// the outer arc on to the right edge (or the tab's far edge), inwards, and the inner arc back,
/// as the layouts' sectors and pieces are drawn. A rectangle clockwise from its top-left
/// corner. The tab (`tabMm` wide, 0 for none) runs along the right edge: for a sector a strip
/// of constant width parallel to the edge, bounded by the two circles (and closed at right
/// angles to the edge through the apex when the inner circle is narrower than the tab).
/// Throws TFailure when the tab would not fit.
TPathMm OutlinePath(const TTemplateShape& shape, double tabMm = 0);

/// The fold line between the template and its tab; empty without a tab.
TPathMm FoldPath(const TTemplateShape& shape, double tabMm);

/// Length of a notch: 3 mm, or a quarter of the template's depth when that is less.
double NotchLengthMm(const TTemplateShape& shape);

struct TGuides {
    /// Lines dividing the template into `stripes` segments of equal width round the club:
    /// radial lines at equal angles, or vertical lines on a rectangle.
    TPathMm stripes;
    /// Arcs (or horizontal lines) dividing the distance into `bands` bands of equal width.
    TPathMm bands;
    /// Marks on both arcs (or both long edges) at a quarter, a half and three quarters of the
    /// way round from the left edge, pointing into the template.
    TPathMm notches;
};

/// The guides asked for; 0 or 1 stripes or bands give none.
TGuides GuidePaths(const TTemplateShape& shape, int stripes, int bands, bool notches);

} // namespace clubdeco::club

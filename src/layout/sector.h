// The annular sector a template is cut from, as a shape of its own in template millimetres:
// apex at the origin, x to the right, y down, the axis of symmetry pointing straight down.
// Also the radial pieces of the sector, each with a glue tab.
#pragma once

#include "core/decoration.h"
#include "core/geometry.h"

namespace clubdeco {

/// Angles (radians) are measured from the axis of symmetry, which points from the apex down
/// into the sector, and are positive towards +x.
struct TSectorMm {
    double innerRadius = 0; ///< 0 for a whole cone
    double outerRadius = 0; ///< larger than innerRadius
    double halfAngle = 0;   ///< in (0, π]

    /// The length of each straight edge: the distance along the surface.
    double edgeLength() const { return outerRadius - innerRadius; }
};

/// The sector of a computed record (centimetres → millimetres). A record with Diameter 1
/// larger than Diameter 2 holds negative radii and angle; the sector is the same shape, so
/// the magnitudes are taken. Throws TFailure when the record describes no sector (radii not
/// finite, equal, or an angle of zero or beyond π).
TSectorMm SectorOf(const TDecoration& decoration);

/// The unit vector from the apex at angle `angle`.
TPointMm Direction(double angle);
/// The point at distance `radius` from the apex at angle `angle`.
TPointMm PolarPoint(double radius, double angle);
/// An arc about the apex from angle `from` to angle `to` (either way round).
TArcMm ApexArc(double radius, double from, double to);

/// The closed outline: left straight edge outwards, outer arc, right edge inwards, inner arc
/// back (left out for a whole cone).
TPathMm SectorOutline(const TSectorMm& sector);

/// A radial piece of the sector between two angles, with its glue tab: a strip of constant
/// width `tabMm` beyond the radial edge at `toAngle`, parallel to it and bounded by the two
/// circles. The edge at `toAngle` is where the tab folds.
struct TPieceMm {
    TSectorMm sector;
    double fromAngle = 0;
    double toAngle = 0;
    double tabMm = 0;
};

/// The piece's cut outline, tab included, as one closed path: the edge at fromAngle outwards,
/// the outer arc on to the tab's far side, the tab's outer edge inwards, and the inner arc
/// back.
TPathMm PieceOutline(const TPieceMm& piece);
/// The fold line: the radial edge at toAngle.
TLineMm PieceFoldLine(const TPieceMm& piece);

} // namespace clubdeco

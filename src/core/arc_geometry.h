// The geometry behind a Windows-style Arc call, shared by every canvas that draws one: centre,
// radii, start and sweep, and the arc as cubic Béziers with exact end points.
#pragma once

#include <vector>

namespace clubdeco {

struct TPointF {
    double x = 0;
    double y = 0;
    bool operator==(const TPointF&) const = default;
};

/// An arc of the axis-aligned ellipse about `centre`, in device coordinates (y down). A point
/// at parameter t is (centre.x + rx·cos t, centre.y − ry·sin t), so a growing t runs
/// counter-clockwise as seen on the device.
struct TArcGeometry {
    TPointF centre;
    double rx = 0; ///< non-negative, whatever the order of the rectangle's corners
    double ry = 0;
    double startAngle = 0; ///< parameter t of the start, in (−π, π]
    double sweep = 0;      ///< in (0, 2π]; 2π is the whole ellipse

    /// The point at parameter t.
    TPointF pointAt(double t) const;
    TPointF start() const { return pointAt(startAngle); }
    /// The end; on a whole ellipse exactly the start.
    TPointF end() const { return isWholeEllipse() ? start() : pointAt(startAngle + sweep); }
    bool isWholeEllipse() const;
    /// True when the ellipse has collapsed to a point or a segment (a zero radius).
    bool isDegenerate() const { return rx == 0 || ry == 0; }
};

/// The arc of the ellipse inscribed in the rectangle with corners (x1, y1) and (x2, y2), from
/// where the ray from its centre through (x3, y3) meets the ellipse, counter-clockwise as seen
/// with y down, to where the ray through (x4, y4) meets it; the whole ellipse when both rays
/// give the same point. A ray point at the centre counts as pointing right.
TArcGeometry ArcFromGdi(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

/// One cubic Bézier segment: from p0 through control points c1 and c2 to p1.
struct TCubic {
    TPointF p0, c1, c2, p1;
};

/// The arc as cubic Béziers of at most 45° each. Each segment's end points lie exactly on the
/// ellipse (the same values as start() and end() at the ends, shared between neighbours), and
/// the curve stays within a few millionths of the radius of the true arc.
std::vector<TCubic> ArcToCubics(const TArcGeometry& arc);

/// The smallest axis-aligned box holding the arc: its ends and the extreme points it passes.
struct TBounds {
    double left = 0, top = 0, right = 0, bottom = 0;
    void include(TPointF p);
    void include(const TBounds& other);
};
TBounds ArcBounds(const TArcGeometry& arc);

} // namespace clubdeco

// Geometry in millimetres: points, line segments, circular arcs, paths of them, boxes and the
// affine transforms that place a template on a page. y points down, as on a page and on screen.
#pragma once

#include <variant>
#include <vector>

namespace clubdeco {

struct TPointMm {
    double x = 0;
    double y = 0;
    bool operator==(const TPointMm&) const = default;
};

struct TLineMm {
    TPointMm from;
    TPointMm to;
};

/// A circular arc. The point at angle t is (centre.x + radius·cos t, centre.y − radius·sin t):
/// with y down, a growing t runs counter-clockwise as seen, and a mirror of y (as CAD draws)
/// turns t into the ordinary mathematical angle.
struct TArcMm {
    TPointMm centre;
    double radius = 0;     ///< non-negative
    double startAngle = 0; ///< radians
    double sweep = 0;      ///< radians, positive: counter-clockwise as seen; 2π is a whole circle

    TPointMm pointAt(double t) const;
    TPointMm start() const { return pointAt(startAngle); }
    TPointMm end() const { return pointAt(startAngle + sweep); }
};

using TSegmentMm = std::variant<TLineMm, TArcMm>;

/// Segments stroked one after another; consecutive segments need not join.
struct TPathMm {
    std::vector<TSegmentMm> segments;
};

/// An axis-aligned box; empty() until something is included.
struct TBoxMm {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool isEmpty = true;

    void include(TPointMm p);
    void include(const TBoxMm& other);
    double width() const { return isEmpty ? 0 : right - left; }
    double height() const { return isEmpty ? 0 : bottom - top; }
};

/// The smallest box holding the segment or path: ends and the extreme points an arc passes.
TBoxMm Bounds(const TSegmentMm& segment);
TBoxMm Bounds(const TPathMm& path);

/// x' = a·x + c·y + e, y' = b·x + d·y + f: the order of SVG's and Qt's matrix(a b c d e f).
struct TTransformMm {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    TPointMm operator()(TPointMm p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    /// This transform applied after `inner`.
    TTransformMm after(const TTransformMm& inner) const;
    /// Rotation by `radians` counter-clockwise as seen (y down) about the origin.
    static TTransformMm Rotation(double radians);
    static TTransformMm Translation(double dx, double dy);
};

/// The segment or path under a transform made of rotations, translations and mirrors
/// (a mirror reverses the arcs' sweeps). Scaling is not supported: circles stay circles.
TSegmentMm Transformed(const TSegmentMm& segment, const TTransformMm& t);
TPathMm Transformed(const TPathMm& path, const TTransformMm& t);

} // namespace clubdeco

namespace clubdeco {

/// The transform that undoes `t`; `t` must not squash the plane (its determinant is not 0).
TTransformMm Inverse(const TTransformMm& t);

} // namespace clubdeco

// Exact queries on paths of lines and arcs that page planning needs: whether a path meets a
// box, whether a point lies inside a closed path, where a path crosses a line, and the parts
// of a path inside a box.
#pragma once

#include "core/geometry.h"

#include <vector>

namespace clubdeco {

/// Whether the segment or path has a point in the closed box.
bool Touches(const TSegmentMm& segment, const TBoxMm& box);
bool Touches(const TPathMm& path, const TBoxMm& box);

/// Whether `p` lies inside the closed outline the path's segments make in order (even-odd).
/// Points on the outline itself may count either way.
bool Contains(const TPathMm& closedPath, TPointMm p);

/// Whether the area a closed path encloses, outline included, meets the box.
bool RegionMeets(const TPathMm& closedPath, const TBoxMm& box);

/// A path prepared for many box and point queries: each segment's ends, and an arc's middle are
/// worked out once. The answers are those of the free functions
/// above; boxes a segment lies clearly beyond are told apart by squared distances alone.
class TPreparedPath {
  public:
    explicit TPreparedPath(const TPathMm& path);

    /// Touches(path, box).
    bool touches(const TBoxMm& box) const;
    /// Contains(path, p), for a closed path.
    bool contains(TPointMm p) const;
    /// RegionMeets(path, box), for a closed path.
    bool meets(const TBoxMm& box) const;
    /// The segments that may touch some box inside `within`: touches() on such boxes answers
    /// as this path's does (contains() does not, the path being no longer closed).
    TPreparedPath near(const TBoxMm& within) const;

  private:
    TPreparedPath() = default;
    struct TPiece {
        TSegmentMm segment;
        TPointMm from, to, next; // `next`: where the following segment starts
        TPointMm middle;         // an arc's middle
    };
    std::vector<TPiece> pieces_;
};

/// The points where the path meets the line segment `line`, in the path's order.
std::vector<TPointMm> Crossings(const TPathMm& path, const TLineMm& line);

/// The parts of the path that lie in the closed box, in the path's order.
TPathMm Clipped(const TPathMm& path, const TBoxMm& box);

/// The bounds of the path turned by `radians` about the origin (counter-clockwise as seen).
TBoxMm RotatedBounds(const TPathMm& path, double radians);

} // namespace clubdeco

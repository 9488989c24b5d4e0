#include "layout/path_queries.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>

namespace clubdeco {

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
// Lengths closer than this (mm) count as equal: far below what a printer resolves, far above
// the rounding of millimetre coordinates in doubles.
constexpr double Tolerance = 1e-9;

bool InBox(TPointMm p, const TBoxMm& box, double slack = Tolerance) {
    return !box.isEmpty && p.x >= box.left - slack && p.x <= box.right + slack &&
           p.y >= box.top - slack && p.y <= box.bottom + slack;
}

/// Liang–Barsky: the parameter interval of the line inside the box, if any.
std::optional<std::pair<double, double>> ClipLine(const TLineMm& line, const TBoxMm& box) {
    if (box.isEmpty) {
        return std::nullopt;
    }
    const double dx = line.to.x - line.from.x, dy = line.to.y - line.from.y;
    double lo = 0, hi = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {line.from.x - box.left, box.right - line.from.x, line.from.y - box.top,
                         box.bottom - line.from.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < -Tolerance) {
                return std::nullopt;
            }
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) {
            lo = std::max(lo, r);
        } else {
            hi = std::min(hi, r);
        }
    }
    if (lo > hi + Tolerance) {
        return std::nullopt;
    }
    return std::pair{lo, std::max(lo, hi)};
}

/// Where along the arc (as a fraction of its sweep, 0…1) the point at angle `theta` lies,
/// if it lies on the arc.
std::optional<double> ArcFraction(const TArcMm& arc, double theta) {
    const double span = std::abs(arc.sweep);
    if (span >= TwoPi) {
        double offset =
            std::fmod(arc.sweep > 0 ? theta - arc.startAngle : arc.startAngle - theta, TwoPi);
        if (offset < 0) {
            offset += TwoPi;
        }
        return offset / span;
    }
    double offset =
        std::fmod(arc.sweep >= 0 ? theta - arc.startAngle : arc.startAngle - theta, TwoPi);
    if (offset < 0) {
        offset += TwoPi;
    }
    // Angles just before the start wrap round to nearly 2π.
    const double angularSlack = arc.radius > 0 ? Tolerance / arc.radius : 0;
    if (offset > TwoPi - angularSlack) {
        return 0.0;
    }
    if (offset > span + angularSlack) {
        return std::nullopt;
    }
    return span > 0 ? std::min(offset / span, 1.0) : 0.0;
}

/// Fractions along the arc where its circle meets the line through a and b, with the line's
/// own parameter (0 at a, 1 at b).
/// Where the line through a and b meets the arc's circle: the line's parameters (0 at a, 1 at
/// b), the first `count` of `s`; a tangent meets it once.
struct TCircleCrossings {
    int count = 0;
    double s[2] = {0, 0};
};
TCircleCrossings CircleMeetsLine(const TArcMm& arc, TPointMm a, TPointMm b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double fx = a.x - arc.centre.x, fy = a.y - arc.centre.y;
    const double qa = dx * dx + dy * dy;
    if (qa == 0) {
        return {};
    }
    const double qb = 2 * (fx * dx + fy * dy);
    const double qc = fx * fx + fy * fy - arc.radius * arc.radius;
    double disc = qb * qb - 4 * qa * qc;
    if (disc < 0) {
        // A tangent that rounding pushed just off the circle still touches it.
        const double distance = std::abs(fx * dy - fy * dx) / std::sqrt(qa);
        if (distance - arc.radius > Tolerance) {
            return {};
        }
        disc = 0;
    }
    const double root = std::sqrt(disc);
    return {root == 0 ? 1 : 2, {(-qb - root) / (2 * qa), (-qb + root) / (2 * qa)}};
}

std::vector<std::pair<double, double>> ArcMeetsLine(const TArcMm& arc, TPointMm a, TPointMm b) {
    std::vector<std::pair<double, double>> out;
    const TCircleCrossings crossings = CircleMeetsLine(arc, a, b);
    for (int i = 0; i < crossings.count; ++i) {
        const double s = crossings.s[i];
        const TPointMm p{a.x + s * (b.x - a.x), a.y + s * (b.y - a.y)};
        const double theta = std::atan2(-(p.y - arc.centre.y), p.x - arc.centre.x);
        if (const auto u = ArcFraction(arc, theta)) {
            out.emplace_back(*u, s);
        }
    }
    return out;
}

TPointMm ArcPoint(const TArcMm& arc, double u) {
    return arc.pointAt(arc.startAngle + u * arc.sweep);
}

/// The fractions along the arc where it meets the box's edges.
std::vector<double> ArcBoxFractions(const TArcMm& arc, const TBoxMm& box) {
    std::vector<double> out;
    const TPointMm corners[4] = {
        {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
    for (int i = 0; i < 4; ++i) {
        const TPointMm a = corners[i], b = corners[(i + 1) % 4];
        for (const auto& [u, s] : ArcMeetsLine(arc, a, b)) {
            if (s >= -Tolerance && s <= 1 + Tolerance) {
                out.push_back(u);
            }
        }
    }
    return out;
}

/// Whether the arc, which starts at `from` and ends at `to`, meets an edge of the box: where
/// its circle crosses an edge, the crossing lies on the arc when it is on the arc's side of
/// the radii to its ends (cross products, no angles).
bool ArcMeetsBox(const TArcMm& arc, TPointMm from, TPointMm to, const TBoxMm& box) {
    const double span = std::abs(arc.sweep);
    // Vectors from the centre with y up, the way the arc's angles run; `a` to `b` runs
    // counter-clockwise.
    auto up = [&](TPointMm p) { return TPointMm{p.x - arc.centre.x, arc.centre.y - p.y}; };
    const TPointMm a = up(arc.sweep >= 0 ? from : to), b = up(arc.sweep >= 0 ? to : from);
    auto cross = [](TPointMm u, TPointMm v) { return u.x * v.y - u.y * v.x; };
    // A crossing this close to an end's radius (mm, times the radius) still counts.
    const double slack = Tolerance * arc.radius;
    auto onArc = [&](TPointMm p) {
        if (span >= TwoPi) {
            return true;
        }
        const TPointMm q = up(p);
        if (span <= std::numbers::pi) {
            return cross(a, q) >= -slack && cross(q, b) >= -slack;
        }
        // Off the arc only strictly inside the gap from `b` round to `a`, less than π wide.
        return !(cross(b, q) > slack && cross(q, a) > slack);
    };
    const TPointMm corners[4] = {
        {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
    for (int i = 0; i < 4; ++i) {
        const TPointMm e0 = corners[i], e1 = corners[(i + 1) % 4];
        const double dx = e1.x - e0.x, dy = e1.y - e0.y;
        const TCircleCrossings crossings = CircleMeetsLine(arc, e0, e1);
        for (int k = 0; k < crossings.count; ++k) {
            const double t = crossings.s[k];
            if (t >= -Tolerance && t <= 1 + Tolerance && onArc({e0.x + t * dx, e0.y + t * dy})) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

namespace {

bool TouchesWithEnds(const TSegmentMm& segment, TPointMm from, TPointMm to, const TBoxMm& box) {
    if (box.isEmpty) {
        return false;
    }
    if (const auto* line = std::get_if<TLineMm>(&segment)) {
        return ClipLine(*line, box).has_value();
    }
    const auto& arc = std::get<TArcMm>(segment);
    // An arc with a point in the box either ends in it or crosses its edge.
    if (InBox(from, box) || InBox(to, box)) {
        return true;
    }
    if (arc.radius > 0) {
        return ArcMeetsBox(arc, from, to, box);
    }
    return !ArcBoxFractions(arc, box).empty();
}

/// False only where the segment lies clearly beyond the box, by far more than the rounding
/// the exact tests allow for: a line whose own box is apart from it, an arc whose circle
/// passes wholly outside or wholly round it (squared distances from the centre, no angles).
bool MayTouch(const TSegmentMm& segment, const TBoxMm& box) {
    constexpr double slack = 1e-3;
    if (const auto* line = std::get_if<TLineMm>(&segment)) {
        return std::max(line->from.x, line->to.x) >= box.left - slack &&
               std::min(line->from.x, line->to.x) <= box.right + slack &&
               std::max(line->from.y, line->to.y) >= box.top - slack &&
               std::min(line->from.y, line->to.y) <= box.bottom + slack;
    }
    const auto& arc = std::get<TArcMm>(segment);
    const double cx = arc.centre.x, cy = arc.centre.y;
    const double nx = std::clamp(cx, box.left, box.right) - cx;
    const double ny = std::clamp(cy, box.top, box.bottom) - cy;
    const double fx = std::max(std::abs(box.left - cx), std::abs(box.right - cx));
    const double fy = std::max(std::abs(box.top - cy), std::abs(box.bottom - cy));
    const double outer = arc.radius + slack, inner = arc.radius - slack;
    if (nx * nx + ny * ny > outer * outer) {
        return false; // the box lies outside the circle
    }
    return !(inner > 0 && fx * fx + fy * fy < inner * inner); // or inside it
}

std::pair<TPointMm, TPointMm> Ends(const TSegmentMm& s) {
    if (const auto* line = std::get_if<TLineMm>(&s)) {
        return {line->from, line->to};
    }
    const auto& arc = std::get<TArcMm>(s);
    return {arc.start(), arc.end()};
}

} // namespace

bool Touches(const TSegmentMm& segment, const TBoxMm& box) {
    const auto [from, to] = Ends(segment);
    return TouchesWithEnds(segment, from, to, box);
}

bool Touches(const TPathMm& path, const TBoxMm& box) {
    return std::any_of(path.segments.begin(), path.segments.end(),
                       [&](const TSegmentMm& s) { return Touches(s, box); });
}

bool Contains(const TPathMm& closedPath, TPointMm p) {
    return TPreparedPath(closedPath).contains(p);
}

bool RegionMeets(const TPathMm& closedPath, const TBoxMm& box) {
    return TPreparedPath(closedPath).meets(box);
}

TPreparedPath::TPreparedPath(const TPathMm& path) {
    pieces_.reserve(path.segments.size());
    for (const TSegmentMm& segment : path.segments) {
        const auto [from, to] = Ends(segment);
        TPiece piece{segment, from, to, {}, {}};
        if (const auto* arc = std::get_if<TArcMm>(&segment)) {
            piece.middle = ArcPoint(*arc, 0.5);
        }
        pieces_.push_back(piece);
    }
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        pieces_[i].next = pieces_[(i + 1) % pieces_.size()].from;
    }
}

bool TPreparedPath::touches(const TBoxMm& box) const {
    if (box.isEmpty) {
        return false;
    }
    return std::any_of(pieces_.begin(), pieces_.end(), [&](const TPiece& piece) {
        return MayTouch(piece.segment, box) &&
               TouchesWithEnds(piece.segment, piece.from, piece.to, box);
    });
}

bool TPreparedPath::contains(TPointMm p) const {
    // The area is the polygon of the segments' chords, with the circular segment between each
    // arc and its chord added or taken away: each flips the even-odd count where it lies.
    // Counting on chords keeps the usual half-open vertex rule, so rays through the ends of
    // segments count once.
    bool inside = false;
    auto chordFlips = [&](TPointMm a, TPointMm b) {
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x > p.x) {
                inside = !inside;
            }
        }
    };
    for (const TPiece& piece : pieces_) {
        const TPointMm a = piece.from, b = piece.to;
        chordFlips(a, b);
        // Consecutive segments need not join: the gap closes the outline with a chord too.
        if (!(piece.next == b)) {
            chordFlips(b, piece.next);
        }
        if (const auto* arc = std::get_if<TArcMm>(&piece.segment)) {
            const double dx = p.x - arc->centre.x, dy = p.y - arc->centre.y;
            if (dx * dx + dy * dy >= arc->radius * arc->radius) {
                continue;
            }
            if (std::abs(arc->sweep) >= TwoPi) {
                inside = !inside;
                continue;
            }
            // On the side of the chord where the arc's middle lies.
            auto side = [&](TPointMm q) {
                return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
            };
            if ((side(p) > 0) == (side(piece.middle) > 0) && side(p) != 0) {
                inside = !inside;
            }
        }
    }
    return inside;
}

TPreparedPath TPreparedPath::near(const TBoxMm& within) const {
    // A box inside `within` is nearer each segment than `within` is farther: a segment that
    // cannot touch `within` cannot touch the box.
    TPreparedPath out;
    if (within.isEmpty) {
        return out;
    }
    std::copy_if(pieces_.begin(), pieces_.end(), std::back_inserter(out.pieces_),
                 [&](const TPiece& piece) { return MayTouch(piece.segment, within); });
    return out;
}

bool TPreparedPath::meets(const TBoxMm& box) const {
    if (box.isEmpty) {
        return false;
    }
    // A box the outline does not touch lies wholly inside or wholly outside.
    return touches(box) || contains({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
}

std::vector<TPointMm> Crossings(const TPathMm& path, const TLineMm& line) {
    std::vector<TPointMm> out;
    const double dx = line.to.x - line.from.x, dy = line.to.y - line.from.y;
    for (const TSegmentMm& segment : path.segments) {
        if (const auto* arc = std::get_if<TArcMm>(&segment)) {
            std::vector<std::pair<double, double>> hits = ArcMeetsLine(*arc, line.from, line.to);
            std::sort(hits.begin(), hits.end());
            for (const auto& [u, s] : hits) {
                if (s >= -Tolerance && s <= 1 + Tolerance) {
                    out.push_back(ArcPoint(*arc, u));
                }
            }
            continue;
        }
        const auto& other = std::get<TLineMm>(segment);
        const double ex = other.to.x - other.from.x, ey = other.to.y - other.from.y;
        const double denominator = ex * dy - ey * dx;
        if (denominator == 0) {
            continue; // parallel: a shared stretch has no single crossing point
        }
        const double wx = line.from.x - other.from.x, wy = line.from.y - other.from.y;
        const double u = (wx * dy - wy * dx) / denominator; // along `other`
        const double s = (wx * ey - wy * ex) / denominator; // along `line`
        const double uSlack = Tolerance / std::max(std::hypot(ex, ey), Tolerance);
        const double sSlack = Tolerance / std::max(std::hypot(dx, dy), Tolerance);
        if (u >= -uSlack && u <= 1 + uSlack && s >= -sSlack && s <= 1 + sSlack) {
            out.push_back({other.from.x + u * ex, other.from.y + u * ey});
        }
    }
    return out;
}

TPathMm Clipped(const TPathMm& path, const TBoxMm& box) {
    TPathMm out;
    for (const TSegmentMm& segment : path.segments) {
        if (const auto* line = std::get_if<TLineMm>(&segment)) {
            if (const auto interval = ClipLine(*line, box)) {
                const auto [lo, hi] = *interval;
                const double dx = line->to.x - line->from.x, dy = line->to.y - line->from.y;
                out.segments.push_back(TLineMm{
                    lo == 0 ? line->from : TPointMm{line->from.x + lo * dx, line->from.y + lo * dy},
                    hi == 1 ? line->to : TPointMm{line->from.x + hi * dx, line->from.y + hi * dy}});
            }
            continue;
        }
        const auto& arc = std::get<TArcMm>(segment);
        std::vector<double> cuts = ArcBoxFractions(arc, box);
        cuts.push_back(0);
        cuts.push_back(1);
        std::sort(cuts.begin(), cuts.end());
        // Pieces between consecutive cuts lie wholly in or out of the box; their middles say
        // which. Neighbouring pieces inside are joined again.
        std::optional<std::pair<double, double>> run;
        auto flush = [&] {
            if (run && run->second > run->first) {
                TArcMm piece = arc;
                piece.startAngle = arc.startAngle + run->first * arc.sweep;
                piece.sweep = (run->second - run->first) * arc.sweep;
                out.segments.push_back(piece);
            }
            run.reset();
        };
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
            const double lo = cuts[i], hi = cuts[i + 1];
            if (hi - lo <= 0) {
                continue;
            }
            if (InBox(ArcPoint(arc, (lo + hi) / 2), box)) {
                if (run) {
                    run->second = hi;
                } else {
                    run = std::pair{lo, hi};
                }
            } else {
                flush();
            }
        }
        flush();
    }
    return out;
}

TBoxMm RotatedBounds(const TPathMm& path, double radians) {
    return Bounds(Transformed(path, TTransformMm::Rotation(radians)));
}

} // namespace clubdeco

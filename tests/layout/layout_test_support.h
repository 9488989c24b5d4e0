// Helpers for the layout tests: a page surface that records what is drawn, and exact
// distances from points to paths.
#pragma once

#include "core/page_surface.h"
#include "layout/tiles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <variant>
#include <vector>

namespace clubdeco::testing_support {

// Records drawing calls page by page and measures exact distances from points to lines, arcs and
// whole paths. The surface keeps a list of pages: BeginPage appends one, and the other calls write
// to the last, so a page must be begun before anything is drawn. EndPage sets a flag and does not
// close the record to later strokes. The distance to a path is the smallest distance to its
// segments, while Samples and LargestGap walk the same segments to give test points and to show
// whether an outline closes.
struct TRecordedPage {
    double width = 0, height = 0;
    std::vector<std::pair<TPathMm, TPenMm>> strokes;
    std::vector<std::pair<TPathMm, Color>> fills;
    std::vector<TTextMm> texts;
    bool ended = false;
};

class TRecordingSurface : public TPageSurface {
  public:
    std::vector<TRecordedPage> pages;

    void BeginPage(double widthMm, double heightMm) override {
        pages.push_back({widthMm, heightMm, {}, {}, {}, false});
    }
    void Stroke(const TPathMm& path, const TPenMm& pen) override {
        pages.back().strokes.emplace_back(path, pen);
    }
    // The role is dropped, so a recorded fill can be compared by path and colour alone.
    void Fill(const TPathMm& path, Color color, TRole) override {
        pages.back().fills.emplace_back(path, color);
    }
    void Text(const TTextMm& text) override { pages.back().texts.push_back(text); }
    void EndPage() override { pages.back().ended = true; }
};

/// Tiles on a paper with a margin, the printer's margin and an overlap; free to turn.
inline TTilesRequest TilesOn(const TPaperSize& paper, double margin = 10, double hardware = 0,
                             double overlap = 10) {
    TTilesRequest request;
    request.rules = {paper, margin, hardware};
    request.overlapMm = overlap;
    return request;
}

inline double Distance(TPointMm a, TPointMm b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

/// The shortest distance from `p` to the segment.
inline double Distance(TPointMm p, const TSegmentMm& segment) {
    if (const auto* line = std::get_if<TLineMm>(&segment)) {
        const double dx = line->to.x - line->from.x, dy = line->to.y - line->from.y;
        const double lengthSq = dx * dx + dy * dy;
        // The projection of the point on the line, as a share of its length; a line of no length
        // gives 0, its start. From (0, 0) to (10, 0), the point (13, 4) gives 1.3, clamped to 1,
        // and the distance 5 to the end.
        double s =
            lengthSq > 0 ? ((p.x - line->from.x) * dx + (p.y - line->from.y) * dy) / lengthSq : 0;
        s = std::clamp(s, 0.0, 1.0);
        return Distance(p, {line->from.x + s * dx, line->from.y + s * dy});
    }
    const auto& arc = std::get<TArcMm>(segment);
    // Angles grow anticlockwise as seen on the page while y grows downwards, hence the minus sign.
    const double theta = std::atan2(-(p.y - arc.centre.y), p.x - arc.centre.x);
    double offset = std::fmod(arc.sweep >= 0 ? theta - arc.startAngle : arc.startAngle - theta,
                              2 * std::numbers::pi);
    // fmod keeps the sign, so a negative offset gets one turn added. With start 3, sweep 1 and the
    // point at −3, −6 becomes 0.28, which lies within the sweep.
    if (offset < 0) {
        offset += 2 * std::numbers::pi;
    }
    if (offset <= std::abs(arc.sweep)) {
        return std::abs(Distance(p, arc.centre) - arc.radius);
    }
    return std::min(Distance(p, arc.start()), Distance(p, arc.end()));
}

inline double Distance(TPointMm p, const TPathMm& path) {
    // A path without segments stays at infinity, so a check for a small distance fails on it.
    double best = std::numeric_limits<double>::infinity();
    for (const TSegmentMm& s : path.segments) {
        best = std::min(best, Distance(p, s));
    }
    return best;
}

/// Points along every segment: its ends and `perSegment` − 1 points between.
inline std::vector<TPointMm> Samples(const TPathMm& path, int perSegment = 16) {
    std::vector<TPointMm> out;
    for (const TSegmentMm& s : path.segments) {
        // Both ends are included, so a joint between segments appears twice. `perSegment` must be
        // at least 1, as 0 would divide zero by zero.
        for (int i = 0; i <= perSegment; ++i) {
            const double u = static_cast<double>(i) / perSegment;
            if (const auto* line = std::get_if<TLineMm>(&s)) {
                out.push_back({line->from.x + u * (line->to.x - line->from.x),
                               line->from.y + u * (line->to.y - line->from.y)});
            } else {
                const auto& arc = std::get<TArcMm>(s);
                out.push_back(arc.pointAt(arc.startAngle + u * arc.sweep));
            }
        }
    }
    return out;
}

inline TPointMm StartOf(const TSegmentMm& s) {
    if (const auto* line = std::get_if<TLineMm>(&s)) {
        return line->from;
    }
    return std::get<TArcMm>(s).start();
}
inline TPointMm EndOf(const TSegmentMm& s) {
    if (const auto* line = std::get_if<TLineMm>(&s)) {
        return line->to;
    }
    return std::get<TArcMm>(s).end();
}

/// The largest gap between one segment's end and the next one's start, the last joining the
/// first.
inline double LargestGap(const TPathMm& path) {
    double gap = 0;
    const auto& s = path.segments;
    for (std::size_t i = 0; i < s.size(); ++i) {
        gap = std::max(gap, Distance(EndOf(s[i]), StartOf(s[(i + 1) % s.size()])));
    }
    return gap;
}

} // namespace clubdeco::testing_support

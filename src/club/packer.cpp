// First fit in decreasing size with bottom-left placement: every rotation of a template is
// tried at the corners the templates already placed offer, then slid up and left as far as
// its real outline allows, which lets sectors nest into each other's hollows.
#include "club/packer.h"

#include "core/decimal_text.h"
#include "core/failure.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <span>
#include <string>

namespace clubdeco::club {

namespace {

thread_local const TPackWatch* CurrentWatch = nullptr;

} // namespace

TPackWatch::TPackWatch(TReport report) : report_(std::move(report)), outer_(CurrentWatch) {
    CurrentWatch = this;
}

TPackWatch::~TPackWatch() {
    CurrentWatch = outer_;
}

const TPackWatch* TPackWatch::Current() {
    return CurrentWatch;
}

void TPackWatch::Tell(double done) const {
    if (report_ && !report_(std::clamp(done, 0.0, 1.0))) {
        throw TPackingStopped();
    }
}

namespace {

// The placements of one PackTemplates call, counted for its watch.
class TTally {
  public:
    explicit TTally(std::size_t total) : watch_(TPackWatch::Current()), total_(total) {}
    void placed() {
        ++done_;
        if (watch_ != nullptr && total_ > 0) {
            watch_->Tell(std::min(1.0, static_cast<double>(done_) / static_cast<double>(total_)));
        }
    }

  private:
    const TPackWatch* watch_;
    std::size_t total_;
    std::size_t done_ = 0;
};

// The polygons stay within this of the true arcs; the gap tested is widened by twice this
// (once per outline), so the true outlines keep the gap asked for.
constexpr double ChordTolerance = 0.02;
constexpr double GapReserve = 2 * ChordTolerance + 0.01;
// Slides stop when the last step was shorter than this.
constexpr double SlideResolution = 0.05;

struct TPolygon {
    std::vector<TPointMm> points;
    TBoxMm box;
};

TPolygon polygonOf(std::vector<TPointMm> points) {
    TPolygon p;
    p.points = std::move(points);
    for (TPointMm q : p.points) {
        p.box.include(q);
    }
    return p;
}

double pointSegmentDistance(TPointMm p, TPointMm a, TPointMm b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double cross(TPointMm o, TPointMm a, TPointMm b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool segmentsCross(TPointMm a, TPointMm b, TPointMm c, TPointMm d) {
    const double d1 = cross(c, d, a), d2 = cross(c, d, b);
    const double d3 = cross(a, b, c), d4 = cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

double segmentDistance(TPointMm a, TPointMm b, TPointMm c, TPointMm d) {
    if (segmentsCross(a, b, c, d)) {
        return 0;
    }
    return std::min({pointSegmentDistance(a, c, d), pointSegmentDistance(b, c, d),
                     pointSegmentDistance(c, a, b), pointSegmentDistance(d, a, b)});
}

// Even-odd rule: a ring's hole is outside.
bool inside(TPointMm p, const std::vector<TPointMm>& polygon) {
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const TPointMm a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            in = !in;
        }
    }
    return in;
}

// Whether std::hypot(dx, dy) < limit, from the squares: the root is taken only where the
// two lie within rounding of each other, so the answer is the root's to the last bit.
bool shorterThan(double dx, double dy, double limit, double limit2) {
    const double d2 = dx * dx + dy * dy;
    if (d2 < limit2 * (1 - 1e-9)) {
        return true;
    }
    if (d2 > limit2 * (1 + 1e-9)) {
        return false;
    }
    return std::hypot(dx, dy) < limit;
}

// pointSegmentDistance(p, a, b) < limit.
bool pointSegmentCloser(TPointMm p, TPointMm a, TPointMm b, double limit, double limit2) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return shorterThan(p.x - (a.x + t * dx), p.y - (a.y + t * dy), limit, limit2);
}

// segmentDistance(a, b, c, d) < limit, for a positive limit.
bool segmentsCloser(TPointMm a, TPointMm b, TPointMm c, TPointMm d, double limit, double limit2) {
    return pointSegmentCloser(a, c, d, limit, limit2) ||
           pointSegmentCloser(b, c, d, limit, limit2) ||
           pointSegmentCloser(c, a, b, limit, limit2) ||
           pointSegmentCloser(d, a, b, limit, limit2) || segmentsCross(a, b, c, d);
}

bool nearBox(TPointMm p, TPointMm q, const TBoxMm& box, double gap) {
    return std::max(p.x, q.x) > box.left - gap && std::min(p.x, q.x) < box.right + gap &&
           std::max(p.y, q.y) > box.top - gap && std::min(p.y, q.y) < box.bottom + gap;
}

// Slack for looking up places in another frame: a translation rounds, a lookup must not
// miss what lies exactly on its edge.
constexpr double LookupSlack = 1e-6;

// The edges of a polygon by the cells of a uniform grid over its box: each edge is listed
// in every cell its box meets, so the edges near a place are found without a scan of the
// whole outline. A lookup may name an edge more than once. The polygon may have several
// rings: `ring` holds each ring's points and its first again, and edge i, for each i of
// `edges`, runs from ring[i] to ring[i + 1].
class TEdgeGrid {
  public:
    TEdgeGrid() = default;
    TEdgeGrid(const std::vector<TPointMm>& ring, std::vector<std::uint32_t> edges)
        : edgeCount_(edges.size()), all_(std::move(edges)) {
        TBoxMm box;
        double perimeter = 0;
        for (std::uint32_t i : all_) {
            const TPointMm p = ring[i], q = ring[i + 1];
            box.include(p);
            perimeter += std::hypot(q.x - p.x, q.y - p.y);
        }
        left_ = box.left;
        top_ = box.top;
        right_ = box.right;
        bottom_ = box.bottom;
        // Cells about two edges long: an outline's edges lie along a thin line, not spread
        // over its box.
        const double side = std::max(2 * perimeter / std::max<double>(1, edgeCount_), 0.5);
        cols_ = std::clamp(static_cast<int>(std::ceil((right_ - left_) / side)), 1, MaxCells);
        rows_ = std::clamp(static_cast<int>(std::ceil((bottom_ - top_) / side)), 1, MaxCells);
        cellWidth_ = std::max((right_ - left_) / cols_, 1e-9);
        cellHeight_ = std::max((bottom_ - top_) / rows_, 1e-9);
        start_.assign(static_cast<std::size_t>(cols_ * rows_) + 1, 0);
        auto eachCell = [&](std::size_t i, auto&& f) {
            const TPointMm p = ring[i], q = ring[i + 1];
            const int c0 = col(std::min(p.x, q.x)), c1 = col(std::max(p.x, q.x));
            const int r0 = row(std::min(p.y, q.y)), r1 = row(std::max(p.y, q.y));
            for (int r = r0; r <= r1; ++r) {
                for (int c = c0; c <= c1; ++c) {
                    f(static_cast<std::size_t>(r * cols_ + c));
                }
            }
        };
        for (std::uint32_t i : all_) {
            eachCell(i, [&](std::size_t cell) { ++start_[cell + 1]; });
        }
        for (std::size_t cell = 1; cell < start_.size(); ++cell) {
            start_[cell] += start_[cell - 1];
        }
        edges_.resize(start_.back());
        std::vector<std::uint32_t> next(start_.begin(), start_.end() - 1);
        for (std::uint32_t i : all_) {
            eachCell(i, [&](std::size_t cell) { edges_[next[cell]++] = i; });
        }
        // A cell no edge enters lies wholly inside or wholly outside: its centre tells which,
        // counted along the row through the centres.
        interior_.assign(static_cast<std::size_t>(cols_ * rows_), false);
        std::vector<double> crossings;
        for (int r = 0; r < rows_; ++r) {
            const double y = top_ + (r + 0.5) * cellHeight_;
            crossings.clear();
            for (std::uint32_t i : all_) {
                const TPointMm a = ring[i], b = ring[i + 1];
                if ((a.y > y) != (b.y > y)) {
                    crossings.push_back(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
                }
            }
            std::sort(crossings.begin(), crossings.end());
            for (int c = 0; c < cols_; ++c) {
                const auto cell = static_cast<std::size_t>(r * cols_ + c);
                const double x = left_ + (c + 0.5) * cellWidth_;
                const auto left = std::lower_bound(crossings.begin(), crossings.end(), x);
                interior_[cell] =
                    start_[cell] == start_[cell + 1] && (left - crossings.begin()) % 2 == 1;
            }
        }
    }

    /// Whether the point lies inside the polygon, well away from its edges: in a cell that
    /// no edge enters, with room for rounding on every side.
    bool deepInside(double x, double y) const {
        if (x <= left_ || x >= right_ || y <= top_ || y >= bottom_) {
            return false;
        }
        const int c0 = col(x - LookupSlack), c1 = col(x + LookupSlack);
        const int r0 = row(y - LookupSlack), r1 = row(y + LookupSlack);
        return interior_[static_cast<std::size_t>(r0 * cols_ + c0)] &&
               interior_[static_cast<std::size_t>(r1 * cols_ + c1)] &&
               interior_[static_cast<std::size_t>(r0 * cols_ + c1)] &&
               interior_[static_cast<std::size_t>(r1 * cols_ + c0)];
    }

    /// Calls `visit(edge)` for every edge whose box meets the box given (and maybe others)
    /// until one returns true; returns whether one did.
    template <class Visit>
    bool lookup(double left, double top, double right, double bottom, Visit&& visit) const {
        if (right < left_ || left > right_ || bottom < top_ || top > bottom_) {
            return false;
        }
        const int c0 = col(left), c1 = col(right), r0 = row(top), r1 = row(bottom);
        if (static_cast<std::size_t>((c1 - c0 + 1) * (r1 - r0 + 1)) >= edgeCount_) {
            for (std::uint32_t i : all_) {
                if (visit(std::size_t{i})) {
                    return true;
                }
            }
            return false;
        }
        for (int r = r0; r <= r1; ++r) {
            const std::size_t from = start_[static_cast<std::size_t>(r * cols_ + c0)];
            const std::size_t to = start_[static_cast<std::size_t>(r * cols_ + c1) + 1];
            for (std::size_t k = from; k < to; ++k) {
                if (visit(std::size_t{edges_[k]})) {
                    return true;
                }
            }
        }
        return false;
    }

  private:
    static constexpr int MaxCells = 64;
    int col(double x) const {
        return static_cast<int>(std::clamp((x - left_) / cellWidth_, 0.0, cols_ - 1.0));
    }
    int row(double y) const {
        return static_cast<int>(std::clamp((y - top_) / cellHeight_, 0.0, rows_ - 1.0));
    }

    std::size_t edgeCount_ = 0;
    std::vector<std::uint32_t> all_; // every edge
    double left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    double cellWidth_ = 1, cellHeight_ = 1;
    int cols_ = 1, rows_ = 1;
    std::vector<std::uint32_t> start_; // cell → its first entry in edges_; row-major
    std::vector<std::uint32_t> edges_;
    std::vector<bool> interior_; // cells wholly inside the polygon
};

// One template of a unit placed as a whole: its outline, moved into the unit's frame.
struct TUnitMember {
    const TPathMm* outline = nullptr;
    std::size_t item = 0; // index into the outlines packed
    TTransformMm transform;
    bool plain = true; // the transform is the identity: the outline as it is
};

struct TOrientation {
    TPolygon polygon;           // rotated, the true outline's box's top-left corner at the origin
    std::vector<TPointMm> ring; // its points and the first again: edge i runs to point i + 1
    TEdgeGrid edges;            // the polygon's edges
    // Where each ring starts in `ring`: a unit of several templates has a ring for each.
    std::vector<std::uint32_t> ringStarts{0};
    double width = 0; // the true outline's box: the chords lie within it
    double height = 0;
    TTransformMm transform; // template → that position
};

// An orientation moved to (x, y): its points are the orientation's plus (x, y), computed
// where they are needed.
struct TPlaced {
    const TOrientation* orientation = nullptr;
    double x = 0, y = 0;
    TBoxMm box;

    std::size_t size() const { return orientation->ring.size() - 1; }
    TPointMm operator[](std::size_t i) const {
        const TPointMm p = orientation->ring[i];
        return {p.x + x, p.y + y};
    }
};

// Where a template goes among the places it fits: rows that fill a sheet from the top, or
// columns that fill it from the left. Neither wins on every set of templates; both are tried.
enum class TFill { Rows, Columns };

struct TCandidate {
    int orientation = -1;
    double x = 0, y = 0;
    double first = 0, second = 0; // smaller is better, compared in this order
};

// The templates placed on a sheet are found by the bands of this height their boxes meet.
constexpr double BandMm = 40;

class TSheet {
  public:
    std::vector<TPlaced> placed;
    std::vector<TPlacement> placements;
    double freeArea = 0; ///< the area no template covers yet
    /// Outlines that found no place since a template was last placed here.
    std::vector<std::size_t> refused;
    std::vector<std::vector<std::uint32_t>> bands; ///< band → templates whose box meets it

    void add(const TPlaced& p) {
        const auto index = static_cast<std::uint32_t>(placed.size());
        placed.push_back(p);
        const std::size_t last = band(p.box.bottom);
        if (bands.size() <= last) {
            bands.resize(last + 1);
        }
        for (std::size_t b = band(p.box.top); b <= last; ++b) {
            bands[b].push_back(index);
        }
    }
    static std::size_t band(double y) {
        return static_cast<std::size_t>(std::clamp(y / BandMm, 0.0, 1e9));
    }
};

// Marks for "seen in this lookup": a lookup takes a new generation instead of clearing them.
class TMarks {
  public:
    void next(std::size_t size) {
        if (marks_.size() < size) {
            marks_.resize(size, 0);
        }
        if (++generation_ == 0) {
            std::fill(marks_.begin(), marks_.end(), 0);
            generation_ = 1;
        }
    }
    /// True the first time `i` is seen in this generation.
    bool first(std::size_t i) {
        if (marks_[i] == generation_) {
            return false;
        }
        marks_[i] = generation_;
        return true;
    }

  private:
    std::vector<std::uint32_t> marks_;
    std::uint32_t generation_ = 0;
};

// Corners are taken from the templates placed last: those placed earlier lie buried under
// them. This keeps a long roll from trying every corner of every template on it.
constexpr std::size_t CornerSources = 40;
// On a long roll (past SampleSize templates) the last few only: trying 40 templates' corners
// for each of a thousand costs minutes.
constexpr std::size_t LongRollCornerSources = 12;
constexpr std::size_t OpenSheets = 12;
constexpr int GridSteps = 8;
constexpr std::size_t GridUpTo = 12;

class TPacker {
  public:
    /// `reversed` tries the rotations in the opposite order: where two place a template
    /// equally well, the other one wins, which turns its hollow the other way.
    TPacker(const TPackOptions& options, TFill fill, bool reversed, std::size_t cornerSources)
        : options_(options), fill_(fill), reversed_(reversed), cornerSources_(cornerSources),
          gap_(options.gapMm + GapReserve), gap2_(gap_ * gap_),
          clearly2_((gap_ + LookupSlack) * (gap_ + LookupSlack)) {}

    /// A unit's rotations: its members' outlines, each moved by its transform, as one
    /// polygon of several rings.
    std::vector<TOrientation> orientations(const std::vector<TUnitMember>& members) const {
        if (members.size() == 1 && members.front().plain) {
            return orientations(*members.front().outline);
        }
        std::vector<std::vector<TPointMm>> bases;
        for (const TUnitMember& m : members) {
            bases.push_back(Flattened(*m.outline, ChordTolerance));
            for (TPointMm& p : bases.back()) {
                p = m.transform(p);
            }
        }
        std::vector<TOrientation> out;
        for (int k = 0; k < options_.angleSteps; ++k) {
            const TTransformMm rotation =
                TTransformMm::Rotation(2 * std::numbers::pi * k / options_.angleSteps);
            TBoxMm box;
            for (const TUnitMember& m : members) {
                box.include(Bounds(Transformed(*m.outline, rotation.after(m.transform))));
            }
            const TTransformMm place =
                TTransformMm::Translation(-box.left, -box.top).after(rotation);
            std::vector<TPointMm> points, ring;
            std::vector<std::uint32_t> edges, starts;
            for (const std::vector<TPointMm>& base : bases) {
                starts.push_back(static_cast<std::uint32_t>(ring.size()));
                for (TPointMm p : base) {
                    points.push_back(place(p));
                    edges.push_back(static_cast<std::uint32_t>(ring.size()));
                    ring.push_back(points.back());
                }
                ring.push_back(place(base.front()));
            }
            TEdgeGrid grid(ring, std::move(edges));
            out.push_back({polygonOf(std::move(points)), std::move(ring), std::move(grid),
                           std::move(starts), box.width(), box.height(), place});
        }
        return out;
    }

    std::vector<TOrientation> orientations(const TPathMm& outline) const {
        const std::vector<TPointMm> base = Flattened(outline, ChordTolerance);
        std::vector<TOrientation> out;
        for (int k = 0; k < options_.angleSteps; ++k) {
            const TTransformMm rotation =
                TTransformMm::Rotation(2 * std::numbers::pi * k / options_.angleSteps);
            const TBoxMm box = Bounds(Transformed(outline, rotation));
            const TTransformMm place =
                TTransformMm::Translation(-box.left, -box.top).after(rotation);
            std::vector<TPointMm> points;
            points.reserve(base.size());
            for (TPointMm p : base) {
                points.push_back(place(p));
            }
            std::vector<TPointMm> ring = points;
            ring.push_back(points.front());
            std::vector<std::uint32_t> edges(points.size());
            for (std::size_t i = 0; i < edges.size(); ++i) {
                edges[i] = static_cast<std::uint32_t>(i);
            }
            TEdgeGrid grid(ring, std::move(edges));
            out.push_back({polygonOf(std::move(points)),
                           std::move(ring),
                           std::move(grid),
                           {0},
                           box.width(),
                           box.height(),
                           place});
        }
        return out;
    }

    bool fits(const TOrientation& o, double x, double y, const TSheet& sheet) const {
        // A place must be a number: a slide from infinity would never end.
        if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0 ||
            x + o.width > options_.widthMm || y + o.height > options_.heightMm) {
            return false;
        }
        const TPlaced here = at(o, x, y);
        // The edges that stopped the last try most often stop this one too.
        if (&sheet == lastSheet_ && &o == lastOrientation_ && lastBlocker_ < sheet.placed.size() &&
            stillClose(here, sheet.placed[lastBlocker_])) {
            return false;
        }
        if (sheet.bands.empty()) {
            return true;
        }
        const std::size_t first = TSheet::band(here.box.top - gap_ - LookupSlack);
        const std::size_t last =
            std::min(TSheet::band(here.box.bottom + gap_ + LookupSlack), sheet.bands.size() - 1);
        // A corner of this template deep inside another rules the place out at once: the
        // outlines cross, or one holds the other.
        const std::size_t n = here.size();
        placedMarks_.next(sheet.placed.size());
        for (std::size_t b = first; b <= last; ++b) {
            for (std::uint32_t k : sheet.bands[b]) {
                if (!placedMarks_.first(k)) {
                    continue; // met in a band above
                }
                const TPlaced& other = sheet.placed[k];
                if (other.box.right < here.box.left || other.box.left > here.box.right ||
                    other.box.bottom < here.box.top || other.box.top > here.box.bottom) {
                    continue;
                }
                for (std::size_t i = 0; i < n; i += (n + 7) / 8) {
                    const TPointMm p = here[i];
                    if (other.orientation->edges.deepInside(p.x - other.x, p.y - other.y)) {
                        return false;
                    }
                }
            }
        }
        placedMarks_.next(sheet.placed.size());
        for (std::size_t b = first; b <= last; ++b) {
            for (std::uint32_t k : sheet.bands[b]) {
                if (placedMarks_.first(k) && !apart(here, sheet.placed[k])) {
                    lastBlocker_ = k;
                    lastSheet_ = &sheet;
                    lastOrientation_ = &o;
                    return false;
                }
            }
        }
        return true;
    }

    // From a place that fits, the least value of one coordinate that still fits, found by
    // halving the step: the other templates' outlines are what stops the slide.
    double slide(const TOrientation& o, double x, double y, bool alongX,
                 const TSheet& sheet) const {
        double fitting = alongX ? x : y;
        auto at = [&](double v) { return alongX ? fits(o, v, y, sheet) : fits(o, x, v, sheet); };
        if (at(0)) {
            return 0;
        }
        double blocked = 0;
        while (fitting - blocked > SlideResolution) {
            const double middle = (fitting + blocked) / 2;
            (at(middle) ? fitting : blocked) = middle;
        }
        return fitting;
    }

    /// Places the template at its best place on the sheet, in any of its rotations or, with
    /// `only` at least 0, in that one alone.
    bool place(const std::vector<TOrientation>& options, std::size_t item, TSheet& sheet,
               int only = -1) const {
        TCandidate best;
        std::vector<double> xs{0}, ys{0};
        const std::size_t from =
            sheet.placed.size() > cornerSources_ ? sheet.placed.size() - cornerSources_ : 0;
        for (const TPlaced& p : std::span(sheet.placed).subspan(from)) {
            xs.push_back(p.box.right + gap_);
            ys.push_back(p.box.bottom + gap_);
            ys.push_back(p.box.top);
        }
        // A few places between the corners as well: a template that fits in another's
        // hollow often touches nothing at any corner, and the slides start only from a place
        // that fits.
        if (!sheet.placed.empty() && sheet.placed.size() <= GridUpTo) {
            for (int i = 1; i < GridSteps; ++i) {
                xs.push_back(options_.widthMm * i / GridSteps);
                if (std::isfinite(options_.heightMm)) {
                    ys.push_back(options_.heightMm * i / GridSteps);
                }
            }
        }
        // Templates of one size side by side offer the same corners many times over: each
        // place is tried once, the first time it comes, so the choice is the same.
        withoutRepeats(xs);
        withoutRepeats(ys);
        const int count = static_cast<int>(options.size());
        for (int step = 0; step < count; ++step) {
            const int k = reversed_ ? count - 1 - step : step;
            if (only >= 0 && k != only) {
                continue;
            }
            const TOrientation& o = options[static_cast<std::size_t>(k)];
            // Flush against the far edges too: a template there can slide into a hollow.
            xs.push_back(options_.widthMm - o.width);
            // A roll has no far edge: its end is where the templates stop.
            ys.push_back(std::isfinite(options_.heightMm) ? options_.heightMm - o.height : 0);
            for (double y0 : ys) {
                for (double x0 : xs) {
                    if (!fits(o, x0, y0, sheet)) {
                        continue;
                    }
                    double x = x0, y = y0;
                    for (int round = 0; round < 2; ++round) {
                        y = slide(o, x, y, false, sheet);
                        x = slide(o, x, y, true, sheet);
                    }
                    const double first = fill_ == TFill::Rows ? y + o.height : x + o.width;
                    const double second = fill_ == TFill::Rows ? x : y;
                    constexpr double same = 1e-6;
                    if (best.orientation < 0 || first < best.first - same ||
                        (first < best.first + same && second < best.second - same)) {
                        best = {k, x, y, first, second};
                    }
                }
            }
            xs.pop_back();
            ys.pop_back();
        }
        if (best.orientation < 0) {
            return false;
        }
        const TOrientation& o = options[static_cast<std::size_t>(best.orientation)];
        sheet.add(at(o, best.x, best.y));
        sheet.placements.push_back(
            {item, TTransformMm::Translation(best.x, best.y).after(o.transform)});
        return true;
    }

  private:
    // Drops every value met earlier in the list, keeping the order of first appearance.
    static void withoutRepeats(std::vector<double>& values) {
        std::vector<double> seen;
        seen.reserve(values.size());
        auto kept = values.begin();
        for (double v : values) {
            const auto at = std::lower_bound(seen.begin(), seen.end(), v);
            if (at == seen.end() || *at != v) {
                seen.insert(at, v);
                *kept++ = v;
            }
        }
        values.erase(kept, values.end());
    }

  public:
    /// Puts the orientation at (x, y) on the sheet, whether it fits or not.
    static void put(const TOrientation& o, double x, double y, TSheet& sheet) {
        sheet.add(at(o, x, y));
    }

  private:
    static TPlaced at(const TOrientation& o, double x, double y) {
        return {&o, x, y,
                TBoxMm{o.polygon.box.left + x, o.polygon.box.top + y, o.polygon.box.right + x,
                       o.polygon.box.bottom + y, false}};
    }

    // Whether the edges of `a` and `b` that were closer than the gap in the last apart() that
    // found two are so again: apart(a, b) would be false.
    bool stillClose(const TPlaced& a, const TPlaced& b) const {
        if (closeA_ >= a.size() || closeB_ >= b.size()) {
            return false;
        }
        const double dx = std::max({0.0, a.box.left - b.box.right, b.box.left - a.box.right});
        const double dy = std::max({0.0, a.box.top - b.box.bottom, b.box.top - a.box.bottom});
        if (!shorterThan(dx, dy, gap_, gap2_)) {
            return false;
        }
        const TPointMm p = a[closeA_], q = a[closeA_ + 1], r = b[closeB_], s = b[closeB_ + 1];
        return nearBox(p, q, b.box, gap_) && nearBox(r, s, a.box, gap_) &&
               segmentsCloser(p, q, r, s, gap_, gap2_);
    }

    // Whether the two polygons are at least the gap apart. Only edges near the other's box
    // can be closer than the gap; of those, each edge of `a` is tested against the edges of
    // `b` its own box, widened by the gap, meets.
    bool apart(const TPlaced& a, const TPlaced& b) const {
        const double dx = std::max({0.0, a.box.left - b.box.right, b.box.left - a.box.right});
        const double dy = std::max({0.0, a.box.top - b.box.bottom, b.box.top - a.box.bottom});
        if (!shorterThan(dx, dy, gap_, gap2_)) {
            return true;
        }
        const double reach = gap_ + LookupSlack;
        marksA_.next(a.size());
        const bool close = a.orientation->edges.lookup(
            b.box.left - reach - a.x, b.box.top - reach - a.y, b.box.right + reach - a.x,
            b.box.bottom + reach - a.y, [&](std::size_t i) {
                if (!marksA_.first(i)) {
                    return false;
                }
                const TPointMm p = a[i], q = a[i + 1];
                if (!nearBox(p, q, b.box, gap_)) {
                    return false;
                }
                marksB_.next(b.size());
                return b.orientation->edges.lookup(
                    std::min(p.x, q.x) - reach - b.x, std::min(p.y, q.y) - reach - b.y,
                    std::max(p.x, q.x) + reach - b.x, std::max(p.y, q.y) + reach - b.y,
                    [&](std::size_t j) {
                        if (!marksB_.first(j)) {
                            return false;
                        }
                        const TPointMm r = b[j], s = b[j + 1];
                        // Edges whose boxes lie farther apart than the gap (with room for
                        // rounding) are farther apart themselves.
                        const double ex = std::max({0.0, std::min(r.x, s.x) - std::max(p.x, q.x),
                                                    std::min(p.x, q.x) - std::max(r.x, s.x)});
                        const double ey = std::max({0.0, std::min(r.y, s.y) - std::max(p.y, q.y),
                                                    std::min(p.y, q.y) - std::max(r.y, s.y)});
                        if (ex * ex + ey * ey > clearly2_) {
                            return false;
                        }
                        if (nearBox(r, s, a.box, gap_) && segmentsCloser(p, q, r, s, gap_, gap2_)) {
                            closeA_ = i;
                            closeB_ = j;
                            return true;
                        }
                        return false;
                    });
            });
        if (close) {
            return false;
        }
        // No edges near each other: either far apart or one wholly inside the other, which a
        // point of each ring tells.
        for (std::uint32_t start : a.orientation->ringStarts) {
            if (inside(a[start], b, marksB_)) {
                return false;
            }
        }
        for (std::uint32_t start : b.orientation->ringStarts) {
            if (inside(b[start], a, marksA_)) {
                return false;
            }
        }
        return true;
    }

    // Even-odd rule, as for a whole polygon, counting only the edges a ray to the right can
    // cross.
    static bool inside(TPointMm p, const TPlaced& polygon, TMarks& marks) {
        bool in = false;
        const std::size_t n = polygon.size();
        marks.next(n);
        polygon.orientation->edges.lookup(
            p.x - LookupSlack - polygon.x, p.y - LookupSlack - polygon.y,
            std::numeric_limits<double>::max(), p.y + LookupSlack - polygon.y, [&](std::size_t j) {
                if (marks.first(j)) {
                    const TPointMm a = polygon[j + 1], b = polygon[j];
                    if ((a.y > p.y) != (b.y > p.y) &&
                        p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                        in = !in;
                    }
                }
                return false;
            });
        return in;
    }

    TPackOptions options_;
    TFill fill_;
    bool reversed_;
    std::size_t cornerSources_;
    double gap_;
    double gap2_;
    double clearly2_; // beyond this squared distance, edges are apart whatever the rounding
    // Scratch for the lookups.
    mutable TMarks marksA_, marksB_, placedMarks_;
    mutable std::size_t lastBlocker_ = std::numeric_limits<std::size_t>::max();
    mutable const TSheet* lastSheet_ = nullptr;
    mutable const TOrientation* lastOrientation_ = nullptr;
    mutable std::size_t closeA_ = std::numeric_limits<std::size_t>::max();
    mutable std::size_t closeB_ = std::numeric_limits<std::size_t>::max();
};

double polygonArea(const std::vector<TPointMm>& points) {
    double twice = 0;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        twice += points[j].x * points[i].y - points[i].x * points[j].y;
    }
    return std::fabs(twice) / 2;
}

} // namespace

std::vector<TPointMm> Flattened(const TPathMm& outline, double toleranceMm) {
    std::vector<TPointMm> points;
    for (const TSegmentMm& segment : outline.segments) {
        if (const auto* line = std::get_if<TLineMm>(&segment)) {
            points.push_back(line->from);
            continue;
        }
        const auto& arc = std::get<TArcMm>(segment);
        // A chord spanning the angle θ strays r·(1 − cos(θ/2)) from its arc.
        const double ratio = std::clamp(1 - toleranceMm / std::max(arc.radius, 1e-9), -1.0, 1.0);
        const double step = std::max(2 * std::acos(ratio), 1e-3);
        const int chords = std::max(1, static_cast<int>(std::ceil(std::fabs(arc.sweep) / step)));
        for (int i = 0; i < chords; ++i) {
            points.push_back(arc.pointAt(arc.startAngle + arc.sweep * i / chords));
        }
    }
    // Each segment starts where the one before ended; the closing point is the first one.
    return points;
}

double PolygonDistance(const std::vector<TPointMm>& a, const std::vector<TPointMm>& b) {
    if (inside(a.front(), b) || inside(b.front(), a)) {
        return 0;
    }
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            least = std::min(
                least, segmentDistance(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()]));
        }
    }
    return least;
}

namespace {

bool sameSegment(const TSegmentMm& a, const TSegmentMm& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* line = std::get_if<TLineMm>(&a)) {
        const auto& other = std::get<TLineMm>(b);
        return line->from == other.from && line->to == other.to;
    }
    const auto& arc = std::get<TArcMm>(a);
    const auto& other = std::get<TArcMm>(b);
    return arc.centre == other.centre && arc.radius == other.radius &&
           arc.startAngle == other.startAngle && arc.sweep == other.sweep;
}

bool sameOutline(const TPathMm& a, const TPathMm& b) {
    return std::equal(a.segments.begin(), a.segments.end(), b.segments.begin(), b.segments.end(),
                      sameSegment);
}

// One way of packing: the rotations tried, how places are preferred, in which order.
struct TVariant {
    TPackOptions options;
    TFill fill = TFill::Rows;
    bool reversed = false;
};

using TClock = std::chrono::steady_clock;

// How a candidate of the search orders and groups the templates: `order` empty takes the
// largest first; `pairs` keeps copies of one outline, taken two by two in that order,
// together: the second is tried first beside the first, turned 180° from it, so that their
// arcs can nest.
// `units` groups templates placed as one, each member where the unit puts it; empty, each
// template is a unit of its own. The order, when given, is of the units.
struct TArrangement {
    std::vector<std::size_t> order;
    bool pairs = false;
    std::vector<std::vector<TUnitMember>> units;
};

using TUnit = std::vector<TUnitMember>;

bool sameTransform(const TTransformMm& m, const TTransformMm& n) {
    return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.e == n.e && m.f == n.f;
}

bool sameUnit(const TUnit& a, const TUnit& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const TUnitMember& m, const TUnitMember& n) {
                          return m.plain == n.plain && sameOutline(*m.outline, *n.outline) &&
                                 (m.plain || sameTransform(m.transform, n.transform));
                      });
}

// Nullopt when the deadline passed before every template found its place. `tally`, when
// given, is told each placement.
std::optional<TPacking> packWith(const std::vector<TPathMm>& outlines, const TVariant& variant,
                                 std::size_t cornerSources, TTally* tally,
                                 const TArrangement& arrangement = {},
                                 std::optional<TClock::time_point> deadline = std::nullopt) {
    const TPackOptions& options = variant.options;
    const TPacker packer(options, variant.fill, variant.reversed, cornerSources);
    std::vector<TUnit> units = arrangement.units;
    if (units.empty()) {
        for (std::size_t i = 0; i < outlines.size(); ++i) {
            units.push_back({TUnitMember{&outlines[i], i, {}, true}});
        }
    }
    // Copies share their outline: their rotations are computed once, and an outline that
    // found no place on a sheet is not tried there again until the sheet changes.
    std::vector<std::vector<TOrientation>> orientations;
    std::vector<double> shapeAreas;
    std::vector<std::size_t> shapeOf;
    std::vector<std::size_t> firstWith; // shape → the first unit that has it
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::size_t shape = 0;
        while (shape < firstWith.size() && !sameUnit(units[firstWith[shape]], units[i])) {
            ++shape;
        }
        if (shape == firstWith.size()) {
            firstWith.push_back(i);
            orientations.push_back(packer.orientations(units[i]));
            if (units[i].size() == 1 && units[i].front().plain) {
                shapeAreas.push_back(polygonArea(orientations.back().front().polygon.points));
            } else {
                double area = 0;
                for (const TUnitMember& m : units[i]) {
                    area += polygonArea(Flattened(*m.outline, ChordTolerance));
                }
                shapeAreas.push_back(area);
            }
        }
        shapeOf.push_back(shape);
    }
    std::vector<double> areas;
    for (std::size_t shape : shapeOf) {
        areas.push_back(shapeAreas[shape]);
    }
    std::vector<std::size_t> order = arrangement.order;
    if (order.empty()) {
        order.resize(units.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        // The largest first; equal ones keep their order, so copies stay together.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t p, std::size_t q) { return areas[p] > areas[q] + 1e-9; });
    }

    const double sheetArea = options.widthMm * options.heightMm;
    std::vector<TSheet> sheets;
    // Pairs: the sheet and rotation of the first of the pair being placed.
    std::size_t pairedShape = std::numeric_limits<std::size_t>::max();
    std::size_t pairSheet = 0;
    int pairTurn = -1;
    for (std::size_t item : order) {
        if (deadline && TClock::now() > *deadline) {
            return std::nullopt;
        }
        const std::size_t shape = shapeOf[item];
        bool placed = false;
        // The second of a pair: first beside its partner, turned half a turn from it.
        const bool second = arrangement.pairs && pairedShape == shape;
        const int count = static_cast<int>(orientations[shape].size());
        if (second && count % 2 == 0 && pairSheet < sheets.size() &&
            sheets[pairSheet].freeArea >= areas[item] &&
            packer.place(orientations[shape], item, sheets[pairSheet],
                         (pairTurn + count / 2) % count)) {
            sheets[pairSheet].freeArea -= areas[item];
            sheets[pairSheet].refused.clear();
            placed = true;
        }
        std::size_t on = pairSheet; // the sheet that takes it
        // Only the sheets started last stay open: with the templates in decreasing size, an
        // older sheet's gaps are rarely filled, and trying them all costs the square of a
        // large order.
        const std::size_t firstOpen = sheets.size() > OpenSheets ? sheets.size() - OpenSheets : 0;
        for (std::size_t s = firstOpen; s < sheets.size() && !placed; ++s) {
            TSheet& sheet = sheets[s];
            // A sheet with less room left than the template's area cannot take it.
            if (sheet.freeArea < areas[item]) {
                continue;
            }
            if (std::find(sheet.refused.begin(), sheet.refused.end(), shape) !=
                sheet.refused.end()) {
                continue;
            }
            if (packer.place(orientations[shape], item, sheet)) {
                sheet.freeArea -= areas[item];
                sheet.refused.clear();
                placed = true;
                on = s;
                break;
            }
            sheet.refused.push_back(shape);
        }
        if (!placed) {
            sheets.emplace_back();
            sheets.back().freeArea = sheetArea - areas[item];
            on = sheets.size() - 1;
            if (!packer.place(orientations[shape], item, sheets.back())) {
                const std::size_t first = units[item].front().item;
                const TBoxMm box = Bounds(outlines[first]);
                throw TDoesNotFit(
                    "Template " + std::to_string(first + 1) + " (" + FixedText(box.width(), 1) +
                        " × " + FixedText(box.height(), 1) +
                        " mm) does not fit the printable area in any rotation",
                    first, FixedText(box.width(), 1) + " × " + FixedText(box.height(), 1) + " mm");
            }
        }
        if (arrangement.pairs) {
            if (second) {
                pairedShape = std::numeric_limits<std::size_t>::max();
            } else {
                // The partner to come goes beside it, turned from its rotation.
                pairSheet = on;
                pairTurn = static_cast<int>(sheets[on].placed.back().orientation -
                                            orientations[shape].data());
                pairedShape = shape;
            }
        }
        if (tally != nullptr) {
            tally->placed();
        }
    }
    TPacking packing;
    for (TSheet& sheet : sheets) {
        // A unit's placement stands for each of its members.
        std::vector<TPlacement> placements;
        for (const TPlacement& p : sheet.placements) {
            for (const TUnitMember& m : units[p.item]) {
                placements.push_back(
                    {m.item, m.plain ? p.transform : p.transform.after(m.transform)});
            }
        }
        for (const TPlacement& p : placements) {
            const TBoxMm box = Bounds(Transformed(outlines[p.item], p.transform));
            packing.usedLengthMm = std::max(packing.usedLengthMm, box.bottom);
        }
        packing.sheets.push_back(std::move(placements));
    }
    return packing;
}

// Up to this many templates every variant packs them all and the best packing wins; past
// it, the variants pack an even sample of this many and the best of them packs them all.
constexpr std::size_t SampleSize = 200;
// The search's shuffled orders, and the longest it runs whatever it is given.
constexpr std::uint64_t ShuffledOrders = 3;
constexpr double MaxSearchSeconds = 3600;

bool better(const TPacking& a, const TPacking& b) {
    return a.sheets.size() < b.sheets.size() ||
           (a.sheets.size() == b.sheets.size() && a.usedLengthMm < b.usedLengthMm);
}

// The templates' order for the search: by `key`, the largest first, then by area; equal
// ones keep the order given.
std::vector<std::size_t> orderBy(const std::vector<double>& key, const std::vector<double>& areas) {
    std::vector<std::size_t> order(key.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t p, std::size_t q) {
        return key[p] > key[q] || (key[p] == key[q] && areas[p] > areas[q]);
    });
    return order;
}

// SplitMix64: the same numbers from a seed on every platform and standard library.
std::uint64_t splitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

struct TSearchOrder {
    std::string name;
    TArrangement arrangement;
};

// Two copies of an outline as one unit, the second turned half a turn: it is slid up against
// the first from below at a row of offsets across it, and the offset whose two boxes take
// the least area together is kept, which nests the arcs of sectors into each other.
TUnit pairUnit(const TPathMm& outline, double gapMm) {
    const TBoxMm box = Bounds(outline);
    const double room = gapMm + 2 * GapReserve + 1;
    const double side = std::max(box.width(), box.height());
    TPackOptions area{3 * side + 2 * room, 2 * side + 2 * room, gapMm, 2}; // 0° and 180°
    const TPacker packer(area, TFill::Rows, false, CornerSources);
    const std::vector<TOrientation> turns = packer.orientations(outline);
    const TOrientation& a = turns[0];
    const TOrientation& b = turns[1];
    TSheet sheet;
    const double ax = b.width + room;
    TPacker::put(a, ax, 0, sheet);
    constexpr int Offsets = 24;
    double least = std::numeric_limits<double>::infinity();
    double bestX = 0, bestY = a.height + room;
    for (int i = 0; i <= Offsets; ++i) {
        const double x = (ax + a.width) * i / Offsets;
        double y = a.height + room;
        if (!packer.fits(b, x, y, sheet)) {
            continue;
        }
        y = packer.slide(b, x, y, false, sheet);
        const double together = (std::max(ax + a.width, x + b.width) - std::min(ax, x)) *
                                (std::max(a.height, y + b.height) - std::min(0.0, y));
        if (together < least - 1e-9) {
            least = together;
            bestX = x;
            bestY = y;
        }
    }
    return {TUnitMember{&outline, 0, TTransformMm::Translation(ax, 0).after(a.transform), false},
            TUnitMember{&outline, 0, TTransformMm::Translation(bestX, bestY).after(b.transform),
                        false}};
}

constexpr std::size_t MaxFanPoints = 600;

// `count` copies of a sector's outline as one unit, fanned round the centre of its arcs, each
// turned from the one before by the least angle that keeps them the gap apart. Empty for an
// outline without arcs, or when the copies would close the circle.
TUnit fanUnit(const TPathMm& outline, int count, double gapMm) {
    const TArcMm* arc = nullptr;
    for (const TSegmentMm& segment : outline.segments) {
        if ((arc = std::get_if<TArcMm>(&segment)) != nullptr) {
            break;
        }
    }
    if (arc == nullptr) {
        return {};
    }
    const TPointMm apex = arc->centre;
    auto turn = [&](double angle) {
        return TTransformMm::Translation(apex.x, apex.y)
            .after(TTransformMm::Rotation(angle))
            .after(TTransformMm::Translation(-apex.x, -apex.y));
    };
    const std::vector<TPointMm> base = Flattened(outline, ChordTolerance);
    // The exact distance below compares every edge with every other: a long outline (a
    // spiral's) is left alone.
    if (base.size() > MaxFanPoints) {
        return {};
    }
    const double gap = gapMm + GapReserve;
    auto apartAt = [&](double angle) {
        std::vector<TPointMm> turned = base;
        const TTransformMm t = turn(angle);
        for (TPointMm& p : turned) {
            p = t(p);
        }
        return PolygonDistance(base, turned) >= gap;
    };
    if (!apartAt(std::numbers::pi)) {
        return {};
    }
    double lo = 0, hi = std::numbers::pi;
    for (int i = 0; i < 40; ++i) {
        const double middle = (lo + hi) / 2;
        (apartAt(middle) ? hi : lo) = middle;
    }
    // Each copy apart from the first: the others are as far from one another as these.
    for (int k = 2; k < count; ++k) {
        if (!apartAt(k * hi)) {
            return {};
        }
    }
    TUnit unit;
    for (int k = 0; k < count; ++k) {
        unit.push_back({&outline, 0, turn(k * hi), false});
    }
    return unit;
}

// The templates grouped into units of `build`'s kind: the copies of each outline, in the order
// given, `size` at a time; the copies left over, and every outline whose unit is empty or
// fits no sheet, on their own.
std::vector<TUnit> groupInUnits(const std::vector<TPathMm>& outlines,
                                const std::vector<std::size_t>& shapeOf, std::size_t size,
                                const std::vector<TUnit>& unitOfShape) {
    std::vector<std::vector<std::size_t>> copies(unitOfShape.size());
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        copies[shapeOf[i]].push_back(i);
    }
    std::vector<TUnit> units;
    for (std::size_t shape = 0; shape < copies.size(); ++shape) {
        const std::vector<std::size_t>& items = copies[shape];
        std::size_t k = 0;
        if (unitOfShape[shape].size() == size) {
            for (; k + size <= items.size(); k += size) {
                TUnit unit = unitOfShape[shape];
                for (std::size_t m = 0; m < size; ++m) {
                    unit[m].item = items[k + m];
                    unit[m].outline = &outlines[items[k + m]];
                }
                units.push_back(std::move(unit));
            }
        }
        for (; k < items.size(); ++k) {
            units.push_back({TUnitMember{&outlines[items[k]], items[k], {}, true}});
        }
    }
    return units;
}

// Whether the unit fits the area in one of the rotations the packer tries.
bool unitFits(const TUnit& unit, const TPackOptions& options) {
    const TPacker packer(options, TFill::Rows, false, CornerSources);
    for (const TOrientation& o : packer.orientations(unit)) {
        if (o.width <= options.widthMm && o.height <= options.heightMm) {
            return true;
        }
    }
    return false;
}

// The orders the search tries, in the sequence it tries them.
std::vector<TSearchOrder> searchOrders(const std::vector<TPathMm>& outlines,
                                       const std::vector<double>& areas, std::uint64_t seed) {
    std::vector<double> longest, widest;
    for (const TPathMm& outline : outlines) {
        const TBoxMm box = Bounds(outline);
        longest.push_back(std::max(box.width(), box.height()));
        // A sector's angle is its arcs' sweep; a rectangle has none.
        double sweep = 0;
        for (const TSegmentMm& segment : outline.segments) {
            if (const auto* arc = std::get_if<TArcMm>(&segment)) {
                sweep = std::max(sweep, std::fabs(arc->sweep));
            }
        }
        widest.push_back(sweep);
    }
    std::vector<TSearchOrder> out;
    out.push_back({"longest first", {orderBy(longest, areas), false}});
    out.push_back({"widest angle first", {orderBy(widest, areas), false}});
    out.push_back({"largest first in pairs", {orderBy(areas, areas), true}});
    out.push_back({"longest first in pairs", {orderBy(longest, areas), true}});
    out.push_back({"widest angle first in pairs", {orderBy(widest, areas), true}});
    // The largest first, each template's area varied by up to a quarter either way.
    for (std::uint64_t round = 1; round <= ShuffledOrders; ++round) {
        std::uint64_t state = seed * ShuffledOrders + round;
        std::vector<double> key;
        for (double area : areas) {
            const double u = static_cast<double>(splitMix(state) >> 11) * 0x1.0p-53;
            key.push_back(area * (0.75 + 0.5 * u));
        }
        out.push_back({"shuffled " + std::to_string(round), {orderBy(key, areas), false}});
    }
    return out;
}

// The area the templates cover on the last sheet.
double lastSheetArea(const TPacking& packing, const std::vector<double>& areas) {
    double sum = 0;
    for (const TPlacement& p : packing.sheets.back()) {
        sum += areas[p.item];
    }
    return sum;
}

// The search's order of merit: the fewest sheets, then the least used last sheet (on a roll:
// the shortest length).
bool searchBetter(const TPacking& a, const TPacking& b, const std::vector<double>& areas,
                  bool roll) {
    if (a.sheets.size() != b.sheets.size()) {
        return a.sheets.size() < b.sheets.size();
    }
    if (roll) {
        return a.usedLengthMm < b.usedLengthMm - 1e-9;
    }
    return lastSheetArea(a, areas) < lastSheetArea(b, areas) - 1e-6;
}

// Tries other orders, each with the variants (the one that won first), after the packing
// `best` and keeps the best of all. The sequence is fixed; the time allowed only ends it.
void search(const std::vector<TPathMm>& outlines, const TPackOptions& options,
            const std::vector<TVariant>& variants, std::size_t variantsTried,
            std::size_t bestVariant, std::size_t corners, TPacking& best) {
    const TClock::time_point deadline =
        TClock::now() + std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(
                            std::min(options.search.seconds, MaxSearchSeconds)));
    const bool roll = !std::isfinite(options.heightMm);
    // The first packing filled the watch's bar; the search keeps it full, and can be stopped
    // between any two placements.
    TTally tally(1);
    std::vector<double> areas;
    std::vector<std::size_t> firstWith, shapeOf;
    std::vector<double> shapeAreas;
    for (const TPathMm& outline : outlines) {
        std::size_t shape = 0;
        while (shape < firstWith.size() && !sameOutline(outlines[firstWith[shape]], outline)) {
            ++shape;
        }
        if (shape == firstWith.size()) {
            firstWith.push_back(areas.size());
            shapeAreas.push_back(polygonArea(Flattened(outline, ChordTolerance)));
        }
        areas.push_back(shapeAreas[shape]);
        shapeOf.push_back(shape);
    }
    std::vector<std::size_t> tried{bestVariant};
    for (std::size_t v = 0; v < variants.size() && tried.size() < variantsTried; ++v) {
        if (v != bestVariant) {
            tried.push_back(v);
        }
    }
    std::vector<TSearchOrder> orders = searchOrders(outlines, areas, options.search.seed);
    // Rigid units of copies: pairs turned half a turn, and fans of two and three round their
    // apex, each packed as one template, the largest first.
    struct TUnitKind {
        const char* name;
        std::size_t size;
        std::function<TUnit(const TPathMm&)> build;
    };
    const std::vector<TUnitKind> kinds{
        {"pairs turned 180° as units", 2,
         [&](const TPathMm& o) { return pairUnit(o, options.gapMm); }},
        {"fans of 2 as units", 2, [&](const TPathMm& o) { return fanUnit(o, 2, options.gapMm); }},
        {"fans of 3 as units", 3, [&](const TPathMm& o) { return fanUnit(o, 3, options.gapMm); }},
    };
    std::vector<std::size_t> copiesOf(firstWith.size(), 0);
    for (std::size_t shape : shapeOf) {
        ++copiesOf[shape];
    }
    for (const TUnitKind& kind : kinds) {
        if (TClock::now() > deadline) {
            break; // the candidates below find the budget spent
        }
        std::vector<TUnit> unitOfShape(firstWith.size());
        bool any = false;
        for (std::size_t shape = 0; shape < firstWith.size(); ++shape) {
            if (copiesOf[shape] >= kind.size) {
                TUnit unit = kind.build(outlines[firstWith[shape]]);
                if (unit.size() == kind.size && unitFits(unit, options)) {
                    unitOfShape[shape] = std::move(unit);
                    any = true;
                }
            }
        }
        if (any) {
            TArrangement arrangement;
            arrangement.units = groupInUnits(outlines, shapeOf, kind.size, unitOfShape);
            orders.push_back({kind.name, std::move(arrangement)});
        }
    }
    TPackSearch report;
    report.planned = 1 + orders.size() * tried.size();
    for (const TSearchOrder& order : orders) {
        for (std::size_t v : tried) {
            if (TClock::now() > deadline) {
                report.budgetHit = true;
                break;
            }
            std::optional<TPacking> packing;
            try {
                packing =
                    packWith(outlines, variants[v], corners, &tally, order.arrangement, deadline);
            } catch (const TDoesNotFit&) {
                ++report.candidates; // square to the sheet may not fit where a slant does
                continue;
            }
            if (!packing) {
                report.budgetHit = true;
                break;
            }
            ++report.candidates;
            if (searchBetter(*packing, best, areas, roll)) {
                best.sheets = std::move(packing->sheets);
                best.usedLengthMm = packing->usedLengthMm;
                report.chosen = order.name;
            }
        }
        if (report.budgetHit) {
            break;
        }
    }
    best.search = report;
}

} // namespace

TPacking PackTemplates(const std::vector<TPathMm>& outlines, const TPackOptions& options) {
    // Bounded work: past this many, a roll's packing runs for minutes.
    if (!std::isfinite(options.heightMm) && outlines.size() > MaxRollTemplates) {
        TFailure failure(std::to_string(outlines.size()) +
                         " templates to pack along a roll; at most " +
                         std::to_string(MaxRollTemplates) +
                         " are packed along one (more would take minutes)");
        failure.setHint("pack them on sheets of paper, or split the club into several files");
        throw failure;
    }
    // Square to the sheet often packs better than the angle that is lowest for one template.
    TPackOptions rightAngles = options;
    rightAngles.angleSteps = 4;
    const bool roll = !std::isfinite(options.heightMm);
    std::vector<TVariant> variants;
    for (const TPackOptions& angles : {options, rightAngles}) {
        for (TFill fill : {TFill::Rows, TFill::Columns}) {
            for (bool reversed : {false, true}) {
                // On a roll the length used is what counts.
                if (!roll || fill == TFill::Rows) {
                    variants.push_back({angles, fill, reversed});
                }
            }
        }
    }
    const bool many = outlines.size() > SampleSize;
    const std::size_t corners = many && roll ? LongRollCornerSources : CornerSources;
    // Every variant packs them all, or a sample each and then one all of them.
    TTally tally(many ? variants.size() * SampleSize + outlines.size()
                      : variants.size() * outlines.size());
    if (many) {
        // Every k-th template, in the order given: copies of every section in proportion.
        const std::size_t stride = (outlines.size() + SampleSize - 1) / SampleSize;
        std::vector<TPathMm> sample;
        for (std::size_t i = 0; i < outlines.size(); i += stride) {
            sample.push_back(outlines[i]);
        }
        std::optional<TPacking> best;
        std::size_t chosen = 0;
        for (std::size_t v = 0; v < variants.size(); ++v) {
            try {
                TPacking packing = *packWith(sample, variants[v], corners, &tally);
                if (!best || better(packing, *best)) {
                    best = std::move(packing);
                    chosen = v;
                }
            } catch (const TDoesNotFit&) {
                // told below, by the packing of them all
            }
        }
        std::rotate(variants.begin(), variants.begin() + static_cast<std::ptrdiff_t>(chosen),
                    variants.begin() + static_cast<std::ptrdiff_t>(chosen) + 1);
    }
    std::optional<TPacking> best;
    std::optional<TDoesNotFit> failure;
    std::size_t bestVariant = 0;
    for (std::size_t v = 0; v < variants.size(); ++v) {
        try {
            TPacking packing = *packWith(outlines, variants[v], corners, &tally);
            if (!best || better(packing, *best)) {
                best = std::move(packing);
                bestVariant = v;
            }
            if (many) {
                break; // the sample chose this one
            }
        } catch (const TDoesNotFit& f) {
            failure = f; // square to the sheet may not fit where a slant does
        }
    }
    if (!best) {
        throw *failure;
    }
    // One sheet cannot become fewer, nor its last sheet emptier.
    if (options.search.seconds > 0 && outlines.size() > 1 && (roll || best->sheets.size() > 1)) {
        search(outlines, options, variants, many ? 1 : variants.size(), bestVariant, corners,
               *best);
    }
    return *best;
}

} // namespace clubdeco::club

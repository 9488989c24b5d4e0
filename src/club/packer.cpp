// First fit in decreasing size with bottom-left placement: every rotation of a template is
// tried at the corners the templates already placed offer, then slid up and left as far as
// its real outline allows, which lets sectors nest into each other's hollows.
#include "club/packer.h"

#include "core/decimal_text.h"
#include "core/failure.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <string>

namespace clubdeco::club {

namespace {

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

double boxGap(const TBoxMm& a, const TBoxMm& b) {
    const double dx = std::max({0.0, a.left - b.right, b.left - a.right});
    const double dy = std::max({0.0, a.top - b.bottom, b.top - a.bottom});
    return std::hypot(dx, dy);
}

bool nearBox(TPointMm p, TPointMm q, const TBoxMm& box, double gap) {
    return std::max(p.x, q.x) > box.left - gap && std::min(p.x, q.x) < box.right + gap &&
           std::max(p.y, q.y) > box.top - gap && std::min(p.y, q.y) < box.bottom + gap;
}

// Whether the two polygons are at least `gap` apart. Only edges near the other's box can be
// closer than the gap, which keeps the pairs to test few.
bool apart(const TPolygon& a, const TPolygon& b, double gap) {
    if (boxGap(a.box, b.box) >= gap) {
        return true;
    }
    std::vector<std::size_t> nearA, nearB;
    auto collect = [gap](const TPolygon& p, const TBoxMm& other, std::vector<std::size_t>& out) {
        for (std::size_t i = 0; i < p.points.size(); ++i) {
            const TPointMm from = p.points[i], to = p.points[(i + 1) % p.points.size()];
            if (nearBox(from, to, other, gap)) {
                out.push_back(i);
            }
        }
    };
    collect(a, b.box, nearA);
    collect(b, a.box, nearB);
    for (std::size_t i : nearA) {
        const TPointMm p = a.points[i], q = a.points[(i + 1) % a.points.size()];
        for (std::size_t j : nearB) {
            const TPointMm r = b.points[j], s = b.points[(j + 1) % b.points.size()];
            if (segmentDistance(p, q, r, s) < gap) {
                return false;
            }
        }
    }
    // No edges near each other: either far apart or one wholly inside the other.
    return !inside(a.points.front(), b.points) && !inside(b.points.front(), a.points);
}

struct TOrientation {
    TPolygon polygon; // rotated, the true outline's box's top-left corner at the origin
    double width = 0; // the true outline's box: the chords lie within it
    double height = 0;
    TTransformMm transform; // template → that position
};

// Where a template goes among the places it fits: rows that fill a sheet from the top, or
// columns that fill it from the left. Neither wins on every set of templates; both are tried.
enum class TFill { Rows, Columns };

struct TCandidate {
    int orientation = -1;
    double x = 0, y = 0;
    double first = 0, second = 0; // smaller is better, compared in this order
};

class TSheet {
  public:
    std::vector<TPolygon> placed;
    std::vector<TPlacement> placements;
    double freeArea = 0; ///< the area no template covers yet
};

// Corners are taken from the templates placed last: those placed earlier lie buried under
// them. This keeps a long roll from trying every corner of every template on it.
constexpr std::size_t CornerSources = 40;
constexpr std::size_t OpenSheets = 12;
constexpr int GridSteps = 8;
constexpr std::size_t GridUpTo = 12;

class TPacker {
  public:
    /// `reversed` tries the rotations in the opposite order: where two place a template
    /// equally well, the other one wins, which turns its hollow the other way.
    TPacker(const TPackOptions& options, TFill fill, bool reversed)
        : options_(options), fill_(fill), reversed_(reversed), gap_(options.gapMm + GapReserve) {}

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
            out.push_back({polygonOf(std::move(points)), box.width(), box.height(), place});
        }
        return out;
    }

    bool fits(const TOrientation& o, double x, double y, const TSheet& sheet,
              TPolygon& scratch) const {
        // A place must be a number: a slide from infinity would never end.
        if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0 ||
            x + o.width > options_.widthMm || y + o.height > options_.heightMm) {
            return false;
        }
        scratch.points.resize(o.polygon.points.size());
        for (std::size_t i = 0; i < scratch.points.size(); ++i) {
            scratch.points[i] = {o.polygon.points[i].x + x, o.polygon.points[i].y + y};
        }
        scratch.box = {o.polygon.box.left + x, o.polygon.box.top + y, o.polygon.box.right + x,
                       o.polygon.box.bottom + y, false};
        for (const TPolygon& other : sheet.placed) {
            if (!apart(scratch, other, gap_)) {
                return false;
            }
        }
        return true;
    }

    // From a place that fits, the least value of one coordinate that still fits, found by
    // halving the step: the other templates' outlines are what stops the slide.
    double slide(const TOrientation& o, double x, double y, bool alongX, const TSheet& sheet,
                 TPolygon& scratch) const {
        double fitting = alongX ? x : y;
        auto at = [&](double v) {
            return alongX ? fits(o, v, y, sheet, scratch) : fits(o, x, v, sheet, scratch);
        };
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

    bool place(const std::vector<TOrientation>& options, std::size_t item, TSheet& sheet) const {
        TPolygon scratch;
        TCandidate best;
        std::vector<double> xs{0}, ys{0};
        const std::size_t from =
            sheet.placed.size() > CornerSources ? sheet.placed.size() - CornerSources : 0;
        for (const TPolygon& p : std::span(sheet.placed).subspan(from)) {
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
        const int count = static_cast<int>(options.size());
        for (int step = 0; step < count; ++step) {
            const int k = reversed_ ? count - 1 - step : step;
            const TOrientation& o = options[static_cast<std::size_t>(k)];
            // Flush against the far edges too: a template there can slide into a hollow.
            xs.push_back(options_.widthMm - o.width);
            // A roll has no far edge: its end is where the templates stop.
            ys.push_back(std::isfinite(options_.heightMm) ? options_.heightMm - o.height : 0);
            for (double y0 : ys) {
                for (double x0 : xs) {
                    if (!fits(o, x0, y0, sheet, scratch)) {
                        continue;
                    }
                    double x = x0, y = y0;
                    for (int round = 0; round < 2; ++round) {
                        y = slide(o, x, y, false, sheet, scratch);
                        x = slide(o, x, y, true, sheet, scratch);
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
        fits(o, best.x, best.y, sheet, scratch);
        sheet.placed.push_back(scratch);
        sheet.placements.push_back(
            {item, TTransformMm::Translation(best.x, best.y).after(o.transform)});
        return true;
    }

  private:
    TPackOptions options_;
    TFill fill_;
    bool reversed_;
    double gap_;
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

TPacking packWith(const std::vector<TPathMm>& outlines, const TPackOptions& options, TFill fill,
                  bool reversed) {
    const TPacker packer(options, fill, reversed);
    std::vector<std::vector<TOrientation>> orientations;
    std::vector<double> areas;
    for (const TPathMm& outline : outlines) {
        orientations.push_back(packer.orientations(outline));
        areas.push_back(polygonArea(orientations.back().front().polygon.points));
    }
    std::vector<std::size_t> order(outlines.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // The largest first; equal ones keep their order, so copies stay together.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t p, std::size_t q) { return areas[p] > areas[q] + 1e-9; });

    const double sheetArea = options.widthMm * options.heightMm;
    std::vector<TSheet> sheets;
    for (std::size_t item : order) {
        bool placed = false;
        // Only the sheets started last stay open: with the templates in decreasing size, an
        // older sheet's gaps are rarely filled, and trying them all costs the square of a
        // large order.
        const std::size_t firstOpen = sheets.size() > OpenSheets ? sheets.size() - OpenSheets : 0;
        for (TSheet& sheet : std::span(sheets).subspan(firstOpen)) {
            // A sheet with less room left than the template's area cannot take it.
            if (sheet.freeArea < areas[item]) {
                continue;
            }
            if (packer.place(orientations[item], item, sheet)) {
                sheet.freeArea -= areas[item];
                placed = true;
                break;
            }
        }
        if (!placed) {
            sheets.emplace_back();
            sheets.back().freeArea = sheetArea - areas[item];
            if (!packer.place(orientations[item], item, sheets.back())) {
                const TBoxMm box = Bounds(outlines[item]);
                throw TDoesNotFit(
                    "Template " + std::to_string(item + 1) + " (" + FixedText(box.width(), 1) +
                        " × " + FixedText(box.height(), 1) +
                        " mm) does not fit the printable area in any rotation",
                    item, FixedText(box.width(), 1) + " × " + FixedText(box.height(), 1) + " mm");
            }
        }
    }
    TPacking packing;
    for (TSheet& sheet : sheets) {
        for (const TPlacement& p : sheet.placements) {
            const TBoxMm box = Bounds(Transformed(outlines[p.item], p.transform));
            packing.usedLengthMm = std::max(packing.usedLengthMm, box.bottom);
        }
        packing.sheets.push_back(std::move(sheet.placements));
    }
    return packing;
}

} // namespace

TPacking PackTemplates(const std::vector<TPathMm>& outlines, const TPackOptions& options) {
    // A few packings, each in milliseconds; the fewest sheets win, then the least length.
    // Square to the sheet often packs better than the angle that is lowest for one template.
    TPackOptions rightAngles = options;
    rightAngles.angleSteps = 4;
    const bool roll = !std::isfinite(options.heightMm);
    std::optional<TPacking> best;
    std::optional<TDoesNotFit> failure;
    // Many templates take seconds a packing: then the first alone.
    const bool many = outlines.size() > 200;
    for (const TPackOptions* angles : {&options, static_cast<const TPackOptions*>(&rightAngles)}) {
        for (TFill fill : {TFill::Rows, TFill::Columns}) {
            for (bool reversed : {false, true}) {
                if (roll && fill == TFill::Columns) {
                    continue; // on a roll the length used is what counts
                }
                if (many && (angles != &options || fill != TFill::Rows || reversed)) {
                    continue;
                }
                try {
                    TPacking packing = packWith(outlines, *angles, fill, reversed);
                    if (!best || packing.sheets.size() < best->sheets.size() ||
                        (packing.sheets.size() == best->sheets.size() &&
                         packing.usedLengthMm < best->usedLengthMm)) {
                        best = std::move(packing);
                    }
                } catch (const TDoesNotFit& f) {
                    failure = f; // square to the sheet may not fit where a slant does
                }
            }
        }
    }
    if (!best) {
        throw *failure;
    }
    return *best;
}

} // namespace clubdeco::club

/*
 * Lays a W × H artwork onto an annular sector or a rectangle, carrying vector points forward or
 * pulling raster pixels back. TArtworkMapping holds the two inverse formulas the rest relies on,
 * and its scales feed the report and the stroke widths. MapArtwork builds the mapping first, as
 * its constructor refuses an artwork without area, then the report and the bleed ring, and takes
 * that ring back into artwork units to learn what part is needed. Vector rings are then cut, if
 * they are fills, and subdivided by TEdgeMapper; a raster is filled row by row through toArtwork
 * and SampleBicubic.
 */
#include "core/artwork.h"

#include "core/decimal_text.h"
#include "core/failure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace clubdeco {

namespace {

constexpr double Pi = std::numbers::pi;

// The sector's full opening angle, which one artwork width spans.
double theta(const TArtworkTarget& t) {
    return 2 * t.halfAngle;
}

// Points along an arc about the origin from angle `from` to `to` (angles from the +y axis
// towards +x), no chord further than MappedToleranceMm from the arc; both ends included.
void appendArc(std::vector<TPointMm>& ring, double radius, double from, double to) {
    // A radius within the tolerance keeps a single step: zero would divide by zero below, and a
    // tiny one would take acos out of its domain.
    int steps = 1;
    if (radius > MappedToleranceMm) {
        // A chord over the angle s lies at most r·(1 − cos(s/2)) inside its arc; solved for s at
        // the tolerance. Radius 100 gives s ≈ 0.0283, so an arc of 1 radian takes 36 steps.
        const double step = 2 * std::acos(1 - MappedToleranceMm / radius);
        steps = std::max(1, static_cast<int>(std::ceil(std::abs(to - from) / step)));
    }
    for (int i = 0; i <= steps; ++i) {
        // `to` may be less than `from`; the points then run backwards, which SectorBleedRing uses
        // for the inner arc.
        const double a = from + (to - from) * i / steps;
        ring.push_back({radius * std::sin(a), radius * std::cos(a)});
    }
}

} // namespace

const char* WrapName(TWrap wrap) {
    return wrap == TWrap::Conformal ? "conformal" : "fit";
}

std::optional<TWrap> WrapByName(std::string_view name) {
    if (name == "fit") {
        return TWrap::Fit;
    }
    if (name == "conformal") {
        return TWrap::Conformal;
    }
    return std::nullopt;
}

TArtworkMapping::TArtworkMapping(const TArtworkTarget& target, TWrap wrap, double width,
                                 double height)
    : target_(target), wrap_(wrap), width_(width), height_(height) {
    // Written as !(x > 0) so that NaN is refused too. Later divisions by the width and height rely
    // on this check.
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) {
        throw TFailure("The artwork has no area: its width and height must be more than 0");
    }
}

TPointMm TArtworkMapping::toTemplate(TPointMm p) const {
    const TArtworkTarget& t = target_;
    if (t.rectangle) {
        const double sx = t.widthMm / width_;
        // Conformal on a rectangle is one uniform scale set by the width, so the height may
        // overrun or fall short.
        const double sy = wrap_ == TWrap::Fit ? t.heightMm / height_ : sx;
        return {p.x * sx, p.y * sy};
    }
    const double angle = -t.halfAngle + theta(t) * p.x / width_;
    // Fit spaces the radii evenly. Conformal needs dρ/dy to equal the scale across, ρ·theta/W, and
    // the exponential is the solution: with inner radius 50, theta 1 and W 100, y = 100 lands at
    // 50·e ≈ 135.9.
    const double rho = wrap_ == TWrap::Fit
                           ? t.innerRadius + (t.outerRadius - t.innerRadius) * p.y / height_
                           : t.innerRadius * std::exp(theta(t) * p.y / width_);
    // Angles start at the +y axis, so the sine gives x and the cosine y.
    return {rho * std::sin(angle), rho * std::cos(angle)};
}

TPointMm TArtworkMapping::toArtwork(TPointMm p) const {
    const TArtworkTarget& t = target_;
    if (t.rectangle) {
        const double sx = t.widthMm / width_;
        const double sy = wrap_ == TWrap::Fit ? t.heightMm / height_ : sx;
        return {p.x / sx, p.y / sy};
    }
    const double rho = std::hypot(p.x, p.y);
    // The arguments are swapped from the usual atan2(y, x) to measure from the +y axis, matching
    // toTemplate.
    const double angle = std::atan2(p.x, p.y);
    const double x = (angle + t.halfAngle) / theta(t) * width_;
    // In conformal mode the logarithm runs to minus infinity as ρ nears 0, so a clip ring through
    // the apex makes the needed range in MapArtwork unbounded at the top.
    const double y = wrap_ == TWrap::Fit
                         ? (rho - t.innerRadius) / (t.outerRadius - t.innerRadius) * height_
                         : width_ / theta(t) * std::log(rho / t.innerRadius);
    return {x, y};
}

double TArtworkMapping::scaleAcross(double y) const {
    const TArtworkTarget& t = target_;
    if (t.rectangle) {
        return t.widthMm / width_;
    }
    // The distance of the mapped point from the apex is the radius at y; the arc it sweeps, radius
    // × theta, is shared by W units.
    return std::hypot(toTemplate({0, y}).x, toTemplate({0, y}).y) * theta(t) / width_;
}

double TArtworkMapping::scaleAlong(double y) const {
    const TArtworkTarget& t = target_;
    if (wrap_ == TWrap::Conformal) {
        return scaleAcross(y);
    }
    return t.rectangle ? t.heightMm / height_ : (t.outerRadius - t.innerRadius) / height_;
}

double TArtworkMapping::shownHeight() const {
    const TArtworkTarget& t = target_;
    if (wrap_ == TWrap::Fit) {
        return height_;
    }
    // The y at which the mapping reaches the outer arc. Radii 50 and 100 with theta 1 and W 100
    // give 100·ln 2 ≈ 69.3, so an artwork 100 high is cut there; a shorter one is shown whole and
    // ends before the arc.
    const double full = t.rectangle ? t.heightMm / (t.widthMm / width_)
                                    : width_ / theta(t) * std::log(t.outerRadius / t.innerRadius);
    return std::min(height_, full);
}

TArtworkReport ReportWrap(const TArtworkMapping& m, bool raster) {
    TArtworkReport r;
    r.wrap = m.wrap();
    const double top = 0, bottom = m.shownHeight();
    // The two ends are enough for the extremes: for fit the scale across is linear in y and the
    // scale along constant, and for conformal both ratios are 1.
    const double d0 = m.scaleAcross(top) / m.scaleAlong(top);
    const double d1 = m.scaleAcross(bottom) / m.scaleAlong(bottom);
    r.distortionMin = std::min(d0, d1);
    r.distortionMax = std::max(d0, d1);
    const TArtworkTarget& t = m.target();
    if (t.rectangle) {
        r.uncroppedAspect = t.widthMm / t.heightMm;
    } else if (m.wrap() == TWrap::Conformal) {
        r.uncroppedAspect = theta(t) / std::log(t.outerRadius / t.innerRadius);
    } else {
        // Arc length at the middle radius over the radial depth: radii 50 and 100 with theta 1
        // give 75 / 50 = 1.5, where conformal would ask for 1 / ln 2 ≈ 1.443.
        r.uncroppedAspect =
            (t.innerRadius + t.outerRadius) / 2 * theta(t) / (t.outerRadius - t.innerRadius);
    }
    r.shownShare = bottom / m.height();
    // The small allowance keeps rounding in the logarithm from reporting a crop on artwork that
    // just fits.
    if (m.wrap() == TWrap::Conformal && r.shownShare < 1 - 1e-9) {
        r.warnings.push_back(
            "the artwork is cropped at the outer arc: " + FixedText(100 * (1 - r.shownShare), 0) +
            " % of its height is left off (a width to height ratio of " +
            FixedText(r.uncroppedAspect, 3) + " needs no crop)");
    }
    if (raster) {
        // Pixels per inch along the direction the pixels are spread the most.
        auto dpi = [&](double y) { return 25.4 / std::max(m.scaleAcross(y), m.scaleAlong(y)); };
        // Both values are set together; ArtworkReportLine tests only the first before reading the
        // two.
        r.narrowDpi = dpi(top);
        r.wideDpi = dpi(bottom);
        const double least = std::min(*r.narrowDpi, *r.wideDpi);
        if (least < LowDpi) {
            r.warnings.push_back("the artwork prints at " + FixedText(least, 0) +
                                 " dpi where it is spread the most, below " + FixedText(LowDpi, 0) +
                                 " dpi: it may look blurred");
        }
    }
    return r;
}

std::string ArtworkReportLine(const TArtworkReport& r) {
    std::string line = std::string("Artwork: ") + WrapName(r.wrap) + ", distortion " +
                       FixedText(r.distortionMin, 2) + " to " + FixedText(r.distortionMax, 2);
    if (r.narrowDpi) {
        line += ", " + FixedText(*r.narrowDpi, 0) + " dpi at the narrow end, " +
                FixedText(*r.wideDpi, 0) + " dpi at the wide end";
    }
    return line;
}

std::vector<TPointMm> SectorBleedRing(double inner, double outer, double from, double to,
                                      double bleedMm) {
    // The straight edges move out by at least the bleed everywhere from the inner arc out.
    const double reach = std::max(inner, bleedMm);
    // At radius `reach` an edge turned by this angle moves sideways by the bleed: inner 50 and
    // bleed 3 give asin(0.06) ≈ 0.06 radians. Further out the same turn moves it more. Taking the
    // bleed as the least radius keeps the ratio at 1 or below.
    const double spread = reach > 0 ? std::asin(std::min(1.0, bleedMm / reach)) : 0;
    double a0 = from - spread, a1 = to + spread;
    // More than a full turn would make the ring overlap itself, and the even-odd test in scanRow
    // would treat the overlap as outside. The span is cut to one turn about the same middle.
    if (a1 - a0 > 2 * Pi) {
        const double mid = (a0 + a1) / 2;
        a0 = mid - Pi;
        a1 = mid + Pi;
    }
    const double r0 = std::max(0.0, inner - bleedMm), r1 = outer + bleedMm;
    std::vector<TPointMm> ring;
    // The outer arc's chords would cut into the bleed: its points go out by the tolerance.
    appendArc(ring, r1 + MappedToleranceMm, a0, a1);
    if (r0 > 0) {
        // The inner arc runs back from a1 to a0, so the ring goes round once without crossing
        // itself. Once the bleed swallows the inner radius, the apex alone stands in for that arc.
        appendArc(ring, r0, a1, a0);
    } else {
        ring.push_back({0, 0});
    }
    return ring;
}

std::vector<TPointMm> BleedRing(const TArtworkTarget& t, double bleedMm) {
    if (t.rectangle) {
        // The corners stay square: 100 × 50 mm with a bleed of 3 runs from (−3, −3) to (103, 53).
        const double b = bleedMm;
        return {
            {-b, -b}, {t.widthMm + b, -b}, {t.widthMm + b, t.heightMm + b}, {-b, t.heightMm + b}};
    }
    return SectorBleedRing(t.innerRadius, t.outerRadius, -t.halfAngle, t.halfAngle, bleedMm);
}

std::array<std::uint8_t, 4> SampleBicubic(const TRgbaImage& image, double x, double y) {
    const int w = image.width, h = image.height;
    // Moves pixel centres onto whole numbers: x = 10.5 becomes 10 with fraction 0, whose weights
    // 0, 1, 0, 0 return pixel 10 unchanged.
    const double sx = x - 0.5, sy = y - 0.5;
    const double fx0 = std::floor(sx), fy0 = std::floor(sy);
    const double fx = sx - fx0, fy = sy - fy0;
    // Catmull-Rom weights of the four taps.
    auto weights = [](double t, double out[4]) {
        // The weights sum to 1 for every t, so flat areas keep their value. At t = 0.5 they are
        // −0.0625, 0.5625, 0.5625, −0.0625; the negative ones can overshoot at sharp edges, hence
        // the clamps further down.
        const double t2 = t * t, t3 = t2 * t;
        out[0] = 0.5 * (-t3 + 2 * t2 - t);
        out[1] = 0.5 * (3 * t3 - 5 * t2 + 2);
        out[2] = 0.5 * (-3 * t3 + 4 * t2 + t);
        out[3] = 0.5 * (t3 - t2);
    };
    double wx[4], wy[4];
    weights(fx, wx);
    weights(fy, wy);
    long long col[4];
    // Reduced while still a double, so that a far-off x cannot overflow the integer. fmod and %
    // keep the sign, so the loop adds w to a negative column: −1 reads column w − 1.
    const long long cx = static_cast<long long>(std::fmod(fx0, double(w)));
    for (int i = 0; i < 4; ++i) {
        long long c = (cx - 1 + i) % w;
        col[i] = c < 0 ? c + w : c;
    }
    double acc[4] = {0, 0, 0, 0};
    for (int j = 0; j < 4; ++j) {
        // Rows past the top or bottom repeat the edge row; clamping before the cast keeps the
        // index valid.
        const double rowY = std::clamp(fy0 - 1 + j, 0.0, double(h - 1));
        const std::uint8_t* row =
            image.pixels.data() + static_cast<std::size_t>(rowY) * std::size_t(w) * 4;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t* p = row + col[i] * 4;
            const double k = wx[i] * wy[j];
            const double a = p[3];
            // Colour is weighted by its alpha here and divided by the summed alpha at the end, so
            // a fully transparent neighbour adds nothing to the hue.
            acc[0] += k * p[0] * a;
            acc[1] += k * p[1] * a;
            acc[2] += k * p[2] * a;
            acc[3] += k * a;
        }
    }
    std::array<std::uint8_t, 4> out{};
    const double alpha = std::clamp(acc[3], 0.0, 255.0);
    // Leaves transparent black, and also keeps the division below from meeting a zero or negative
    // sum.
    if (alpha <= 0) {
        return out;
    }
    for (int c = 0; c < 3; ++c) {
        // Divides by the unclamped sum, since the colour sums carry the same overshoot and it
        // cancels out.
        out[c] = static_cast<std::uint8_t>(std::lround(std::clamp(acc[c] / acc[3], 0.0, 255.0)));
    }
    out[3] = static_cast<std::uint8_t>(std::lround(alpha));
    return out;
}

namespace {

// Turns artwork edges into template polylines by recursive halving. One instance serves a whole
// MapArtwork call, so its point count covers all paths together.
class TEdgeMapper {
  public:
    explicit TEdgeMapper(const TArtworkMapping& m) : m_(m) {}

    // Appends the mapped points after `a` up to and including `b`.
    void edge(TPointMm a, TPointMm b, TPointMm pa, TPointMm pb, std::vector<TPointMm>& out,
              int depth = 0) {
        // The split is made in artwork units, where the edge is straight; pa and pb are the
        // already mapped ends, passed along so each is computed once.
        const TPointMm mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        const TPointMm pm = m_.toTemplate(mid);
        const double dev = std::hypot(pm.x - (pa.x + pb.x) / 2, pm.y - (pa.y + pb.y) / 2);
        // A long edge is split anyway: a test at the middle alone could miss a bend that
        // turns back on itself.
        const bool wide = !m_.target().rectangle &&
                          std::abs(b.x - a.x) / m_.width() * 2 * m_.target().halfAngle > Pi / 8;
        // The depth limit ends the recursion even if the deviation never falls under the
        // tolerance.
        if (depth < 30 && (dev > MappedToleranceMm || wide)) {
            // The first half must come before the second, as the points are appended in drawing
            // order.
            edge(a, mid, pa, pm, out, depth + 1);
            edge(mid, b, pm, pb, out, depth + 1);
            return;
        }
        out.push_back(pb);
        if (++count_ > MaxArtworkPoints) {
            throw TFailure("The artwork is too detailed: mapped onto the template it takes more "
                           "than " +
                           std::to_string(MaxArtworkPoints) + " points");
        }
    }

    std::vector<TPointMm> ring(const std::vector<TPointMm>& in, double dx, bool closed) {
        std::vector<TPointMm> out;
        if (in.empty()) {
            return out;
        }
        auto at = [&](std::size_t i) { return TPointMm{in[i].x + dx, in[i].y}; };
        TPointMm prev = at(0), pprev = m_.toTemplate(prev);
        out.push_back(pprev);
        // A closed ring has one more edge, back to point 0 through the modulo below: 4 points give
        // 4 edges, an open line of 4 gives 3.
        const std::size_t n = in.size() + (closed ? 1 : 0);
        for (std::size_t i = 1; i < n; ++i) {
            const TPointMm p = at(i % in.size());
            const TPointMm pp = m_.toTemplate(p);
            edge(prev, p, pprev, pp, out);
            prev = p;
            pprev = pp;
        }
        if (closed) {
            out.pop_back(); // the ring closes on its first point
        }
        return out;
    }

  private:
    // Held by reference, so the mapping must outlive the mapper.
    const TArtworkMapping& m_;
    std::size_t count_ = 0;
};

// The ring cut to the box (Sutherland-Hodgman, one side after another): what lies beyond
// the template and its bleed is never mapped, however far out it reaches.
std::vector<TPointMm> clippedRing(std::vector<TPointMm> ring, const TBoxMm& box) {
    // Keeps the points inside one side and adds a point wherever an edge crosses it. `cross` runs
    // only when the two ends lie on different sides, so its divisor is not zero. Each call
    // replaces `ring`, so the next side cuts what the last one left.
    auto side = [&](auto inside, auto cross) {
        std::vector<TPointMm> out;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const TPointMm a = ring[i], b = ring[(i + 1) % ring.size()];
            const bool ia = inside(a), ib = inside(b);
            if (ia) {
                out.push_back(a);
            }
            if (ia != ib) {
                out.push_back(cross(a, b));
            }
        }
        ring = std::move(out);
    };
    auto atX = [](TPointMm a, TPointMm b, double x) {
        return TPointMm{x, a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y)};
    };
    auto atY = [](TPointMm a, TPointMm b, double y) {
        return TPointMm{a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x), y};
    };
    side([&](TPointMm p) { return p.x >= box.left; },
         [&](TPointMm a, TPointMm b) { return atX(a, b, box.left); });
    side([&](TPointMm p) { return p.x <= box.right; },
         [&](TPointMm a, TPointMm b) { return atX(a, b, box.right); });
    side([&](TPointMm p) { return p.y >= box.top; },
         [&](TPointMm a, TPointMm b) { return atY(a, b, box.top); });
    side([&](TPointMm p) { return p.y <= box.bottom; },
         [&](TPointMm a, TPointMm b) { return atY(a, b, box.bottom); });
    return ring;
}

// Fills the pixels of `row` whose centres lie inside the ring (even-odd), calling `pixel(i)`.
template <class F>
void scanRow(const std::vector<TPointMm>& ring, double y, double left, double pixel, int width,
             const F& visit) {
    std::vector<double> xs;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const TPointMm a = ring[i], b = ring[(i + 1) % ring.size()];
        // Half-open, so a vertex exactly on the scan line counts once: at y = 5, the edge from 0
        // to 5 does not cross and the edge from 5 to 10 does. A horizontal edge never passes,
        // which also avoids a zero divisor.
        if ((a.y <= y) != (b.y <= y)) {
            xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
        }
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
        // Pixel i has its centre at i + 0.5. A span from 2.3 to 5.7 pixels gives ceil(1.8) = 2 to
        // floor(5.2) = 5; a span holding no centre gives i0 > i1 and visits nothing.
        const int i0 = std::max(0, static_cast<int>(std::ceil((xs[k] - left) / pixel - 0.5)));
        const int i1 =
            std::min(width - 1, static_cast<int>(std::floor((xs[k + 1] - left) / pixel - 0.5)));
        for (int i = i0; i <= i1; ++i) {
            visit(i);
        }
    }
}

} // namespace

TMappedArtwork MapArtwork(const TArtwork& artwork, const TArtworkTarget& target, TWrap wrap,
                          double bleedMm, int dpi) {
    const TArtworkMapping mapping(target, wrap, artwork.width, artwork.height);
    TMappedArtwork out;
    out.report = ReportWrap(mapping, artwork.isRaster());
    out.clip = BleedRing(target, bleedMm);
    // The same ring measured twice: `bounds` in millimetres sizes the raster, `reach` in artwork
    // units selects what is needed.
    TBoxMm bounds, reach;
    for (const TPointMm p : out.clip) {
        bounds.include(p);
        reach.include(mapping.toArtwork(p));
    }
    // The artwork the clip takes in (its ring's points in the artwork's units), with a margin
    // for the sector's arcs bulging between them.
    const double xlo = reach.left - 0.01 * artwork.width, xhi = reach.right + 0.01 * artwork.width;
    const TBoxMm needed{xlo, reach.top - 0.1 * artwork.height, xhi,
                        reach.bottom + 0.1 * artwork.height, false};
    if (!artwork.isRaster()) {
        TEdgeMapper mapper(mapping);
        for (const TArtworkPath& path : artwork.paths) {
            double pxlo = std::numeric_limits<double>::infinity(), pxhi = -pxlo, ysum = 0;
            std::size_t n = 0;
            for (const auto& r : path.rings) {
                for (const TPointMm p : r) {
                    pxlo = std::min(pxlo, p.x);
                    pxhi = std::max(pxhi, p.x);
                    ysum += p.y;
                    ++n;
                }
            }
            // A path without points has no range to test and no mean height to divide out.
            if (n == 0) {
                continue;
            }
            // The copies one width to the left and to the right fill the bleed across the seam.
            for (const int k : {-1, 0, 1}) {
                // With W = 100 and a needed range of −4 to 104, a path at 95 to 99 is drawn in
                // place and again at −5 to −1, while its copy at 195 is skipped.
                const double dx = k * artwork.width;
                if (pxhi + dx < xlo || pxlo + dx > xhi) {
                    continue;
                }
                // Copies the colour, opacity and fill or stroke settings; only the rings and the
                // width are replaced.
                TArtworkPath mapped = path;
                mapped.rings.clear();
                for (const auto& r : path.rings) {
                    // Strokes are mapped uncut: clippedRing treats its input as closed and adds
                    // edges along the box, which a stroke would show as lines.
                    if (path.stroke) {
                        mapped.rings.push_back(mapper.ring(r, dx, path.closed));
                        continue;
                    }
                    std::vector<TPointMm> moved = r;
                    for (TPointMm& p : moved) {
                        p.x += dx;
                    }
                    const std::vector<TPointMm> kept = clippedRing(std::move(moved), needed);
                    // Fewer than three points enclose no area.
                    if (kept.size() >= 3) {
                        mapped.rings.push_back(mapper.ring(kept, 0, true));
                    }
                }
                if (mapped.rings.empty()) {
                    continue;
                }
                // One width serves the whole path, scaled by the geometric mean of the two scales
                // at its mean height: 0.4 and 0.9 mm per unit give 0.6, so a stroke 2 units wide
                // becomes 1.2 mm.
                const double y = ysum / static_cast<double>(n);
                mapped.width =
                    path.width * std::sqrt(mapping.scaleAcross(y) * mapping.scaleAlong(y));
                out.paths.push_back(std::move(mapped));
            }
        }
        return out;
    }
    const TRgbaImage& source = *artwork.raster;
    const double pixel = 25.4 / dpi;
    const double columns = std::ceil(bounds.width() / pixel);
    const double rows = std::ceil(bounds.height() / pixel);
    // Compared as doubles, before the casts to int and the allocation, so an enormous size is
    // refused rather than overflowing.
    if (columns * rows > double(MaxArtworkPixels)) {
        throw TFailure("The artwork at " + std::to_string(dpi) + " dpi would take " +
                       FixedText(columns * rows / 1e6, 0) + " million pixels, more than " +
                       std::to_string(MaxArtworkPixels / 1'000'000) +
                       " million: give a lower --dpi");
    }
    auto image = std::make_shared<TRgbaImage>();
    image->width = static_cast<int>(columns);
    image->height = static_cast<int>(rows);
    // Starts fully transparent; pixels whose centres fall outside the clip stay so.
    image->pixels.assign(std::size_t(image->width) * std::size_t(image->height) * 4, 0);
    const double xScale = source.width / artwork.width, yScale = source.height / artwork.height;
    for (int j = 0; j < image->height; ++j) {
        const double y = bounds.top + (j + 0.5) * pixel;
        std::uint8_t* row = image->pixels.data() + std::size_t(j) * std::size_t(image->width) * 4;
        scanRow(out.clip, y, bounds.left, pixel, image->width, [&](int i) {
            const TPointMm a = mapping.toArtwork({bounds.left + (i + 0.5) * pixel, y});
            // Brings x into one artwork width, so the bleed past the seam shows the opposite edge.
            // y is passed on as it is, and SampleBicubic extends the edge rows.
            const double u = std::fmod(a.x, artwork.width);
            const auto c =
                SampleBicubic(source, (u < 0 ? u + artwork.width : u) * xScale, a.y * yScale);
            std::copy(c.begin(), c.end(), row + std::size_t(i) * 4);
        });
    }
    out.raster = std::move(image);
    // The top left corner of the box, the same point the pixel centres above were measured from.
    out.origin = {bounds.left, bounds.top};
    out.pixelMm = pixel;
    return out;
}

} // namespace clubdeco

// Spiral stripes unrolled onto a template, flattened and wrapped at the seam.
#include "layout/spiral.h"

#include "core/decimal_text.h"
#include "core/failure.h"
#include "layout/sector.h"
#include "layout/template.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace clubdeco {

namespace {

constexpr double Pi = std::numbers::pi;
// Each chord is kept within half the promised tolerance at its middle, which leaves room for
// the largest distance falling elsewhere along it.
constexpr double ChordTolerance = SpiralToleranceMm / 2;

// Sine and cosine of the cone's half angle: a sector of angle Θ rolls into a cone with
// sin a = Θ / 2π.
double sinHalf(const TTemplate& t) {
    return std::min(1.0, t.sector.halfAngle / Pi);
}

double cosHalf(const TTemplate& t) {
    const double s = sinHalf(t);
    return std::sqrt(std::max(0.0, 1 - s * s));
}

// −1 for a right hand: going round the way the template runs, the curve climbs towards the
// narrow end.
double handSign(const TSpiral& spiral) {
    return spiral.leftHand ? 1 : -1;
}

std::string turnsText(double turns) {
    if (!std::isfinite(turns)) {
        return "endlessly";
    }
    // Any count, however large: a conversion to an integer type would overflow past 2^63.
    return FixedText(std::ceil(turns), 0) + " times";
}

} // namespace

double SpiralAdvance(const TTemplate& t, const TSpiral& spiral, double v) {
    const double tanPsi = std::tan(spiral.angleDeg * Pi / 180);
    if (t.kind == TTemplateKind::Rectangle) {
        if (spiral.pitchMm > 0) {
            return 2 * Pi * v / spiral.pitchMm;
        }
        return 2 * Pi * v * tanPsi / t.widthMm;
    }
    const double rho1 = t.sector.innerRadius;
    if (spiral.pitchMm > 0) {
        return 2 * Pi * (v - rho1) * cosHalf(t) / spiral.pitchMm;
    }
    // dφ/ds = tan ψ / r with r = ρ·sin a along the surface: φ = tan ψ · ln(ρ/ρ1) / sin a.
    return tanPsi * std::log(v / rho1) / sinHalf(t);
}

double SpiralPhaseChange(const TSpiral& spiral, double r1, double r2, double distanceMm) {
    double advance = 0;
    if (spiral.pitchMm > 0) {
        const double rise = r2 - r1;
        advance = 2 * Pi * std::sqrt(std::max(0.0, distanceMm * distanceMm - rise * rise)) /
                  spiral.pitchMm;
    } else {
        const double tanPsi = std::tan(spiral.angleDeg * Pi / 180);
        // ∫ ds / r over the surface: ln(r2/r1)·Dist/(r2 − r1), or Dist/r on a cylinder.
        const double ratio = r2 / r1;
        advance = std::fabs(ratio - 1) < 1e-9 ? tanPsi * distanceMm / r1
                                              : tanPsi * std::log(ratio) * distanceMm / (r2 - r1);
    }
    return handSign(spiral) * advance / (2 * Pi);
}

namespace {

// The curves of a spiral (or of straight stripes) on a template, before they are wrapped:
// u round the club from the left edge (a sector's angle, a rectangle's x), of period U; v
// along it (a sector's distance from the apex, a rectangle's y); w a coordinate along the club
// in which u is linear (ln ρ for the logarithmic spiral). Start k is u0 + U·k/N + slope·(w − w1).
struct TCurves {
    bool sector = true;
    bool logarithmic = false;
    double period = 0, halfAngle = 0;
    double v1 = 0, v2 = 0, w1 = 0, w2 = 0;
    double u0 = 0, slope = 0;
    int count = 0;

    bool empty() const { return count <= 0 || !(period > 0) || !(v2 > v1); }
    double startU(int k) const { return u0 + period * k / count; }
    double uAt(int k, double w) const { return startU(k) + slope * (w - w1); }
    double vOf(double w) const { return logarithmic ? std::exp(w) : w; }
    // The point of start k at w, `shift` turned back round the club.
    TPointMm pointAt(int k, double w, double shift = 0) const {
        const double u = uAt(k, w) - shift;
        return sector ? PolarPoint(vOf(w), -halfAngle + u) : TPointMm{u, vOf(w)};
    }
    // Chords of start k from w = a to w = b, each within the tolerance of the curve.
    void append(TPathMm& path, int k, double a, double b, double shift) const {
        const int parts =
            sector ? std::max(1, static_cast<int>(std::ceil(std::fabs(slope * (b - a)) / 0.1))) : 1;
        TPointMm previous = pointAt(k, a, shift);
        for (int i = 1; i <= parts; ++i) {
            const double from = a + (b - a) * (i - 1) / parts;
            const double to = i == parts ? b : a + (b - a) * i / parts;
            const TPointMm next = pointAt(k, to, shift);
            flatten(path, k, from, previous, to, next, shift, 0);
            previous = next;
        }
    }

  private:
    static double chordError(TPointMm a, TPointMm b, TPointMm p) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        if (length < 1e-12) {
            return std::hypot(p.x - a.x, p.y - a.y);
        }
        return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
    }
    // A chord, halved until each part keeps close to the curve.
    void flatten(TPathMm& path, int k, double a, TPointMm pa, double b, TPointMm pb, double shift,
                 int depth) const {
        const double m = (a + b) / 2;
        const TPointMm pm = pointAt(k, m, shift);
        if (sector && slope != 0 && depth < 40 && chordError(pa, pb, pm) > ChordTolerance) {
            flatten(path, k, a, pa, m, pm, shift, depth + 1);
            flatten(path, k, m, pm, b, pb, shift, depth + 1);
            return;
        }
        path.segments.push_back(TLineMm{pa, pb});
    }
};

TCurves CurvesOf(const TTemplate& t, const TSpiral& spiral, bool firstEndWide, int stripes) {
    TCurves c;
    c.sector = t.kind == TTemplateKind::Sector;
    c.halfAngle = t.sector.halfAngle;
    c.period = c.sector ? 2 * t.sector.halfAngle : t.widthMm;
    c.v1 = c.sector ? t.sector.innerRadius : 0;
    c.v2 = c.sector ? t.sector.outerRadius : t.heightMm;
    c.w1 = c.v1;
    c.w2 = c.v2;
    if (spiral.empty()) {
        c.count = stripes; // straight stripes round the club from the left edge
        return c;
    }
    c.count = spiral.starts;
    if (c.empty()) {
        return c;
    }
    c.logarithmic = c.sector && !(spiral.pitchMm > 0);
    if (c.logarithmic && !(c.v1 > 0)) {
        throw TFailure("A spiral at a constant angle turns endlessly round the point of a "
                       "section that ends in 0: give a pitch instead");
    }
    const double sign = handSign(spiral);
    const double scale = c.period / (2 * Pi); // from radians round the club to u
    // The first start: u = u0 + sign·advance(v).
    const double phase = 2 * Pi * spiral.phaseTurns;
    const double end = SpiralAdvance(t, spiral, c.v2);
    c.u0 = scale * (firstEndWide && c.sector ? -phase - sign * end : phase);
    const double turns = std::fabs(end) / (2 * Pi);
    if (!(turns <= MaxSpiralTurns)) {
        throw TFailure("The spiral turns " + turnsText(turns) + " round the section; at most " +
                       std::to_string(static_cast<int>(MaxSpiralTurns)) +
                       " turns are drawn: give a longer pitch or a smaller angle");
    }
    if (turns * spiral.starts > MaxSpiralTotalTurns) {
        throw TFailure("The spiral's " + std::to_string(spiral.starts) + " curves turn " +
                       turnsText(turns * spiral.starts) + " round the section together; at most " +
                       std::to_string(static_cast<int>(MaxSpiralTotalTurns)) +
                       " turns are drawn: give a longer pitch, a smaller angle or fewer starts");
    }
    if (c.logarithmic) {
        c.w1 = std::log(c.v1);
        c.w2 = std::log(c.v2);
    }
    c.slope = sign * scale * end / (c.w2 - c.w1);
    return c;
}

double PathLength(const TPathMm& path) {
    double sum = 0;
    for (const TSegmentMm& segment : path.segments) {
        const TLineMm& line = std::get<TLineMm>(segment);
        sum += std::hypot(line.to.x - line.from.x, line.to.y - line.from.y);
    }
    return sum;
}

} // namespace

TPathMm SpiralPaths(const TTemplate& t, const TSpiral& spiral, bool firstEndWide) {
    TPathMm out;
    if (spiral.empty() || (t.kind != TTemplateKind::Sector && t.kind != TTemplateKind::Rectangle)) {
        return out;
    }
    const TCurves c = CurvesOf(t, spiral, firstEndWide, 0);
    if (c.empty()) {
        return out;
    }
    const double period = c.period;
    for (int k = 0; k < c.count; ++k) {
        const double ua = c.uAt(k, c.w1), ub = c.uAt(k, c.w2);
        const double lo = std::min(ua, ub), hi = std::max(ua, ub);
        // One piece of the curve for every time it goes round: shifted back by whole turns
        // into the template, it leaves one straight edge where the next piece enters the other.
        const auto first = static_cast<long long>(std::floor(lo / period));
        const auto last = static_cast<long long>(std::floor(hi / period));
        for (long long turn = first; turn <= last; ++turn) {
            const double from = std::max(lo, turn * period), to = std::min(hi, (turn + 1) * period);
            if (to < from || (to == from && lo != hi)) {
                continue;
            }
            double wa = c.w1, wb = c.w2;
            if (c.slope != 0) {
                wa = std::clamp(c.w1 + (from - ua) / c.slope, c.w1, c.w2);
                wb = std::clamp(c.w1 + (to - ua) / c.slope, c.w1, c.w2);
                if (wa > wb) {
                    std::swap(wa, wb);
                }
            }
            if (wb > wa) {
                c.append(out, k, wa, wb, turn * period);
            }
        }
    }
    return out;
}

std::vector<TStripePiece> StripePieces(const TTemplate& whole, const TSpiral& spiral, int stripes,
                                       bool firstEndWide) {
    if (whole.kind != TTemplateKind::Sector && whole.kind != TTemplateKind::Rectangle) {
        throw TFailure("Only a sector or a cylinder's rectangle is cut into stripes");
    }
    const TCurves c = CurvesOf(whole, spiral, firstEndWide, stripes);
    if (c.empty()) {
        throw TFailure("Stripe pieces need spiral stripes or straight stripes to cut along");
    }
    const double step = c.period / c.count;
    // A stripe lies flat in one piece while it turns less than once round the apex.
    if (c.sector && std::fabs(c.slope) * (c.w2 - c.w1) + step >= 2 * Pi) {
        throw TFailure("Each stripe winds more than once round the unrolled template and would "
                       "lie over itself: give a longer pitch, a smaller angle or more starts");
    }
    std::vector<TStripePiece> out;
    for (int k = 0; k < c.count; ++k) {
        // Between start k and the next, unwrapped: one piece across the seam.
        TPathMm outline;
        c.append(outline, k, c.w1, c.w2, 0);
        TPathMm next;
        c.append(next, k + 1, c.w1, c.w2, 0);
        const double theta = -c.halfAngle;
        if (c.sector) {
            outline.segments.push_back(
                ApexArc(c.v2, theta + c.uAt(k, c.w2), theta + c.uAt(k + 1, c.w2)));
        } else {
            outline.segments.push_back(TLineMm{c.pointAt(k, c.w2), c.pointAt(k + 1, c.w2)});
        }
        for (auto it = next.segments.rbegin(); it != next.segments.rend(); ++it) {
            const TLineMm& line = std::get<TLineMm>(*it);
            outline.segments.push_back(TLineMm{line.to, line.from});
        }
        if (c.sector && c.v1 > 0) {
            outline.segments.push_back(
                ApexArc(c.v1, theta + c.uAt(k + 1, c.w1), theta + c.uAt(k, c.w1)));
        } else if (!c.sector) {
            outline.segments.push_back(TLineMm{c.pointAt(k + 1, c.w1), c.pointAt(k, c.w1)});
        }
        TStripePiece piece;
        piece.index = k + 1;
        piece.count = c.count;
        // A sector's stripe turned so that its middle hangs below the origin; moved so that its
        // box starts at the origin.
        TTransformMm turn;
        if (c.sector) {
            const double middle = theta + (c.uAt(k, c.w1) + c.uAt(k + 1, c.w2)) / 2;
            turn = TTransformMm::Rotation(middle);
        }
        const TBoxMm box = Bounds(Transformed(outline, turn));
        piece.fromWhole = TTransformMm::Translation(-box.left, -box.top).after(turn);
        piece.toWhole = Inverse(piece.fromWhole);
        piece.shape =
            StripeTemplate(Transformed(outline, piece.fromWhole), box.width(), box.height());
        // Its centre line's length, and its width across: the distance between its edges
        // along a circle (a row), times the cosine of the edges' angle to the club's length.
        TPathMm centre;
        TCurves middle = c;
        middle.u0 += step / 2;
        middle.append(centre, k, c.w1, c.w2, 0);
        piece.lengthMm = PathLength(centre);
        const double wMiddle = (c.w1 + c.w2) / 2;
        piece.middleMm = piece.fromWhole(middle.pointAt(k, wMiddle));
        piece.rowMm = c.sector ? c.vOf(wMiddle) * step : step;
        piece.narrowestMm = std::numeric_limits<double>::max();
        piece.widestMm = 0;
        const int samples = 200;
        for (int i = 0; i <= samples; ++i) {
            const double w = c.w1 + (c.w2 - c.w1) * i / samples;
            const double v = c.vOf(w);
            // Across at v: along the row, and the edge's slope against the club's length.
            const double across = c.sector ? v * step : step;
            const double dudv = c.logarithmic ? c.slope / v : c.slope;
            const double lean = c.sector ? v * dudv : dudv;
            const double width = across / std::sqrt(1 + lean * lean);
            piece.narrowestMm = std::min(piece.narrowestMm, width);
            piece.widestMm = std::max(piece.widestMm, width);
        }
        out.push_back(std::move(piece));
    }
    return out;
}

} // namespace clubdeco

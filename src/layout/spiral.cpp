// Spiral stripes unrolled onto a template, flattened and wrapped at the seam.
#include "layout/spiral.h"

#include "core/failure.h"
#include "layout/sector.h"
#include "layout/template.h"

#include <algorithm>
#include <cmath>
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
    return std::to_string(static_cast<long long>(std::ceil(turns))) + " times";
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

TPathMm SpiralPaths(const TTemplate& t, const TSpiral& spiral, bool firstEndWide) {
    TPathMm out;
    if (spiral.empty() || t.kind == TTemplateKind::Gore) {
        return out;
    }
    const bool sector = t.kind == TTemplateKind::Sector;
    // u: round the club from the left edge (a sector's angle, a rectangle's x), of period U;
    // v: along it (a sector's distance from the apex, a rectangle's y).
    const double period = sector ? 2 * t.sector.halfAngle : t.widthMm;
    const double v1 = sector ? t.sector.innerRadius : 0;
    const double v2 = sector ? t.sector.outerRadius : t.heightMm;
    if (!(period > 0) || !(v2 > v1)) {
        return out;
    }
    const bool logarithmic = sector && !(spiral.pitchMm > 0);
    if (logarithmic && !(v1 > 0)) {
        throw TFailure("A spiral at a constant angle turns endlessly round the point of a "
                       "section that ends in 0: give a pitch instead");
    }
    const double sign = handSign(spiral);
    const double scale = period / (2 * Pi); // from radians round the club to u
    // The curve of the first start: u = u0 + sign·advance(v); the others are U/N apart.
    const double phase = 2 * Pi * spiral.phaseTurns;
    const double end = SpiralAdvance(t, spiral, v2);
    const double u0 = scale * (firstEndWide && sector ? -phase - sign * end : phase);
    const double turns = std::fabs(end) / (2 * Pi);
    if (!(turns <= MaxSpiralTurns)) {
        throw TFailure("The spiral turns " + turnsText(turns) + " round the section; at most " +
                       std::to_string(static_cast<int>(MaxSpiralTurns)) +
                       " turns are drawn: give a longer pitch or a smaller angle");
    }
    // w: a coordinate along the club in which u is linear (ln ρ for the logarithmic spiral).
    const double w1 = logarithmic ? std::log(v1) : v1;
    const double w2 = logarithmic ? std::log(v2) : v2;
    const double slope = sign * scale * end / (w2 - w1);
    auto pointAt = [&](double w, double shift) {
        const double v = logarithmic ? std::exp(w) : w;
        const double u = u0 + slope * (w - w1) - shift;
        return sector ? PolarPoint(v, -t.sector.halfAngle + u) : TPointMm{u, v};
    };
    auto chordError = [](TPointMm a, TPointMm b, TPointMm p) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        if (length < 1e-12) {
            return std::hypot(p.x - a.x, p.y - a.y);
        }
        return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
    };
    // Chords from w = a to w = b, halved until each keeps close to the curve.
    auto flatten = [&](auto&& self, double a, TPointMm pa, double b, TPointMm pb, double shift,
                       int depth) -> void {
        const double m = (a + b) / 2;
        const TPointMm pm = pointAt(m, shift);
        if (sector && depth < 40 && chordError(pa, pb, pm) > ChordTolerance) {
            self(self, a, pa, m, pm, shift, depth + 1);
            self(self, m, pm, b, pb, shift, depth + 1);
            return;
        }
        out.segments.push_back(TLineMm{pa, pb});
    };
    for (int k = 0; k < spiral.starts; ++k) {
        const double offset = period * k / spiral.starts;
        const double ua = u0 + offset, ub = ua + slope * (w2 - w1);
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
            double wa = w1, wb = w2;
            if (slope != 0) {
                wa = w1 + (from - ua) / slope;
                wb = w1 + (to - ua) / slope;
                if (wa > wb) {
                    std::swap(wa, wb);
                }
                wa = std::clamp(wa, w1, w2);
                wb = std::clamp(wb, w1, w2);
            }
            if (!(wb > wa)) {
                continue;
            }
            const double shift = turn * period - offset;
            // At least a chord every tenth of a radian round: the midpoint test then sees
            // every bend.
            const int parts =
                sector
                    ? std::max(1, static_cast<int>(std::ceil(std::fabs(slope) * (wb - wa) / 0.1)))
                    : 1;
            TPointMm previous = pointAt(wa, shift);
            for (int i = 1; i <= parts; ++i) {
                const double a = wa + (wb - wa) * (i - 1) / parts;
                const double b = i == parts ? wb : wa + (wb - wa) * i / parts;
                const TPointMm next = pointAt(b, shift);
                flatten(flatten, a, previous, b, next, shift, 0);
                previous = next;
            }
        }
    }
    return out;
}

} // namespace clubdeco

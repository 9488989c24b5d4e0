// The fitted profile of a curved club part and its cut into bands and gores.
#include "club/profile.h"

#include "core/failure.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

namespace clubdeco::club {

namespace {

// Turns measured stations, each a radius with a distance along the surface or a height along the
// axis, into a smooth curve of radius over arc length, then divides that curve into flat pieces.
// Fit builds the arc lengths, then the spline slopes, then the heights along the axis, and the
// queries for radius, slope, curvature and height read those arrays. CutBands and CutGores measure
// how far a flat piece would have to stretch and choose the pieces from that. ProfileParts decides
// which stretches go to which method, and GoreOutline draws one gore as a closed path of straight
// lines.
constexpr double Pi = std::numbers::pi;

// A length in millimetres as centimetres in messages: at most three decimals, no trailing
// zeros ("2.5", "1").
std::string cm(double mm) {
    // Fixed notation with three decimals always writes a decimal point, so the loop below stops
    // there at the latest: 25 mm gives "2.500", then "2.5"; 10 mm gives "1.000", then "1." and
    // then "1".
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, mm / 10, std::chars_format::fixed, 3);
    if (error != std::errc{}) {
        return "?";
    }
    std::string text(buffer, end);
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    // A tiny negative length rounds to "-0.000", which the stripping leaves as "-0".
    return text == "-0" ? "0" : text;
}

// The shortest C-locale text of a number ("0.02").
std::string plain(double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : "?";
}

// Indices count from 0 in the code and from 1 in messages.
std::string station(std::size_t index) {
    return "station " + std::to_string(index + 1);
}

// Five-point Gauss-Legendre on [a, b].
template <class F> double integrate(F f, double a, double b) {
    // The nodes and weights belong to the interval −1 to 1; half and mid carry them over to a to
    // b. The rule is exact for polynomials up to degree 9, but the axial rate holds a square root,
    // so callers keep the stretches short.
    static constexpr std::array<double, 5> node = {0, -0.5384693101056831, 0.5384693101056831,
                                                   -0.9061798459386640, 0.9061798459386640};
    static constexpr std::array<double, 5> weight = {0.5688888888888889, 0.4786286704993665,
                                                     0.4786286704993665, 0.2369268850561891,
                                                     0.2369268850561891};
    const double half = (b - a) / 2, mid = (a + b) / 2;
    double sum = 0;
    for (std::size_t k = 0; k < node.size(); ++k) {
        sum += weight[k] * f(mid + half * node[k]);
    }
    return sum * half;
}

// The axial rate dz/ds of a meridian with slope dr/ds; a slope steeper than 1, which the spline
// can reach near a pole, runs straight out.
double axialRate(double slope) {
    // Along the meridian ds² = dr² + dz², so a slope of 0.6 gives a rate of 0.8. Without the clamp
    // a slope just over 1 would give the root of a negative number, and the NaN would spread to
    // the heights that follow.
    return std::sqrt(std::max(0.0, 1 - slope * slope));
}

// Solves a tridiagonal system in place: sub[i]·x[i−1] + diag[i]·x[i] + super[i]·x[i+1] = rhs[i].
std::vector<double> solveTridiagonal(std::vector<double> sub, std::vector<double> diag,
                                     std::vector<double> super, std::vector<double> rhs) {
    // Elimination runs forward and substitution backward, with no exchange of rows, so no pivot
    // may become 0. sub[0] and super[n − 1] are not read. The arguments are copies, so the
    // caller's vectors keep their values.
    const std::size_t n = diag.size();
    for (std::size_t i = 1; i < n; ++i) {
        const double factor = sub[i] / diag[i - 1];
        diag[i] -= factor * super[i - 1];
        rhs[i] -= factor * rhs[i - 1];
    }
    std::vector<double> x(n);
    x[n - 1] = rhs[n - 1] / diag[n - 1];
    for (std::size_t i = n - 1; i-- > 0;) {
        x[i] = (rhs[i] - super[i] * x[i + 1]) / diag[i];
    }
    return x;
}

} // namespace

// Works in three stages: a first estimate of each interval's arc length, a refinement for stations
// placed by their z, and a check of the finished curve. Arc length and height both start from 0 at
// the first station. Failures name the part through `where`.
TProfile TProfile::Fit(const std::vector<TProfileStation>& stations, const std::string& where) {
    if (stations.size() < 2) {
        throw TFailure(where + ": a profile needs at least two stations");
    }
    TProfile p;
    const std::size_t n = stations.size();
    std::vector<std::optional<double>> givenZ(n);
    for (std::size_t i = 0; i < n; ++i) {
        const TProfileStation& st = stations[i];
        if (!std::isfinite(st.radiusMm) || st.radiusMm < 0) {
            throw TFailure(where + ": " + station(i) + ": its size must be a number of at least 0");
        }
        p.r_.push_back(st.radiusMm);
        if (i == 0) {
            p.s_.push_back(0);
            givenZ[0] = 0;
            continue;
        }
        const double dr = st.radiusMm - stations[i - 1].radiusMm;
        double ds = 0;
        if (st.distanceMm) {
            const double d = *st.distanceMm;
            if (!std::isfinite(d) || d < 0) {
                throw TFailure(where + ": " + station(i) +
                               ": its distance must be a number of at least 0");
            }
            // A surface path cannot be shorter than the change of radius it spans: 10 mm of tape
            // cannot cover a change of 12 mm. The relative margin lets through a purely radial
            // step whose two figures differ by rounding alone.
            if (d < std::fabs(dr) * (1 - 1e-12)) {
                throw TFailure(where + ": " + station(i) + " is " + cm(d) + " cm from " +
                               station(i - 1) + " along the surface, but its radius changes by " +
                               cm(std::fabs(dr)) + " cm");
            }
            // Lifts a distance that passed within the rounding margin back to the radius change,
            // so that the chord slope stays within 1.
            ds = std::max(d, std::fabs(dr));
        } else if (st.zMm) {
            const double z = *st.zMm;
            if (!std::isfinite(z)) {
                throw TFailure(where + ": " + station(i) + ": its z must be a number");
            }
            // The previous station's height is known when it was given along the axis; after a
            // tape measure it is checked once the curve is fitted.
            const std::optional<double> previous = givenZ[i - 1];
            if (previous && z < *previous) {
                throw TFailure(where + ": " + station(i) + " is at " + cm(z) +
                               " cm along the axis, before " + station(i - 1) + " at " +
                               cm(*previous) + " cm");
            }
            givenZ[i] = z;
            // With both heights known the straight chord is the first estimate: 30 mm along the
            // axis and 40 mm of radius give 50 mm. A curved arc is longer, which the passes below
            // make up for.
            ds = previous ? std::hypot(z - *previous, dr) : std::fabs(dr);
        } else {
            throw TFailure(where + ": " + station(i) + " needs a distance or a z");
        }
        // Arc lengths must strictly increase, because the fit divides by the length of each
        // interval.
        if (ds <= 0) {
            throw TFailure(where + ": " + station(i) + " is at the same place as " +
                           station(i - 1));
        }
        p.s_.push_back(p.s_.back() + ds);
    }

    // The slopes come first: the heights are integrals of the axial rate, which is computed from
    // the slopes.
    p.fitSlopes();
    p.measureAxial();
    // Stations placed along the axis: the arc length between them and their neighbour follows
    // the fitted curve, found by fixed-point steps on the interval's length.
    const bool anyAxial = std::any_of(stations.begin() + 1, stations.end(),
                                      [](const TProfileStation& st) { return st.zMm.has_value(); });
    // Changing one length changes the spline in other intervals too, so lengths and curve are
    // settled by turns until no length moves by 1e-9 mm or more, for at most 100 passes.
    for (int pass = 0; anyAxial && pass < 100; ++pass) {
        double change = 0;
        std::vector<double> ds(n - 1);
        for (std::size_t i = 1; i < n; ++i) {
            ds[i - 1] = p.s_[i] - p.s_[i - 1];
            if (!stations[i].zMm) {
                continue;
            }
            // Against the previous station's own z where it has one, so that each interval
            // is fitted on its own; after a tape-measured station, against where it lies.
            const double previous = givenZ[i - 1] ? *givenZ[i - 1] : p.z_[i - 1];
            const double target = *stations[i].zMm - previous;
            // Catches a z that lies before a tape-measured station, whose height was not known
            // until the curve was fitted. The margin absorbs the error of the integration.
            if (target < -1e-9) {
                throw TFailure(where + ": " + station(i) + " is at " + cm(*stations[i].zMm) +
                               " cm along the axis, before " + station(i - 1) + " at " +
                               cm(previous) + " cm");
            }
            const double dr = std::fabs(p.r_[i] - p.r_[i - 1]);
            const double have = p.z_[i] - p.z_[i - 1];
            // Scales the length by the height wanted over the height the curve has: 50 mm that
            // climbs 29 mm where 30 is wanted becomes about 51.7 mm. An interval with practically
            // no climb has no usable ratio and takes the chord instead.
            double next =
                have > 1e-12 ? ds[i - 1] * std::max(target, 0.0) / have : std::hypot(target, dr);
            // An arc is at least as long as its radius change, and the 1e-9 keeps the interval
            // above zero length for the division in fitSlopes.
            next = std::max(next, std::max(dr, 1e-9));
            change = std::max(change, std::fabs(next - ds[i - 1]));
            ds[i - 1] = next;
        }
        // The arcs are rebuilt after the loop over the intervals, since that loop still reads the
        // positions and heights of the previous fit.
        for (std::size_t i = 1; i < n; ++i) {
            p.s_[i] = p.s_[i - 1] + ds[i - 1];
        }
        p.fitSlopes();
        p.measureAxial();
        if (change < 1e-9) {
            break;
        }
    }

    // Stations all on the axis make a line, not a part: its gores would have no area at all.
    if (std::all_of(p.r_.begin(), p.r_.end(), [](double r) { return !(r > 0); })) {
        throw TFailure(where + ": every station's size is 0; the part has no surface");
    }
    // Between two stations the spline may swing beyond both of their radii. The largest such
    // excess is kept in overshoot_: between radii of 10 and 12 mm, a curve that reaches 12.3 mm
    // counts 0.3. The ends are left out, as the curve meets the stations there. Dips below the
    // axis of up to 0.05 mm are tolerated.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double high = std::max(p.r_[i], p.r_[i + 1]);
        const double low = std::min(p.r_[i], p.r_[i + 1]);
        for (int k = 1; k < 64; ++k) {
            const double r = p.radius(p.s_[i] + (p.s_[i + 1] - p.s_[i]) * k / 64);
            p.overshoot_ = std::max({p.overshoot_, r - high, low - r});
            // A curve through the axis has no surface to cover there: negative widths, areas.
            if (r < -0.05) {
                throw TFailure(where + ": the fitted profile passes through the axis between " +
                               station(i) + " and " + station(i + 1) +
                               ": measure more stations where the size changes fast");
            }
        }
    }
    return p;
}

// Finds the slope at each station for a cubic spline through the radii. It must run again whenever
// s_ changes, and before anything that reads m_.
void TProfile::fitSlopes() {
    const std::size_t n = s_.size();
    m_.assign(n, 0);
    // h holds the interval lengths and d the slopes of the straight chords between stations.
    std::vector<double> h(n - 1), d(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        h[i] = s_[i + 1] - s_[i];
        d[i] = (r_[i + 1] - r_[i]) / h[i];
    }
    // Two stations make a straight line, that is a cone, a cylinder or a flat ring. The general
    // equations below need more intervals than that.
    if (n == 2) {
        m_[0] = m_[1] = d[0];
        return;
    }
    // With three stations both end conditions would fall on the same inner station and the system
    // would be singular, hence the parabola. Radii 0, 1, 4 at arcs 0, 1, 2 give d = 1 and 3, c = 1
    // and the slopes 0, 2, 4, which are those of s².
    if (n == 3) {
        // Not-a-knot on three points: the one parabola through them.
        const double c = (d[1] - d[0]) / (s_[2] - s_[0]);
        for (std::size_t i = 0; i < 3; ++i) {
            m_[i] = d[0] + c * (2 * s_[i] - s_[0] - s_[1]);
        }
        return;
    }
    // Continuity of r'' at the inner stations, and a third derivative continuous across the
    // second and the last but one (not-a-knot), as equations in the slopes.
    std::vector<double> sub(n), diag(n), super(n), rhs(n);
    // The end condition also involves the third slope; it has been eliminated with the second
    // row's equation, which keeps the system tridiagonal.
    diag[0] = h[1];
    super[0] = h[0] + h[1];
    rhs[0] = ((h[0] + 2 * (h[0] + h[1])) * h[1] * d[0] + h[0] * h[0] * d[1]) / (h[0] + h[1]);
    // With intervals of length 1 a row reads m[i−1] + 4·m[i] + m[i+1] = 3·(d[i−1] + d[i]).
    for (std::size_t i = 1; i + 1 < n; ++i) {
        sub[i] = h[i];
        diag[i] = 2 * (h[i - 1] + h[i]);
        super[i] = h[i - 1];
        rhs[i] = 3 * (h[i] * d[i - 1] + h[i - 1] * d[i]);
    }
    const std::size_t l = n - 1;
    // The mirror image of the first row, for the far end.
    sub[l] = h[l - 1] + h[l - 2];
    diag[l] = h[l - 2];
    rhs[l] = (h[l - 1] * h[l - 1] * d[l - 2] +
              (2 * (h[l - 2] + h[l - 1]) + h[l - 1]) * h[l - 2] * d[l - 1]) /
             (h[l - 2] + h[l - 1]);
    m_ = solveTridiagonal(sub, diag, super, rhs);
}

// A station belongs to the interval that starts there, except the last one, which belongs to the
// interval it ends. With arcs 0, 10, 25, s = 10 gives 1 and s = 25 also gives 1. Values outside
// the profile take the nearest end interval, so radius, slope and curvature there extend that
// interval's cubic.
std::size_t TProfile::interval(double s) const {
    const auto it = std::upper_bound(s_.begin(), s_.end(), s);
    const std::size_t i = it == s_.begin() ? 0 : static_cast<std::size_t>(it - s_.begin()) - 1;
    return std::min(i, s_.size() - 2);
}

// Evaluates the interval's cubic from the radii and slopes at its two ends, with t running from 0
// to 1; at t = 0 the other three terms vanish and the station's own radius remains.
double TProfile::radius(double s) const {
    const std::size_t i = interval(s);
    const double h = s_[i + 1] - s_[i], t = (s - s_[i]) / h;
    const double t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * r_[i] + (t3 - 2 * t2 + t) * h * m_[i] +
           (-2 * t3 + 3 * t2) * r_[i + 1] + (t3 - t2) * h * m_[i + 1];
}

double TProfile::slope(double s) const {
    return slopeIn(interval(s), s);
}

// This is r'', the second derivative of the radius by arc length, not the geometric curvature of
// the meridian. It may jump at a station only through the arithmetic, since the fit makes it
// continuous there.
double TProfile::curvature(double s) const {
    const std::size_t i = interval(s);
    const double h = s_[i + 1] - s_[i], t = (s - s_[i]) / h;
    return (12 * t - 6) / (h * h) * (r_[i] - r_[i + 1]) + (6 * t - 4) / h * m_[i] +
           (6 * t - 2) / h * m_[i + 1];
}

// Integrates within one given cubic, in eight parts to keep the five-point rule accurate where the
// rate changes fast near a slope of 1. Both limits should lie in interval i, as another interval's
// cubic is not consulted.
double TProfile::axialWithin(std::size_t i, double from, double to) const {
    constexpr int Parts = 8;
    double z = 0;
    for (int k = 0; k < Parts; ++k) {
        const double a = from + (to - from) * k / Parts, b = from + (to - from) * (k + 1) / Parts;
        z += integrate([&](double s) { return axialRate(slopeIn(i, s)); }, a, b);
    }
    return z;
}

// Stores the height at each station as a running sum, so that axial has to integrate within a
// single interval.
void TProfile::measureAxial() {
    z_.assign(s_.size(), 0);
    for (std::size_t i = 0; i + 1 < s_.size(); ++i) {
        z_[i + 1] = z_[i] + axialWithin(i, s_[i], s_[i + 1]);
    }
}

// The clamp makes positions before the start or past the end return the height of that end, unlike
// radius, which extends the cubic.
double TProfile::axial(double s) const {
    const std::size_t i = interval(s);
    return z_[i] + axialWithin(i, s_[i], std::clamp(s, s_[i], s_[i + 1]));
}

double TProfile::slopeIn(std::size_t i, double s) const {
    const double h = s_[i + 1] - s_[i], t = (s - s_[i]) / h;
    const double t2 = t * t;
    return (6 * t2 - 6 * t) / h * (r_[i] - r_[i + 1]) + (3 * t2 - 4 * t + 1) * m_[i] +
           (3 * t2 - 2 * t) * m_[i + 1];
}

namespace {

// Points along [from, to] no further apart than `step`, the stations among them, so that every
// sample sees each interval's own cubic.
std::vector<double> samples(const TProfile& p, double from, double to, double step) {
    std::vector<double> out;
    const auto& s = p.stationArcs();
    double a = from;
    // Adds a stretch without its end point, which the next stretch starts with. From 0 to 1 with
    // step 0.4 and a station at 0.5 the samples are 0, 0.25, 0.5, 0.75 and, from the last push, 1.
    auto add = [&](double b) {
        const int count = std::max(1, static_cast<int>(std::ceil((b - a) / step)));
        for (int k = 0; k < count; ++k) {
            out.push_back(a + (b - a) * k / count);
        }
        a = b;
    };
    for (double station : s) {
        if (station > from && station < to) {
            add(station);
        }
    }
    add(to);
    out.push_back(to);
    return out;
}

constexpr double SampleStepMm = 0.1;
// The least width along the surface of a band that had to be shortened to fit the strain. The band
// that takes the whole remaining rest may be narrower.
constexpr double MinBandMm = 1;

} // namespace

// Compares the surface with the straight cone through the radii at both ends, at equal heights
// along the axis, and returns the largest difference relative to the surface's radius. A cone
// radius of 10.1 mm over a surface radius of 10 mm is a strain of 0.01.
double BandStrain(const TProfile& profile, double fromS, double toS) {
    const double za = profile.axial(fromS), zb = profile.axial(toS);
    const double ra = profile.radius(fromS), rb = profile.radius(toS);
    if (zb - za < 1e-9) {
        return 0; // a flat ring: the band lies on the surface
    }
    // The step widens on stretches longer than 400 mm, which limits the samples to about 4000 plus
    // those the stations add.
    const std::vector<double> at =
        samples(profile, fromS, toS, std::max(SampleStepMm, (toS - fromS) / 4000));
    double worst = 0, z = za;
    for (std::size_t k = 1; k < at.size(); ++k) {
        // The height is summed from sample to sample instead of calling axial for each. No stretch
        // straddles a station, so each integral stays on one smooth cubic.
        z += integrate([&](double s) { return axialRate(profile.slope(s)); }, at[k - 1], at[k]);
        const double r = profile.radius(at[k]);
        const double band = ra + (z - za) / (zb - za) * (rb - ra);
        const double off = std::fabs(band - r);
        if (r > 1e-9) {
            // At a pole the relative difference has no meaning: a band that meets the pole adds
            // nothing, while one that misses it is infinitely strained, so that no finite limit
            // accepts it.
            worst = std::max(worst, off / r);
        } else if (off > 1e-6) {
            return INFINITY;
        }
    }
    return worst;
}

// Takes bands greedily from fromS, each as long as the strain allows, and starts the next exactly
// where the last ended, so the bands leave no gap.
std::vector<TProfileBand> CutBands(const TProfile& profile, double strain, double fromS,
                                   double toS) {
    std::vector<TProfileBand> bands;
    auto fits = [&](double a, double b) { return BandStrain(profile, a, b) <= strain; };
    double a = fromS;
    while (toS - a > 1e-9) {
        double b = toS;
        if (!fits(a, b)) {
            // Walks forward in steps of at most 1 mm up to the first end that fails. The walk ends
            // at toS at the latest, as the whole rest has just failed the same test.
            const double step = std::min(1.0, (toS - a) / 16);
            double lo = a, hi = std::min(a + step, toS);
            while (fits(a, hi)) {
                lo = hi;
                hi = std::min(hi + step, toS);
            }
            // Narrows the limit between the last end that fitted and the first that did not; from
            // a 1 mm step, 24 halvings reach 1e-7 mm. Taking lo keeps the band on the side that
            // fits.
            for (int k = 0; k < 60 && hi - lo > 1e-7; ++k) {
                const double mid = (lo + hi) / 2;
                (fits(a, mid) ? lo : hi) = mid;
            }
            b = lo;
            if (b - a < MinBandMm) {
                throw TFailure("at " + cm(a) +
                               " cm along the surface the profile curves too sharply for bands "
                               "within a strain of " +
                               plain(strain) +
                               "; cut it in gores (\"method\": \"gores\" or \"auto\")");
            }
        }
        // Tested before the band is added, so exactly MaxBandsPerProfile bands are still accepted.
        if (bands.size() == MaxBandsPerProfile) {
            throw TFailure("the profile needs more than " + std::to_string(MaxBandsPerProfile) +
                           " bands within a strain of " + plain(strain) +
                           "; allow more strain or cut it in gores");
        }
        TProfileBand band;
        band.fromS = a;
        band.toS = b;
        band.radius1 = profile.radius(a);
        band.radius2 = profile.radius(b);
        // The slant length of the cone between the two edges, not the arc length of the surface it
        // covers.
        band.distanceMm =
            std::hypot(profile.axial(b) - profile.axial(a), band.radius2 - band.radius1);
        // Keeps rounding from making the slant shorter than the difference of the radii, which no
        // cone can have.
        band.distanceMm = std::max(band.distanceMm, std::fabs(band.radius2 - band.radius1));
        band.maxStrain = BandStrain(profile, a, b);
        bands.push_back(band);
        a = b;
    }
    return bands;
}

namespace {

// The product −r''·r is the Gaussian curvature times r², so it tells how ball-like the surface is:
// 0 on a cone or cylinder, 1 at the equator of a sphere. Starting from 0 keeps the result from
// being negative.
double worstBulge(const TProfile& profile, double fromS, double toS) {
    double worst = 0;
    for (double s : samples(profile, fromS, toS, SampleStepMm)) {
        worst = std::max(worst, -profile.curvature(s) * profile.radius(s));
    }
    return worst;
}

} // namespace

// A gore of angle 2π/n is strained by about the square of that angle times the bulge over 8, so
// doubling the count quarters the strain. One count serves the whole stretch, set by its worst
// place.
TProfileGores CutGores(const TProfile& profile, double strain, double fromS, double toS) {
    const double bulge = worstBulge(profile, fromS, toS);
    auto strainOf = [&](int n) { return std::max(0.0, (2 * Pi / n) * (2 * Pi / n) * bulge / 8); };
    // n ≥ 2π·√(bulge / (8·strain)), settled on the exact test.
    const double least = 2 * Pi * std::sqrt(std::max(0.0, bulge) / (8 * strain));
    // The negated test also refuses NaN, which 0 / 0 gives when bulge and strain are both 0, and
    // infinity, before the value is converted to an integer.
    if (!(least <= MaxGores)) {
        throw TFailure("the profile curves so sharply that it needs more than " +
                       std::to_string(MaxGores) + " gores within a strain of " + plain(strain) +
                       "; measure more stations or allow more strain");
    }
    // Starts one below the computed count, in case rounding pushed it up, and at least at 3. For
    // bulge 1 and strain 0.01, least is about 22.2, so n starts at 22, whose strain of 0.0102 is
    // too much, and ends at 23 with 0.0093.
    int n = std::max(3, static_cast<int>(std::ceil(least)) - 1);
    while (strainOf(n) > strain) {
        ++n;
    }
    return {fromS, toS, n, strainOf(n)};
}

namespace {

// Appends the points of the edge x = sign·π·r(s)/n, y = s − origin from s = a to s = b (a
// excluded), halving each stretch until its chord is within `tolerance` of the curve.
void edgePoints(const TProfile& p, int n, double origin, double sign, double a, double b,
                double tolerance, std::vector<TPointMm>& out, int depth = 0) {
    // Half of one gore's share of the circumference: radius 40 mm and 8 gores give 15.7 mm to each
    // side. y is arc length, so the flat gore is as long as the surface, not as the axis.
    auto at = [&](double s) { return TPointMm{sign * Pi * p.radius(s) / n, s - origin}; };
    const TPointMm pa = at(a), pb = at(b);
    const double dx = pb.x - pa.x, dy = pb.y - pa.y, len = std::hypot(dx, dy);
    double worst = 0;
    // The quarter points matter as well as the middle, since an S-shaped stretch can cross its
    // chord exactly there. Each distance is taken at right angles to the chord, and the lower
    // limit on its length avoids a division by zero.
    for (double f : {0.25, 0.5, 0.75}) {
        const TPointMm q = at(a + (b - a) * f);
        worst = std::max(worst,
                         std::fabs((q.x - pa.x) * dy - (q.y - pa.y) * dx) / std::max(len, 1e-12));
    }
    if (worst > tolerance && depth < 30) {
        const double mid = (a + b) / 2;
        // The first half goes before the second, so the points come out in order along the edge;
        // each call that ends adds its end point alone, so joints are not doubled.
        edgePoints(p, n, origin, sign, a, mid, tolerance, out, depth + 1);
        edgePoints(p, n, origin, sign, mid, b, tolerance, out, depth + 1);
        return;
    }
    out.push_back(pb);
}

// Starts a new stretch at each station inside the gore, so stations are always points of the edge
// and no chord test spans two cubics.
std::vector<TPointMm> edge(const TProfile& p, const TProfileGores& g, double sign,
                           double tolerance) {
    std::vector<TPointMm> points{{sign * Pi * p.radius(g.fromS) / g.count, 0}};
    double a = g.fromS;
    for (double station : p.stationArcs()) {
        if (station > g.fromS && station < g.toS) {
            edgePoints(p, g.count, g.fromS, sign, a, station, tolerance, points);
            a = station;
        }
    }
    edgePoints(p, g.count, g.fromS, sign, a, g.toS, tolerance, points);
    return points;
}

} // namespace

// Runs across the start, along the right edge, across the far end and back down the left edge, so
// the path closes on its first point.
TPathMm GoreOutline(const TProfile& profile, const TProfileGores& gores, double toleranceMm) {
    const std::vector<TPointMm> right = edge(profile, gores, 1, toleranceMm);
    const std::vector<TPointMm> left = edge(profile, gores, -1, toleranceMm);
    TPathMm path;
    auto line = [&](TPointMm a, TPointMm b) {
        // Drops lines of no length: at a pole of radius 0 both edges meet in one point and that
        // end needs no line.
        if (a.x != b.x || a.y != b.y) {
            path.segments.push_back(TLineMm{a, b});
        }
    };
    line(left.front(), right.front()); // the first end, a point at a pole
    for (std::size_t k = 1; k < right.size(); ++k) {
        line(right[k - 1], right[k]);
    }
    line(right.back(), left.back()); // the far end
    for (std::size_t k = left.size() - 1; k > 0; --k) {
        line(left[k], left[k - 1]);
    }
    return path;
}

// The parts returned are in order along the surface. The two fixed methods give the whole length
// as one part; otherwise ball-like stretches become gores and the rest bands.
std::vector<TProfilePart> ProfileParts(const TProfile& profile, TProfileMethod method) {
    const double length = profile.length();
    if (method == TProfileMethod::Bands) {
        return {{false, 0, length}};
    }
    if (method == TProfileMethod::Gores) {
        return {{true, 0, length}};
    }
    // Runs of samples where the surface is ball-like.
    const std::vector<double> at = samples(profile, 0, length, SampleStepMm);
    std::vector<TProfilePart> runs;
    bool inRun = false;
    for (double s : at) {
        // The magnitude is used, so a surface curved strongly in the hollow direction counts as
        // well.
        const bool ball = std::fabs(profile.curvature(s) * profile.radius(s)) >= AutoGoreThreshold;
        if (ball && !inRun) {
            runs.push_back({true, s, s});
        } else if (ball) {
            runs.back().toS = s;
        }
        inRun = ball;
    }
    // Short gaps between gore runs join them; an end at a pole joins its neighbouring run.
    std::vector<TProfilePart> gores;
    // Runs from 10 to 20 mm and from 21.5 to 30 mm become one from 10 to 30, rather than leaving a
    // band of 1.5 mm between them.
    for (const TProfilePart& run : runs) {
        if (!gores.empty() && run.fromS - gores.back().toS < 2) {
            gores.back().toS = run.toS;
        } else {
            gores.push_back(run);
        }
    }
    // Near a pole the radius goes to 0 and takes the product with it, so even a perfect ball drops
    // below the threshold there; without this step its cap would be left to bands.
    if (!gores.empty() && profile.radius(0) <= 1e-9) {
        gores.front().fromS = 0;
    }
    if (!gores.empty() && profile.radius(length) <= 1e-9) {
        gores.back().toS = length;
    }
    std::vector<TProfilePart> parts;
    double s = 0;
    for (const TProfilePart& g : gores) {
        // A run of a single sample has no length. Skipping it leaves s where it was, so the next
        // band covers that place.
        if (g.toS - g.fromS < 1e-6) {
            continue;
        }
        // Fills the stretch before each gore part with bands: on a length of 100 with gores from
        // 30 to 60, the parts are bands 0 to 30, gores 30 to 60 and bands 60 to 100.
        if (g.fromS - s > 1e-9) {
            parts.push_back({false, s, g.fromS});
        }
        parts.push_back(g);
        s = g.toS;
    }
    // The rest after the last gore part, or the whole profile when no stretch was ball-like.
    if (length - s > 1e-9) {
        parts.push_back({false, s, length});
    }
    return parts;
}

} // namespace clubdeco::club

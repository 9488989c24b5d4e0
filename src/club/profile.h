// A curved club part measured as stations along its profile: the fitted surface of revolution,
// and its cut into the fewest cone bands or gores that the material can take without
// wrinkling. Lengths are millimetres; s is the arc length along the meridian from the first
// station, z the position along the axis.
#pragma once

#include "core/geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace clubdeco::club {

/// One measured station: its radius and where it lies, either along the surface from the
/// previous station (a tape on the club) or along the axis from the first one (calipers).
struct TProfileStation {
    double radiusMm = 0;
    std::optional<double> distanceMm; ///< from the previous station, along the surface
    std::optional<double> zMm;        ///< from the first station, along the axis
};

/// The profile r(s) as an interpolating cubic spline with not-a-knot ends, continuous in r''.
/// Stations placed along the axis get the arc length along the fitted curve between them.
class TProfile {
  public:
    /// Fits the stations. Throws TFailure whose message starts with `where` ("club.json:
    /// section 'body'") and names the station at fault: fewer than two, a negative radius, a
    /// station nearer its neighbour than its change of radius, one before its neighbour along
    /// the axis, or two at the same place.
    static TProfile Fit(const std::vector<TProfileStation>& stations, const std::string& where);

    double length() const { return s_.back(); }
    /// The stations' arc lengths, from 0 to length().
    const std::vector<double>& stationArcs() const { return s_; }
    const std::vector<double>& stationRadii() const { return r_; }

    double radius(double s) const;
    double slope(double s) const;     ///< dr/ds
    double curvature(double s) const; ///< d²r/ds²
    /// The position along the axis, ∫ √(1 − r'²) ds from the first station.
    double axial(double s) const;

    /// How far the spline runs past the larger or smaller of its two neighbouring stations'
    /// radii, the worst over all intervals: above 0.1 mm the stations are too far apart.
    double overshootMm() const { return overshoot_; }

  private:
    std::vector<double> s_, r_, m_; // stations' arc lengths, radii and slopes dr/ds
    std::vector<double> z_;         // the stations' axial positions
    double overshoot_ = 0;

    std::size_t interval(double s) const;
    double slopeIn(std::size_t i, double s) const;
    double axialWithin(std::size_t i, double from, double to) const;
    void fitSlopes();
    void measureAxial();
};

/// A chord frustum from the profile's point at `fromS` to the one at `toS`.
struct TProfileBand {
    double fromS = 0, toS = 0;
    double radius1 = 0, radius2 = 0; ///< at fromS and toS
    double distanceMm = 0;           ///< the chord's length in the meridian plane
    double maxStrain = 0;            ///< the largest |r_band(z) − r(z)| / r(z) along it
};

/// The largest circumferential strain of the chord frustum between the profile's points at
/// `fromS` and `toS`, compared at equal heights along the axis.
double BandStrain(const TProfile& profile, double fromS, double toS);

inline constexpr std::size_t MaxBandsPerProfile = 1000;

/// The fewest chord frustums covering [fromS, toS], each within `strain`: each as long as the
/// strain allows, from `fromS` on. Throws TFailure when a band would be shorter than 1 mm or
/// more than MaxBandsPerProfile are needed.
std::vector<TProfileBand> CutBands(const TProfile& profile, double strain, double fromS,
                                   double toS);

/// n gores of [fromS, toS]: each of half-width π·r(s)/n along the meridian.
struct TProfileGores {
    double fromS = 0, toS = 0;
    int count = 0;
    double maxStrain = 0; ///< (2π/n)²·max(−r''·r)/8, at least 0
};

inline constexpr int MaxGores = 360;

/// The fewest gores (at least 3) whose transverse strain (2π/n)²·(−r''·r)/8 stays within
/// `strain` everywhere on [fromS, toS]. Throws TFailure when more than MaxGores are needed.
TProfileGores CutGores(const TProfile& profile, double strain, double fromS, double toS);

/// One gore's cut outline in its own millimetres: the centre line on the y axis, y = 0 at
/// `fromS` and growing along the meridian, the edges at x = ±π·r(s)/n, followed within
/// `toleranceMm`. A pole is a point; an end with r > 0 a straight edge.
TPathMm GoreOutline(const TProfile& profile, const TProfileGores& gores, double toleranceMm = 0.02);

enum class TProfileMethod { Bands, Gores, Auto };

/// A stretch of the profile and how it is cut.
struct TProfilePart {
    bool gores = false;
    double fromS = 0, toS = 0;
};

/// The threshold of |K|·r² = |r''·r| from which `auto` cuts gores.
inline constexpr double AutoGoreThreshold = 0.5;

/// How `method` divides the whole profile: one part for bands or gores; for auto, the
/// stretches where |r''·r| reaches AutoGoreThreshold in gores (extended to an end that is a
/// pole), the rest in bands.
std::vector<TProfilePart> ProfileParts(const TProfile& profile, TProfileMethod method);

} // namespace clubdeco::club

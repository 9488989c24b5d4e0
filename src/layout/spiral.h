// Spiral (barber-pole) stripes on a section: helices round the club unrolled onto its
// template. A helix of constant pitch unrolls to an Archimedean spiral about the sector's apex,
// one at a constant angle to the club's length to a logarithmic spiral; on a cylinder both are
// straight lines.
#pragma once

#include "core/geometry.h"
#include "layout/template.h"

#include <vector>

namespace clubdeco {

/// Starts, pitch or angle and hand of a spiral, and where it starts round the club.
struct TSpiral {
    int starts = 0;        ///< curves round the club, evenly spaced; 0 for none
    double pitchMm = 0;    ///< the advance along the club's axis per turn; 0 with an angle
    double angleDeg = 0;   ///< the constant angle to the club's length; 0 with a pitch
    bool leftHand = false; ///< right-handed (as a common screw thread) unless set
    /// Where the first curve crosses the section's first end (as typed), in turns round the
    /// club from the template's seam, measured the way the club's first section runs. A
    /// profile's bands carry it over from band to band so that their stripes meet.
    double phaseTurns = 0;

    bool empty() const { return starts <= 0; }
};

inline constexpr int MaxSpiralStarts = 24;
inline constexpr double MinSpiralAngleDeg = 5, MaxSpiralAngleDeg = 85;
inline constexpr double MaxSpiralPitchCm = 1000;
/// The most turns one curve makes on a section: more is refused, which bounds the drawing.
inline constexpr double MaxSpiralTurns = 500;
/// The most turns all the curves of a spiral make together on a section.
inline constexpr double MaxSpiralTotalTurns = 2000;
/// The largest distance of a drawn chord from the exact curve.
inline constexpr double SpiralToleranceMm = 0.02;

/// How far round the club (in radians, the way the template runs from its left edge) a curve
/// turns between the narrow end (or a cylinder's top edge) and the point at `v` (a sector's
/// distance from the apex, a rectangle's y), right-handed: the spiral's unsigned advance.
double SpiralAdvance(const TTemplate& shape, const TSpiral& spiral, double v);

/// The spiral's curves on a sector or rectangle template, flattened to chords within
/// SpiralToleranceMm of the exact curves and clipped to the template: a curve that leaves
/// through one straight edge goes on from the other at the same distance. `firstEndWide`: the
/// section was typed wide end first (its first end is the template's outer arc). Throws
/// TFailure when a curve turns more than MaxSpiralTurns times, or all of them together more
/// than MaxSpiralTotalTurns.
TPathMm SpiralPaths(const TTemplate& shape, const TSpiral& spiral, bool firstEndWide);

/// How much `phaseTurns` grows over a cone section from radius r1 to r2 (its first and second
/// ends, millimetres) along `distanceMm` of surface: the next section's phase starts there.
double SpiralPhaseChange(const TSpiral& spiral, double r1, double r2, double distanceMm);

/// One stripe of a template cut along its stripes: a closed cut line of its own.
struct TStripePiece {
    int index = 1; ///< 1 … count, from the left edge round the club
    int count = 1;
    TTemplate shape; ///< a stripe template, its box from the origin
    /// The whole template's millimetres → the stripe's own, and back.
    TTransformMm fromWhole, toWhole;
    double lengthMm = 0;    ///< along its middle, from end to end of the section
    double narrowestMm = 0; ///< across, square to its edges
    double widestMm = 0;
    /// The middle of its centre line in its own millimetres, and its width there along the
    /// club's round (a row across it): where a label goes and how long it may be.
    TPointMm middleMm;
    double rowMm = 0;
};

/// The template cut along its spiral's curves (or, without a spiral, along `stripes` straight
/// stripes at equal angles) into one closed piece per stripe, each joined across the seam.
/// Throws TFailure for a template that is no sector or rectangle, no curves to cut along, or a
/// stripe that would wind more than once round the unrolled sector's apex (it would lie over
/// itself).
std::vector<TStripePiece> StripePieces(const TTemplate& whole, const TSpiral& spiral, int stripes,
                                       bool firstEndWide);

} // namespace clubdeco

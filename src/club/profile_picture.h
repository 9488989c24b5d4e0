// A profile section as a side view: the fitted curve, the stations and the pieces it is cut
// into, each with its place on the club and its largest strain. Millimetres: z along the axis
// from the first station, r the radius.
#pragma once

#include "club/club_file.h"

#include <string>
#include <vector>

namespace clubdeco::club {

/// A point of the side view: `z` along the axis, `r` the radius there.
struct TSidePoint {
    double z = 0, r = 0;
};

/// One band, or the gores of one stretch, where it lies on the profile.
struct TProfilePiece {
    std::string name; ///< "body band 2 of 5", "knob gore"
    bool gores = false;
    int count = 1;             ///< band K of count; gores: how many round the club
    double fromS = 0, toS = 0; ///< along the surface from the first station
    TSidePoint from, to;       ///< the piece's ends on the profile
    double maxStrain = 0;      ///< its largest strain, as a fraction
    /// Gores: the profile from `from` to `to`, each point on the curve; bands leave it empty
    /// (a band is the straight chord between its ends).
    std::vector<TSidePoint> edge;
};

struct TProfilePicture {
    std::vector<TSidePoint> curve;    ///< the fitted profile from its first station to its last
    std::vector<TSidePoint> stations; ///< as fitted
    std::vector<TProfilePiece> pieces;
    /// Why the profile cannot be cut in pieces (too sharp a tip for bands); empty when cut.
    std::string cutFailure;
    double allowedStrain = 0.02;
    double overshootMm = 0; ///< how far the curve swings past its stations
    double lengthZ = 0;     ///< the last station's z
    double largestR = 0;    ///< the curve's largest radius

    /// The piece at `z`; the first of two that meet there; nullptr outside the profile.
    const TProfilePiece* pieceAt(double z) const;
};

/// The side view of profile section `section` (one with a profile), as the club file
/// `fileName` would cut it. Throws TFailure naming the file, the section and the station when
/// the stations cannot be fitted; a profile that fits but cannot be cut has its reason in
/// `cutFailure` and no pieces.
TProfilePicture ProfilePictureOf(const TClubSection& section, const std::string& fileName);

} // namespace clubdeco::club

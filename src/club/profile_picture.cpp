// The side view of a profile section: the fitted curve sampled along the surface, and the
// pieces the club file's cut makes of it, placed by their arc lengths.
#include "club/profile_picture.h"

#include "club/profile_sections.h"
#include "core/failure.h"

#include <algorithm>

namespace clubdeco::club {

namespace {

// Enough points that the curve looks smooth at any window size: a club part is at most some
// tens of centimetres, drawn a few hundred pixels long.
constexpr int CurveSteps = 400;
constexpr int EdgeSteps = 60;

TSidePoint pointAt(const TProfile& profile, double s) {
    return {profile.axial(s), profile.radius(s)};
}

} // namespace

const TProfilePiece* TProfilePicture::pieceAt(double z) const {
    for (const TProfilePiece& piece : pieces) {
        if (z >= piece.from.z && z <= piece.to.z) {
            return &piece;
        }
    }
    return nullptr;
}

TProfilePicture ProfilePictureOf(const TClubSection& section, const std::string& fileName) {
    const TProfile profile = FitClubProfile(section, fileName);
    TProfilePicture picture;
    picture.allowedStrain = section.profile->strain;
    picture.overshootMm = profile.overshootMm();
    const double length = profile.length();
    for (int k = 0; k <= CurveSteps; ++k) {
        picture.curve.push_back(pointAt(profile, length * k / CurveSteps));
    }
    for (double s : profile.stationArcs()) {
        picture.stations.push_back(pointAt(profile, s));
    }
    picture.lengthZ = picture.stations.back().z;
    for (const TSidePoint& point : picture.curve) {
        picture.largestR = std::max(picture.largestR, point.r);
    }
    for (const TSidePoint& point : picture.stations) {
        picture.largestR = std::max(picture.largestR, point.r);
    }

    // The pieces exactly as the club is cut: one section alone cuts as it does among others.
    TClub club;
    club.fileName = fileName;
    club.sections.push_back(section);
    TClub expanded;
    try {
        expanded = ExpandProfiles(club);
    } catch (const TFailure& failure) {
        picture.cutFailure = failure.what();
        return picture;
    }
    for (const TClubSection& piece : expanded.sections) {
        const TProfileOrigin& origin = *piece.origin;
        TProfilePiece out;
        out.name = piece.name;
        out.gores = origin.gores;
        out.count = origin.count;
        out.fromS = origin.fromCm * 10;
        out.toS = origin.toCm * 10;
        out.from = pointAt(profile, out.fromS);
        out.to = pointAt(profile, out.toS);
        out.maxStrain = origin.maxStrain;
        if (out.gores) {
            for (int k = 0; k <= EdgeSteps; ++k) {
                out.edge.push_back(
                    pointAt(profile, out.fromS + (out.toS - out.fromS) * k / EdgeSteps));
            }
        }
        picture.pieces.push_back(std::move(out));
    }
    return picture;
}

} // namespace clubdeco::club

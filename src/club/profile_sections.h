// A club's profile sections turned into the sections they are cut into: each band an ordinary
// section (two ends and a distance), the gores one section of their own.
#pragma once

#include "club/club_file.h"
#include "club/profile.h"

#include <string>
#include <vector>

namespace clubdeco::club {

/// The profile's stations in millimetres (the file's numbers are checked when it is read).
std::vector<TProfileStation> ProfileStations(const TClubProfile& profile);

/// The fitted profile of a profile section; failures start with "FILE: section 'NAME'".
TProfile FitClubProfile(const TClubSection& section, const std::string& fileName);

/// The club with each profile section replaced, in place, by the sections it is cut into:
/// bands "body band 2 of 5" with the section's copies, guides and tab, and gores "knob gore"
/// with n times its copies. Every other section is kept as it is. Throws TFailure.
TClub ExpandProfiles(const TClub& club);

/// Warnings about profiles (a spline that swings past its stations), one line each.
std::vector<std::string> ProfileWarnings(const TClub& club);

} // namespace clubdeco::club

// A club file: a club's name and its sections, each with its two ends, its distance along the
// surface, its copies and its decoration guides. Lengths in the file are centimetres.
#pragma once

#include "club/profile.h"
#include "core/artwork.h"
#include "layout/spiral.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clubdeco::club {

/// How one end of a section was measured.
enum class TEndKind { Diameter, Circumference };

struct TSectionEnd {
    TEndKind kind = TEndKind::Diameter;
    std::string text; ///< the number as written in the file (C locale)
};

/// One station of a measured profile, as written in the file (C-locale number texts).
struct TProfileStationText {
    TEndKind kind = TEndKind::Diameter;
    std::string sizeText;     ///< the diameter or circumference
    std::string distanceText; ///< along the surface from the previous station; or empty
    std::string zText;        ///< along the axis from the first station; or empty
};

/// A curved part measured as stations, cut into bands or gores when the club is computed.
struct TClubProfile {
    std::vector<TProfileStationText> stations;
    TProfileMethod method = TProfileMethod::Bands;
    double strain = 0.02; ///< the largest strain the material takes, as a fraction
};

/// Where a generated section came from: a band or the gores of a profile section.
struct TProfileOrigin {
    std::string section; ///< the profile section's name
    bool gores = false;
    int index = 1, count = 1;    ///< band K of N; gores: 1 of 1
    double fromCm = 0, toCm = 0; ///< along the surface from the first station
    double maxStrain = 0;
    /// Gores: one gore's cut line (millimetres, its centre line on the y axis from y = 0), its
    /// widest and its area.
    TPathMm goreOutline;
    double goreWidthMm = 0, goreAreaCm2 = 0;
};

/// Artwork wrapped onto a section's template: the file (a relative name taken from the club
/// file's folder) and the mapping.
struct TClubArtwork {
    std::string file;
    TWrap wrap = TWrap::Fit;
};

struct TClubSection {
    std::string name;
    TSectionEnd end1;
    TSectionEnd end2;
    std::string distanceText; ///< as written in the file
    int copies = 1;
    int stripes = 0;      ///< segments around the club; 0 when not asked for
    int bands = 0;        ///< bands along the surface; 0 when not asked for
    bool notches = false; ///< marks at a quarter, half and three quarters round
    double tabCm = 0;     ///< glue tab width; 0 for none
    TSpiral spiral;       ///< spiral stripes; no starts when not asked for
    std::optional<TClubArtwork> artwork;
    /// A profile section: the stations in place of the two ends and the distance.
    std::optional<TClubProfile> profile;
    /// A band made from a profile section.
    std::optional<TProfileOrigin> origin;
};

struct TClub {
    std::string fileName; ///< as the user named it, for messages
    std::string name;
    std::vector<TClubSection> sections;
};

inline constexpr int MaxCopies = 1000;
inline constexpr int MaxStripes = 360;
inline constexpr int MaxBands = 100;
inline constexpr double MinStrain = 0.001, MaxStrain = 0.2;
inline constexpr std::size_t MaxStations = 1000;
/// The longest club file read, in bytes (a device such as /dev/zero never ends), and the
/// longest line of `compute --batch`.
inline constexpr std::size_t MaxClubFileBytes = std::size_t{256} << 20;
inline constexpr int MaxProfileCm = 1000; ///< any one size, distance or z of a profile

/// Reads a club from the text of its file. Throws TFailure naming `fileName`, the section and
/// the field: "club.json: section 'body': copies must be a whole number of at least 1".
/// Syntax errors give the line and column. Fields the schema does not know are refused.
TClub ParseClub(std::string_view text, std::string_view fileName);

/// The bytes of the club file at `path`. A folder, a file that cannot be opened and a read
/// error at any point are told as "PATH: cannot be read: REASON".
std::string ReadClubText(const std::string& path);
/// The bytes of the club file open as `file`, to its end; `path` names it in messages.
std::string ReadClubTextFrom(std::FILE* file, const std::string& path);

/// Reads and parses the file at `path`.
TClub ReadClubFile(const std::string& path);
/// Reads the club file open as `file` to its end and parses it; `path` names it in messages.
/// A read error at any point is told as "PATH: cannot be read: REASON", never as the syntax
/// of the bytes read before it.
TClub ReadClubFrom(std::FILE* file, const std::string& path);

} // namespace clubdeco::club

// A club file: a club's name and its sections, each with its two ends, its distance along the
// surface, its copies and its decoration guides. Lengths in the file are centimetres.
#pragma once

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
};

struct TClub {
    std::string fileName; ///< as the user named it, for messages
    std::string name;
    std::vector<TClubSection> sections;
};

inline constexpr int MaxCopies = 1000;
inline constexpr int MaxStripes = 360;
inline constexpr int MaxBands = 100;

/// Reads a club from the text of its file. Throws TFailure naming `fileName`, the section and
/// the field: "club.json: section 'body': copies must be a whole number of at least 1".
/// Syntax errors give the line and column. Fields the schema does not know are refused.
TClub ParseClub(std::string_view text, std::string_view fileName);

/// Reads and parses the file at `path`.
TClub ReadClubFile(const std::string& path);

} // namespace clubdeco::club

// A section's calculation: compute's fifteen steps for a sector, or a rectangle for a cylinder,
// with the section's area and arc lengths.
#pragma once

#include "club/club_file.h"
#include "core/decoration.h"
#include "layout/spiral.h"
#include "layout/template.h"

#include <string>
#include <string_view>

namespace clubdeco::club {

struct TSectionResult {
    TTemplateKind shape = TTemplateKind::Sector;
    /// A sector: the whole record as compute fills it. A rectangle: R1, R2, Dist, Shift and
    /// RDiff (0); the sector's fields stay 0.
    TDecoration record{};
    double widthCm = 0;        ///< a rectangle's width: the circumference
    double areaCm2 = 0;        ///< the surface covered: π·(R1 + R2)·Dist
    double innerArcCm = 0;     ///< the shorter arc; a rectangle's width
    double outerArcCm = 0;     ///< the longer arc; a rectangle's width
    bool firstEndWide = false; ///< typed wide end first: the first end is the outer arc
    /// A gore of a profile: its cut line, widest and length in millimetres.
    TPathMm goreOutline;
    double goreWidthMm = 0, goreLengthMm = 0;
};

/// Whether the entries describe a cylinder: both diameters read and equal as the record stores
/// the radii, exactly where compute would divide by zero. False for an entry that cannot be
/// read (compute tells why).
bool IsCylinder(const TEntries& entries, std::string_view separator);

/// Computes the entries, read with `separator`, as `compute` does. Equal diameters give a
/// rectangle when `cylinderOk`, and otherwise fail as `compute` fails. Throws TFailure.
TSectionResult ComputeEntries(const TEntries& entries, std::string_view separator, bool cylinderOk);

struct TClubSectionResult {
    TEntries entries; ///< "." as decimal separator; a circumference's end as its diameter
    TSectionResult result;
};

/// Computes a club section. Failures are told in words that name the file, the section and
/// the field: "club.json: section 'body': distance 3 is shorter than the difference of the
/// radii 4; the section cannot exist".
TClubSectionResult ComputeClubSection(const TClubSection& section, std::string_view fileName);

/// The section's template: its sector (typed wide end first, the same sector as narrow end
/// first) or its cylinder's rectangle, with the guides asked for and a tab `tabMm` wide.
/// Throws TFailure for a spiral that turns too often to draw.
TTemplate TemplateOf(const TSectionResult& section, int stripes = 0, int bands = 0,
                     bool notches = false, double tabMm = 0, const TSpiral& spiral = {});

/// The shortest text, "." as separator, that ReadNumber reads back as exactly `value`.
std::string ExactEntryText(long double value);

} // namespace clubdeco::club

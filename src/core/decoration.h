// The program's record of the pattern: entries, derived dimensions and printer scale.
#pragma once

#include <string>
#include <string_view>

namespace clubdeco {

/// Lengths in centimetres, Alpha in radians. Every field is a double.
struct TDecoration {
    double Dist;      ///< distance between the two circles along the surface
    double UpDist;    ///< inner radius of the sector (apex to circle 1)
    double R1;        ///< radius of circle 1
    double R2;        ///< radius of circle 2
    double BigR;      ///< outer radius of the sector (apex to circle 2)
    double RDiff;     ///< R2 − R1
    double SideA;     ///< half-chord of the inner arc
    double SideB;     ///< half-chord of the outer arc
    double SideDiff;  ///< SideB − SideA
    double Height;    ///< axial height of the frustum
    double Alpha;     ///< half of the sector's opening angle
    double EdgeRise;  ///< vertical extent of each straight edge
    double InnerRise; ///< apex down to the inner arc's ends
    double W;         ///< inner arc's ends down to the outer arc's lowest point
    double Shift;     ///< vertical print offset
    double PixPerMmX; ///< printer pixels per millimetre, horizontally (written by printing)
    double PixPerMmY; ///< printer pixels per millimetre, vertically (written by printing)
};

/// A field of the record by name, for listings (JSON) and checks over every field.
struct TDecorationField {
    const char* name;
    double TDecoration::*field;
};

/// Every field, in the record's declared order.
inline constexpr TDecorationField DecorationFields[] = {
    {"Dist", &TDecoration::Dist},
    {"UpDist", &TDecoration::UpDist},
    {"R1", &TDecoration::R1},
    {"R2", &TDecoration::R2},
    {"BigR", &TDecoration::BigR},
    {"RDiff", &TDecoration::RDiff},
    {"SideA", &TDecoration::SideA},
    {"SideB", &TDecoration::SideB},
    {"SideDiff", &TDecoration::SideDiff},
    {"Height", &TDecoration::Height},
    {"Alpha", &TDecoration::Alpha},
    {"EdgeRise", &TDecoration::EdgeRise},
    {"InnerRise", &TDecoration::InnerRise},
    {"W", &TDecoration::W},
    {"Shift", &TDecoration::Shift},
    {"PixPerMmX", &TDecoration::PixPerMmX},
    {"PixPerMmY", &TDecoration::PixPerMmY},
};

/// The five results the window shows, in its order.
inline constexpr TDecorationField ResultFields[] = {
    {"UpDist", &TDecoration::UpDist}, {"BigR", &TDecoration::BigR}, {"SideA", &TDecoration::SideA},
    {"SideB", &TDecoration::SideB},   {"W", &TDecoration::W},
};

/// The four entry texts: Diameter 1, Diameter 2, Distance, Vertical shift for print.
struct TEntries {
    std::string d1;
    std::string d2;
    std::string dist;
    std::string shift;
};

/// The window's initial entries written with `separator` (4,385 / 5,97 / 4 / 0 with a comma).
TEntries DefaultEntries(std::string_view separator);

/// Fills `d` from the entries in fifteen steps, each evaluated at extended precision and
/// stored as a double, reading numbers with `separator`. Either diameter may be the narrow
/// end: right after R2 is stored, the radii are exchanged when R1 is the larger. A refused
/// text, a negative length or a floating-point fault throws TFailure carrying its step: the
/// fields of earlier steps keep their new values, the rest their old ones.
void ComputeInto(TDecoration& d, const TEntries& entries, std::string_view separator);

/// The one record of the window, zero-filled at start. Compute writes it; the window's
/// drawing and printing read it.
extern TDecoration Decoration;

/// ComputeInto the window's record, with the current decimal separator.
void ComputeDecoration(std::string_view d1Text, std::string_view d2Text, std::string_view distText,
                       std::string_view shiftText);

} // namespace clubdeco

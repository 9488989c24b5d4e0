// The program's record of the pattern: entries, derived dimensions and printer scale.
#pragma once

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

/// The one record, zero-filled at start. Compute writes it; drawing and printing read it.
extern TDecoration Decoration;

/// Fills the record from the four entry texts in fifteen steps, each evaluated at extended
/// precision and stored as a double. Either diameter may be the narrow end: right after R2 is
/// stored, the radii are exchanged when R1 is the larger. A refused text, a negative length or
/// a floating-point fault throws TFailure carrying its step: the fields of earlier steps keep
/// their new values, the rest their old ones.
void ComputeDecoration(std::string_view d1Text, std::string_view d2Text,
                       std::string_view distText, std::string_view shiftText);

} // namespace clubdeco

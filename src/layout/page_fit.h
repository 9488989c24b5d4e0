// Whether the design's one-page placement holds the whole outline: the apex 105 mm from the
// printable area's left edge and Shift below its top edge.
#pragma once

#include "core/calibration.h"
#include "core/geometry.h"
#include "layout/sector.h"

#include <optional>
#include <string>

namespace clubdeco {

/// How far (mm) the outline runs past each edge of the printable area; 0 where it stays in.
struct TPageOverrun {
    double left = 0, right = 0, top = 0, bottom = 0;

    bool fits() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
};

/// Template millimetres to millimetres from the printable area's top-left corner, as the
/// one-page print places them.
TTransformMm PagePlacement(double shiftMm);

/// The overrun of the sector placed on a printable area of that size.
TPageOverrun PageOverrun(const TSectorMm& sector, double shiftMm, double printableWidthMm,
                         double printableHeightMm);
/// The overrun of an outline placed in millimetres from the printable area's top-left corner
/// and drawn at a printer's `correction` about that corner: what the printer puts on paper.
TPageOverrun PageOverrun(const TPathMm& placedOutline, double printableWidthMm,
                         double printableHeightMm, const TScaleCorrection& correction = {});

/// The message that refuses a page the outline does not fit, naming each edge it runs past
/// (left, right, top, bottom) with one decimal: "The outline does not fit the page: it runs
/// 34.1 mm past the right edge and 12.0 mm past the bottom edge. Print it over …".
std::string PageOverrunMessage(const TPageOverrun& overrun);
/// Its first sentence alone: "The outline does not fit the page: it runs … edge."
std::string PageOverrunSentence(const TPageOverrun& overrun);

/// A template longer than this in either direction is larger than any club: its entries were
/// most likely typed in millimetres.
inline constexpr double PlausibleTemplateMm = 1000;

/// The warning for a template whose outline is `widthMm` × `heightMm` when either is longer
/// than PlausibleTemplateMm: "this template is 3.62 m wide; the entries are in cm — were they
/// typed in mm?" (after "warning: " on the command line); nullopt otherwise.
std::optional<std::string> TemplateSizeWarning(double widthMm, double heightMm);
/// The same for the record's sector, as it unrolls.
std::optional<std::string> TemplateSizeWarning(const TDecoration& d);

/// An overrun with one decimal in C-locale digits, rounded to nearest but never below 0.1
/// (the user is never told an outline runs 0.0 mm past an edge); one past what a length holds
/// (a shift of 1e308 cm) is "more than 1e+308", never "inf".
std::string OverrunDecimal(double mm);

} // namespace clubdeco

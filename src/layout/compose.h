// Pages of a planned layout drawn on a page surface: cut lines, marks, labels, rulers and the
// scale box. Cut lines alone are black and solid; everything else has a colour of its own.
#pragma once

#include "core/page_surface.h"
#include "layout/pieces.h"
#include "layout/sector.h"
#include "layout/tiles.h"

#include <optional>
#include <string>

namespace clubdeco {

/// A template as the pages show it.
struct TTemplateMm {
    TPathMm outline;                  ///< the closed cut outline, in template millimetres
    std::optional<TLineMm> checkEdge; ///< a straight edge whose length is written along it
    std::string entries;              ///< names the pattern on every label
};

/// The sector's template; its check length is the left straight edge, the distance entered.
TTemplateMm SectorTemplate(const TSectorMm& sector, std::string entries);

namespace layout_style {
inline constexpr Color MarkColor = 0x0072B2;    ///< marks, rulers, scale box
inline constexpr Color LabelColor = 0x0072B2;   ///< text
inline constexpr Color FoldColor = 0xD55E00;    ///< fold lines of tabs
inline constexpr Color OverlapColor = 0xDCEBF7; ///< overlap strips, filled
inline constexpr double CutWidthMm = 0.2;
inline constexpr double MarkWidthMm = 0.15;
inline constexpr double RulerLengthMm = 100;
inline constexpr double RegistrationRadiusMm = 2.5;
inline constexpr double SeamTickMm = 3; ///< along the seam on each side of the crossing
/// The scale box: inside 100 × 50 mm, outside 4 × 2 in.
inline constexpr double ScaleInnerWMm = 100, ScaleInnerHMm = 50;
inline constexpr double ScaleOuterWMm = 4 * 25.4, ScaleOuterHMm = 2 * 25.4;
} // namespace layout_style

/// The line that tells the user how to check the scale.
extern const char* const ScaleBoxInstruction;

/// Every page of the tiles, in the plan's order.
void DrawTiles(TPageSurface& surface, const TTilesPlan& plan, const TTemplateMm& shape);
/// Every piece on its own page, in order.
void DrawPieces(TPageSurface& surface, const TPiecesPlan& plan, const std::string& entries);

} // namespace clubdeco

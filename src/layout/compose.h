// Pages of a planned layout drawn on a page surface: cut lines, decoration guides, marks,
// labels, rulers and the scale box. Cut lines alone are black and solid; everything else has a
// colour of its own.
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
    /// Decoration guides (stripes, bands, notches) in template millimetres, dashed; every
    /// page shows the part that lies on it.
    TPathMm guides;
};

/// What the pages carry besides the template and its labels.
struct TPageMarks {
    bool rulers = true; ///< a 100 mm ruler along x and one along y on every page
};

/// The sector's template; its check length is the left straight edge, the distance entered.
TTemplateMm SectorTemplate(const TSectorMm& sector, std::string entries);

namespace layout_style {
inline constexpr Color MarkColor = 0x0072B2;    ///< marks, rulers, scale box
inline constexpr Color LabelColor = 0x0072B2;   ///< text
inline constexpr Color FoldColor = 0xD55E00;    ///< fold lines of tabs
inline constexpr Color OverlapColor = 0xDCEBF7; ///< overlap strips, filled
inline constexpr Color GuideColor = 0x009E73;   ///< decoration guides, dashed
inline constexpr double CutWidthMm = 0.2;
inline constexpr double MarkWidthMm = 0.15;
inline constexpr double GuideWidthMm = 0.15;
inline constexpr double GuideDashMm[] = {2, 1.5}; ///< on, off
inline constexpr double RulerLengthMm = 100;
inline constexpr double RegistrationRadiusMm = 2.5;
inline constexpr double SeamTickMm = 3; ///< along the seam on each side of the crossing
/// The scale box: inside 100 × 50 mm, outside 4 × 2 in.
inline constexpr double ScaleInnerWMm = 100, ScaleInnerHMm = 50;
inline constexpr double ScaleOuterWMm = 4 * 25.4, ScaleOuterHMm = 2 * 25.4;
} // namespace layout_style

/// The line that tells the user how to check the scale.
extern const char* const ScaleBoxInstruction;

/// The pen of decoration guides: dashed, in the guide colour.
TPenMm GuidePen();

/// Every page of the tiles, in the plan's order.
void DrawTiles(TPageSurface& surface, const TTilesPlan& plan, const TTemplateMm& shape,
               const TPageMarks& marks = {});
/// Every piece on its own page, in order; `guides` (template millimetres) are cut to each
/// piece's own part of the sector, its tab left clear.
void DrawPieces(TPageSurface& surface, const TPiecesPlan& plan, const std::string& entries,
                const TPageMarks& marks = {}, const TPathMm& guides = {});

/// The parts of `path` (template millimetres) that lie between the two radial lines at
/// `fromAngle` and `toAngle` (from the axis of symmetry, positive towards +x; at most π
/// apart), in the path's order. Lines through the wedge and arcs about the apex are cut
/// exactly.
TPathMm ClippedToWedge(const TPathMm& path, double fromAngle, double toAngle);

} // namespace clubdeco

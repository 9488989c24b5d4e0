// Pages of a planned layout drawn on a page surface: cut lines, decoration guides, marks,
// labels, rulers and the scale box. Cut lines alone are black and solid; everything else has a
// colour of its own.
#pragma once

#include "core/page_surface.h"
#include "layout/pieces.h"
#include "layout/sector.h"
#include "layout/template.h"
#include "layout/tiles.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clubdeco {

/// Where rulers, the scale box and labels go on pages of tiles, pieces and club sheets.
enum class TMarksPlacement {
    Outside, ///< where they touch no template, as far as the page has room
    Inside,  ///< wherever there is room, on the template or off it
    None,    ///< left out; registration marks and the page's own label stay
};
/// "outside", "inside", "none": the placement's name in options and settings.
const char* MarksPlacementName(TMarksPlacement placement);
/// The placement named (as MarksPlacementName names it), or none.
std::optional<TMarksPlacement> MarksPlacementByName(std::string_view name);

/// What the pages carry besides the template and its labels.
struct TPageMarks {
    bool rulers = true; ///< a 100 mm ruler along x and one along y on every page
    TMarksPlacement placement = TMarksPlacement::Outside;
    /// The document's number of the layout's first page, and its count of pages (0: the
    /// layout's own), for "sheet K of N" on every page.
    int firstSheet = 1;
    int sheetCount = 0;
};

/// "sheet 2 of 7 · print at 100 % (actual size)": the line every page of tiles, pieces and
/// club sheets carries, so that a stack of printed sheets is complete and its scale known.
std::string SheetLine(int sheet, int count);

/// A ruler `lengthMm` long (whole centimetres) with its scale line at `base` from `x0`: a tick
/// every millimetre, longer every 5 and 10, numbered every 10, "mm" after its end. It rises
/// RulerRiseMm above its base.
void DrawRuler(TPageSurface& surface, double x0, double base, int lengthMm);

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
inline constexpr double FoldDashMm[] = {3, 1.5};  ///< on, off
/// A rough width of a character as a share of the font's height: enough to keep a label clear
/// of the outline, or inside its template.
inline constexpr double CharWidth = 0.55;
inline constexpr double RulerLengthMm = 100;
inline constexpr double RulerRiseMm = 6.4; ///< tick and number above a ruler's scale line
inline constexpr double RegistrationRadiusMm = 2.5;
inline constexpr double SeamTickMm = 3; ///< along the seam on each side of the crossing
/// The scale box: inside 100 × 50 mm, outside 4 × 2 in.
inline constexpr double ScaleInnerWMm = 100, ScaleInnerHMm = 50;
inline constexpr double ScaleOuterWMm = 4 * 25.4, ScaleOuterHMm = 2 * 25.4;
} // namespace layout_style

/// The line that tells the user how to check the scale.
extern const char* const ScaleBoxInstruction;

/// The pen of cut lines: black and solid.
TPenMm CutPen();
/// The pen of decoration guides: dashed, in the guide colour.
TPenMm GuidePen();
/// The pen of a tab's fold line: dashed, in the fold colour.
TPenMm FoldPen();

/// The width of a line of text `heightMm` high, as the labels estimate it.
double TextWidthMm(std::string_view utf8, double heightMm);

/// Room on a page for a label block `width` × `height`: inside `window`, clear of every
/// outline in `outlines` (closed paths, side by side) and of the boxes `taken`, off all of
/// them, as near `target` as the page allows and no farther than `reachMm`. Returns the
/// block's top-left corner, or none when there is no such room.
std::optional<TPointMm> RoomOffTemplates(const TBoxMm& window, const TPathMm& outlines,
                                         const std::vector<TBoxMm>& taken, double width,
                                         double height, TPointMm target, double reachMm);

/// The template's fold line and guides (stripes, bands, notches, each a path of its own)
/// under `toPage`, each clipped to `window` when one is given.
void StrokeTemplateLines(TPageSurface& surface, const TTemplate& shape, const TTransformMm& toPage,
                         const std::optional<TBoxMm>& window = {});

/// The template's artwork, when it has one, under `toPage`, clipped to its area and bleed and
/// to `window` when one is given. Drawn before the template's lines, which lie on top.
void DrawTemplateArtwork(TPageSurface& surface, const TTemplate& shape, const TTransformMm& toPage,
                         const std::optional<TBoxMm>& window = {});
/// Every page of the tiles, in the plan's order: the template's cut line, fold line and guides
/// cut at each page's margin. `label` names the pattern on every page.
void DrawTiles(TPageSurface& surface, const TTilesPlan& plan, const TTemplate& shape,
               const std::string& label, const TPageMarks& marks = {});
/// Every piece of the sector template `whole` on its own page, in order, cut as CutInPieces
/// cuts it: each with its tab, fold line and the guides that lie on it.
void DrawPieces(TPageSurface& surface, const TPiecesPlan& plan, const TTemplate& whole,
                const std::string& label, const TPageMarks& marks = {});

} // namespace clubdeco

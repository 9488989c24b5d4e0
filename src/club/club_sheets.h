// A whole club on sheets: every section's template times its copies, packed at true size,
// each with its fold line, its guides and a label inside it, drawn on a page surface.
#pragma once

#include "club/club_file.h"
#include "club/packer.h"
#include "club/section.h"
#include "club/template_shape.h"
#include "core/page_surface.h"
#include "layout/compose.h"

#include <cstddef>
#include <string>
#include <vector>

namespace clubdeco::club {

namespace club_style {
inline constexpr Color GuideColor = layout_style::GuideColor; ///< stripes, bands, notches
inline constexpr Color FoldColor = 0xD55E00;                  ///< fold lines of tabs
inline constexpr Color LabelColor = 0x0072B2;                 ///< text
inline constexpr double CutWidthMm = 0.2;
inline constexpr double GuideWidthMm = 0.15;
} // namespace club_style

/// One template to cut, in its own millimetres (see template_shape.h).
struct TClubTemplate {
    std::size_t section = 0; ///< index into the club's sections
    std::string sectionName;
    int copy = 1; ///< 1 … copies
    int copies = 1;
    TShape shape = TShape::Sector;
    TPathMm outline; ///< the cut line, tab included
    TPathMm fold;    ///< empty without a tab
    TGuides guides;
    std::vector<std::string> label; ///< lines: club, section, "copy K of N", entries
    TPointMm labelCentre;           ///< the middle of the label's block
    double labelHeightMm = 3;
};

/// The label's lines and the entries' text ("2.6 / 4 / 8 cm"; a circumference as "C 20.1").
std::vector<std::string> LabelLines(const TClub& club, std::size_t section, int copy);

/// Every template of the club, section by section, copy by copy. `results` are the sections'
/// calculations in the club's order. Throws TFailure when a section's tab does not fit.
std::vector<TClubTemplate> ClubTemplates(const TClub& club,
                                         const std::vector<TSectionResult>& results);

/// Where the templates go: pages of the paper (as it lies) with a margin all round, or one
/// page of a roll's width as long as the templates need.
struct TClubSheets {
    double pageWidthMm = 0;
    double pageHeightMm = 0; ///< of every page; a roll's page: the length used plus margins
    double marginMm = 0;
    bool roll = false;
    TPacking packing; ///< transforms into the printable area (the page less its margins)

    /// A placed template's transform: its own millimetres → the page's, from the top-left
    /// corner of the paper.
    TTransformMm PageTransform(const TPlacement& placement) const;
};

/// Packs the templates on pages of `pageWidthMm` × `pageHeightMm` inside `marginMm`.
TClubSheets PlanSheets(const std::vector<TClubTemplate>& templates, double pageWidthMm,
                       double pageHeightMm, double marginMm);
/// Packs the templates along a roll `rollWidthMm` wide, inside `marginMm` on its sides.
TClubSheets PlanRoll(const std::vector<TClubTemplate>& templates, double rollWidthMm,
                     double marginMm);

/// Draws every page: cut lines black and solid, fold lines, guides dashed in their colour,
/// labels inside the templates.
void DrawClubSheets(TPageSurface& surface, const std::vector<TClubTemplate>& templates,
                    const TClubSheets& sheets);

} // namespace clubdeco::club

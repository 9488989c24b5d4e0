// A template: the flat shape cut for one section (a sector, or a cylinder's rectangle), with
// its glue tab and its decoration guides, in its own millimetres. Single sections and whole
// clubs draw, tile, cut and pack this one type.
#pragma once

#include "core/artwork.h"
#include "core/decoration.h"
#include "core/geometry.h"
#include "layout/sector.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clubdeco {

/// The kinds of shape a template has. Each kind answers the same questions (outline, fold,
/// straight edge, guides, pieces), so that a new kind is added in one place.
enum class TTemplateKind { Sector, Rectangle, Gore, Stripe };
/// "sector", "rectangle", "gore", "stripe": the shape's name in reports and tables.
const char* TemplateKindName(TTemplateKind kind);

/// Decoration guides in template millimetres, dashed on every page. Kept apart because a cut
/// between pieces treats them apart: a line on the cut belongs to neither piece, a mark on it
/// to the piece after it.
struct TGuides {
    /// Lines dividing the template into segments of equal width round the club: radial lines
    /// at equal angles, or vertical lines on a rectangle.
    TPathMm stripes;
    /// Arcs (or horizontal lines) dividing the distance into bands of equal width.
    TPathMm bands;
    /// Marks on both arcs (or both long edges) at a quarter, a half and three quarters of the
    /// way round from the left edge, pointing into the template.
    TPathMm notches;
    /// Spiral stripes: helices round the club, unrolled and flattened into short lines.
    TPathMm spirals;

    bool empty() const {
        return stripes.segments.empty() && bands.segments.empty() && notches.segments.empty() &&
               spirals.segments.empty();
    }
    /// The four kinds of guide, each a path of its own.
    std::array<const TPathMm*, 4> all() const { return {&stripes, &bands, &notches, &spirals}; }
};

/// Artwork wrapped onto a template: mapped once onto the whole template, in its millimetres,
/// and placed on each piece cut from it.
struct TTemplateArtwork {
    std::shared_ptr<const TMappedArtwork> mapped;
    double bleedMm = 0;
    /// The whole template's millimetres → this template's (a piece's own).
    TTransformMm toShape;
    /// What the artwork is clipped to, in the whole template's millimetres; empty: the
    /// whole template's area and bleed.
    std::vector<TPointMm> clip;
};

/// A template in its own millimetres. A sector has its apex at the origin, x to the right,
/// y down, and hangs below the apex, symmetric about the y axis. A rectangle has its top-left
/// corner at the origin, the circumference along x and the distance along y. A gore has its
/// centre line on the y axis from y = 0 down. The tab, when there is one, runs along the right
/// edge (a sector's edge at the larger angle); gores have none.
struct TTemplate {
    TTemplateKind kind = TTemplateKind::Sector;
    TSectorMm sector;                 ///< a sector's radii and half opening angle
    double widthMm = 0, heightMm = 0; ///< a rectangle's circumference and distance; a gore's
                                      ///< widest and its length
    TPathMm closedOutline;            ///< a gore's or a stripe piece's closed cut line
    double tabMm = 0;                 ///< the glue tab's width; 0 for none
    TGuides guides;
    std::optional<TTemplateArtwork> artwork; ///< none without artwork

    /// The cut line as one closed outline, the tab included. A sector: its left edge
    /// outwards, the outer arc on to the right edge (or the tab's far edge), inwards, and the
    /// inner arc back. A rectangle clockwise from its top-left corner. Throws TFailure when the
    /// tab does not fit the template.
    TPathMm outline() const;
    /// The fold line between the template and its tab; empty without a tab.
    TPathMm fold() const;
    /// The straight edge whose length the pages print: the left edge, the distance entered.
    TLineMm straightEdge() const;
    /// The template's depth from edge to edge across the distance.
    double depthMm() const;
    /// Template millimetres to millimetres from the printable area's top-left corner on the
    /// one-page layout: a sector's apex 105 mm from the left edge and Shift below the top
    /// edge; a rectangle centred on that same vertical line, its top edge Shift below the top.
    TTransformMm pagePlacement(double shiftMm) const;
};

/// A sector's template, without tab or guides.
TTemplate SectorTemplate(const TSectorMm& sector);
/// A rectangle's template (circumference × distance), without tab or guides.
TTemplate RectangleTemplate(double widthMm, double heightMm);

/// A stripe piece's template: its closed cut line, the width and height of its box. Like a
/// gore it has no tab and no guides, and is not cut in pieces.
TTemplate StripeTemplate(TPathMm outline, double widthMm, double heightMm);

/// A gore's template: its closed cut line (the centre line on the y axis from y = 0), its widest
/// and its length. It has no tab and no guides, and is not cut in pieces.
TTemplate GoreTemplate(TPathMm outline, double widthMm, double lengthMm);

/// The closed path round a box, clockwise from its top-left corner.
TPathMm RectanglePath(const TBoxMm& box);

/// Length of a notch: 3 mm, or a quarter of the template's depth when that is less.
double NotchLengthMm(const TTemplate& shape);
/// The guides asked for on the template's shape; 0 or 1 stripes or bands give none.
TGuides GuidePaths(const TTemplate& shape, int stripes, int bands, bool notches);

/// What artwork is laid onto on `shape` with `wrap`. Throws TFailure for a gore or stripe
/// piece, and for a conformal wrap of a whole cone (no inner arc to start from).
TArtworkTarget ArtworkTargetOf(const TTemplate& shape, TWrap wrap);

/// Maps `artwork` onto the whole of a sector or rectangle template with `bleedMm` round it at
/// `dpi`, encodes a raster with `encodePng` (none: left unencoded) and attaches it. Returns
/// what became of the artwork. Throws TFailure for a gore or stripe piece, for a conformal
/// wrap of a whole cone (no inner arc to start from), or for a result too large.
TArtworkReport WrapArtworkOnto(TTemplate& shape, const TArtwork& artwork, TWrap wrap,
                               double bleedMm, int dpi,
                               std::string (*encodePng)(const TRgbaImage&) = nullptr);

/// One of the equal pieces a template is cut into, in millimetres of its own: a sector's piece
/// turned so that it hangs symmetric about the y axis, a rectangle's strip moved to the
/// origin.
struct TTemplatePiece {
    int index = 1; ///< 1 … count
    int count = 1;
    TTemplate shape; ///< the piece with its tab and the guides that lie on it
    /// The whole template's millimetres → the piece's own, and back.
    TTransformMm fromWhole, toWhole;
};

/// The template cut into `count` equal radial pieces of a sector (strips of a rectangle), each
/// with a tab of `tabMm` beyond its edge at the larger angle (its right edge); the last keeps
/// the template's own tab when it has one. Guides go with the piece they lie on: a line on a
/// cut belongs to neither piece, a mark on it to the piece after it (to the last at the end).
/// Throws TFailure when a tab does not fit.
std::vector<TTemplatePiece> CutInPieces(const TTemplate& whole, int count, double tabMm);

} // namespace clubdeco

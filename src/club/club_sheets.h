// A whole club on sheets: every section's template times its copies, packed at true size,
// each with its fold line, its guides and a label inside it, drawn on a page surface.
#pragma once

#include "club/club_file.h"
#include "club/packer.h"
#include "club/section.h"
#include "core/page_surface.h"
#include "layout/compose.h"
#include "layout/template.h"
#include "layout/template_layout.h"
#include "layout/tiles.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clubdeco::club {

/// Which piece of a template cut in equal pieces.
struct TClubPiece {
    int index = 1; ///< 1 … count
    int count = 1;
};

/// A stripe piece of a section: which stripe, its length and its narrowest and widest width.
struct TClubStripe {
    int index = 1; ///< 1 … count
    int count = 1;
    double lengthMm = 0, narrowestMm = 0, widestMm = 0;
    TPointMm middleMm; ///< the middle of its centre line, in its own millimetres
    double rowMm = 0;  ///< its width there along the club's round
};

/// A value every copy of a section shares: copies point to one storage, so that a thousand
/// copies with heavy guides or a long name cost what one does. Read through `*` and `->`; a
/// change goes through edit(), which gives this copy storage of its own when others share it.
template <typename T> class TShared {
  public:
    TShared() : value_(std::make_shared<T>()) {}
    TShared(T value) : value_(std::make_shared<T>(std::move(value))) {}

    const T& operator*() const { return *value_; }
    const T* operator->() const { return value_.get(); }
    operator const T&() const { return *value_; }
    /// The value to change, no longer shared with any other copy.
    T& edit() {
        if (value_.use_count() != 1) {
            value_ = std::make_shared<T>(*value_);
        }
        return *value_;
    }
    /// Where the value lies: equal for copies that share it.
    const T* storage() const { return value_.get(); }

  private:
    std::shared_ptr<T> value_;
};

/// One template to cut of a club: which section and copy it is, and its label. A piece lies in
/// millimetres of its own, turned so that it hangs symmetric about the y axis (a strip of a
/// rectangle: moved to the origin).
struct TClubTemplate {
    std::size_t section = 0; ///< index into the club's sections
    TShared<std::string> sectionName; ///< shared by the section's templates
    int copy = 1;                     ///< 1 … copies
    int copies = 1;
    /// With the section's tab and guides (a piece's own); the copies of a section, and of a
    /// piece or stripe, share one.
    TShared<TTemplate> shape;
    std::vector<std::string> label; ///< lines: club, section, "copy K of N", entries
    TPointMm labelCentre;           ///< the middle of the label's block
    double labelHeightMm = 3;
    std::optional<TClubPiece> piece;   ///< empty for a whole template
    std::optional<TClubStripe> stripe; ///< a stripe piece's stripe
    /// The section's template millimetres → this template's own: identity for a whole one.
    TTransformMm fromSection;
};

/// The templates with every section that has a spiral or stripes cut along them into its
/// stripes, each a template of its own labelled "stripe K of N" (after its copy); the other
/// sections' templates as they are. Throws TFailure naming the file and the section for a
/// stripe that cannot lie flat, and when no section has stripes to cut along.
std::vector<TClubTemplate> ClubStripePieces(const TClub& club,
                                            const std::vector<TSectionResult>& results,
                                            const std::vector<TClubTemplate>& templates);

/// The label's lines and the entries' text ("2.6 / 4 / 8 cm"; a circumference as "C 20.1").
std::vector<std::string> LabelLines(const TClub& club, std::size_t section, int copy);

/// The most templates (copies of all sections) a club lays out: more is refused before any
/// work, with a message.
inline constexpr std::size_t MaxClubTemplates = 10000;
/// The most pages of tiles a club's templates may take together.
inline constexpr std::size_t MaxClubTilePages = 500;
/// The characters of a name a template's label shows; a longer one ends in "…".
inline constexpr std::size_t LabelNameLength = 40;

/// Checks each section's template once, as ClubTemplates would build it (a tab too wide for
/// its section), without building the copies. Throws TFailure naming the file and section.
void CheckSectionTemplates(const TClub& club, const std::vector<TSectionResult>& results);

/// Every template of the club, section by section, copy by copy. `results` are the sections'
/// calculations in the club's order. Throws TFailure when a section's tab does not fit.
std::vector<TClubTemplate> ClubTemplates(const TClub& club,
                                         const std::vector<TSectionResult>& results);

/// What happens to a template that fits no sheet in any rotation: refused (Page), printed
/// at true size over pages of its own (Tiles), or cut into equal pieces with glue tabs that
/// are packed with the rest (Pieces).
struct TOversizeRules {
    TLayoutKind kind = TLayoutKind::Page;
    double overlapMm = 10; ///< tiles: neighbouring pages overlap by this much
    double tabMm = 10;     ///< pieces: the glue tab beyond each cut edge
    bool rulers = true;    ///< tiles: the 100 mm rulers on every page
    /// Rulers, scale boxes and labels: off the templates, on them, or left out.
    TMarksPlacement marks = TMarksPlacement::Outside;
};

/// A template over pages of its own.
struct TClubTiles {
    std::size_t item = 0; ///< index into TClubSheets::templates
    TTilesPlan plan;
    TPageMarks marks;
};

/// Where the templates go: pages of the paper (as it lies) with a margin all round, or one
/// page of a roll's width as long as the templates need.
struct TClubSheets {
    double pageWidthMm = 0;
    double pageHeightMm = 0; ///< of every page; a roll's page: the length used plus margins
    double marginMm = 0;
    bool roll = false;
    /// The templates planned: the ones given, each cut into pieces where it had to be. The
    /// packing's items and the tiles index these.
    std::vector<TClubTemplate> templates;
    /// Placements of items of `templates`, as transforms into the printable area (the page
    /// less its margins).
    TPacking packing;
    /// Templates too large for any sheet, each over tile pages after the packed sheets.
    std::vector<TClubTiles> tiles;
    /// A line every page states ("drawn at x 0.99404 × y 1.00604"): on a packed sheet in its
    /// footer, on a tile page after its label. Empty for none.
    std::string note;
    /// The strip at the bottom of every packed sheet, inside the margin, that no template
    /// takes: a ruler, "sheet K of N", the instruction to print at 100 % and the note.
    double footerMm = 0;
    TMarksPlacement marks = TMarksPlacement::Outside;

    /// Every page: the packed sheets, then the tile pages.
    std::size_t pageCount() const;

    /// A placed template's transform: its own millimetres → the page's, from the top-left
    /// corner of the paper.
    TTransformMm PageTransform(const TPlacement& placement) const;
};

/// The footer of a packed sheet whose printable width is `widthMm`: the ruler and its line
/// side by side where they fit, else one above the other.
double SheetFooterMm(double widthMm, const std::string& note);

/// The least distance kept between two templates on a sheet: the packer's own gap, or, where a
/// template carries artwork, twice its bleed and a millimetre more, so that no template's
/// artwork reaches under a neighbour's cut line.
double PackingGapMm(const std::vector<TClubTemplate>& templates);

/// Packs the templates on pages of `pageWidthMm` × `pageHeightMm` inside `marginMm`; a
/// template that fits no sheet is refused, tiled or cut as `oversize` says. `paperName`
/// names the paper in messages; a `note` for every page keeps a strip of each sheet free;
/// `search` lets the packer look for a packing on fewer sheets.
/// Throws TFailure naming the section of a template refused.
TClubSheets PlanSheets(const std::vector<TClubTemplate>& templates, double pageWidthMm,
                       double pageHeightMm, double marginMm, const TOversizeRules& oversize = {},
                       const std::string& paperName = "the", const std::string& note = {},
                       const TSearchBudget& search = {});
/// Packs the templates along a roll `rollWidthMm` wide, inside `marginMm` on its sides. Tiles
/// have no place on a roll: a template too wide is refused or cut into pieces.
TClubSheets PlanRoll(const std::vector<TClubTemplate>& templates, double rollWidthMm,
                     double marginMm, const TOversizeRules& oversize = {},
                     const TSearchBudget& search = {});

/// The template cut as CutInPieces cuts a template, each piece labelled "piece K of N" after
/// "copy K of N". Throws TFailure when a tab does not fit.
std::vector<TClubTemplate> ClubPieces(const TClubTemplate& whole, int count, double tabMm);

/// Draws every page: cut lines black and solid, fold lines, guides dashed in their colour,
/// labels inside the templates; then the tile pages, composed as a single template's tiles.
/// `templates` are the ones planned, used when `sheets` carries none of its own.
void DrawClubSheets(TPageSurface& surface, const std::vector<TClubTemplate>& templates,
                    const TClubSheets& sheets);

} // namespace clubdeco::club

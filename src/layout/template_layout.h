// One entry point for every layout of a template: the design's one page, tiles or pieces.
// Front ends plan once, report the pages, and draw them on any page surface.
#pragma once

#include "core/calibration.h"
#include "core/decoration.h"
#include "core/page_surface.h"
#include "layout/page_fit.h"
#include "layout/pieces.h"
#include "layout/tiles.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clubdeco {

enum class TLayoutKind { Page, Tiles, Pieces };
/// "page", "tiles", "pieces".
const char* LayoutKindName(TLayoutKind kind);
std::optional<TLayoutKind> LayoutKindByName(std::string_view name);

/// A template the layouts put on pages: the record's sector, or a cylinder's rectangle, with
/// the decoration guides drawn on it.
struct TLayoutTemplate {
    std::optional<TSectorMm> sector; ///< none for a rectangle
    /// A rectangle's size: the circumference along x, the distance along y; its template
    /// millimetres have their origin at its top-left corner.
    double widthMm = 0, heightMm = 0;
    TPathMm guides; ///< in template millimetres, dashed on every page

    /// The closed cut outline in template millimetres.
    TPathMm outline() const;
    /// Template millimetres to millimetres from the printable area's top-left corner on the
    /// design's one page: a sector's apex 105 mm from the left edge and Shift below the top
    /// edge; a rectangle centred on that same vertical line, its top edge Shift below the top.
    TTransformMm pagePlacement(double shiftMm) const;
};

/// The sector as a layout's template, without guides.
TLayoutTemplate SectorLayoutTemplate(const TSectorMm& sector);

struct TLayoutRequest {
    TLayoutKind kind = TLayoutKind::Page;
    TPageRules rules;      ///< paper and margins (tiles and pieces)
    double overlapMm = 10; ///< tiles
    double tabMm = 10;     ///< pieces
    double shiftMm = 0;    ///< page: the apex's distance below the printable area's top
    /// Page: the printable area in millimetres from the paper's top-left corner, the paper
    /// in portrait; empty for the whole paper.
    TBoxMm printableArea;
    /// Page: the printer's correction the page will be drawn at, about the printable area's
    /// top-left corner; the fit is checked on the outline as drawn.
    TScaleCorrection correction;
    bool rulers = true; ///< tiles and pieces: a 100 mm ruler along x and along y on each page
};

struct TLayoutPiece {
    int index = 0, count = 0;
    double fromDeg = 0, toDeg = 0; ///< from the axis of symmetry, positive towards +x
};

struct TLayoutPage {
    std::string label; ///< "page"; the grid position for tiles ("B2"); "piece K" for pieces
    TOrientation orientation = TOrientation::Portrait;
    /// Template millimetres to page millimetres from the paper's top-left corner.
    TTransformMm transform;
    std::optional<TLayoutPiece> piece;
};

struct TLayout {
    TLayoutKind kind = TLayoutKind::Page;
    TPaperSize paper;
    std::vector<TLayoutPage> pages;
    /// Page: how far the outline runs past the printable area; fits() when it does not.
    TPageOverrun overrun;
    std::optional<TTilesPlan> tiles;
    std::optional<TPiecesPlan> pieces;
    /// The printer's correction the pages were drawn at (1 × 1 for none).
    TScaleCorrection correction;
    bool rulers = true; ///< tiles and pieces carry their rulers
    /// Page: the printable area's top-left corner from the paper's, about which the design's
    /// page is drawn at the correction (tiles and pieces: the paper's corner).
    TPointMm correctionOrigin;
};

/// A cylinder's rectangle, printed in place of a sector.
struct TRectangleMm {
    double widthMm = 0;  ///< the circumference
    double heightMm = 0; ///< the distance
};

/// What a front end asks of a template's pages, besides the record.
struct TTemplateJob {
    TLayoutKind kind = TLayoutKind::Page;
    std::optional<TPaperSize> paper; ///< none: the printer's paper, or A4 for a PDF
    double marginMm = 10, overlapMm = 10, tabMm = 10;
    std::string title; ///< names the pattern: the PDF's title, and on labels
    /// The print job's name, which a "Print to File" dialog proposes as the file's: the
    /// pattern's name (PatternName); the title when empty.
    std::string name;
    /// A PDF drawn at the correction stored for this printer, to be printed on it; empty for
    /// none. A print always takes its own printer's correction.
    std::string correctFor;
    bool rulers = true; ///< tiles and pieces: the 100 mm rulers on every page
    /// Decoration guides (stripes, bands, notches) in template millimetres: drawn dashed in
    /// every layout, each page showing its own part of them.
    TPathMm guides;
    /// A cylinder: this rectangle is printed in place of the record's sector, which it has
    /// not.
    std::optional<TRectangleMm> rectangle;

    /// Whether the design's one page can be the design's own print (the outline alone, as
    /// PrintOutline and the one-page PDF draw it): not with guides, nor for a rectangle.
    bool isDesignPage() const {
        return kind == TLayoutKind::Page && guides.segments.empty() && !rectangle;
    }
};

/// The job's template: its rectangle, or the record's sector (TFailure when the record has
/// none), with the job's guides.
TLayoutTemplate JobTemplate(const TDecoration& d, const TTemplateJob& job);

/// "clubdeco 4.385 / 5.97 / 4": the program and the three entries that make the pattern, as
/// typed (without surrounding spaces); the pages' labels and the PDF's title.
std::string PatternTitle(const TEntries& entries);

/// "club-4.385-5.97-4": the three entries as typed (without surrounding spaces), the decimal
/// `separator` written as "." and every character a file name would not take (a slash above
/// all) as "_". Names print jobs and the files the window suggests, so that a "Print to File"
/// dialog proposes a name that can be written.
std::string PatternName(const TEntries& entries, std::string_view separator);

/// The job's name as sent to a print system (JobTitle of its name, else of its title).
std::string JobNameOf(const TTemplateJob& job);

/// Plans the pages. The page layout is always planned; whether it fits is in `overrun`.
/// Tiles and pieces throw TFailure as their planners do; pieces of a rectangle are refused.
TLayout PlanLayout(const TLayoutTemplate& shape, const TLayoutRequest& request);
TLayout PlanLayout(const TSectorMm& sector, const TLayoutRequest& request);

/// Draws every page of a planned layout. `entries` names the pattern on labels. The page
/// layout is the outline, black and solid, and its guides.
void DrawLayout(TPageSurface& surface, const TLayout& layout, const TLayoutTemplate& shape,
                const std::string& entries);
void DrawLayout(TPageSurface& surface, const TLayout& layout, const TSectorMm& sector,
                const std::string& entries);

} // namespace clubdeco

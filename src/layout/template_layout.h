// One entry point for every layout of a template: the one-page layout, tiles or pieces.
// Front ends plan once, report the pages, and draw them on any page surface.
#pragma once

#include "core/calibration.h"
#include "core/decoration.h"
#include "core/output_filter.h"
#include "core/page_surface.h"
#include "layout/compose.h"
#include "layout/page_fit.h"
#include "layout/pieces.h"
#include "layout/template.h"
#include "layout/tiles.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clubdeco {

enum class TLayoutKind { Page, Tiles, Pieces };
/// "page", "tiles", "pieces".
const char* LayoutKindName(TLayoutKind kind);
std::optional<TLayoutKind> LayoutKindByName(std::string_view name);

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
    TMarksPlacement marks = TMarksPlacement::Outside; ///< tiles and pieces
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
    bool rulers = true;                               ///< tiles and pieces carry their rulers
    TMarksPlacement marks = TMarksPlacement::Outside; ///< where tiles and pieces put them
    /// Page: the printable area's top-left corner from the paper's, about which the one-page
    /// layout is drawn at the correction (tiles and pieces: the paper's corner).
    TPointMm correctionOrigin;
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
    /// Tiles, pieces and club sheets: where rulers, the scale box and labels go.
    TMarksPlacement marks = TMarksPlacement::Outside;
    /// The template to lay out, with its guides (a cylinder's rectangle); none for the
    /// record's own sector.
    std::optional<TTemplate> shape;
    /// The cut lines alone, and pages mirrored, in every layout.
    TOutputOptions output;
    /// What became of the artwork on `shape`, when it has one.
    std::optional<TArtworkReport> artwork;
    /// A club's packing: how long it may look for fewer sheets after its first (seconds),
    /// and the seed of the orders it shuffles.
    double packSeconds = 2;
    std::uint64_t packSeed = 0;

    /// Whether the one-page layout is the outline alone, as PrintOutline and the one-page PDF
    /// draw it: not with guides or a tab, nor for a rectangle, nor mirrored, nor on a cutting
    /// mat, whose edge the one-page layout would not keep clear of.
    bool isOnePageOutline() const {
        return kind == TLayoutKind::Page &&
               (!shape || (shape->kind == TTemplateKind::Sector && shape->guides.empty() &&
                           shape->tabMm <= 0 && !shape->artwork)) &&
               !output.mirror && !output.printAndCut && !(paper && paper->marginMm > 0);
    }
};

/// The job's template, or the record's sector (TFailure when the record has none).
TTemplate JobTemplate(const TDecoration& d, const TTemplateJob& job);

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
TLayout PlanLayout(const TTemplate& shape, const TLayoutRequest& request);
TLayout PlanLayout(const TSectorMm& sector, const TLayoutRequest& request);

/// Draws every page of a planned layout. `entries` names the pattern on labels. The one-page
/// layout is the outline, black and solid, and its guides.
void DrawLayout(TPageSurface& surface, const TLayout& layout, const TTemplate& shape,
                const std::string& entries);
void DrawLayout(TPageSurface& surface, const TLayout& layout, const TSectorMm& sector,
                const std::string& entries);

/// One section's drawing as an SVG or DXF export writes it, on a page begun by the caller:
/// the artwork, the cut line (a sector's exact outline from the record) and the guides,
/// placed as the print places them (a sector's apex by PrintPlacement, a rectangle's
/// top-left corner Shift down).
void DrawSectionDrawing(TPageSurface& surface, const TDecoration& d, const TTemplate& shape);

} // namespace clubdeco

/*
 * Plans how one template is laid on paper and later draws that plan. PlanLayout fills a TLayout
 * with one entry per page, each holding the transform from template to page millimetres, and
 * leaves tiles and pieces to their own planners. DrawLayout then goes by the kind stored in the
 * layout, so it must get the same template that was planned. The sector overloads wrap the sector
 * in a template and take the same path. The rest turns typed entries into titles and file names,
 * and draws one section alone for export.
 */
#include "layout/template_layout.h"

#include "core/failure.h"
#include "core/outline.h"
#include "core/outline_export.h"
#include "core/printing.h"
#include "layout/compose.h"
#include "layout/front_end_words.h"

#include <numbers>

namespace clubdeco {

namespace {
constexpr double DegreesPerRadian = 180 / std::numbers::pi;
} // namespace

const char* LayoutKindName(TLayoutKind kind) {
    switch (kind) {
    case TLayoutKind::Page:
        return "page";
    case TLayoutKind::Tiles:
        return "tiles";
    case TLayoutKind::Pieces:
        return "pieces";
    }
    // Reached only by a value outside the enumerators; it reads as the one-page layout.
    return "page";
}

std::optional<TLayoutKind> LayoutKindByName(std::string_view name) {
    // The spellings come from LayoutKindName, so both directions agree. The match is exact and
    // case-sensitive, and a new kind must be added to this list to be found.
    for (TLayoutKind kind : {TLayoutKind::Page, TLayoutKind::Tiles, TLayoutKind::Pieces}) {
        if (name == LayoutKindName(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

namespace {

// One entry as a part of a name: the separator written as ".", every character a file name on
// some system would not take (a slash above all) replaced by "_", one "_" for each character
// of several bytes. Long entries are cut: a file name must stay well below the 255 bytes most
// file systems allow.
std::string namePart(std::string_view text, std::string_view separator) {
    const auto first = text.find_first_not_of(" \t");
    // An entry of spaces and tabs alone becomes empty here and ends as "_", so the name keeps its
    // three parts.
    text = first == std::string_view::npos
               ? std::string_view()
               : text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // Counted in characters written. Three parts of 40 with "club-" and two hyphens make 127 at
    // most.
    constexpr std::size_t Longest = 40;
    std::string part;
    for (std::size_t i = 0; i < text.size() && part.size() < Longest;) {
        // An empty separator would match at every position without advancing and fill the part
        // with dots. "." needs no replacing, as it passes the test below. With "," as separator,
        // "4,385" becomes "4.385"; "4 3/8" becomes "4_3_8".
        if (!separator.empty() && separator != "." &&
            text.substr(i, separator.size()) == separator) {
            part += '.';
            i += separator.size();
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool safe = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                          (c >= 'A' && c <= 'Z') || c == '.' || c == '-' || c == '+';
        part += safe ? char(c) : '_';
        ++i;
        // The continuation bytes of a UTF-8 character belong to the "_" already written.
        while (c >= 0x80 && i < text.size() &&
               (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
            ++i;
        }
    }
    return part.empty() ? std::string("_") : part;
}

} // namespace

// Unlike PatternName, this keeps the entries' own separator and characters, since it is text to
// read and not a file name.
std::string PatternTitle(const TEntries& entries) {
    auto trimmed = [](std::string_view text) {
        const auto first = text.find_first_not_of(" \t");
        if (first == std::string_view::npos) {
            return std::string();
        }
        return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
    };
    return "clubdeco " + trimmed(entries.d1) + " / " + trimmed(entries.d2) + " / " +
           trimmed(entries.dist);
}

std::string PatternName(const TEntries& entries, std::string_view separator) {
    return "club-" + namePart(entries.d1, separator) + "-" + namePart(entries.d2, separator) + "-" +
           namePart(entries.dist, separator);
}

std::string JobNameOf(const TTemplateJob& job) {
    return JobTitle(job.name.empty() ? job.title : job.name);
}

// SectorOf is called only when the job brings no shape, so a record without a sector is no
// obstacle to a job that has one.
TTemplate JobTemplate(const TDecoration& d, const TTemplateJob& job) {
    return job.shape ? *job.shape : SectorTemplate(SectorOf(d));
}

TLayout PlanLayout(const TSectorMm& sector, const TLayoutRequest& request) {
    return PlanLayout(SectorTemplate(sector), request);
}

// The request's correction enters only the fit check of the one-page layout; it is not copied into
// the layout, whose own correction keeps its default.
TLayout PlanLayout(const TTemplate& shape, const TLayoutRequest& request) {
    TLayout layout;
    layout.kind = request.kind;
    layout.paper = request.rules.paper;
    layout.rulers = request.rulers;
    layout.marks = request.marks;
    switch (request.kind) {
    case TLayoutKind::Page: {
        const TBoxMm area = request.printableArea.isEmpty
                                ? TBoxMm{0, 0, layout.paper.widthMm, layout.paper.heightMm, false}
                                : request.printableArea;
        // This placement counts from the printable area's corner, so the overrun is measured
        // against the area's width and height alone. The area's offset on the paper is added only
        // in the page's transform, after the placement. An outline that runs over is recorded, not
        // refused.
        const TTransformMm placement = shape.pagePlacement(request.shiftMm);
        layout.overrun = PageOverrun(Transformed(shape.outline(), placement), area.width(),
                                     area.height(), request.correction);
        layout.correctionOrigin = {area.left, area.top};
        layout.pages.push_back({"page", TOrientation::Portrait,
                                TTransformMm::Translation(area.left, area.top).after(placement),
                                std::nullopt});
        break;
    }
    case TLayoutKind::Tiles: {
        TTilesRequest tiles;
        tiles.rules = request.rules;
        tiles.overlapMm = request.overlapMm;
        layout.tiles = PlanTiles(shape.outline(), tiles);
        for (const TTilePage& page : layout.tiles->pages) {
            layout.pages.push_back(
                {page.label, layout.tiles->orientation, page.transform, std::nullopt});
        }
        break;
    }
    case TLayoutKind::Pieces: {
        // PlanPieces works from a sector's radii and angles, so every other kind of template is
        // refused before it.
        if (shape.kind != TTemplateKind::Sector) {
            throw TFailure("A cylinder's rectangle cannot be cut into pieces: print it over "
                           "several pages with " +
                           LayoutChoice("tiles") + ".");
        }
        layout.pieces = PlanPieces(shape.sector, {request.rules, request.tabMm});
        for (const TPiecePage& page : layout.pieces->pages) {
            // The piece's angles are in radians and reported in degrees: -0.5236 becomes about
            // -30.
            layout.pages.push_back({"piece " + std::to_string(page.index),
                                    layout.pieces->orientation, page.transform,
                                    TLayoutPiece{page.index, layout.pieces->count,
                                                 page.piece.fromAngle * DegreesPerRadian,
                                                 page.piece.toAngle * DegreesPerRadian}});
        }
        break;
    }
    }
    return layout;
}

void DrawLayout(TPageSurface& surface, const TLayout& layout, const TSectorMm& sector,
                const std::string& entries) {
    DrawLayout(surface, layout, SectorTemplate(sector), entries);
}

// The tiles and pieces branches read the plan that belongs to the layout's kind without testing
// for it, so a layout built by hand must set both together.
void DrawLayout(TPageSurface& surface, const TLayout& layout, const TTemplate& shape,
                const std::string& entries) {
    const TPageMarks marks{layout.rulers, layout.marks};
    switch (layout.kind) {
    case TLayoutKind::Page: {
        const TTransformMm& place = layout.pages.at(0).transform;
        surface.BeginPage(layout.paper.widthMm, layout.paper.heightMm);
        // Artwork goes down first, so that the cut line and the guides are drawn over it.
        DrawTemplateArtwork(surface, shape, place);
        surface.Stroke(Transformed(shape.outline(), place), CutPen());
        StrokeTemplateLines(surface, shape, place);
        surface.EndPage();
        break;
    }
    case TLayoutKind::Tiles:
        DrawTiles(surface, *layout.tiles, shape, entries, marks);
        break;
    case TLayoutKind::Pieces:
        DrawPieces(surface, *layout.pieces, shape, entries, marks);
        break;
    }
}

void DrawSectionDrawing(TPageSurface& surface, const TDecoration& d, const TTemplate& shape) {
    const bool rectangle = shape.kind == TTemplateKind::Rectangle;
    // Shift is in centimetres, so 1.5 moves a rectangle 15 mm down. Its left edge stays at x = 0,
    // not centred as on the one-page layout.
    const TTransformMm place =
        rectangle ? TTransformMm::Translation(0, d.Shift * 10) : PrintPlacement(d);
    DrawTemplateArtwork(surface, shape, place);
    if (rectangle) {
        surface.Stroke(Transformed(shape.outline(), place), ExportPen());
    } else {
        StrokeOutline(surface, d, ExportPen());
    }
    // Each kind of guide is stroked as a path of its own, and kinds without lines are skipped.
    for (const TPathMm* path : shape.guides.all()) {
        if (!path->segments.empty()) {
            surface.Stroke(Transformed(*path, place), GuidePen());
        }
    }
}

} // namespace clubdeco

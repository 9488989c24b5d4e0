#include "layout/template_layout.h"

#include "core/failure.h"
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
    return "page";
}

std::optional<TLayoutKind> LayoutKindByName(std::string_view name) {
    for (TLayoutKind kind : {TLayoutKind::Page, TLayoutKind::Tiles, TLayoutKind::Pieces}) {
        if (name == LayoutKindName(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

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

TPathMm TLayoutTemplate::outline() const {
    if (sector) {
        return SectorOutline(*sector);
    }
    const double w = widthMm, h = heightMm;
    TPathMm path;
    path.segments = {TLineMm{{0, 0}, {w, 0}}, TLineMm{{w, 0}, {w, h}}, TLineMm{{w, h}, {0, h}},
                     TLineMm{{0, h}, {0, 0}}};
    return path;
}

TTransformMm TLayoutTemplate::pagePlacement(double shiftMm) const {
    const TTransformMm apex = PagePlacement(shiftMm);
    return sector ? apex : TTransformMm::Translation(apex.e - widthMm / 2, apex.f);
}

TLayoutTemplate SectorLayoutTemplate(const TSectorMm& sector) {
    TLayoutTemplate shape;
    shape.sector = sector;
    return shape;
}

TLayoutTemplate JobTemplate(const TDecoration& d, const TTemplateJob& job) {
    TLayoutTemplate shape;
    if (job.rectangle) {
        shape.widthMm = job.rectangle->widthMm;
        shape.heightMm = job.rectangle->heightMm;
    } else {
        shape.sector = SectorOf(d);
    }
    shape.guides = job.guides;
    return shape;
}

TLayout PlanLayout(const TSectorMm& sector, const TLayoutRequest& request) {
    return PlanLayout(SectorLayoutTemplate(sector), request);
}

TLayout PlanLayout(const TLayoutTemplate& shape, const TLayoutRequest& request) {
    TLayout layout;
    layout.kind = request.kind;
    layout.paper = request.rules.paper;
    layout.rulers = request.rulers;
    switch (request.kind) {
    case TLayoutKind::Page: {
        const TBoxMm area = request.printableArea.isEmpty
                                ? TBoxMm{0, 0, layout.paper.widthMm, layout.paper.heightMm, false}
                                : request.printableArea;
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
        if (!shape.sector) {
            throw TFailure("A cylinder's rectangle cannot be cut into pieces: print it over "
                           "several pages with " +
                           LayoutChoice("tiles") + ".");
        }
        layout.pieces = PlanPieces(*shape.sector, {request.rules, request.tabMm});
        for (const TPiecePage& page : layout.pieces->pages) {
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
    DrawLayout(surface, layout, SectorLayoutTemplate(sector), entries);
}

void DrawLayout(TPageSurface& surface, const TLayout& layout, const TLayoutTemplate& shape,
                const std::string& entries) {
    const TPageMarks marks{layout.rulers};
    switch (layout.kind) {
    case TLayoutKind::Page: {
        const TTransformMm& place = layout.pages.at(0).transform;
        surface.BeginPage(layout.paper.widthMm, layout.paper.heightMm);
        surface.Stroke(Transformed(shape.outline(), place),
                       {Black, layout_style::CutWidthMm, {}, TRole::Cut});
        if (!shape.guides.segments.empty()) {
            surface.Stroke(Transformed(shape.guides, place), GuidePen());
        }
        surface.EndPage();
        break;
    }
    case TLayoutKind::Tiles: {
        TTemplateMm tiled;
        if (shape.sector) {
            tiled = SectorTemplate(*shape.sector, entries);
        } else {
            // The left edge is the distance entered, as a sector's straight edge is.
            tiled = {shape.outline(), TLineMm{{0, 0}, {0, shape.heightMm}}, entries, {}};
        }
        tiled.guides = shape.guides;
        DrawTiles(surface, *layout.tiles, tiled, marks);
        break;
    }
    case TLayoutKind::Pieces:
        DrawPieces(surface, *layout.pieces, entries, marks, shape.guides);
        break;
    }
}

} // namespace clubdeco

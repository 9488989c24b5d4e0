#include "layout/template_layout.h"

#include "layout/compose.h"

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

TLayout PlanLayout(const TSectorMm& sector, const TLayoutRequest& request) {
    TLayout layout;
    layout.kind = request.kind;
    layout.paper = request.rules.paper;
    switch (request.kind) {
    case TLayoutKind::Page: {
        const TBoxMm area = request.printableArea.isEmpty
                                ? TBoxMm{0, 0, layout.paper.widthMm, layout.paper.heightMm, false}
                                : request.printableArea;
        layout.overrun = PageOverrun(sector, request.shiftMm, area.width(), area.height());
        layout.pages.push_back(
            {"page", TOrientation::Portrait,
             TTransformMm::Translation(area.left, area.top).after(PagePlacement(request.shiftMm)),
             std::nullopt});
        break;
    }
    case TLayoutKind::Tiles: {
        TTilesRequest tiles;
        tiles.rules = request.rules;
        tiles.overlapMm = request.overlapMm;
        layout.tiles = PlanTiles(SectorOutline(sector), tiles);
        for (const TTilePage& page : layout.tiles->pages) {
            layout.pages.push_back(
                {page.label, layout.tiles->orientation, page.transform, std::nullopt});
        }
        break;
    }
    case TLayoutKind::Pieces: {
        layout.pieces = PlanPieces(sector, {request.rules, request.tabMm});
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
    switch (layout.kind) {
    case TLayoutKind::Page:
        surface.BeginPage(layout.paper.widthMm, layout.paper.heightMm);
        surface.Stroke(Transformed(SectorOutline(sector), layout.pages.at(0).transform),
                       {Black, layout_style::CutWidthMm, {}, TRole::Cut});
        surface.EndPage();
        break;
    case TLayoutKind::Tiles:
        DrawTiles(surface, *layout.tiles, SectorTemplate(sector, entries));
        break;
    case TLayoutKind::Pieces:
        DrawPieces(surface, *layout.pieces, entries);
        break;
    }
}

} // namespace clubdeco

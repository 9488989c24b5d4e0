// Pieces: the sector cut radially into the fewest equal pieces that each fit one page with
// their glue tab, in some orientation and rotation.
#pragma once

#include "layout/sector.h"
#include "layout/tiles.h"

#include <vector>

namespace clubdeco {

struct TPiecesRequest {
    TPageRules rules;
    double tabMm = 10;
};

/// The most pieces a sector is cut into.
inline constexpr int MaxPieces = 12;

struct TPiecePage {
    int index = 0;  ///< 1 … count
    TPieceMm piece; ///< its angles, and the tab
    /// Template millimetres to page millimetres from the paper's top-left corner.
    TTransformMm transform;
    TBoxMm window; ///< the area inside the margins, in page millimetres
};

struct TPiecesPlan {
    TPaperSize paper;
    TOrientation orientation = TOrientation::Portrait;
    double rotationDeg = 0; ///< the turn that takes the first piece onto its page
    double pageWidthMm = 0, pageHeightMm = 0;
    double marginMm = 0;
    int count = 0;
    std::vector<TPiecePage> pages;
};

/// The fewest equal pieces (at most MaxPieces), each with its tab inside the margins of one
/// page; of the turns that fit, the one with the most room, centred. Throws TFailure when
/// even MaxPieces pieces do not fit, or the tab or margin makes no sense.
TPiecesPlan PlanPieces(const TSectorMm& sector, const TPiecesRequest& request);

} // namespace clubdeco

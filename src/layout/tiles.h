// Tiles: a template at true size over the fewest pages of a paper, in the orientation and at
// the rotation that need the fewest, with neighbouring pages overlapping.
#pragma once

#include "core/geometry.h"
#include "layout/paper.h"

#include <optional>
#include <string>
#include <vector>

namespace clubdeco {

/// What every page of a layout keeps to: the paper, and the margin nothing is drawn in.
struct TPageRules {
    TPaperSize paper;
    double marginMm = 10;        ///< the margin asked for
    double hardwareMarginMm = 0; ///< the largest margin the printer cannot print in
    /// The margin kept on every edge: the one asked for, never less than the printer's nor
    /// the paper's own (a cutting mat's).
    double effectiveMargin() const;
};

struct TTilesRequest {
    TPageRules rules;
    double overlapMm = 10;
    /// Restrictions for callers that need them; both free by default.
    std::optional<TOrientation> orientation;
    bool rotate = true;
};

struct TTilePage {
    int column = 0, row = 0; ///< in the grid, from 0 at the top left
    std::string label;       ///< column letter(s) and row number: "B2" is column 2, row 2
    int number = 0;          ///< K of "page K of N", counted row by row
    /// Template millimetres to page millimetres from the paper's top-left corner.
    TTransformMm transform;
    TBoxMm window; ///< the area inside the margins, in page millimetres
};

struct TTilesPlan {
    TPaperSize paper;
    TOrientation orientation = TOrientation::Portrait;
    double rotationDeg = 0;                   ///< the template's turn, counter-clockwise as seen
    double pageWidthMm = 0, pageHeightMm = 0; ///< as the pages lie
    double marginMm = 0, overlapMm = 0;
    int columns = 0, rows = 0;
    int seamCrossings = 0; ///< points where the outline crosses a seam
    /// Template millimetres to the grid's millimetres: (0, 0) is the top-left corner of the
    /// area the grid's windows cover; column c's window starts at c·(window width − overlap).
    TTransformMm toGrid;
    std::vector<TTilePage> pages; ///< only the pages the template meets, row by row

    double windowWidth() const { return pageWidthMm - 2 * marginMm; }
    double windowHeight() const { return pageHeightMm - 2 * marginMm; }
    double stepX() const { return windowWidth() - overlapMm; }
    double stepY() const { return windowHeight() - overlapMm; }
    /// The grid's millimetres to page millimetres of the page at (column, row).
    TTransformMm gridToPage(int column, int row) const;
    /// The page at (column, row), if it is printed.
    const TTilePage* pageAt(int column, int row) const;
};

/// The most pages a tiled template may take.
inline constexpr int MaxTilePages = 200;

/// Plans the tiles for the area a closed outline encloses. A page counts when it meets that
/// area: its outline or its inside, since a page wholly inside still carries the template.
/// Fewest pages first; then fewest points where the outline crosses a seam; then the
/// rotation nearest upright; then portrait. The template is centred in its grid. Throws
/// TFailure for margins or overlaps that leave no room, or beyond MaxTilePages.
TTilesPlan PlanTiles(const TPathMm& closedOutline, const TTilesRequest& request);

/// "A", …, "Z", "AA", …: the letters of column `column` (from 0).
std::string ColumnLetters(int column);

} // namespace clubdeco

/*
 * Searches page orientations and whole-degree turns for the grid of overlapping windows that shows
 * a closed outline on the fewest pages. PlanTiles checks the lengths, then sizes a grid for each
 * turn, centres the outline in it, tests which cells it meets and keeps the best TCandidate; the
 * winner alone is expanded into pages. Window starts lie one step apart, a step being the window
 * less the overlap. CellBox, SeamCrossings and TTilesPlan::gridToPage each rely on that spacing,
 * so it has to change in all of them together.
 */
#include "layout/tiles.h"

#include "core/decimal_text.h"
#include "core/failure.h"
#include "layout/page_fit.h"
#include "layout/path_queries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>

namespace clubdeco {

namespace {

constexpr double Deg = std::numbers::pi / 180;
// A grid this large is not worth counting: its template needs more pages than anyone prints.
constexpr long MaxGridCells = 4L * MaxTilePages;

// One orientation and turn under trial. `pages` is the number of true cells in `met`, which holds
// only when the scan of the grid ran to its end.
struct TCandidate {
    TOrientation orientation;
    int degrees;
    int columns, rows;
    TTransformMm toGrid;
    std::vector<bool> met; // row by row
    int pages;
    int crossings;
};

int CeilCount(double length, double window, double step) {
    // The fewest windows of width `window`, `step` apart, that cover `length`.
    if (length <= window) {
        return 1;
    }
    // The first window covers `window`, each further one adds `step`: 550 mm with windows of 190
    // and steps of 180 gives 1 + 360 / 180 = 3. The 1e-9 keeps rounding noise in an exact fit from
    // adding a page. `step` must be positive.
    return 1 + static_cast<int>(std::ceil((length - window) / step - 1e-9));
}

TBoxMm CellBox(double stepX, double stepY, double w, double h, int c, int r) {
    return {c * stepX, r * stepY, c * stepX + w, r * stepY + h, false};
}

/// Points where the outline crosses the seams of the grid: the middle lines of the overlaps.
int SeamCrossings(const TPathMm& gridOutline, int columns, int rows, double stepX, double stepY,
                  double w, double h, double overlap) {
    const double width = (columns - 1) * stepX + w, height = (rows - 1) * stepY + h;
    int count = 0;
    for (int c = 1; c < columns; ++c) {
        // Window c starts at c * stepX and the one before it ends `overlap` later, so this is the
        // middle of their shared strip: 185 for c = 1 with a step of 180 and an overlap of 10.
        const double x = c * stepX + overlap / 2;
        count += static_cast<int>(Crossings(gridOutline, {{x, 0}, {x, height}}).size());
    }
    for (int r = 1; r < rows; ++r) {
        const double y = r * stepY + overlap / 2;
        count += static_cast<int>(Crossings(gridOutline, {{0, y}, {width, y}}).size());
    }
    return count;
}

bool Better(const TCandidate& a, const TCandidate& b) {
    if (a.pages != b.pages) {
        return a.pages < b.pages;
    }
    if (a.crossings != b.crossings) {
        return a.crossings < b.crossings;
    }
    // A turn of 170 degrees is as near upright as one of 10, since 180 only turns the template
    // upside down.
    const int tiltA = std::min(a.degrees, 180 - a.degrees);
    const int tiltB = std::min(b.degrees, 180 - b.degrees);
    if (tiltA != tiltB) {
        return tiltA < tiltB;
    }
    // A full tie returns false, so the candidate found first stays.
    return a.orientation == TOrientation::Portrait && b.orientation != TOrientation::Portrait;
}

} // namespace

double TPageRules::effectiveMargin() const {
    return std::max({marginMm, hardwareMarginMm, paper.marginMm});
}

TTransformMm TTilesPlan::gridToPage(int column, int row) const {
    // Brings the window's start onto the margin: for column 2 with a step of 180 and a margin of
    // 10 the shift is -350, which takes grid x 360 to page x 10.
    return TTransformMm::Translation(marginMm - column * stepX(), marginMm - row * stepY());
}

// Null for a cell the template misses as well as for one outside the grid. The pointer refers into
// `pages` and lasts only while that vector is unchanged.
const TTilePage* TTilesPlan::pageAt(int column, int row) const {
    for (const TTilePage& page : pages) {
        if (page.column == column && page.row == row) {
            return &page;
        }
    }
    return nullptr;
}

std::string ColumnLetters(int column) {
    std::string letters;
    // There is no zero digit, hence the n - 1: column 25 is "Z", 26 is "AA", and 27 starts from n
    // = 28, giving "B", then n = 1, giving "A" in front.
    for (int n = column + 1; n > 0; n = (n - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return letters;
}

TTilesPlan PlanTiles(const TPathMm& closedOutline, const TTilesRequest& request) {
    const double margin = request.rules.effectiveMargin();
    const double overlap = request.overlapMm;
    // The negated comparisons also refuse NaN, which would pass a plain test for less than 0.
    if (!(margin >= 0) || !(overlap >= 0) || !std::isfinite(margin) || !std::isfinite(overlap)) {
        throw TFailure("The margin and the overlap must be lengths of 0 mm or more.");
    }
    const double shortSide =
        std::min(request.rules.paper.widthMm, request.rules.paper.heightMm) - 2 * margin;
    if (shortSide <= 0) {
        throw TFailure("A margin of " + FixedText(margin, 1) + " mm leaves nothing of " +
                       request.rules.paper.name + " paper to print on.");
    }
    // Keeps both steps positive in either orientation, as CeilCount divides by them.
    if (overlap >= shortSide) {
        throw TFailure("The overlap of " + FixedText(overlap, 1) +
                       " mm must be shorter than the printable width of a page (" +
                       FixedText(shortSide, 1) + " mm).");
    }

    std::optional<TCandidate> best;
    for (TOrientation orientation : {TOrientation::Portrait, TOrientation::Landscape}) {
        if (request.orientation && *request.orientation != orientation) {
            continue;
        }
        const auto [pageW, pageH] = PageSize(request.rules.paper, orientation);
        const double w = pageW - 2 * margin, h = pageH - 2 * margin;
        const double stepX = w - overlap, stepY = h - overlap;
        // Half a turn is enough: the grid is symmetric about its centre, where the template sits,
        // so another 180 degrees would give the same counts.
        for (int degrees = 0; degrees < (request.rotate ? 180 : 1); ++degrees) {
            const TTransformMm turn = TTransformMm::Rotation(degrees * Deg);
            const TPathMm turned = Transformed(closedOutline, turn);
            const TBoxMm box = Bounds(turned);
            const int columns = CeilCount(box.width(), w, stepX);
            const int rows = CeilCount(box.height(), h, stepY);
            if (static_cast<long>(columns) * rows > MaxGridCells) {
                continue;
            }
            // Centred in the area the grid's windows cover.
            const double gridW = (columns - 1) * stepX + w, gridH = (rows - 1) * stepY + h;
            // Turns first, then shifts. A turned box from -100 to 300 on a grid 550 wide moves by
            // 75 + 100 = 175 and spans 75 to 475.
            const TTransformMm toGrid =
                TTransformMm::Translation((gridW - box.width()) / 2 - box.left,
                                          (gridH - box.height()) / 2 - box.top)
                    .after(turn);
            const TPathMm onGrid = Transformed(closedOutline, toGrid);
            const TPreparedPath region(onGrid);
            TCandidate candidate{orientation, degrees, columns, rows, toGrid, {}, 0, 0};
            candidate.met.assign(static_cast<std::size_t>(columns * rows), false);
            bool worse = false;
            for (int r = 0; r < rows && !worse; ++r) {
                for (int c = 0; c < columns; ++c) {
                    if (region.meets(CellBox(stepX, stepY, w, h, c, r))) {
                        candidate.met[static_cast<std::size_t>(r * columns + c)] = true;
                        // Counting stops once this cannot beat the best so far.
                        if (best && ++candidate.pages > best->pages) {
                            worse = true;
                            break;
                        }
                        if (!best) {
                            ++candidate.pages;
                        }
                    }
                }
            }
            if (worse) {
                continue;
            }
            candidate.crossings = SeamCrossings(onGrid, columns, rows, stepX, stepY, w, h, overlap);
            if (!best || Better(candidate, *best)) {
                best = std::move(candidate);
            }
        }
    }
    // The grid limit allows more cells than MaxTilePages, so the winner's own page count is
    // checked too.
    if (!best || best->pages > MaxTilePages) {
        throw TFailure("The template needs more than " + std::to_string(MaxTilePages) +
                       " pages of " + request.rules.paper.name + " paper.");
    }

    TTilesPlan plan;
    plan.paper = request.rules.paper;
    plan.orientation = best->orientation;
    plan.rotationDeg = best->degrees;
    // The page size, margin and overlap must be set before the loop below, since gridToPage
    // derives its steps from them.
    std::tie(plan.pageWidthMm, plan.pageHeightMm) = PageSize(plan.paper, plan.orientation);
    plan.marginMm = margin;
    plan.overlapMm = overlap;
    plan.columns = best->columns;
    plan.rows = best->rows;
    plan.seamCrossings = best->crossings;
    plan.toGrid = best->toGrid;
    int number = 0;
    for (int r = 0; r < plan.rows; ++r) {
        for (int c = 0; c < plan.columns; ++c) {
            if (!best->met[static_cast<std::size_t>(r * plan.columns + c)]) {
                continue;
            }
            TTilePage page;
            page.column = c;
            page.row = r;
            page.label = ColumnLetters(c) + std::to_string(r + 1);
            // Numbers skip no value where a cell is left out, while labels keep the grid position:
            // in a 2 by 2 grid without A1, B2 is number 3.
            page.number = ++number;
            page.transform = plan.gridToPage(c, r).after(plan.toGrid);
            page.window = {margin, margin, plan.pageWidthMm - margin, plan.pageHeightMm - margin,
                           false};
            plan.pages.push_back(page);
        }
    }
    return plan;
}

} // namespace clubdeco

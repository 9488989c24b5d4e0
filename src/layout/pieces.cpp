/*
 * Plans how to cut a sector into equal pieces that each fill one page. It checks the request, then
 * tries one piece, two pieces and so on, testing the first piece of each division at many turns in
 * both orientations. The first count that fits wins, which makes it the fewest, and its roomiest
 * turn is used for the whole plan. Each further piece reuses that placement after being turned
 * back onto the first.
 */
#include "layout/pieces.h"

#include "core/decimal_text.h"
#include "core/failure.h"
#include "layout/front_end_words.h"
#include "layout/page_fit.h"
#include "layout/path_queries.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <tuple>

namespace clubdeco {

namespace {
constexpr double Deg = std::numbers::pi / 180;
// Pieces fit more tightly than tiles need: a quarter of a degree finds the turn that fits.
constexpr int StepsPerDegree = 4;
// Lets a piece that exactly fills the printable area fit despite rounding in its bounds.
constexpr double FitSlack = 1e-9;
} // namespace

TPiecesPlan PlanPieces(const TSectorMm& sector, const TPiecesRequest& request) {
    const double margin = request.rules.effectiveMargin();
    const double tab = request.tabMm;
    // Written as a negated comparison so that NaN is refused too; isfinite then refuses infinity.
    if (!(tab >= 0) || !std::isfinite(tab)) {
        throw TFailure("The tab must be a width of 0 mm or more.");
    }
    if (!(margin >= 0) || !std::isfinite(margin)) {
        throw TFailure("The margin must be a length of 0 mm or more.");
    }
    // The margin comes off both sides: a4 with 10 mm leaves 210 - 20 = 190. Checking the shorter
    // side covers both orientations.
    const double shortSide =
        std::min(request.rules.paper.widthMm, request.rules.paper.heightMm) - 2 * margin;
    if (shortSide <= 0) {
        throw TFailure("A margin of " + FixedText(margin, 1) + " mm leaves nothing of " +
                       request.rules.paper.name + " paper to print on.");
    }

    for (int count = 1; count <= MaxPieces; ++count) {
        const double span = 2 * sector.halfAngle / count;
        // One piece stands for all, since the others are the same shape turned about the apex; the
        // last piece carries a tab as well.
        const TPieceMm first{sector, -sector.halfAngle, -sector.halfAngle + span, tab};
        const TPathMm outline = PieceOutline(first);
        struct TFit {
            TOrientation orientation;
            double degrees;
            TBoxMm box;
            double room;
        };
        std::optional<TFit> best;
        // Half a turn is enough, because a further 180 degrees gives a box of the same width and
        // height. That makes 720 steps of 0.25 degrees.
        for (int step = 0; step < 180 * StepsPerDegree; ++step) {
            const double degrees = static_cast<double>(step) / StepsPerDegree;
            const TBoxMm box = RotatedBounds(outline, degrees * Deg);
            for (TOrientation orientation : {TOrientation::Portrait, TOrientation::Landscape}) {
                const auto [pageW, pageH] = PageSize(request.rules.paper, orientation);
                const double roomX = pageW - 2 * margin - box.width();
                const double roomY = pageH - 2 * margin - box.height();
                if (roomX < -FitSlack || roomY < -FitSlack) {
                    continue;
                }
                // The most room on the tighter side leaves the most space for the label
                // and the ruler, and forgives a printer's offset.
                const double room = std::min(roomX, roomY);
                // A later candidate must be better by more than rounding, so ties keep the smaller
                // turn, and portrait before landscape.
                if (!best || room > best->room + 1e-9) {
                    best = TFit{orientation, degrees, box, room};
                }
            }
        }
        if (!best) {
            continue;
        }
        TPiecesPlan plan;
        plan.paper = request.rules.paper;
        plan.orientation = best->orientation;
        plan.rotationDeg = best->degrees;
        std::tie(plan.pageWidthMm, plan.pageHeightMm) = PageSize(plan.paper, plan.orientation);
        plan.marginMm = margin;
        plan.count = count;
        // Turns first, then shifts the turned box to the page's centre. With a page width of 210
        // and a box 150 wide starting at -40, the shift is 30 + 40 = 70, so the box starts at 30.
        const TTransformMm place =
            TTransformMm::Translation((plan.pageWidthMm - best->box.width()) / 2 - best->box.left,
                                      (plan.pageHeightMm - best->box.height()) / 2 - best->box.top)
                .after(TTransformMm::Rotation(best->degrees * Deg));
        for (int k = 0; k < count; ++k) {
            TPiecePage page;
            page.index = k + 1;
            // The last piece ends at halfAngle itself, so rounding in k * span cannot leave a
            // sliver or overshoot the sector.
            page.piece = {sector, -sector.halfAngle + k * span,
                          k + 1 == count ? sector.halfAngle : -sector.halfAngle + (k + 1) * span,
                          tab};
            // Turning piece k back by k spans lays it on the first piece.
            page.transform = place.after(TTransformMm::Rotation(-k * span));
            page.window = {margin, margin, plan.pageWidthMm - margin, plan.pageHeightMm - margin,
                           false};
            plan.pages.push_back(page);
        }
        return plan;
    }
    // Reached only when no count from 1 to MaxPieces had a turn that fits.
    throw TFailure("Even in " + std::to_string(MaxPieces) + " pieces the template does not fit " +
                   request.rules.paper.name + " paper. Print it over several pages with " +
                   LayoutChoice("tiles") + ", or on larger paper.");
}

} // namespace clubdeco

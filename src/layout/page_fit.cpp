/*
 * Measures how far an outline placed on a page runs past each edge of the printable area, and
 * words the result for the user. A sector is first turned into an outline and moved into place;
 * from there only the bounding box counts. The per-edge overruns, 0 where the outline fits, are
 * what the message functions read. A separate check on plain size, independent of any page,
 * catches entries typed in the wrong unit.
 */
#include "layout/page_fit.h"

#include "core/decimal_text.h"
#include "layout/front_end_words.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace clubdeco {

namespace {
// Overruns smaller than this are rounding, not paper: a hundred-thousandth of a millimetre.
constexpr double Negligible = 1e-5;

// Room to spare arrives here as a negative number and also becomes 0, so a caller need only test
// for more than 0.
double Overrun(double mm) {
    return mm > Negligible ? mm : 0.0;
}

} // namespace

// Only y follows the argument: x stays at 105 mm whatever the printable width.
TTransformMm PagePlacement(double shiftMm) {
    return TTransformMm::Translation(105, shiftMm);
}

TPageOverrun PageOverrun(const TSectorMm& sector, double shiftMm, double printableWidthMm,
                         double printableHeightMm) {
    return PageOverrun(Transformed(SectorOutline(sector), PagePlacement(shiftMm)), printableWidthMm,
                       printableHeightMm);
}

TPageOverrun PageOverrun(const TPathMm& placedOutline, double printableWidthMm,
                         double printableHeightMm, const TScaleCorrection& correction) {
    // The correction multiplies every coordinate (factors near 1, always positive): the
    // bounds scale with it.
    const TBoxMm box = Bounds(placedOutline);
    const double left = box.left * correction.x, right = box.right * correction.x;
    const double top = box.top * correction.y, bottom = box.bottom * correction.y;
    // The printable area starts at 0, 0. With a width of 200, a box from x = -2 to 205 overruns by
    // 2 on the left and 5 on the right.
    return {Overrun(-left), Overrun(right - printableWidthMm), Overrun(-top),
            Overrun(bottom - printableHeightMm)};
}

std::optional<std::string> TemplateSizeWarning(double widthMm, double heightMm) {
    // A side exactly at the limit still passes.
    const bool wide = widthMm > PlausibleTemplateMm, tall = heightMm > PlausibleTemplateMm;
    if (!wide && !tall) {
        return std::nullopt;
    }
    const auto metres = [](double mm) { return FixedText(mm / 1000, 2) + " m"; };
    const std::string size = wide && tall
                                 ? metres(widthMm) + " wide and " + metres(heightMm) + " tall"
                             : wide ? metres(widthMm) + " wide"
                                    : metres(heightMm) + " tall";
    return "this template is " + size + "; the entries are in cm — were they typed in mm?";
}

// The outline is measured unplaced, since shifting it would not change its width or height.
std::optional<std::string> TemplateSizeWarning(const TDecoration& d) {
    const TBoxMm box = Bounds(SectorOutline(SectorOf(d)));
    return TemplateSizeWarning(box.width(), box.height());
}

std::string OverrunDecimal(double mm) {
    if (!std::isfinite(mm)) {
        return "more than 1e+308";
    }
    // A real overrun of 0.03 mm would otherwise round to zero in the message, so it reads as 0.1.
    return FixedText(std::max(mm, 0.1), 1);
}

std::string PageOverrunMessage(const TPageOverrun& overrun) {
    return PageOverrunSentence(overrun) + " Print it over several pages with " +
           LayoutChoice("tiles") + ", in pieces with " + LayoutChoice("pieces") +
           ", or on larger paper.";
}

// At least one edge must be above 0, or the list has nothing to name.
std::string PageOverrunSentence(const TPageOverrun& overrun) {
    std::vector<std::string> parts;
    const std::pair<double, const char*> edges[] = {{overrun.left, "left"},
                                                    {overrun.right, "right"},
                                                    {overrun.top, "top"},
                                                    {overrun.bottom, "bottom"}};
    for (const auto& [mm, edge] : edges) {
        if (mm > 0) {
            parts.push_back(OverrunDecimal(mm) + " mm past the " + edge + " edge");
        }
    }
    std::string list;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            // "and" goes before the last part only: three parts read "a, b and c", two read "a and
            // b".
            list += i + 1 == parts.size() ? " and " : ", ";
        }
        list += parts[i];
    }
    return "The outline does not fit the page: it runs " + list + ".";
}

} // namespace clubdeco

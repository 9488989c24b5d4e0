#include "layout/page_fit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace clubdeco {

namespace {
// Overruns smaller than this are rounding, not paper: a hundred-thousandth of a millimetre.
constexpr double Negligible = 1e-5;

double Overrun(double mm) {
    return mm > Negligible ? mm : 0.0;
}

std::string Fixed1(double value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    return std::string(buffer, result.ptr);
}
} // namespace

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
    return {Overrun(-left), Overrun(right - printableWidthMm), Overrun(-top),
            Overrun(bottom - printableHeightMm)};
}

std::string OverrunDecimal(double mm) {
    return Fixed1(std::max(mm, 0.1));
}

std::string OneDecimal(double mm) {
    return Fixed1(mm);
}

std::string PageOverrunMessage(const TPageOverrun& overrun) {
    return PageOverrunSentence(overrun) +
           " Print it over several pages with --layout tiles, in pieces with --layout pieces, "
           "or on larger paper.";
}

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
            list += i + 1 == parts.size() ? " and " : ", ";
        }
        list += parts[i];
    }
    return "The outline does not fit the page: it runs " + list + ".";
}

} // namespace clubdeco

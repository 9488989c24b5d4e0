#include "layout/paper.h"

#include <algorithm>
#include <array>

namespace clubdeco {

namespace {
// ISO 216 sizes, and the US ones at exactly 25.4 mm per inch. Cutting mats of 12 × 12 and
// 12 × 24 in, as their makers give them in millimetres, keep 10 mm clear for the cutter.
const std::array<TPaperSize, 6> PaperTable{{
    {"a4", 210, 297},
    {"letter", 215.9, 279.4},
    {"a3", 297, 420},
    {"legal", 215.9, 355.6},
    {"mat12x12", 305, 305, 10},
    {"mat12x24", 305, 610, 10},
}};
} // namespace

std::span<const TPaperSize> Papers() {
    return PaperTable;
}

std::optional<TPaperSize> PaperByName(std::string_view name) {
    const auto it = std::find_if(PaperTable.begin(), PaperTable.end(),
                                 [&](const TPaperSize& p) { return p.name == name; });
    if (it == PaperTable.end()) {
        return std::nullopt;
    }
    return *it;
}

const char* OrientationName(TOrientation orientation) {
    return orientation == TOrientation::Portrait ? "portrait" : "landscape";
}

std::pair<double, double> PageSize(const TPaperSize& paper, TOrientation orientation) {
    if (orientation == TOrientation::Portrait) {
        return {paper.widthMm, paper.heightMm};
    }
    return {paper.heightMm, paper.widthMm};
}

} // namespace clubdeco

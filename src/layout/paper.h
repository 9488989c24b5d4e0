// Paper sizes templates are printed on, and the printable area within a page.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace clubdeco {

/// A paper size as it stands in portrait.
struct TPaperSize {
    std::string name; ///< as the command line names it: "a4"
    double widthMm = 0;
    double heightMm = 0;
    /// The least margin on every edge: a cutting machine's rollers and blade reach no nearer
    /// a mat's edge. 0 for paper, whose margin is the printer's.
    double marginMm = 0;
};

/// a4, letter, a3, legal, and the cutting mats mat12x12 and mat12x24.
std::span<const TPaperSize> Papers();
/// The paper of that name (as Papers() spells it), if there is one.
std::optional<TPaperSize> PaperByName(std::string_view name);

enum class TOrientation { Portrait, Landscape };
/// "portrait" or "landscape".
const char* OrientationName(TOrientation orientation);

/// The paper's size as it lies in that orientation: {width, height}.
std::pair<double, double> PageSize(const TPaperSize& paper, TOrientation orientation);

} // namespace clubdeco

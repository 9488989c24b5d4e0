// The fifteen steps that unroll the club's conical section into an annular sector.
#include "core/decoration.h"

#include "core/checked_arith.h"
#include "core/number_text.h"

#include <cmath>

namespace clubdeco {

TDecoration Decoration{};

TEntries DefaultEntries(std::string_view separator) {
    const std::string sep(separator);
    return {"4" + sep + "385", "5" + sep + "97", "4", "0"};
}

void ComputeInto(TDecoration& d, const TEntries& entries, std::string_view separator) {
    using checked::Div;
    using checked::Sqrt;
    using checked::Store;
    // Each right-hand side reads the stored doubles widened to the extended type.
    auto x = [](double field) { return static_cast<Extended>(field); };

    d.R1 = Store(ReadNumber(entries.d1, separator) / 2);
    d.R2 = Store(ReadNumber(entries.d2, separator) / 2);
    d.Dist = Store(ReadNumber(entries.dist, separator));
    d.Shift = Store(ReadNumber(entries.shift, separator));
    d.RDiff = Store(x(d.R2) - x(d.R1));
    d.UpDist = Store(Div(x(d.R1) * x(d.Dist), x(d.RDiff)));
    d.BigR = Store(x(d.Dist) + x(d.UpDist));
    // The frustum must exist (Dist ≥ |RDiff|) although Height serves nothing else.
    d.Height = Store(Sqrt(x(d.Dist) * x(d.Dist) - x(d.RDiff) * x(d.RDiff)));
    d.Alpha = Store(Div(Pi * x(d.RDiff), x(d.Dist)));
    d.SideA = Store(std::sin(x(d.Alpha)) * x(d.UpDist));
    d.SideB = Store(std::sin(x(d.Alpha)) * x(d.BigR));
    d.SideDiff = Store(x(d.SideB) - x(d.SideA));
    // Rises come from square roots, never a cosine: they stay non-negative past 90°.
    d.EdgeRise = Store(Sqrt(x(d.Dist) * x(d.Dist) - x(d.SideDiff) * x(d.SideDiff)));
    d.InnerRise = Store(Sqrt(x(d.UpDist) * x(d.UpDist) - x(d.SideA) * x(d.SideA)));
    d.W = Store(x(d.BigR) - x(d.InnerRise));
}

void ComputeDecoration(std::string_view d1Text, std::string_view d2Text, std::string_view distText,
                       std::string_view shiftText) {
    ComputeInto(
        Decoration,
        {std::string(d1Text), std::string(d2Text), std::string(distText), std::string(shiftText)},
        DecimalSeparator());
}

} // namespace clubdeco

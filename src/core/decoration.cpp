// The fifteen steps that unroll the club's conical section into an annular sector.
#include "core/decoration.h"

#include "core/checked_arith.h"
#include "core/number_text.h"

#include <cmath>
#include <utility>

namespace clubdeco {

TDecoration Decoration{};

namespace {

// A length entry: negative values describe no club and are refused at their own step, before
// anything is stored. "-0" is zero and passes.
Extended length(Extended value, const char* negativeMessage) {
    if (value < 0) {
        throw TFailure(negativeMessage);
    }
    return value;
}

} // namespace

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

    // The step in progress goes with a failure, so that a front end can name the entry at
    // fault; the message stays as it is.
    TStep step = TStep::None;
    try {
        step = TStep::R1;
        d.R1 = Store(length(ReadNumber(entries.d1, separator), messages::NegativeDiameter1) / 2);
        step = TStep::R2;
        d.R2 = Store(length(ReadNumber(entries.d2, separator), messages::NegativeDiameter2) / 2);
        // Either end may be typed first: from here on circle 1 is the narrow end, so the
        // radii below come out positive and the edges meet the inner arc.
        if (d.R1 > d.R2) {
            std::swap(d.R1, d.R2);
        }
        step = TStep::Dist;
        d.Dist = Store(length(ReadNumber(entries.dist, separator), messages::NegativeDistance));
        step = TStep::Shift;
        d.Shift = Store(ReadNumber(entries.shift, separator));
        step = TStep::RDiff;
        d.RDiff = Store(x(d.R2) - x(d.R1));
        step = TStep::UpDist;
        d.UpDist = Store(Div(x(d.R1) * x(d.Dist), x(d.RDiff)));
        step = TStep::BigR;
        d.BigR = Store(x(d.Dist) + x(d.UpDist));
        // The frustum must exist (Dist ≥ |RDiff|) although Height serves nothing else.
        step = TStep::Height;
        d.Height = Store(Sqrt(x(d.Dist) * x(d.Dist) - x(d.RDiff) * x(d.RDiff)));
        step = TStep::Alpha;
        d.Alpha = Store(Div(Pi * x(d.RDiff), x(d.Dist)));
        step = TStep::SideA;
        d.SideA = Store(std::sin(x(d.Alpha)) * x(d.UpDist));
        step = TStep::SideB;
        d.SideB = Store(std::sin(x(d.Alpha)) * x(d.BigR));
        step = TStep::SideDiff;
        d.SideDiff = Store(x(d.SideB) - x(d.SideA));
        // The rises come from square roots, not a cosine, and take the cosine's sign: past a
        // half angle of 90° the arcs' ends lie above the apex, so the outline's arcs sweep
        // more than a half turn and the sector keeps its true size.
        const bool endsAboveApex = x(d.Alpha) > Pi / 2;
        auto rise = [endsAboveApex](Extended root) { return endsAboveApex ? -root : root; };
        step = TStep::EdgeRise;
        d.EdgeRise = Store(rise(Sqrt(x(d.Dist) * x(d.Dist) - x(d.SideDiff) * x(d.SideDiff))));
        step = TStep::InnerRise;
        d.InnerRise = Store(rise(Sqrt(x(d.UpDist) * x(d.UpDist) - x(d.SideA) * x(d.SideA))));
        step = TStep::W;
        d.W = Store(x(d.BigR) - x(d.InnerRise));
    } catch (TFailure& failure) {
        failure.setStep(step);
        throw;
    }
}

void ComputeDecoration(std::string_view d1Text, std::string_view d2Text, std::string_view distText,
                       std::string_view shiftText) {
    ComputeInto(
        Decoration,
        {std::string(d1Text), std::string(d2Text), std::string(distText), std::string(shiftText)},
        DecimalSeparator());
}

} // namespace clubdeco

/*
 * Turns a decoration record into six canvas operations in whole device units and plays them to a
 * canvas. MapOutline does the arithmetic and mapping; MapTrueSize runs it at the fixed export
 * scale, DrawOutline on the module's shared record.
 */
#include "drawing/outline.h"

namespace clubdeco {

const char* KindName(TCanvasOp::Kind kind) {
    switch (kind) {
    case TCanvasOp::Kind::Arc:
        return "Arc";
    case TCanvasOp::Kind::MoveTo:
        return "MoveTo";
    case TCanvasOp::Kind::LineTo:
        return "LineTo";
    }
    return "?";
}

TOutline MapOutline(const TDecoration& d, const TMapping& mapX, const TMapping& mapY) {
    // Each model coordinate is formed at extended precision, in the order written, and rounded
    // to double before it is mapped.
    auto x = [](double field) { return static_cast<Extended>(field); };
    auto model = [](Extended v) { return static_cast<double>(v); };

    const double twoBigR = model(2 * x(d.BigR));
    const double outerLeft = model(x(d.BigR) - x(d.SideB));
    const double outerRight = model(x(d.BigR) + x(d.SideB));
    const double outerEndsY = model(x(d.BigR) + x(d.InnerRise) + x(d.EdgeRise));
    // The terms of outerEndsY in another order: the rounding may differ in the last bit, so
    // merging the two could shift a mapped coordinate.
    const double outerEndY = model(x(d.BigR) + x(d.EdgeRise) + x(d.InnerRise));
    // The inner arc's box starts at Dist, so its radius is UpDist. With BigR 100, Dist 40 and
    // UpDist 60 it spans 40 to 160, centred on 100 like the outer box of 0 to 200.
    const double innerCorner2 = model(2 * x(d.UpDist) + x(d.Dist));
    const double innerLeft = model(x(d.BigR) - x(d.SideA));
    const double innerRight = model(x(d.BigR) + x(d.SideA));
    const double innerEndsY = model(x(d.BigR) + x(d.InnerRise));

    using K = TCanvasOp::Kind;
    return {{
        {K::Arc,
         {mapX(0), mapY(0), mapX(twoBigR), mapY(twoBigR), mapX(outerLeft), mapY(outerEndsY),
          mapX(outerRight), mapY(outerEndY)}},
        {K::Arc,
         {mapX(d.Dist), mapY(d.Dist), mapX(innerCorner2), mapY(innerCorner2), mapX(innerLeft),
          mapY(innerEndsY), mapX(innerRight), mapY(innerEndsY)}},
        {K::MoveTo, {mapX(outerLeft), mapY(outerEndsY)}},
        {K::LineTo, {mapX(innerLeft), mapY(innerEndsY)}},
        {K::MoveTo, {mapX(outerRight), mapY(outerEndsY)}},
        {K::LineTo, {mapX(innerRight), mapY(innerEndsY)}},
    }};
}

TOutline MapTrueSize(const TDecoration& d) {
    // A copy, so the scales in the caller's record stay as they are.
    TDecoration scaled = d;
    scaled.PixPerMmX = TrueSizeUnitsPerMm;
    scaled.PixPerMmY = TrueSizeUnitsPerMm;
    return MapOutline(scaled, PrintMappingX(scaled), PrintMappingY(scaled));
}

void IssueOps(TCanvas& canvas, const TOutline& outline) {
    for (const TCanvasOp& op : outline) {
        const auto& a = op.args;
        switch (op.kind) {
        case TCanvasOp::Kind::Arc:
            canvas.Arc(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
            break;
        // Sets the point the next LineTo starts from, so the operations cannot be reordered
        // freely.
        case TCanvasOp::Kind::MoveTo:
            canvas.MoveTo(a[0], a[1]);
            break;
        case TCanvasOp::Kind::LineTo:
            canvas.LineTo(a[0], a[1]);
            break;
        }
    }
}

void DrawOutline(TCanvas& canvas, const TMapping& mapX, const TMapping& mapY) {
    IssueOps(canvas, MapOutline(Decoration, mapX, mapY));
}

} // namespace clubdeco

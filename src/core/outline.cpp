#include "core/outline.h"

#include "core/extended.h"

#include <cmath>
#include <numbers>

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

TModelOutline ModelOutline(const TDecoration& d) {
    // Each model coordinate is formed at extended precision, in the order written, and rounded
    // to double.
    auto x = [](double field) { return static_cast<Extended>(field); };
    auto model = [](Extended v) { return static_cast<double>(v); };

    const double twoBigR = model(2 * x(d.BigR));
    const double outerLeft = model(x(d.BigR) - x(d.SideB));
    const double outerRight = model(x(d.BigR) + x(d.SideB));
    const double outerEndsY = model(x(d.BigR) + x(d.InnerRise) + x(d.EdgeRise));
    const double outerEndY = model(x(d.BigR) + x(d.EdgeRise) + x(d.InnerRise));
    const double innerCorner2 = model(2 * x(d.UpDist) + x(d.Dist));
    const double innerLeft = model(x(d.BigR) - x(d.SideA));
    const double innerRight = model(x(d.BigR) + x(d.SideA));
    const double innerEndsY = model(x(d.BigR) + x(d.InnerRise));

    using K = TCanvasOp::Kind;
    return {{
        {K::Arc, {0, 0, twoBigR, twoBigR, outerLeft, outerEndsY, outerRight, outerEndY}},
        {K::Arc,
         {d.Dist, d.Dist, innerCorner2, innerCorner2, innerLeft, innerEndsY, innerRight,
          innerEndsY}},
        {K::MoveTo, {outerLeft, outerEndsY}},
        {K::LineTo, {innerLeft, innerEndsY}},
        {K::MoveTo, {outerRight, outerEndsY}},
        {K::LineTo, {innerRight, innerEndsY}},
    }};
}

TOutline MapOutline(const TModelOutline& model, const TMapping& mapX, const TMapping& mapY) {
    TOutline out;
    for (std::size_t i = 0; i < model.size(); ++i) {
        out[i].kind = model[i].kind;
        for (int k = 0; k < out[i].argCount(); ++k) {
            const auto j = static_cast<std::size_t>(k);
            out[i].args[j] = k % 2 == 0 ? mapX(model[i].args[j]) : mapY(model[i].args[j]);
        }
    }
    return out;
}

TOutline MapOutline(const TDecoration& d, const TMapping& mapX, const TMapping& mapY) {
    return MapOutline(ModelOutline(d), mapX, mapY);
}

namespace {

// A model point as template millimetres: relative to the apex (BigR, BigR), times 10.
TPointMm templateMm(const TDecoration& d, double x, double y) {
    const Extended apex = d.BigR;
    return {static_cast<double>((x - apex) * 10), static_cast<double>((y - apex) * 10)};
}

// The arc about the apex of radius |radiusCm| from the ray through `from` counter-clockwise
// (as seen) to the ray through `to`; the whole circle when both rays coincide, as the
// canvas's Arc has it.
TArcMm arcAboutApex(double radiusCm, TPointMm from, TPointMm to) {
    // A ray's angle under TArcMm's convention, (cos t, −sin t) with y down. A ray point at
    // the apex counts as pointing right.
    auto angleOf = [](TPointMm p) { return p.x == 0 && p.y == 0 ? 0.0 : std::atan2(-p.y, p.x); };
    const double start = angleOf(from);
    double sweep = angleOf(to) - start;
    if (sweep <= 0) {
        sweep += 2 * std::numbers::pi;
    }
    TArcMm arc;
    arc.centre = {0, 0};
    arc.radius = static_cast<double>(std::fabs(static_cast<Extended>(radiusCm) * 10));
    arc.startAngle = start;
    arc.sweep = sweep;
    return arc;
}

} // namespace

TPathMm OutlinePathMm(const TDecoration& d) {
    const TModelOutline model = ModelOutline(d);
    auto at = [&](std::size_t op, std::size_t k) {
        return templateMm(d, model[op].args[k], model[op].args[k + 1]);
    };
    TPathMm path;
    const std::pair<std::size_t, double> arcs[] = {{0, d.BigR}, {1, d.UpDist}};
    // Files write millimetres with six decimals: a smaller radius would be written as 0 (a
    // degenerate ARC that CAD programs refuse).
    constexpr double SmallestRadiusMm = 0.5e-6;
    for (const auto& [op, radius] : arcs) {
        // A radius of 0 (the inner arc of a whole cone), or one too small to write, leaves
        // nothing to cut.
        if (std::fabs(radius) * 10 >= SmallestRadiusMm) {
            path.segments.push_back(arcAboutApex(radius, at(op, 4), at(op, 6)));
        }
    }
    for (std::size_t op = 2; op < 6; op += 2) {
        const TLineMm edge{at(op, 0), at(op + 1, 0)};
        if (!(edge.from == edge.to)) {
            path.segments.push_back(edge);
        }
    }
    return path;
}

TTransformMm PrintPlacement(const TDecoration& d) {
    return TTransformMm::Translation(105, static_cast<double>(static_cast<Extended>(d.Shift) * 10));
}

void IssueOp(TCanvas& canvas, const TCanvasOp& op) {
    const auto& a = op.args;
    switch (op.kind) {
    case TCanvasOp::Kind::Arc:
        canvas.Arc(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
        break;
    case TCanvasOp::Kind::MoveTo:
        canvas.MoveTo(a[0], a[1]);
        break;
    case TCanvasOp::Kind::LineTo:
        canvas.LineTo(a[0], a[1]);
        break;
    }
}

void IssueOps(TCanvas& canvas, const TOutline& outline) {
    for (const TCanvasOp& op : outline) {
        IssueOp(canvas, op);
    }
}

void DrawOutline(TCanvas& canvas, const TMapping& mapX, const TMapping& mapY) {
    IssueOps(canvas, MapOutline(Decoration, mapX, mapY));
}

} // namespace clubdeco

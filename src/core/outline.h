// The pattern's outline: two arcs about the apex and the two straight edges joining them,
// computed once from the record as model geometry, then mapped to device pixels (the window,
// the printer) or given as lines and arcs in millimetres (files and pages).
#pragma once

#include "core/canvas.h"
#include "core/decoration.h"
#include "core/geometry.h"
#include "core/mapping.h"

#include <array>
#include <cstdint>

namespace clubdeco {

/// One canvas operation with its device arguments (Arc uses eight, MoveTo and LineTo two).
struct TCanvasOp {
    enum class Kind { Arc, MoveTo, LineTo };
    Kind kind;
    std::array<std::int32_t, 8> args{};

    int argCount() const { return kind == Kind::Arc ? 8 : 2; }
    bool operator==(const TCanvasOp&) const = default;
};

const char* KindName(TCanvasOp::Kind kind);

/// One operation in model centimetres (origin at the top-left corner of the square about the
/// outer circle, y down): x values at even indices, y values at odd ones.
struct TModelOp {
    TCanvasOp::Kind kind;
    std::array<double, 8> args{};
};

/// The six operations of the outline: outer arc, inner arc, then each edge as MoveTo and
/// LineTo from the outer arc's end to the inner arc's end.
using TModelOutline = std::array<TModelOp, 6>;
using TOutline = std::array<TCanvasOp, 6>;

/// The outline of `d` in model units: each coordinate a sum or product formed at extended
/// precision and rounded to double.
TModelOutline ModelOutline(const TDecoration& d);

/// Maps every x through mapX and every y through mapY; throws TFailure when any coordinate
/// does not fit the device.
TOutline MapOutline(const TModelOutline& model, const TMapping& mapX, const TMapping& mapY);
TOutline MapOutline(const TDecoration& d, const TMapping& mapX, const TMapping& mapY);

/// The outline of `d` in template millimetres: origin at the apex, x right, y down. The arcs
/// are centred on the apex with radii |UpDist| and |BigR| × 10, from where the ray through
/// the lower-left corner point meets the circle counter-clockwise (as seen) to the ray
/// through the lower-right one, as the canvas's Arc draws them; an arc of radius 0 (a whole
/// cone) and edges of length 0 are left out. The edges join the corner points themselves.
TPathMm OutlinePathMm(const TDecoration& d);

/// Where the print puts the template: the apex 105 mm right of the printable area's left
/// edge and Shift × 10 mm below its top.
TTransformMm PrintPlacement(const TDecoration& d);

/// Issues one operation to the canvas.
void IssueOp(TCanvas& canvas, const TCanvasOp& op);
/// Issues the operations to the canvas, in order.
void IssueOps(TCanvas& canvas, const TOutline& outline);

/// Draws the outline of the window's record. Every coordinate is mapped before the first
/// operation, so an outline that does not fit leaves the canvas untouched.
void DrawOutline(TCanvas& canvas, const TMapping& mapX, const TMapping& mapY);

} // namespace clubdeco

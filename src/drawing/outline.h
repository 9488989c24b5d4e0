// The pattern's outline: two arcs about the apex and the two straight edges joining them.
#pragma once

#include "calc/decoration.h"
#include "drawing/canvas.h"
#include "drawing/mapping.h"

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

/// The six operations of the outline: outer arc, inner arc, then each edge as MoveTo and
/// LineTo from the outer arc's end to the inner arc's end.
using TOutline = std::array<TCanvasOp, 6>;

/// Maps the outline of `d`; throws TFailure when any coordinate does not fit the device.
TOutline MapOutline(const TDecoration& d, const TMapping& mapX, const TMapping& mapY);

/// Device units per millimetre of the exported files: rounding to them moves no point by more
/// than 0.00005 mm, and the writers divide them back out.
inline constexpr double TrueSizeUnitsPerMm = 10000;

/// The outline under the print mappings of `d` with TrueSizeUnitsPerMm in both directions:
/// the printed outline at true size, in units the exporters turn back into millimetres.
TOutline MapTrueSize(const TDecoration& d);

/// Issues the operations to the canvas, in order.
void IssueOps(TCanvas& canvas, const TOutline& outline);

/// Draws the outline of the module's record. Every coordinate is mapped before the first
/// operation, so an outline that does not fit leaves the canvas untouched.
void DrawOutline(TCanvas& canvas, const TMapping& mapX, const TMapping& mapY);

} // namespace clubdeco

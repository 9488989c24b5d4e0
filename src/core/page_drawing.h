// Pages drawn by a caller onto a surface someone else owns (a PDF file, a printer): the owner
// knows the page's size and the least margin, the caller what goes on the pages.
#pragma once

#include "core/calibration.h"
#include "core/page_surface.h"

#include <functional>

namespace clubdeco {

/// The pages a drawing goes on: each is `widthMm` × `heightMm` as it lies, in the millimetres
/// it is drawn in; nothing should come nearer its edges than `marginMm`. A printer with a
/// stored correction gets the pages drawn at `correction` (1 × 1 for a file), which the pages
/// may state.
struct TPageFrame {
    double widthMm = 0;
    double heightMm = 0;
    double marginMm = 0;
    TScaleCorrection correction;
};

/// Draws every page on `surface`.
using TPageDrawing = std::function<void(TPageSurface& surface, const TPageFrame& frame)>;

} // namespace clubdeco

// Pages drawn by a caller onto a surface someone else owns (a PDF file, a printer): the owner
// knows the page's size and the least margin, the caller what goes on the pages.
#pragma once

#include "core/page_surface.h"

#include <functional>

namespace clubdeco {

/// Draws every page on `surface`; each page is `widthMm` × `heightMm` as it lies, and nothing
/// should come nearer its edges than `marginMm`.
using TPageDrawing =
    std::function<void(TPageSurface& surface, double widthMm, double heightMm, double marginMm)>;

} // namespace clubdeco

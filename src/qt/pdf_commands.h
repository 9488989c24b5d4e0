// What the command line writes as PDF through Qt Gui alone: a template's pages and the pages
// of a club. Each runs its own offscreen application; nothing here needs Qt's print support.
#pragma once

#include "core/decoration.h"
#include "core/page_drawing.h"
#include "layout/template_layout.h"

#include <string>

namespace clubdeco {

/// Writes the template of `d` as a PDF in the job's layout (WriteTemplatePdf).
TLayout WritePdfFile(const TDecoration& d, const std::string& path, const TTemplateJob& job);

/// Writes the pages `draw` draws into a PDF of that paper, the whole paper being the page,
/// with `title` in its information; replaced only when complete.
void WritePagesPdf(const TPageDrawing& draw, const std::string& path, double widthMm,
                   double heightMm, const std::string& title);

} // namespace clubdeco

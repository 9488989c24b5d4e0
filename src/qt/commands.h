// What the command line does through Qt: printing on a printer and the PDF pages. Each runs
// its own offscreen application.
#pragma once

#include "core/decoration.h"
#include "core/outline_export.h"
#include "core/page_drawing.h"
#include "layout/template_layout.h"

#include <string>

namespace clubdeco {

/// Prints the template of `d` on the named printer (the system's default when empty) in the
/// job's layout, as the window's Print does without its dialog; the one-page layout writes
/// the printer's scale into `d`. Returns the pages printed; `notice` receives the printer's
/// notice of the job (TQtPrinter::TakeNotice): empty unless it waits.
TLayout PrintOnPrinter(TDecoration& d, const std::string& printerName, const TTemplateJob& job,
                       std::string& notice);

/// Writes the template of `d` as a PDF in the job's layout (WriteTemplatePdf).
TLayout WritePdfFile(const TDecoration& d, const std::string& path, const TTemplateJob& job);

/// Writes the pages `draw` draws into a PDF of that paper, the whole paper being the page,
/// with `title` in its information; replaced only when complete.
void WritePagesPdf(const TPageDrawing& draw, const std::string& path, double widthMm,
                   double heightMm, const std::string& title);

/// Prints the pages `draw` draws on the named printer (the default when empty), on its paper,
/// as one job named `title`; the margin is the printer's own, and at least 10 mm.
/// Returns the printer's notice of the job (TQtPrinter::TakeNotice): empty unless it waits.
std::string PrintPages(const TPageDrawing& draw, const std::string& printerName,
                       const std::string& title);

} // namespace clubdeco

// What the command line does through Qt: printing on a printer and the PDF page. Each runs
// its own offscreen application.
#pragma once

#include "core/decoration.h"
#include "core/outline_export.h"
#include "core/page_drawing.h"

#include <string>

namespace clubdeco {

/// Prints the outline of `d` on the named printer (the system's default when empty), as the
/// window's Print does without its dialog; writes the printer's scale into `d`.
void PrintOnPrinter(TDecoration& d, const std::string& printerName);

/// Writes the outline of `d` as a one-page PDF (ExportPdf).
void WritePdfFile(const TDecoration& d, const std::string& path, TPaper paper);

/// Writes the pages `draw` draws into a PDF of that paper, the whole paper being the page,
/// with `title` in its information; replaced only when complete.
void WritePagesPdf(const TPageDrawing& draw, const std::string& path, double widthMm,
                   double heightMm, const std::string& title);

/// Prints the pages `draw` draws on the named printer (the default when empty), on its paper,
/// as one job named `title`; the margin is the printer's own, and at least 10 mm.
void PrintPages(const TPageDrawing& draw, const std::string& printerName, const std::string& title);

} // namespace clubdeco

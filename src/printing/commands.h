// What the command line prints through Qt's print system: a template and the pages of a
// club on a printer. Each runs its own offscreen application.
#pragma once

#include "core/calibration.h"
#include "core/decoration.h"
#include "core/outline_export.h"
#include "core/page_drawing.h"
#include "layout/template_layout.h"

#include <string>

class QPrinter;

namespace clubdeco {

/// Prints the template of `d` on the named printer (the system's default when empty) in the
/// job's layout, as the window's Print does without its dialog; the one-page layout writes
/// the printer's scale into `d`. Returns the pages printed; `notice` receives the printer's
/// notice of the job (TQtPrinter::TakeNotice): empty unless it waits.
TLayout PrintOnPrinter(TDecoration& d, const std::string& printerName, const TTemplateJob& job,
                       std::string& notice);

/// Prints the pages `draw` draws on the named printer (the default when empty), on `paper`
/// (none: the printer's own), as one job named `title`; the margin is the printer's own, and
/// at least 10 mm. Returns the printer's notice of the job (TQtPrinter::TakeNotice): empty
/// unless it waits.
std::string PrintPages(const TPageDrawing& draw, const std::string& printerName,
                       const std::optional<TPaperSize>& paper, const std::string& title);

/// The paper of a printer object as PrintPagesOn draws on it, once it is set to the full
/// page: its size as it lies, and the least margin (the printer's own, at least 10 mm), in
/// the millimetres the pages are drawn in. A printer with a stored correction gets every page
/// drawn that much larger along each axis, so its paper is that much smaller in them.
struct TPrinterPaper {
    double widthMm = 0;
    double heightMm = 0;
    double marginMm = 0;
    TScaleCorrection correction; ///< the printer's own (1 × 1 for none, and for files)
};
TPrinterPaper PrinterPaperOf(const QPrinter& qprinter);

/// The same on a printer object already set up (a printer chosen in a dialog, a PDF file, a
/// print preview): on its paper, the margin its own and at least 10 mm, at the printer's
/// correction. A queue that refuses
/// jobs or a job the scheduler refuses throws TFailure; returns the printer's notice.
std::string PrintPagesOn(QPrinter& qprinter, const TPageDrawing& draw, const std::string& title);

} // namespace clubdeco

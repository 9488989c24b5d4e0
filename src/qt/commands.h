// What the command line does through Qt: printing on a printer and the PDF pages. Each runs
// its own offscreen application.
#pragma once

#include "core/decoration.h"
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

} // namespace clubdeco

// What the command line does through Qt: printing on a printer and the PDF page. Each runs
// its own offscreen application.
#pragma once

#include "core/decoration.h"
#include "core/outline_export.h"

#include <string>

namespace clubdeco {

/// Prints the outline of `d` on the named printer (the system's default when empty), as the
/// window's Print does without its dialog; writes the printer's scale into `d`, corrected by
/// the printer's stored calibration. Returns a line saying which correction was applied, or
/// nothing when the printer has none.
std::string PrintOnPrinter(TDecoration& d, const std::string& printerName);

/// Writes the outline of `d` as a one-page PDF (ExportPdf); when `correctFor` names a printer,
/// drawn at its stored correction, for printing on that printer. Throws TFailure when it has
/// none.
void WritePdfFile(const TDecoration& d, const std::string& path, TPaper paper,
                  const std::string& correctFor);

} // namespace clubdeco

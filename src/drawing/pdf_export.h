// The outline at true size as a one-page vector PDF, through the same job as a printout.
#pragma once

#include <string>

namespace clubdeco {

enum class TPaper { A4, Letter };

/// Prints the module's outline into a PDF file at `path` on a page of `paper`, the whole page
/// being the printable area: the apex lies 105 mm from the page's left edge and Shift × 10 mm
/// below its top; "-" is standard output. The document must be whole ("%PDF-" to "%%EOF")
/// before it replaces the file (WriteOutput), so a failure (TFailure) leaves no file behind
/// and an earlier file at `path` intact. Needs a QGuiApplication.
void ExportPdf(const std::string& path, TPaper paper);

} // namespace clubdeco

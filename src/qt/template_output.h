// A template's pages in every layout on Qt's devices: a PDF file or a printer. The one-page
// layout keeps the design's print and PDF; tiles and pieces are drawn through the page
// surface. Each is planned before anything is written or sent.
#pragma once

#include "core/decoration.h"
#include "layout/template_layout.h"
#include "qt/qt_printer.h"

#include <string>

class QPageSize;
class QPrinter;

namespace clubdeco {

/// Qt's page size of one of the layout's papers.
QPageSize QtPageSize(const TPaperSize& paper);

/// Writes the template's pages into a PDF at `path`, on `job.paper` (A4 when none), titled
/// `job.title`. The one-page layout is refused with PageOverrunMessage when the outline runs
/// off the paper. Nothing is written on failure (TFailure). Needs a QGuiApplication.
TLayout WriteTemplatePdf(const TDecoration& d, const std::string& path, const TTemplateJob& job);

/// Prints the template's pages on the printer already selected, on `job.paper` or else the
/// printer's own paper; the job is titled `job.title`. The one-page layout is the window's
/// print (it writes the printer's scale into `d`) and is refused with PageOverrunMessage
/// before anything is sent when the outline runs off the printable area.
TLayout PrintTemplate(TDecoration& d, TQtPrinter& printer, const TTemplateJob& job);

/// The layout a print on `printer` would have, planned without printing and without changing
/// the printer's settings (but for `job.paper`); throws TFailure as the planners do, and as
/// the print would for a printer object that names no printer.
TLayout PlanPrint(const TDecoration& d, TQtPrinter& printer, const TTemplateJob& job);

} // namespace clubdeco

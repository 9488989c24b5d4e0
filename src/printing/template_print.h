// The template's pages printed through Qt's print system: planned on the printer's paper and
// printable area, at its stored correction, and sent as one job.
#pragma once

#include "core/decoration.h"
#include "layout/template_layout.h"
#include "printing/qt_printer.h"

namespace clubdeco {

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

// The window's Print when the outline may not fit the page: the dialog, then the design's
// page as before when it fits; otherwise a question offers tiles, pieces, the page anyway, or
// cancelling.
#pragma once

#include "layout/template_layout.h"
#include "printing/qt_printer.h"
#include "ui/fit_question.h"
#include "ui/print_decoration.h"

#include <string>

namespace clubdeco {

/// Asks to confirm a template larger than any club first (ConfirmSize). Runs the print
/// dialog, offering the job's paper; on confirm prints the window's record in the job's
/// layout, as Print template does. The one-page layout prints as always (PrintOutline) when
/// the outline fits; when it does not, the question's answer says what to print instead. The
/// job's name is the one the dialog proposes for "Print to File". Returns the pages printed,
/// 0 when cancelled. Failures throw TFailure.
int PrintTemplateFromWindow(TPrintDialog& PD, TQtPrinter& printer, TFitQuestion& question,
                            const TTemplateJob& job);

} // namespace clubdeco

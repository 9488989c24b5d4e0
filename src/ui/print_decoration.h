// The window's Print: the print dialog, then the print job on the window's record.
//
// The window owns the printer object (TQtPrinter Printer) and the dialog on it (TQtPrintDialog
// PD, ui/print_dialog.h) and prints with one call, PrintDecoration(PD, Printer). The dialog is
// a small interface, so tests confirm or cancel it without a user.
#pragma once

#include "core/decoration.h"
#include "core/printing.h"

namespace clubdeco {

/// The print dialog: the printer and settings the user confirms become the printer object's.
class TPrintDialog {
  public:
    virtual ~TPrintDialog() = default;
    /// Shows the dialog; true when the user confirms.
    virtual bool Execute() = 0;
};

/// Runs the print dialog; on confirm prints the window's record at true size (PrintOutline).
/// Cancelling stops with nothing measured, printed or shown. Failures throw TFailure.
inline void PrintDecoration(TPrintDialog& PD, TPrinter& printer) {
    if (!PD.Execute()) {
        return;
    }
    PrintOutline(Decoration, printer);
}

} // namespace clubdeco

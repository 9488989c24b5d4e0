// Printing the outline at true size: the print dialog, the printer's scale and a one-page job.
//
// The dialog and the printer object are small interfaces, so the job runs the same against
// Qt's print system (TQtPrinter, the window's TQtPrintDialog) and against test stand-ins.
// The window prints with one call, PrintDecoration(PD, Printer), where it owns the printer
// object (TQtPrinter Printer) and the dialog on it (TQtPrintDialog PD, src/ui/print_dialog.h).
#pragma once

#include "calc/extended.h"
#include "drawing/canvas.h"

namespace clubdeco {

namespace messages {
inline constexpr const char* NoDefaultPrinter = "There is no default printer currently selected";
inline constexpr const char* PrinterNotValid = "Printer selected is not valid";
inline constexpr const char* PrintingInProgress = "Printing in progress";
} // namespace messages

/// The print dialog: the printer and settings the user confirms become the printer object's.
class TPrintDialog {
  public:
    virtual ~TPrintDialog() = default;
    /// Shows the dialog; true when the user confirms.
    virtual bool Execute() = 0;
};

/// A printer object: its printable area and one job at a time. Failures throw TFailure.
class TPrinter {
  public:
    virtual ~TPrinter() = default;
    /// The printable area in device pixels.
    virtual int PageWidth() = 0;
    virtual int PageHeight() = 0;
    /// The printable area's exact size in millimetres, as the device reports it (maybe 0).
    virtual Extended PrintableWidthMm() = 0;
    virtual Extended PrintableHeightMm() = 0;
    /// Starts a document and its one page; throws "Printing in progress" while a job is open.
    virtual void BeginDoc() = 0;
    /// The page's canvas while a job is open, origin at the printable area's top-left corner.
    virtual TCanvas& Canvas() = 0;
    /// Ends the page and the document, which then goes to the printer.
    virtual void EndDoc() = 0;
    /// Abandons the open job, if any, so the printer object is free for the next one.
    virtual void Abort() = 0;
};

/// Runs the print dialog; on confirm prints the module's outline at true size (PrintOutline).
/// Cancelling stops with nothing measured, printed or shown. Failures throw TFailure.
void PrintDecoration(TPrintDialog& PD, TPrinter& printer);

/// The print job without a dialog: measures PixPerMmY, then PixPerMmX, from the exact
/// printable size, then prints one page with the outline in a 1-pixel black pen, apex 105 mm
/// from the printable area's left edge and Shift × 10 mm below its top. A job that fails once
/// started is abandoned, not left open.
void PrintOutline(TPrinter& printer);

} // namespace clubdeco

// Printing the outline at true size: the printer's scale and a one-page job.
//
// The printer object is a small interface, so the job runs the same against Qt's print system
// (TQtPrinter, src/qt/) and against test stand-ins. The window's Print adds the dialog
// (src/ui/print_decoration.h).
#pragma once

#include "core/calibration.h"
#include "core/canvas.h"
#include "core/decoration.h"
#include "core/extended.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace clubdeco {

namespace messages {
inline constexpr const char* NoDefaultPrinter = "There is no default printer currently selected";
inline constexpr const char* PrinterNotValid = "Printer selected is not valid";
inline constexpr const char* PrintingInProgress = "Printing in progress";
} // namespace messages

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
    /// The factors this printer's pages are drawn at so that they come out at true size:
    /// 1 × 1 unless the printer was calibrated.
    virtual TScaleCorrection Correction() { return {}; }
};

/// The longest job title sent to a print system, in bytes: IPP names end at 255, and a longer
/// one makes the scheduler refuse the job.
inline constexpr std::size_t LongestJobTitle = 200;

/// `title` as a print job's name: slashes (which a "Print to File" dialog would take for
/// folders) written as "-", control characters as spaces, and cut on a character's boundary
/// with "…" to at most LongestJobTitle bytes.
std::string JobTitle(std::string_view title);

/// The print job without a dialog: measures the record's PixPerMmY, then PixPerMmX, from the
/// exact printable size (each times the printer's correction, so that a calibrated printer
/// prints at true size), then prints one page with the outline in a 1-pixel black pen, apex 105 mm
/// from the printable area's left edge and Shift × 10 mm below its top. A job that fails once
/// started is abandoned, not left open.
void PrintOutline(TDecoration& d, TPrinter& printer);

} // namespace clubdeco

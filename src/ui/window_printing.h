// What the window does on Qt's print system, behind an interface with no print-support type:
// its implementation is a module (clubdeco-printing) loaded on the first print, preview,
// calibration or print dialog, so that the window starts without Qt's print support and CUPS.
#pragma once

#include "cli/commands.h"

#include <QString>
#include <QStringList>

class QDialog;

namespace clubdeco::ui {

class TClubWindow;
class TFMain;
class TMainShell;

class TWindowPrinting {
  public:
    virtual ~TWindowPrinting() = default;
    /// The form's Print: the dialog, the fit question, the job and what the status bar says.
    virtual void PrintPattern(TFMain& form) = 0;
    /// The printer the form's Print uses (the system's default until one is chosen).
    virtual QString FormPrinterName(TFMain& form) = 0;
    /// Print template…: the preview of the pattern's job (TMainShell::openTemplatePreview).
    virtual QDialog* OpenTemplatePreview(TMainShell& shell) = 0;
    /// Prints the calibration page (TMainShell::printCalibrationPage); the printer printed on.
    virtual QString PrintCalibrationPage(TMainShell& shell, const QString& printer) = 0;
    /// A club window's Print all… (TClubWindow::openPreview).
    virtual QDialog* OpenClubPreview(TClubWindow& window) = 0;
    /// The printers the print system offers.
    virtual QStringList PrinterNames() = 0;
    /// The command line's printing: print, club print and calibrating a printer.
    virtual cli::TQtCommands PrintCommands() = 0;
};

/// The module's file name without its suffix, beside the program.
inline constexpr const char* WindowPrintingModule = "clubdeco-printing";
/// The function the module exports: returns its TWindowPrinting, which lives as long as the
/// process.
inline constexpr const char* WindowPrintingEntry = "clubdeco_window_printing";

/// The printing of this process: the one UseWindowPrinting set, else the module beside the
/// program, loaded on the first call. Throws TFailure naming the module when it cannot be
/// loaded.
TWindowPrinting& WindowPrinting();
/// Uses `printing` from now on instead of the module (a program or a test that links it in).
void UseWindowPrinting(TWindowPrinting* printing);
/// Whether printing is loaded or set, so that a test can tell the window started without it.
bool IsWindowPrintingLoaded();

} // namespace clubdeco::ui

/*
 * Hands the window's print requests on to the form, shell or club window passed in, and gives the
 * command line function pointers to its print work; the adapter keeps no state of its own.
 */
#include "print_ui/window_printing_qt.h"

#include "print_ui/club_preview.h"
#include "print_ui/template_preview.h"
#include "printing/calibration_print.h"
#include "printing/commands.h"
#include "printing/qt_printer.h"
#include "ui/main_shell.h"
#include "ui/main_window.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace clubdeco::ui {

namespace {

class TQtWindowPrinting : public TWindowPrinting {
  public:
    void PrintPattern(TFMain& form) override { form.printPattern(); }
    // Asking for the name creates the form's printer object if nothing has printed yet.
    QString FormPrinterName(TFMain& form) override {
        return form.printer().qprinter().printerName();
    }
    // The preview is already open and deletes itself when closed, so the caller must not keep the
    // pointer past that.
    QDialog* OpenTemplatePreview(TMainShell& shell) override { return shell.openTemplatePreview(); }
    QString PrintCalibrationPage(TMainShell& shell, const QString& printer) override {
        return shell.printCalibrationPage(printer);
    }
    QDialog* OpenClubPreview(TClubWindow& window) override { return window.openPreview(); }
    QStringList PrinterNames() override { return QPrinterInfo::availablePrinterNames(); }
    cli::TQtCommands PrintCommands() override {
        cli::TQtCommands commands;
        commands.print = &PrintOnPrinter;
        commands.printPages = &PrintPages;
        commands.calibrateOnPrinter = &RunCalibrateRequest;
        return commands;
    }
};

} // namespace

TWindowPrinting& QtWindowPrinting() {
    // Built on the first call; later calls return the same object.
    static TQtWindowPrinting printing;
    return printing;
}

} // namespace clubdeco::ui

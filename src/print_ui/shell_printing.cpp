// Print template… and the calibration page of the main window on the print system: members of
// TMainShell kept in the printing module, so that the window links no print support.
#include "core/failure.h"
#include "print_ui/template_preview.h"
#include "printing/calibration_print.h"
#include "printing/cups_queue.h"
#include "printing/qt_printer.h"
#include "ui/application.h"
#include "ui/main_shell.h"
#include "ui/main_window.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace clubdeco::ui {

TTemplatePreview* TMainShell::openTemplatePreview() {
    // Set up as the form's printer object: the printer chosen for Print is the one shown, and
    // the one the preview prints on unless the user picks another there. Print's own settings
    // stay as they are.
    const TTemplateJob job = form_->patternJob();
    auto* preview = new TTemplatePreview(form_->printer().qprinter(), job, this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->open();
    return preview;
}

QString TMainShell::printCalibrationPage(const QString& printer) {
    // Without a scheduler Qt's dialog would offer only a PDF file, and the user would be told
    // to choose a printer there is none of.
    CheckPrintSystem();
    // A printer object of its own: the page takes the whole paper, which Print's must not.
    QPrinter page(QPrinter::HighResolution);
    if (!printer.isEmpty() && QPrinterInfo::availablePrinterNames().contains(printer)) {
        page.setPrinterName(printer);
    }
    const bool chosen = printerChooser_ ? printerChooser_(page) : [&] {
        QPrintDialog dialog(&page, this);
        dialog.setWindowTitle(tr("Print the calibration page"));
        return dialog.exec() == QDialog::Accepted;
    }();
    if (!chosen) {
        return {};
    }
    if (page.outputFormat() != QPrinter::NativeFormat || page.printerName().isEmpty()) {
        throw TFailure(tr("A correction belongs to a printer: choose a printer, not a file, "
                          "for the calibration page (for a page printed elsewhere, write it "
                          "with clubdeco calibrate --output FILE)")
                           .toStdString());
    }
    // A queue that keeps the page waiting (paused) is no failure, but nobody should wait for
    // paper; a queue that refused or stopped the job throws before the page is said sent.
    const std::string notice = DrawCalibrationOn(page);
    if (!notice.empty()) {
        if (TApplication* app = TApplication::instance()) {
            app->showNotice(QString::fromStdString(notice));
        }
    }
    return page.printerName();
}

} // namespace clubdeco::ui

// The main window's Print on the print system: its printer object, its print dialog and the
// job. Members of TFMain kept in the printing module, so that the window links no print
// support.
#include "print_ui/print_dialog.h"
#include "print_ui/print_template.h"
#include "printing/qt_printer.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/status_text.h"

#include <QPrinter>

namespace clubdeco::ui {

void TFMain::printPattern() {
    if (!fitQuestion_) {
        fitQuestion_ = std::make_unique<TQtFitQuestion>(this);
    }
    const int pages =
        PrintTemplateFromWindow(printDialog(), printer(), *fitQuestion_, patternJob());
    if (pages > 0) {
        // Printed to a file ("Print to File (PDF)"), or sent to a queue.
        const QPrinter& q = printer().qprinter();
        emit statusMessage(
            q.outputFormat() == QPrinter::PdfFormat
                ? SavedText(q.outputFileName(), pages)
                : PrintedText(QString::fromStdString(name_), q.printerName(), pages));
    }
    // A job that waits (a paused queue) is no failure, but the user must not wait for paper.
    const std::string notice = printer().TakeNotice();
    if (!notice.empty()) {
        if (TApplication* app = TApplication::instance()) {
            app->showNotice(QString::fromStdString(notice));
        }
    }
}

TQtPrinter& TFMain::printer() {
    // Made on first use, so that a window that never prints never asks the print system.
    if (!Printer) {
        Printer = std::make_shared<TQtPrinter>();
    }
    return *Printer;
}

TPrintDialog& TFMain::printDialog() {
    if (!PD) {
        PD = std::make_unique<TQtPrintDialog>(printer(), this);
    }
    return *PD;
}

} // namespace clubdeco::ui

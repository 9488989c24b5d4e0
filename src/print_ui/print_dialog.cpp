#include "print_ui/print_dialog.h"

#include "core/failure.h"
#include "printing/cups_queue.h"

#include <QPrintDialog>
#include <QPrinterInfo>

namespace clubdeco::ui {

TQtPrintDialog::TQtPrintDialog(TQtPrinter& printer, QWidget* parent)
    : printer_(printer), parent_(parent) {}

bool TQtPrintDialog::Execute() {
    CheckPrintSystem();
    // Without any printer Qt would offer only a PDF file named after a folder, which then
    // fails to open; say plainly what is missing instead.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        throw TFailure(messages::NoDefaultPrinter);
    }
    // A fresh dialog each time, as a modal dialog component would show it.
    QPrintDialog dialog(&printer_.qprinter(), parent_);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace clubdeco::ui

// The print dialog the window owns as PD: Qt's print dialog on the window's printer object.
//
// The window holds both and prints with one call:
//     TQtPrinter Printer;
//     TQtPrintDialog PD{Printer, this};
//     void BPrintClick() { PrintDecoration(PD, Printer); }
#pragma once

#include "printing/qt_printer.h"
#include "ui/print_decoration.h"

class QWidget;

namespace clubdeco::ui {

class TQtPrintDialog : public TPrintDialog {
  public:
    /// `printer` receives the printer and settings the user confirms; both it and `parent`
    /// must outlive the dialog.
    explicit TQtPrintDialog(TQtPrinter& printer, QWidget* parent = nullptr);

    /// Shows a QPrintDialog with its default options, modal, and waits for the user. Throws
    /// "There is no default printer currently selected" when the system has no printer.
    bool Execute() override;

  private:
    TQtPrinter& printer_;
    QWidget* parent_;
};

} // namespace clubdeco::ui

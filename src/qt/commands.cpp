#include "qt/commands.h"

#include "core/printing.h"
#include "qt/gui_application.h"
#include "qt/pdf_export.h"
#include "qt/qt_printer.h"

#include <QString>

namespace clubdeco {

void PrintOnPrinter(TDecoration& d, const std::string& printerName) {
    const TGuiApplication gui;
    TQtPrinter printer;
    printer.SelectPrinter(QString::fromStdString(printerName));
    PrintOutline(d, printer);
}

void WritePdfFile(const TDecoration& d, const std::string& path, TPaper paper) {
    const TGuiApplication gui;
    ExportPdf(d, path, paper);
}

} // namespace clubdeco

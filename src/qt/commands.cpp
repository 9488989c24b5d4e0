#include "qt/commands.h"

#include "core/failure.h"
#include "core/printing.h"
#include "qt/gui_application.h"
#include "qt/pdf_export.h"
#include "qt/printer_corrections.h"
#include "qt/qt_printer.h"

#include <QString>

namespace clubdeco {

std::string PrintOnPrinter(TDecoration& d, const std::string& printerName) {
    const TGuiApplication gui;
    TQtPrinter printer;
    printer.SelectPrinter(QString::fromStdString(printerName));
    const TScaleCorrection correction = printer.Correction();
    PrintOutline(d, printer);
    if (correction.isIdentity()) {
        return {};
    }
    // The page carries nothing but the outline: the user learns of the correction here.
    return "Printed with the calibration of '" + printer.qprinter().printerName().toStdString() +
           "': the printer's scale times " + DescribeCorrection(correction) + ".";
}

void WritePdfFile(const TDecoration& d, const std::string& path, TPaper paper,
                  const std::string& correctFor) {
    const TGuiApplication gui;
    TScaleCorrection correction;
    if (!correctFor.empty()) {
        const auto stored = StoredCorrection(QString::fromStdString(correctFor));
        if (!stored) {
            throw TFailure("There is no correction for the printer '" + correctFor +
                           "': calibrate it first (clubdeco calibrate --printer " + correctFor +
                           ")");
        }
        correction = *stored;
    }
    ExportPdf(d, path, paper, correction);
}

} // namespace clubdeco

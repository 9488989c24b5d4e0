/*
 * Both commands first make a TGuiApplication, which is destroyed last and so outlives the printer
 * and painting objects used under it.
 */
#include "qt/commands.h"

#include "qt/gui_application.h"
#include "qt/qt_printer.h"
#include "qt/template_output.h"

#include <QString>

namespace clubdeco {

TLayout PrintOnPrinter(TDecoration& d, const std::string& printerName, const TTemplateJob& job,
                       std::string& notice) {
    const TGuiApplication gui;
    TQtPrinter printer;
    printer.SelectPrinter(QString::fromStdString(printerName));
    const TLayout layout = PrintTemplate(d, printer, job);
    // Taken only after PrintTemplate returns; if that throws, the caller's notice keeps its old
    // value.
    notice = printer.TakeNotice();
    return layout;
}

TLayout WritePdfFile(const TDecoration& d, const std::string& path, const TTemplateJob& job) {
    const TGuiApplication gui;
    return WriteTemplatePdf(d, path, job);
}

} // namespace clubdeco

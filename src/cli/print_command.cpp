// `clubdeco print`: the outline at true size on a printer, without a dialog, as `lp` would.
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/gui_application.h"
#include "drawing/printing.h"
#include "drawing/qt_printer.h"

#include <QString>
#include <iostream>

namespace clubdeco::cli {

int RunPrint(const TParsedArgs& args) {
    ComputeFromArgs(args);
    const TGuiApplication gui;
    TQtPrinter printer;
    printer.SelectPrinter(QString::fromStdString(args.value("printer").value_or("")));
    PrintOutline(printer);
    // Queued but not printed yet (a paused queue): done, and the user is told.
    if (const std::string notice = printer.TakeNotice(); !notice.empty()) {
        std::cerr << notice << "\n";
    }
    return 0;
}

} // namespace clubdeco::cli

// clubdeco-qt: the window without arguments, the command line with them, with printing and
// PDF through Qt. Users start it through clubdeco. Printing is the module beside it
// (ui/window_printing.h), loaded only by what prints.
#include "cli/cli.h"
#include "core/failure.h"
#include "platform/program.h"
#include "qt/artwork_reader.h"
#include "qt/calibration_pdf.h"
#include "qt/gui_application.h"
#include "qt/pdf_commands.h"
#include "ui/window_entry.h"
#include "ui/window_printing.h"

namespace {

using namespace clubdeco;

// The command line's printing, from the module: an application first, for the module to be
// found beside the program (and for the printing, which needs one).
cli::TQtCommands printCommands() {
    return ui::WindowPrinting().PrintCommands();
}

TLayout printOnPrinter(TDecoration& d, const std::string& printer, const TTemplateJob& job,
                       std::string& notice) {
    const TGuiApplication gui;
    return printCommands().print(d, printer, job, notice);
}

std::string printPages(const TPageDrawing& draw, const std::string& printer,
                       const std::optional<TPaperSize>& paper, const std::string& title) {
    const TGuiApplication gui;
    return printCommands().printPages(draw, printer, paper, title);
}

std::string calibrateOnPrinter(const TCalibrateRequest& request) {
    const TGuiApplication gui;
    return printCommands().calibrateOnPrinter(request);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        clubdeco::UseBinaryStandardStreams();
        // UTF-8 on every system (Windows gives argv in its ANSI code page).
        clubdeco::TUtf8Arguments arguments(argc, argv);
        clubdeco::cli::TQtCommands qt;
        qt.print = &printOnPrinter;
        qt.writePdf = &clubdeco::WritePdfFile;
        qt.writePagesPdf = &clubdeco::WritePagesPdf;
        qt.printPages = &printPages;
        qt.calibrate = &clubdeco::RunCalibrateWithoutPrinter;
        qt.calibrateOnPrinter = &calibrateOnPrinter;
        qt.artwork = {&clubdeco::ReadArtworkFile, &clubdeco::EncodePng};
        return clubdeco::cli::RunCommandLine(arguments.argc(), arguments.argv(), qt);
    }
    return clubdeco::ui::RunWindow(argc, argv);
}

// clubdeco-qt: the window without arguments, the command line with them, with printing and
// PDF through Qt. Users start it through clubdeco.
#include "cli/cli.h"
#include "platform/program.h"
#include "printing/calibration_print.h"
#include "printing/commands.h"
#include "qt/artwork_reader.h"
#include "qt/pdf_commands.h"
#include "ui/window_entry.h"

int main(int argc, char** argv) {
    if (argc > 1) {
        clubdeco::UseBinaryStandardStreams();
        // UTF-8 on every system (Windows gives argv in its ANSI code page).
        clubdeco::TUtf8Arguments arguments(argc, argv);
        clubdeco::cli::TQtCommands qt;
        qt.print = &clubdeco::PrintOnPrinter;
        qt.writePdf = &clubdeco::WritePdfFile;
        qt.writePagesPdf = &clubdeco::WritePagesPdf;
        qt.printPages = &clubdeco::PrintPages;
        qt.calibrate = &clubdeco::RunCalibrateRequest;
        qt.calibrateOnPrinter = &clubdeco::RunCalibrateRequest;
        qt.artwork = {&clubdeco::ReadArtworkFile, &clubdeco::EncodePng};
        return clubdeco::cli::RunCommandLine(arguments.argc(), arguments.argv(), qt);
    }
    return clubdeco::ui::RunWindow(argc, argv);
}

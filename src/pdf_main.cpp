// clubdeco-pdf: the command line with PDF and artwork through Qt Gui alone, without Qt's
// widgets, its print support or CUPS. clubdeco hands it every command that writes PDF without
// printing; what prints it hands on to clubdeco-qt.
#include "cli/cli.h"
#include "cli/hand_over.h"
#include "core/failure.h"
#include "platform/program.h"
#include "qt/artwork_reader.h"
#include "qt/calibration_pdf.h"
#include "qt/pdf_commands.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc <= 1) {
        // The window is the other program's.
        try {
            clubdeco::cli::HandOverToQtProgram(clubdeco::cli::TQtProgram::Window, argv);
        } catch (const clubdeco::TFailure& failure) {
            std::cerr << failure.what() << "\n";
            return 1;
        }
    }
    clubdeco::UseBinaryStandardStreams();
    // UTF-8 on every system (Windows gives argv in its ANSI code page).
    clubdeco::TUtf8Arguments arguments(argc, argv);
    clubdeco::cli::TQtCommands qt;
    qt.writePdf = &clubdeco::WritePdfFile;
    qt.writePagesPdf = &clubdeco::WritePagesPdf;
    qt.calibrate = &clubdeco::RunCalibrateWithoutPrinter;
    qt.artwork = {&clubdeco::ReadArtworkFile, &clubdeco::EncodePng};
    return clubdeco::cli::RunCommandLine(arguments.argc(), arguments.argv(), qt);
}

// clubdeco-qt: the window without arguments, the command line with them, with printing and
// PDF through Qt. Users start it through clubdeco.
#include "cli/cli.h"
#include "platform/program.h"
#include "qt/artwork_reader.h"
#include "qt/calibration_print.h"
#include "qt/commands.h"
#include "ui/window_entry.h"

int main(int argc, char** argv) {
    if (argc > 1) {
        clubdeco::UseBinaryStandardStreams();
        // UTF-8 on every system (Windows gives argv in its ANSI code page).
        clubdeco::TUtf8Arguments arguments(argc, argv);
        return clubdeco::cli::RunCommandLine(arguments.argc(), arguments.argv(),
                                             {&clubdeco::PrintOnPrinter,
                                              &clubdeco::WritePdfFile,
                                              &clubdeco::WritePagesPdf,
                                              &clubdeco::PrintPages,
                                              &clubdeco::RunCalibrateRequest,
                                              {&clubdeco::ReadArtworkFile, &clubdeco::EncodePng}});
    }
    return clubdeco::ui::RunWindow(argc, argv);
}

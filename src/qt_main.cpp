// clubdeco-qt: the window without arguments, the command line with them, with printing and
// PDF through Qt. Users start it through clubdeco.
#include "cli/cli.h"
#include "qt/calibration_print.h"
#include "qt/commands.h"
#include "ui/window_entry.h"

int main(int argc, char** argv) {
    if (argc > 1) {
        return clubdeco::cli::RunCommandLine(
            argc, argv,
            {&clubdeco::PrintOnPrinter, &clubdeco::WritePdfFile, &clubdeco::RunCalibrateRequest});
    }
    return clubdeco::ui::RunWindow(argc, argv);
}

// clubdeco: the window without arguments, the command line with them.
#include "cli/cli.h"
#include "ui/window_entry.h"

int main(int argc, char** argv) {
    if (argc > 1) {
        return clubdeco::cli::RunCommandLine(argc, argv);
    }
    return clubdeco::ui::RunWindow(argc, argv);
}

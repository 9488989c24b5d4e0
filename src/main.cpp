// clubdeco: the command line, without Qt. The window, printing and PDF are handed over to the
// Qt program beside it (clubdeco-qt), which runs them with the same arguments.
#include "cli/cli.h"
#include "cli/hand_over.h"
#include "core/failure.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc > 1) {
        return clubdeco::cli::RunCommandLine(argc, argv);
    }
    try {
        clubdeco::cli::HandOverToQtProgram(argv);
    } catch (const clubdeco::TFailure& failure) {
        std::cerr << failure.what() << "\n";
        return 1;
    }
}

// clubdeco: the command line, without Qt. The window, printing and PDF are handed over to the
// Qt program beside it (clubdeco-qt), which runs them with the same arguments.
#include "cli/cli.h"
#include "cli/hand_over.h"
#include "core/failure.h"
#include "platform/program.h"

#include <iostream>

int main(int argc, char** argv) {
    clubdeco::UseBinaryStandardStreams();
    // UTF-8 on every system (Windows gives argv in its ANSI code page).
    clubdeco::TUtf8Arguments arguments(argc, argv);
    if (arguments.argc() > 1) {
        return clubdeco::cli::RunCommandLine(arguments.argc(), arguments.argv());
    }
    try {
        clubdeco::cli::HandOverToQtProgram(argv);
    } catch (const clubdeco::TFailure& failure) {
        std::cerr << failure.what() << "\n";
        return 1;
    }
}

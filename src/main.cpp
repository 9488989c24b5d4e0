// clubdeco: the command line, without Qt. PDF is handed over to the Qt Gui program beside it
// (clubdeco-pdf), the window and printing to the Qt program with widgets and print support
// (clubdeco-qt); each runs the command with the same arguments.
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
        clubdeco::cli::HandOverToQtProgram(clubdeco::cli::TQtProgram::Window, argv);
    } catch (const clubdeco::TFailure& failure) {
        std::cerr << failure.what() << "\n";
        return 1;
    }
}
